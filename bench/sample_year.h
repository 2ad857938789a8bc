#pragma once

namespace corvanel {

// Fills the empty working year with 60 vehicles, 500 routes and so many bills of 30 trips, with tolls and
// halts, over 24 periods. Nine in ten get a receipt and eight a payment. Also creates the next year, empty.
void Fill_Sample_Year(int bill_count);

} // namespace corvanel
