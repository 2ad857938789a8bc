#pragma once

#include "platform/value.h"

#include <QAnyStringView>

#include <memory>
#include <vector>

namespace corvanel {

struct Column {
    QString name;
    // As the table declares it, in capitals ("CURRENCY", "DATE"). Of an expression, "CURRENCY" when it
    // computes an amount, else "".
    QString type;
};
using Columns = std::vector<Column>;
using Values = std::vector<Value>;

// The position of a column, its name taken without regard to case; -1 when there is none.
int Find_Column(const Columns& columns, QAnyStringView name);

// One row of a query's result. Asking for a column that it lacks throws.
class Row {
public:
    Row(std::shared_ptr<const Columns> columns, Values values);

    const Value& operator[](QAnyStringView column) const;
    const Value& At(int position) const { return values.at(position); }
    // For a column that must not be Null.
    const Value& Required(QAnyStringView column) const;

    const Columns& Layout() const { return *columns; }
    const Values& All() const { return values; }

private:
    std::shared_ptr<const Columns> columns;
    Values values;
};
using Rows = std::vector<Row>;

// A column and the value to write into it.
struct Field {
    QString column;
    Value value;
};
using Fields = std::vector<Field>;

} // namespace corvanel
