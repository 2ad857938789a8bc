#pragma once

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace corvanel {

struct SqlSelect;

// How the value of an operand reaches the value of the expression that holds it.
enum class SqlRole : quint8 {
    Kept,     // as it stands, or added to or taken from another, as by COALESCE or +: an amount stays one
    Scaled,   // multiplied or divided by another
    Changed,  // made into another value, as by || or printf, which no longer tells an amount
    Consumed, // only compared, tested or counted: it does not reach the value
};

struct SqlExpression {
    enum class Form : quint8 { Constant, Mark, Column, Computed, Subquery };
    struct Operand;

    Form form = Form::Constant;
    QString text;   // a column's name; the operator or the function of what is computed, in capitals
    QString table;  // that qualifies a column, as its name or its alias, or ""
    QString schema; // that qualifies the table of a column, or ""
    int number = 0; // a mark's, from 0; for a subquery, the column of its result that is the value
    std::vector<Operand> operands;
    std::shared_ptr<const SqlSelect> select; // of a subquery
};

struct SqlExpression::Operand {
    SqlRole role;
    SqlExpression expression;
};

// A table, a common table or a subquery in a FROM clause.
struct SqlSource {
    QString schema;
    QString table; // "" for a subquery
    QString alias;
    std::shared_ptr<const SqlSelect> select;
};

// A column of a SELECT, or a value of a row of VALUES.
struct SqlItem {
    SqlExpression expression;
    QString alias;
    bool star = false; // "*", or with `expression.table` "table.*"
};

// One SELECT, or one row of VALUES.
struct SqlCore {
    std::vector<SqlItem> items;
    std::vector<SqlSource> sources;
    std::vector<SqlExpression> conditions; // ON, WHERE, GROUP BY, HAVING: none of their values is a result
};

struct SqlCommonTable {
    QString name;
    QStringList columns;
    std::shared_ptr<const SqlSelect> select;
};
using SqlCommonTables = std::vector<SqlCommonTable>;

struct SqlSelect {
    SqlCommonTables common_tables;
    std::vector<SqlCore> cores;            // joined by UNION, INTERSECT or EXCEPT
    std::vector<SqlExpression> conditions; // ORDER BY, LIMIT, OFFSET
};

// A statement as far as values go into it and come out of it.
struct SqlStatement {
    enum class Kind : quint8 { Select, Insert, Update, Delete, Other };
    Kind kind = Kind::Other;
    SqlCommonTables common_tables; // of an INSERT, UPDATE or DELETE; a SELECT holds its own
    QString schema;
    QString table;                         // that an INSERT, UPDATE or DELETE writes
    QStringList columns;                   // the list of an INSERT; the columns that an UPDATE sets, in order
    std::shared_ptr<const SqlSelect> rows; // of a SELECT; that an INSERT writes
    std::vector<SqlExpression> values;     // that an UPDATE sets, one for each of `columns`
    std::vector<SqlExpression> conditions; // WHERE, ORDER BY, LIMIT
    int marks = 0;
};

// The first statement in `sql`, of kind `Other` for one that neither reads nor writes rows; none for a
// form that this reading does not know.
std::optional<SqlStatement> Read_Sql(QStringView sql);

} // namespace corvanel
