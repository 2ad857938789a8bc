/*
 * Stores a query's cells in one flat run, row after row, so that a cell is found by row times
 * columns plus column. Numbers stand in the cell itself, while a text stands in `texts` and its
 * cell holds the place. At turns a cell back into a Value, and Same compares cells without making
 * one.
 */
#include "platform/report/report_rows.h"

#include "platform/error.h"

#include <bit>

namespace corvanel {

// The first row sets the layout. Later rows must have as many columns, or the cells after them
// would be found in the wrong place.
void ReportRows::Add(const Row& row)
{
    if (count == 0)
        columns = std::make_shared<const Columns>(row.Layout());
    for (const Value& value : row.All()) {
        Cell& cell = cells.emplace_back();
        const Value::Stored& stored = value.As_Stored();
        if (const auto* whole = std::get_if<qint64>(&stored)) {
            cell = {*whole, Kind::Whole};
        } else if (const auto* real = std::get_if<double>(&stored)) {
            cell = {std::bit_cast<qint64>(*real), Kind::Real};
        } else if (const auto* text = std::get_if<QString>(&stored)) {
            // "Ann", "Bob", "Ann" become places 0, 1 and 0. A place stays good because texts are
            // only appended.
            auto place = text_places.constFind(*text);
            if (place == text_places.cend()) {
                place = text_places.insert(*text, static_cast<qint64>(texts.size()));
                texts.push_back(*text);
            }
            cell = {*place, Kind::Text};
        }
    }
    ++count;
}

int ReportRows::Column_Of(QAnyStringView name) const
{
    const int position = Find_Column(*columns, name);
    if (position < 0)
        throw Error(error_number::invalid_value, "The column " + name.toString() + " is missing.");
    return position;
}

Value ReportRows::At(int row, int column) const
{
    const Cell& cell = Cell_At(row, column);
    Value::Stored stored;
    switch (cell.kind) {
    case Kind::Null:
        break;
    case Kind::Whole:
        stored = cell.bits;
        break;
    case Kind::Real:
        stored = std::bit_cast<double>(cell.bits);
        break;
    case Kind::Text:
        stored = texts[cell.bits];
        break;
    }
    return Value::From_Column(std::move(stored), (*columns)[column]);
}

std::optional<qint64> ReportRows::Whole_At(int row, int column) const
{
    const Cell& cell = Cell_At(row, column);
    return cell.kind == Kind::Whole ? std::optional(cell.bits) : std::nullopt;
}

// Equal texts share a place, so comparing places is enough. Two Nulls are the same, but a whole 1
// and a real 1.0 are not.
bool ReportRows::Same(int row, int other_row, int column) const
{
    return Cell_At(row, column) == Cell_At(other_row, column);
}

} // namespace corvanel
