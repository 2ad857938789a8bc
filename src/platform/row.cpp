/*
 * Finds a value in a result row by column name: Find_Column turns the name into a position in the
 * shared column list, and that position picks the value.
 */
#include "platform/row.h"

#include "platform/error.h"

namespace corvanel {

int Find_Column(const Columns& columns, QAnyStringView name)
{
    for (int position = 0; const Column& column : columns) {
        // When two columns share a name, the first one answers for both.
        if (column.name.size() == name.size() &&
            QAnyStringView::compare(column.name, name, Qt::CaseInsensitive) == 0)
            return position;
        ++position;
    }
    return -1;
}

Row::Row(std::shared_ptr<const Columns> columns, Values values)
    : columns(std::move(columns)), values(std::move(values))
{
}

const Value& Row::operator[](QAnyStringView column) const
{
    const int position = Find_Column(*columns, column);
    if (position < 0)
        throw Error(error_number::invalid_value, "The column " + column.toString() + " is missing.");
    // Unchecked access: `values` must hold one value for each of `columns`.
    return values[position];
}

const Value& Row::Required(QAnyStringView column) const
{
    const Value& value = (*this)[column];
    if (value.Is_Null())
        throw Error(error_number::invalid_value, "The stored " + column.toString() + " is empty.");
    return value;
}

} // namespace corvanel
