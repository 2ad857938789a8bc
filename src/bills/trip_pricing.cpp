/*
 * Works out a trip's amount, its excess-milk amount and its total. The Recalculate functions
 * derive the excess and hand over to the Price functions; both of those finish in Priced and
 * differ in which excess they pay.
 */
#include "bills/trip_pricing.h"

#include <algorithm>

namespace corvanel {
namespace {

// Excess milk is paid in proportion: a tenth over the standard load adds a tenth of the trip's amount.
Trip Priced(Trip trip, qint64 paid_excess)
{
    // A return keeps the amount it came with.
    if (!trip.is_return)
        trip.amount = trip.rate * (trip.per_kg ? trip.milk : trip.kms);
    trip.excess_amount = {};
    // Without a standard load there is no proportion to take, and the division would be by zero.
    if (trip.standard > 0 && paid_excess > 0)
        trip.excess_amount = trip.amount.Scaled(paid_excess, trip.standard, Rounding::HalfToEven)
                                 .Rounded(2, Rounding::HalfAwayFromZero);
    trip.total = trip.amount + trip.excess_amount;
    return trip;
}

qint64 Milk_Over_Standard(const Trip& trip)
{
    return std::max<qint64>(0, trip.milk - trip.standard);
}

} // namespace

Trip Price_Trip(Trip trip)
{
    const qint64 paid_excess = trip.calculated_excess;
    return Priced(std::move(trip), paid_excess);
}

Trip Price_Other_Trip(Trip trip)
{
    const qint64 paid_excess = trip.milk > trip.standard ? trip.excess : 0;
    return Priced(std::move(trip), paid_excess);
}

Trip Recalculate_Trip(Trip trip, bool pays_excess_milk)
{
    trip.excess = trip.calculated_excess = 0;
    if (pays_excess_milk && !trip.per_kg && !trip.is_return) {
        trip.excess = Milk_Over_Standard(trip);
        // Milk 12,000, standard 10,000 and cut-off 11,000 give an excess of 2,000 but pay for
        // 1,000. A cut-off below the standard gives a negative figure, for which Priced pays
        // nothing.
        const bool capped = trip.cut_off > 0 && trip.cut_off < trip.milk;
        trip.calculated_excess = capped ? trip.cut_off - trip.standard : trip.excess;
    }
    return Price_Trip(std::move(trip));
}

Trip Recalculate_Other_Trip(Trip trip, bool pays_excess_milk)
{
    if (pays_excess_milk && !trip.is_return)
        trip.excess = Milk_Over_Standard(trip);
    else
        trip.excess = trip.calculated_excess = 0;
    return Price_Other_Trip(std::move(trip));
}

Trip Copy_As_Other_Trip(const Trip& trip, bool pays_excess_milk, bool on_new_bill)
{
    Trip other = trip;
    other.per_kg = other.individual_kgs = false;
    other.tollgate_amount = {};
    other.calculated_excess = 0;
    // Where excess milk is paid, a copy on an existing bill keeps the excess it holds; otherwise
    // it is worked out again.
    return pays_excess_milk && !on_new_bill ? Price_Other_Trip(std::move(other))
                                            : Recalculate_Other_Trip(std::move(other), pays_excess_milk);
}

} // namespace corvanel
