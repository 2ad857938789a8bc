/*
 * Splits a column's numbers into half-open ranges and builds the SQL conditions that read rows one
 * range at a time. Numbers_In finds a column's extent, Spanning joins the extents of several, and
 * Ranges_Over cuts the result into ranges. Each range's Bounds then fill the question marks that
 * In_Range puts into a condition, so both must name the range equally often.
 */
#include "upkeep/carried_rows.h"

#include "platform/error.h"

#include <algorithm>
#include <cmath>

namespace corvanel {

Values KeyRange::Bounds(int times) const
{
    Values bounds;
    for (int time = 0; time < times; ++time)
        bounds.insert(bounds.end(), {low, high});
    return bounds;
}

QString In_Range(const QString& column)
{
    return column + " >= ? AND " + column + " < ?";
}

// Every text sorts after every number, and Null before. Row ids are always whole numbers.
std::optional<NumberSpan> Numbers_In(const Database& year, const QString& table, const QString& column)
{
    const QString numbers = column == "rowid" ? "" : " WHERE " + column + " < ''";
    // Two separate selects let SQLite answer min and max each from an end of the index. Without
    // numbers both are Null, still in one row.
    const Row found =
        year.Select(QString("SELECT (SELECT min(%1) FROM %2%3) AS Low, (SELECT max(%1) FROM %2%3) AS High")
                        .arg(column, table, numbers))
            .front();
    if (found["Low"].Is_Null())
        return {};
    static constexpr qint64 largest = qint64(1) << 61;
    // Rounding outwards keeps fractions inside the span: 2.5 gives 2 as the low end and 3 as the
    // high one. Clamping comes before the cast, which is undefined for a double beyond qint64.
    const auto whole = [](const Value& number, double (*rounded)(double)) {
        const auto* real = std::get_if<double>(&number.As_Stored());
        return real ? static_cast<qint64>(std::clamp(rounded(*real), double(-largest), double(largest)))
                    : std::clamp(number.Whole(), -largest, largest);
    };
    return NumberSpan{whole(found["Low"], std::floor), whole(found["High"], std::ceil)};
}

std::optional<NumberSpan> Spanning(const std::optional<NumberSpan>& one,
                                   const std::optional<NumberSpan>& other)
{
    if (!one || !other)
        return one ? one : other;
    return NumberSpan{std::min(one->low, other->low), std::max(one->high, other->high)};
}

std::vector<KeyRange> Ranges_Over(const std::optional<NumberSpan>& span, qint64 width)
{
    if (!span)
        return {};
    constexpr qint64 most_ranges = 100000;
    // Division rounds towards zero, so negatives need the correction: with width 2000, -1 falls in
    // range -1, from -2000 up to 0. The width is captured by reference, so the widening below
    // takes effect here too.
    const auto range_of = [&](qint64 number) { return number / width - (number % width < 0 ? 1 : 0); };
    // For example, 250000 ranges make the width three times as large, leaving about 83334.
    if (const qint64 count = range_of(span->high) - range_of(span->low) + 1; count > most_ranges)
        width *= count / most_ranges + 1;
    std::vector<KeyRange> ranges;
    for (qint64 range = range_of(span->low); range <= range_of(span->high); ++range)
        ranges.push_back({range * width, (range + 1) * width});
    return ranges;
}

OpenBills::OpenBills(const Database& reader, QString schema) : reader(reader), schema(std::move(schema))
{
    reader.Execute_Script("CREATE TEMP TABLE IF NOT EXISTS Open_Bills (Code INTEGER)");
}

OpenBills::~OpenBills()
{
    try {
        reader.Execute_Script("DROP TABLE IF EXISTS temp.Open_Bills");
    } catch (const Error&) {
        // It goes with the connection.
    }
}

// The range also narrows the search for the payments, which would otherwise be made again whole for every
// range.
void OpenBills::Find_In(const KeyRange& range) const
{
    // Only the bills of the latest range are held, so Rows_Of must be used with that same range.
    reader.Execute("DELETE FROM temp.Open_Bills");
    // The inner range also keeps Null bill codes out; a single Null in the list would make NOT IN
    // true for no bill.
    reader.Execute(
        QString("INSERT INTO temp.Open_Bills SELECT Code FROM %1.Bill WHERE %2 AND Cancelled = 0 AND "
                "Code NOT IN (SELECT BillCode FROM %1.PayModeDetails WHERE %3)")
            .arg(schema, In_Range("Code"), In_Range("BillCode")),
        range.Bounds(2));
}

QString OpenBills::Rows_Of(const QString& key)
{
    return In_Range(key) + " AND " + key + " IN (SELECT Code FROM temp.Open_Bills)";
}

QString Unpaid_Receipts_In_Range(const QString& schema)
{
    return QString("%1 AND Code NOT IN (SELECT ReceiptCode FROM %2.PayModeDetails WHERE %3)")
        .arg(In_Range("Code"), schema, In_Range("ReceiptCode"));
}

QString Of_Carried_Routes(const QString& schema)
{
    return "ParentCode IN (SELECT Code FROM " + schema + ".RouteDetails)";
}

} // namespace corvanel
