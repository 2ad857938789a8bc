/*
 * Translates the rows of a bill between database columns and their structs. The Read functions
 * build a struct from a stored row and the Fields functions give the columns to store, so a column
 * name must be the same on both sides. Trips and other trips share Read_Run and Other_Trip_Fields,
 * with the columns that only trips have added on top. Trips are priced again as they are read,
 * whereas tolls and halts keep their stored amounts.
 */
#include "bills/row_columns.h"

#include "bills/trip_pricing.h"
#include "data/rate_type.h"
#include "platform/error.h"
#include "platform/text.h"

namespace corvanel {
namespace {

// Used for both reading and writing, so the two cannot drift apart.
const QString individual_kgs = "IsCalculate_On_Individual_Kgs_If_Kgs_Below_Standard_Kgs";

// What the trips and the other trips have in common.
Trip Read_Run(const Row& row, bool is_return)
{
    Trip trip{.route = row.Required("RouteName").Text(),
              .date = Required_Date(row, "TripDate"),
              .dc_no = row.Required("DCNo").Text(),
              .milk = row.Required("TotalMilk").Whole(),
              .is_return = is_return};
    // A return trip carries a fixed amount, so the distance, rate and milk standard columns are
    // not read and keep their defaults.
    if (is_return) {
        trip.amount = row.Required("Amount").Money();
        return trip;
    }
    // The stored Amount is not read for an outward trip; the pricing step in the callers works
    // from the figures read here.
    trip.kms = row.Required("TotalKms").Whole();
    trip.rate = row.Required("RatePerKM").Money();
    trip.standard = row.Required("StdKgsPerLoad").Whole();
    trip.excess = row.Required("ExcessMilk").Whole();
    trip.cut_off = row["Cut_Off_Excess_Milk"].Whole();
    trip.calculated_excess = row["Calculated_Excess_Milk"].Whole();
    return trip;
}

} // namespace

Trip Read_Trip(const Row& row)
{
    Trip trip = Read_Run(row, row["ReturnType"].Flag());
    // These three columns exist for outward trips only; a return trip keeps the defaults of the
    // struct.
    if (!trip.is_return) {
        trip.per_kg = Is_Rate_Per_Kg(row["Default_Rate_Type"].Text());
        trip.individual_kgs = row[individual_kgs].Flag();
        trip.tollgate_amount = row["Bill_Tollgate_Amount"].Money();
    }
    // ExcessLoadAmount and TotalAmount are written when a bill is stored but not read back, so the
    // trip has to pass through pricing before it is handed out.
    return Price_Trip(std::move(trip));
}

Trip Read_Other_Trip(const Row& row)
{
    // ReturnType is fetched through Required here, while Read_Trip uses plain access to the same
    // column.
    return Price_Other_Trip(Read_Run(row, row.Required("ReturnType").Flag()));
}

Toll Read_Toll(const Row& row)
{
    return {.serial = row["SlNo"].Text(),
            .route = row["RouteName"].Text(),
            .date = Required_Date(row, "TripDate"),
            .dc_no = row["DCNo"].Text(),
            .tollgate = row["TollgateName"].Text(),
            .amount = row["Amount"].Money(),
            .group_total = row["TotalAmount"].Money()};
}

Halt Read_Halt(const Row& row)
{
    // Durations and amount come back as stored and are not calculated again, so an amount typed by
    // the user outlives saving and loading.
    return {.route = row["RouteName"].Text(),
            .date = Required_Date(row, "HaltingDate"),
            .in_date = Required_Date(row, "HaltingInDate"),
            .in_time = row.Required("HaltingInTime").Time(),
            .out_date = Required_Date(row, "HaltingOutDate"),
            .out_time = row.Required("HaltingOutTime").Time(),
            .standard_hours = row["StandardHours"].Whole(),
            .stay = {row["Duration_Total_Day"].Text(), row["Duration_Total_Hour"].Text()},
            .charged = {row["Duration_Halting_Day"].Text(), row["Duration_Halting_Hour"].Text()},
            .diff_minutes = row["DiffMinutes"].Whole(),
            .rate = row["RatePerHour"].Money(),
            .amount = row["Amount"].Money()};
}

Fields Trip_Fields(const Trip& trip, int number)
{
    // Starts from the columns shared with the other trips; a column added to Other_Trip_Fields is
    // therefore written for both kinds.
    Fields fields = Other_Trip_Fields(trip, number);
    fields.insert(fields.end(), {{"Default_Rate_Type", Stored_Rate_Type(trip.per_kg)},
                                 {individual_kgs, trip.individual_kgs},
                                 {"Bill_Tollgate_Amount", trip.tollgate_amount}});
    return fields;
}

Fields Other_Trip_Fields(const Trip& trip, int number)
{
    return {{"RouteName", trip.route},
            {"TripDate", trip.date},
            {"DCNo", Trim(trip.dc_no)},
            {"TotalKms", trip.kms},
            {"RatePerKM", trip.rate},
            {"Amount", trip.amount},
            {"TotalMilk", trip.milk},
            {"StdKgsPerLoad", trip.standard},
            {"ExcessMilk", trip.excess},
            {"Cut_Off_Excess_Milk", trip.cut_off},
            {"Calculated_Excess_Milk", trip.calculated_excess},
            {"ExcessLoadAmount", trip.excess_amount},
            {"TotalAmount", trip.total},
            {"ReturnType", trip.is_return},
            {"EntryOrder", number}};
}

// The number is not used, but keeps the parameters in line with those of Trip_Fields; Halt_Fields
// does the same.
Fields Toll_Fields(const Toll& toll, int)
{
    return {{"SlNo", toll.serial},
            {"RouteName", toll.route},
            {"DCNo", toll.dc_no},
            {"TripDate", toll.date},
            {"TollgateName", Trim(toll.tollgate)},
            {"Amount", toll.amount},
            {"TotalAmount", toll.group_total}};
}

Fields Halt_Fields(const Halt& halt, int)
{
    return {{"RouteName", halt.route},
            {"HaltingDate", halt.date},
            {"HaltingInDate", halt.in_date},
            {"HaltingInTime", halt.in_time},
            {"HaltingOutDate", halt.out_date},
            {"HaltingOutTime", halt.out_time},
            {"StandardHours", halt.standard_hours},
            {"Duration_Total_Day", halt.stay.in_days},
            {"Duration_Total_Hour", halt.stay.in_hours},
            {"Duration_Halting_Day", halt.charged.in_days},
            {"Duration_Halting_Hour", halt.charged.in_hours},
            {"DiffMinutes", halt.diff_minutes},
            {"RatePerHour", halt.rate},
            {"Amount", halt.amount}};
}

QDate Required_Date(const Row& row, const QString& column)
{
    const QDate date = row[column].Date();
    // Stops the reading with the column's name in the message, rather than letting an invalid date
    // pass into the bill, where Fault_Of_Trip or its like would report it only on saving.
    if (!date.isValid())
        throw Error(error_number::invalid_value, "The stored " + column + " is not a date.");
    return date;
}

} // namespace corvanel
