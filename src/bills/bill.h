#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

// A bill as plain values. Kilometres and kilograms are whole numbers.
namespace corvanel {

// A row of the trips or of the other trips. A return trip has only a flat amount and its milk.
struct Trip {
    QString route;
    QDate date;
    QString dc_no;
    qint64 kms = 0;
    Currency rate;
    Currency amount;
    qint64 milk = 0;
    qint64 standard = 0;
    qint64 excess = 0;
    qint64 cut_off = 0; // the most milk that counts towards the excess; 0 for no limit
    qint64 calculated_excess = 0;
    Currency excess_amount;
    Currency total;
    Currency tollgate_amount;
    bool per_kg = false;
    bool individual_kgs = false;
    bool is_return = false;
};

struct Toll {
    QString serial; // a number that differs from the one above begins a group
    QString route;
    QDate date;
    QString dc_no;
    QString tollgate;
    Currency amount;
    Currency group_total; // on the last row of a group
};

struct Duration {
    QString in_days;  // "1D 2H 30M"
    QString in_hours; // "26Hours 30Min."
};

struct Halt {
    QString route;
    QDate date;
    QDate in_date;
    QTime in_time;
    QDate out_date;
    QTime out_time;
    qint64 standard_hours = 0;
    Duration stay;
    Duration charged;
    qint64 diff_minutes = 0;
    Currency rate;
    Currency amount;
};

struct Attachment {
    QString label;
    QString file; // its name in the store, or the full path of a file just picked; "" in an empty row
    bool stored = false;
};

struct BillRows {
    std::vector<Trip> trips;
    std::vector<Toll> tolls;
    std::vector<Halt> halts;
    std::vector<Trip> other_trips;
    std::vector<Attachment> attachments;
};

struct BillHeader {
    qint64 bill_no = 0;
    QDate from;
    QDate to;
    qint64 vehicle_code = 0;
    qint64 destination_code = 0;
    qint64 vehicle_type_code = 0;
};

struct BillTotals {
    qint64 kms = 0;
    Currency trips;
    Currency trip_tolls;
    Currency trips_with_tolls;
    Currency tollgate;
    Currency halting;
    Currency other;
    Currency grand;
};

struct ClearedAmounts {
    bool trips = false;
    bool tollgate = false;
    bool halting = false;
    bool other = false;
};

struct Bill {
    qint64 code = 0;
    BillHeader header;
    BillTotals totals;
    ClearedAmounts cleared;
    QString remarks;
    bool cancelled = false;
    BillRows rows;
};

// The tabs of the bill window, in their order.
enum class BillTab { Trips, Tolls, Halts, OtherTrips, Attachments };

} // namespace corvanel
