#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QStringList>

namespace corvanel {

// The bill as the window shows it.
struct BillToPrint {
    qint64 code;
    QDate period_from;
    QDate period_to;
    bool cancelled;
    Currency trips;
    Currency trips_with_tolls;
    Currency tollgate;
    Currency halting;
    Currency other;
    qint64 bill_no;
};

// The first is the default.
QStringList Print_File_Choices();

// Shows the bill in the report viewer, in the layout `print_file` and marked `bill_type`. Throws on failure.
void Print_Bill(const BillToPrint& bill, const QString& print_file, const QString& bill_type);

} // namespace corvanel
