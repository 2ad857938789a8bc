#pragma once

#include "platform/currency.h"
#include "platform/progress.h"
#include "platform/report/report.h"
#include "platform/report/report_rows.h"

#include <QHash>

#include <map>

namespace corvanel {

// The rows that one printing of a section speaks of: fields read the first, sums cover them all.
struct RowRange {
    int first = 0;
    int count = 0;
};

struct PageNumber {
    int page = 1;
    int pages = 1;
};

// Everything that a report prints, read once.
class ReportData {
public:
    // `progress` counts the queries, and is asked now and then while one runs; a false answer stops it.
    ReportData(const Report& report, const Progress& progress);

    RowRange All_Rows() const { return {0, rows.Count()}; }
    // A group begins where the column holds a new value; a Null belongs to the group above.
    std::vector<RowRange> Groups(const QString& column) const;

    // The lines of a text that have something to say: one whose fields are all empty is left out.
    QStringList Lines(const ReportObject& text, RowRange range, PageNumber number = {}) const;

private:
    QStringList Filled(const Wording& wording, RowRange range, PageNumber number) const;
    Value Value_Of(const ReportField& field, RowRange range, PageNumber number) const;
    Value Sum(const QString& column, RowRange range) const;
    const std::vector<Currency>& Running_Totals(int column) const;

    QString title;
    QHash<QString, QString> formulas;
    ReportRows rows;
    QHash<QString, ReportRows> other_queries;
    // Each summed column's running totals, made at its first sum.
    mutable std::map<int, std::vector<Currency>> running_totals;
};

} // namespace corvanel
