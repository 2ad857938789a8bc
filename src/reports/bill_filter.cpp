/*
 * Turns a choice of bills into an SQL condition with bound values, and into the wording for report
 * sub-titles and file names. The condition begins with the range; a destination and a vehicle each
 * add a clause only when chosen. Both kinds of description ask the range that is held for its own
 * wording, so dates and numbers need no separate handling there.
 */
#include "reports/bill_filter.h"

#include "platform/formats.h"

namespace corvanel {

QString DateRange::Description() const
{
    return "  From Date: " + Format_Date(from, "dd-MMM-yyyy") + " To : " + Format_Date(to, "dd-MMM-yyyy");
}

QString DateRange::Short_Description() const
{
    return Format_Date(from, "dd-MM-yyyy") + " to " + Format_Date(to, "dd-MM-yyyy");
}

QString NumberRange::Description() const
{
    return "  From Bill No.: " + from + " To: " + to;
}

QString NumberRange::Short_Description() const
{
    return "Nos. " + from + " to " + to;
}

Condition BillFilter::Selection(bool by_period) const
{
    Condition condition;
    if (const auto* days = std::get_if<DateRange>(&range)) {
        // A leading `+` makes PeriodFrom an expression, which SQLite does not match to an index,
        // while the comparison stays the same.
        condition = {QString(by_period ? "" : "+") + "PeriodFrom >= ? AND PeriodTo <= ?",
                     {days->from, days->to}};
    } else {
        const auto& numbers = std::get<NumberRange>(range);
        condition = {"BillNo >= ? AND BillNo <= ?", {Read_Whole(numbers.from), Read_Whole(numbers.to)}};
    }
    // Each clause appends its `?` and its value together, since the values are bound by position.
    if (destination) {
        condition.sql += " AND DestinationCode = ?";
        condition.values.emplace_back(destination->code);
    }
    if (vehicle) {
        condition.sql += " AND VehicleRegNoCode = ?";
        condition.values.emplace_back(vehicle->code);
    }
    return condition;
}

QString BillFilter::Description() const
{
    QString text;
    if (destination)
        text += "  Destination: " + destination->name;
    if (vehicle)
        text += "  Vehicle Reg. No.: " + vehicle->name;
    return text + std::visit([](const auto& chosen) { return chosen.Description(); }, range);
}

QString BillFilter::Short_Description() const
{
    QStringList words;
    for (const auto& choice : {destination, vehicle})
        if (choice)
            words << choice->name;
    return (words << std::visit([](const auto& chosen) { return chosen.Short_Description(); }, range))
        .join(' ');
}

} // namespace corvanel
