/*
 * Finds the formulas, tables, sections and objects of a report by name, through one search that
 * turns an iterator into a position.
 */
#include "common/report_lookups.h"

#include "platform/text.h"

#include <algorithm>

namespace corvanel {
namespace {

// A match on the third item lies 2 past the beginning and gives 3; no match gives 0, which a
// caller can test as false.
int Position_If(const auto& items, const auto& matches)
{
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? 0 : static_cast<int>(found - items.begin()) + 1;
}

int Position_Of(const auto& items, const QString& name)
{
    return Position_If(items, [&](const auto& item) { return item.name == name; });
}

} // namespace

int Get_Formula_Index(const Report& report, const QString& name)
{
    return Position_Of(report.formulas, name);
}

int Get_Table_Index(const Report& report, const QString& name)
{
    return Position_Of(report.tables, name);
}

int Get_Object_Section_Index(const Report& report, const QString& name)
{
    return Position_If(report.sections, [&](const ReportSection& section) {
        return std::ranges::any_of(section.objects, [&](const ReportObject& object) {
            return object.kind == ReportObject::Kind::Picture && Same_Text(object.name, name);
        });
    });
}

// Counting starts anew in each section: when the name belongs to the second object of the third
// section, the result is 2.
int Get_Object_Index(const Report& report, const QString& name)
{
    for (const ReportSection& section : report.sections)
        if (const int position = Position_Of(section.objects, name))
            return position;
    return 0;
}

} // namespace corvanel
