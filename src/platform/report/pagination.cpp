/*
 * Measures the sections of a report and stacks them into pages as bands, each with its height and
 * its place on the paper. Rows go through group by group, in bundles that must stay together, and
 * a bundle that does not fit opens a new page. Opening a page lays down its footer, stamp and
 * headers and resets the cursor, the lower limit and the mark of an empty body, on which all later
 * placing relies. Bands point to sections of the report, which must outlive them and keep its
 * sections where they are.
 */
#include "platform/report/pagination.h"

namespace corvanel {
namespace {

using enum ReportSection::Kind;

double Height_Of(const Bands& bands)
{
    double height = 0;
    for (const Band& band : bands)
        height += band.height;
    return height;
}

Bands operator+(Bands bands, const Bands& more)
{
    bands.insert(bands.end(), more.begin(), more.end());
    return bands;
}

class Paginator {
public:
    Paginator(const Report& report, const ReportData& data, const Typesetter& typesetter)
        : report(report), data(data), typesetter(typesetter)
    {
    }

    std::vector<Bands> Run();

private:
    void Place_Group(RowRange group, const Bands& ending);
    void Place_Together(const Bands& bands, const Bands& repeated = {});
    void Begin_Page();
    void Place(const Bands& bands);
    Bands Measure(ReportSection::Kind kind, RowRange rows) const;
    double Height(const ReportSection& section, RowRange rows) const;

    const Report& report;
    const ReportData& data;
    const Typesetter& typesetter;

    std::vector<Bands> pages;
    double next_top = 0;
    double body_bottom = 0;
    // Stays true while a page holds only its own furniture or a repeated group header.
    bool body_is_empty = true;
};

std::vector<Bands> Paginator::Run()
{
    const RowRange all = data.All_Rows();
    const Bands ending = Measure(Totals, all) + Measure(ReportFooter, all);
    Begin_Page();
    if (all.count == 0) {
        Place_Together(Measure(NoRows, all) + ending);
    } else {
        const std::vector<RowRange> groups =
            report.group ? data.Groups(report.group->column) : std::vector{all};
        for (const RowRange& group : groups)
            Place_Group(group, &group == &groups.back() ? ending : Bands());
    }
    // A member would be copied on return without the move; the paginator is spent after this.
    return std::move(pages);
}

// A group's header stays with its first line, and whatever closes it with its last: no total or signature
// stands on a page without a line.
void Paginator::Place_Group(RowRange group, const Bands& ending)
{
    const Bands header = Measure(GroupHeader, group);
    // Either the whole group is one step or each row is, so the steps end exactly on the group's
    // count and the closing bands are always added.
    const int step = report.group && report.group->one_line ? group.count : 1;
    for (int done = 0; done < group.count; done += step) {
        Bands bands = Measure(Detail, {group.first + done, step});
        if (done + step == group.count)
            bands = bands + Measure(GroupFooter, group) + ending;
        if (done == 0)
            Place_Together(header + bands);
        else
            Place_Together(bands, header);
    }
}

// `repeated` goes before the bands when they begin a page.
void Paginator::Place_Together(const Bands& bands, const Bands& repeated)
{
    // On an empty body a break would gain no room and only leave a bare page behind.
    if (!body_is_empty && next_top + Height_Of(bands) > body_bottom) {
        Begin_Page();
        // The body still counts as empty after this, so the next band is placed here even if it is
        // too high, and the repeated header is not left alone on a page.
        Place(repeated);
    }
    // Only what is too high for any one page is parted.
    for (const Band& band : bands) {
        if (!body_is_empty && next_top + band.height > body_bottom)
            Begin_Page();
        Place({band});
        body_is_empty = false;
    }
}

void Paginator::Begin_Page()
{
    const RowRange all = data.All_Rows();
    pages.emplace_back();

    const Bands footer = Measure(PageFooter, all);
    // The footer's top is also the limit of the body: paper of 297 with a margin of 10 and a
    // footer of 15 gives 272.
    next_top = body_bottom = report.paper.height() - report.margin - Height_Of(footer);
    Place(footer);

    next_top = report.margin;
    Place(Measure(Stamp, all));

    // Back to the margin, so that the stamp takes no room from the headers and the body.
    next_top = report.margin;
    Place(Measure(PageHeader, all));
    if (pages.size() == 1)
        Place(Measure(ReportHeader, all));
    Place(Measure(Headings, all));
    body_is_empty = true;
}

void Paginator::Place(const Bands& bands)
{
    // Copied, because the same measured bands may be placed again on another page with another
    // top.
    for (Band band : bands) {
        band.top = next_top;
        next_top += band.height;
        pages.back().push_back(band);
    }
}

Bands Paginator::Measure(ReportSection::Kind kind, RowRange rows) const
{
    Bands bands;
    for (const ReportSection& section : report.sections)
        if (section.kind == kind)
            bands.push_back({&section, rows, Height(section, rows)});
    return bands;
}

double Paginator::Height(const ReportSection& section, RowRange rows) const
{
    double bottom = 0;
    for (const ReportObject& object : section.objects) {
        double height = object.height;
        if (object.kind == ReportObject::Kind::Text) {
            // The figures of a detail line never wrap, so they need not be worked out until they are painted.
            const QStringList lines =
                object.style.figure && section.kind == Detail
                    ? QStringList(std::ssize(object.wording), QString())
                    : typesetter.Break(data.Lines(object, rows), object.style, object.width);
            height = Typesetter::Height(lines, object.style);
        }
        // An object without height does not stretch the section, however low its top lies.
        if (height > 0)
            bottom = std::max(bottom, object.top + height);
    }
    // With a bottom of 4.2 and 1 below it, a least height of 5 gives 5.2, and one of 8 gives 8.
    return std::max(section.least_height, bottom + section.space_below);
}

} // namespace

std::vector<Bands> Paginate(const Report& report, const ReportData& data, const Typesetter& typesetter)
{
    return Paginator(report, data, typesetter).Run();
}

} // namespace corvanel
