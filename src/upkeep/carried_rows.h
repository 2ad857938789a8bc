#pragma once

#include "platform/database.h"

#include <optional>

// Which of the working year's rows the year-end carries into the next year. They are read and copied a range
// of their codes or row ids at a time, so that no step of the work grows with the year.
namespace corvanel {

// So that the progress moves and the program repaints while long work goes on: a step holds about as many
// rows, or bills.
inline constexpr qint64 rows_a_step = 20000;
inline constexpr qint64 bills_a_step = 2000;

// The numbers from `low` up to, not including, `high`: a code that is no whole number lies in one range too.
struct KeyRange {
    qint64 low = 0;
    qint64 high = 0;

    bool operator==(const KeyRange&) const = default;

    // The bounds once for each time that a condition names them.
    Values Bounds(int times) const;
};

// Of `column`, which takes a range's bounds once.
QString In_Range(const QString& column);

// Whole numbers from at most the least to at least the greatest number of a column. Numbers beyond some 2^61
// are taken for it.
struct NumberSpan {
    qint64 low = 0;
    qint64 high = 0;
};

// Found through the column's index; none when it holds no number.
std::optional<NumberSpan> Numbers_In(const Database& year, const QString& table, const QString& column);
std::optional<NumberSpan> Spanning(const std::optional<NumberSpan>& one,
                                   const std::optional<NumberSpan>& other);

// The ranges of `width`, each from one multiple of it to the next, that hold `span`: one after the other, so
// that nothing lies between two. Numbers far apart take wider ranges rather than very many.
std::vector<KeyRange> Ranges_Over(const std::optional<NumberSpan>& span, qint64 width);

// The codes of the open bills, neither cancelled nor paid, of one range at a time: a payment line that names
// no bill holds none back. They are found once for all the tables whose rows go with the bills, into a table
// of the connection's own that no file holds.
class OpenBills {
public:
    // `schema` names the working year on the connection of `reader`.
    OpenBills(const Database& reader, QString schema);
    ~OpenBills();
    OpenBills(const OpenBills&) = delete;
    OpenBills& operator=(const OpenBills&) = delete;

    void Find_In(const KeyRange& range) const;
    // The rows in the range whose `key` is the code of one of them. It takes the range's bounds once.
    static QString Rows_Of(const QString& key);

private:
    const Database& reader;
    const QString schema;
};

// The receipts in a range that no payment settles. It takes the range's bounds twice.
QString Unpaid_Receipts_In_Range(const QString& schema);
inline constexpr int bounds_of_unpaid_receipts = 2;

// The routes' tollgates, which go with their routes.
QString Of_Carried_Routes(const QString& schema);

} // namespace corvanel
