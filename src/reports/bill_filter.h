#pragma once

#include "data/procedures.h"

#include <optional>
#include <variant>

// The user's choice of bills for a report, as plain values.
namespace corvanel {

// Both ranges include their ends.
struct DateRange {
    QDate from;
    QDate to;

    QString Description() const;
    // In the name of a file: "01-04-2024 to 31-03-2025".
    QString Short_Description() const;
};

struct NumberRange {
    QString from; // as typed
    QString to;

    QString Description() const;
    QString Short_Description() const;
};

struct MasterChoice {
    qint64 code = 0;
    QString name;
};

struct BillFilter {
    std::variant<DateRange, NumberRange> range;
    std::optional<MasterChoice> destination; // nothing: all
    std::optional<MasterChoice> vehicle;

    // A condition on the table Bill. A range of dates selects the bills whose whole period lies inside it.
    // Without `by_period`, the engine does not look the dates up in an index by period.
    Condition Selection(bool by_period = true) const;
    // What follows a report's own opening in its sub-title.
    QString Description() const;
    // The same in the name of a file.
    QString Short_Description() const;
};

} // namespace corvanel
