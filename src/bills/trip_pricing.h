#pragma once

#include "bills/bill.h"

namespace corvanel {

// Both give a trip its amount, excess-load amount and total from the excess that it already holds, which is
// all that a stored trip needs.
Trip Price_Trip(Trip trip);
Trip Price_Other_Trip(Trip trip);

// Both work out the excess afresh from the milk and the standard load, then price the trip.
Trip Recalculate_Trip(Trip trip, bool pays_excess_milk);
Trip Recalculate_Other_Trip(Trip trip, bool pays_excess_milk);

// A trip as a row of the other trips, which are always priced by the kilometre.
Trip Copy_As_Other_Trip(const Trip& trip, bool pays_excess_milk, bool on_new_bill);

} // namespace corvanel
