#pragma once

#include "platform/row.h"

#include <QHash>

#include <deque>
#include <optional>

namespace corvanel {

// The rows of a report's query, held compactly: a whole year's report has tens of thousands, and each text
// that repeats, such as a name or a date, is kept once.
class ReportRows {
public:
    void Add(const Row& row);
    // The columns of the query, which a result without rows has too.
    void Lay_Out(std::shared_ptr<const Columns> layout) { columns = std::move(layout); }

    int Count() const { return count; }
    // Throws when the rows have no such column.
    int Column_Of(QAnyStringView name) const;
    const Columns& Layout() const { return *columns; }
    // As the query gave it.
    Value At(int row, int column) const;
    // What a cell holds when it holds a whole number, as an amount of money is held too; none otherwise.
    std::optional<qint64> Whole_At(int row, int column) const;
    bool Same(int row, int other_row, int column) const;

private:
    enum class Kind : quint8 { Null, Whole, Real, Text };
    struct Cell {
        qint64 bits = 0; // the number, or the place of the text
        Kind kind = Kind::Null;
        bool operator==(const Cell&) const = default;
    };

    const Cell& Cell_At(int row, int column) const { return cells[row * columns->size() + column]; }

    std::shared_ptr<const Columns> columns = std::make_shared<const Columns>();
    std::deque<Cell> cells; // grows without being moved, so never needs twice its room
    int count = 0;
    std::vector<QString> texts;
    QHash<QString, qint64> text_places;
};

} // namespace corvanel
