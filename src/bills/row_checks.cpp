/*
 * Looks through the rows of a bill for the first one that may not be saved. Each Fault_Of function
 * judges a single row and returns a message template; First_In numbers the rows, fills in the
 * number and makes the RowFault.
 */
#include "bills/row_checks.h"

#include "bills/halting_charge.h"

namespace corvanel {
namespace {

const QString invalid_date = "Invalid Trip Date in Row no. %1";

// Each gives its message, with "%1" for the row number, or "" for a sound row.
QString Fault_Of_Trip(const Trip& trip, const BillHeader& header)
{
    if (!trip.date.isValid())
        return invalid_date;
    // Both ends of the period are allowed. A return trip may lie outside it and needs only a valid
    // date.
    if (!trip.is_return && (trip.date < header.from || trip.date > header.to))
        return invalid_date + "\nDate should be between From-Date and To-Date";
    return {};
}

QString Fault_Of_Toll(const Toll& toll)
{
    if (!toll.date.isValid())
        return invalid_date;
    return toll.amount.Is_Positive() ? "" : "Invalid Tollgate Amount in Row no. %1";
}

QString Fault_Of_Halt(const Halt& halt)
{
    if (!halt.date.isValid() || !Has_Valid_Moments(halt))
        return invalid_date;
    // A halt within its standard hours is calculated at zero, so it is refused unless an amount
    // has been typed.
    return halt.amount.Is_Positive() ? "" : "Invalid Halting Amount in Row no. %1";
}

QString Fault_Of_Other_Trip(const Trip& trip)
{
    return trip.date.isValid() ? "" : invalid_date;
}

template <class Row, class Check>
std::optional<RowFault> First_In(BillTab tab, const std::vector<Row>& rows, Check fault_of)
{
    for (int number = 1; const Row& row : rows) {
        // Date faults are recognised by their opening words, so a new date message must begin with
        // invalid_date to set of_date.
        if (const QString message = fault_of(row); !message.isEmpty())
            return RowFault{tab, number, message.arg(number), message.startsWith(invalid_date)};
        ++number;
    }
    return {};
}

} // namespace

std::optional<RowFault> First_Row_Fault(const BillRows& rows, const BillHeader& header)
{
    // Tabs are checked in this fixed order, so a faulty trip hides any fault in the tolls until it
    // is corrected.
    if (auto fault = First_In(BillTab::Trips, rows.trips,
                              [&](const Trip& trip) { return Fault_Of_Trip(trip, header); }))
        return fault;
    if (auto fault = First_In(BillTab::Tolls, rows.tolls, Fault_Of_Toll))
        return fault;
    if (auto fault = First_In(BillTab::Halts, rows.halts, Fault_Of_Halt))
        return fault;
    return First_In(BillTab::OtherTrips, rows.other_trips, Fault_Of_Other_Trip);
}

} // namespace corvanel
