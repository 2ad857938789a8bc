#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace corvanel {

// What a column of a query's result holds, as the expression that gives it shows.
enum class Holding : quint8 {
    Nothing, // only constants and bound values, which may be read either way
    Plain,   // what a column that is not CURRENCY holds, or a truth value or a count
    Amount,  // an amount, such as a CURRENCY column, its sum, or a sum of such columns
    Untold,  // computed from an amount in a way that gives no amount, as by || or a product of two
};

// The declared type of `column` in a table, in capitals; none when the table has no such column.
using DeclaredTypes =
    std::function<std::optional<QString>(const QString& schema, const QString& table, const QString& column)>;

// What each of the `count` columns of the result of the query `sql` holds; none for a query whose columns
// cannot be told apart, as a compound one with a star, or for a form that the reading does not know. A star
// gives columns of tables, which the engine declares itself: they are left as `Nothing`.
std::optional<std::vector<Holding>> Result_Holdings(QStringView sql, int count, const DeclaredTypes& type);

} // namespace corvanel
