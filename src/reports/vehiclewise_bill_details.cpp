/*
 * Shows the vehicle summary as a list and exports it. Show turns the summary into rows first,
 * measures the columns from those rows, and only then sets both on the list. The layout is fixed:
 * two date columns, then Kms and Amount for each vehicle, so the second vehicle has columns 4 and
 * 5 counted from 0. The row builders, the column builder and the export all rely on it.
 */
#include "reports/vehiclewise_bill_details.h"

#include "platform/desktop.h"
#include "platform/formats.h"
#include "platform/ui/fixed_columns.h"
#include "platform/ui/look.h"
#include "reports/export_to_excel.h"
#include "reports/vehicle_summary.h"

#include <QHeaderView>
#include <QStyle>

namespace corvanel {
namespace {

// Each column as wide as the widest text it holds, in the fonts it is shown in, so that nothing in it is cut.
std::vector<ListColumn> Columns_For(const QStringList& vehicles, const std::vector<ListItem>& rows,
                                    const ListView& list)
{
    std::vector<ListColumn> columns = {{"From"}, {"To"}};
    for (qsizetype vehicle = 0; vehicle < vehicles.size(); ++vehicle)
        columns.insert(columns.end(), {{"Kms", 0, Qt::AlignRight}, {"Amount", 0, Qt::AlignRight}});

    QFont bold = list.font();
    bold.setBold(true);
    const QFontMetrics plain_metrics(list.font()), bold_metrics(bold), header_metrics(list.header()->font());
    const QStyle& style = *list.style();
    // Qt draws an item's text with the focus frame margin plus one pixel free on each side.
    const int cell_margins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    const int header_margins = 2 * style.pixelMetric(QStyle::PM_HeaderMargin, nullptr, list.header());
    const int spacing = plain_metrics.horizontalAdvance("  ");
    for (int position = 0; ListColumn & column : columns) {
        // The cell margins are taken off here because they are added to every column below: a
        // heading of 40 with header margins of 8 and cell margins of 6 starts at 42 and, if no
        // cell is wider, ends at 48 before the spacing.
        int widest = header_metrics.horizontalAdvance(column.header) + header_margins - cell_margins;
        for (const ListItem& row : rows) {
            // The blank row between months has a single cell, so a row may end before this column.
            if (position < std::ssize(row.cells)) {
                const ListCell& cell = row.cells[position];
                widest =
                    std::max(widest, (cell.bold ? bold_metrics : plain_metrics).horizontalAdvance(cell.text));
            }
        }
        column.width = widest + cell_margins + spacing;
        column.measured = true;
        ++position;
    }
    return columns;
}

ListItem Name_Row(const QStringList& vehicles)
{
    // The name stands over Kms and a filler over Amount, so each vehicle takes two cells here as
    // in the rows below.
    ListItem row{{{"  "}, {""}}};
    for (const QString& name : vehicles)
        row.cells.insert(row.cells.end(), {{name, colour::blue}, {"  "}});
    return row;
}

ListItem Period_Row(const SummaryPeriod& period)
{
    const ListCell none("  ----  ");
    ListItem row;
    for (const QDate day : {period.days.from, period.days.to})
        row.cells.emplace_back(Format_Date(day, "dd/MMM/yy"), colour::blue);
    for (const auto& [kms, amount] : period.sums) {
        // Each figure is judged by itself: 0 km with an amount of 500 shows dashes and then the
        // amount.
        row.cells.push_back(kms > 0 ? ListCell(QString::number(kms), colour::red) : none);
        row.cells.push_back(amount.Is_Positive() ? ListCell(Format_Amount(amount), colour::red) : none);
    }
    return row;
}

ListItem Sub_Total_Row(const ByVehicle& totals)
{
    ListItem row{{{"Sub Total:", colour::magenta}, {""}}};
    for (const auto& [kms, amount] : totals)
        for (const QString& figure : {QString::number(kms), Format_Amount(amount)})
            row.cells.emplace_back(figure, colour::magenta, true);
    return row;
}

std::vector<ListItem> Rows_For(const VehicleSummary& summary)
{
    std::vector<ListItem> rows = {Name_Row(summary.vehicles)};
    for (const SummaryMonth& month : summary.months) {
        // Compared by address, so that the blank row comes between months and not before the
        // first.
        if (&month != &summary.months.front())
            rows.push_back({{ListCell("   ")}});
        for (const SummaryPeriod& period : month.periods)
            rows.push_back(Period_Row(period));
        rows.push_back(Sub_Total_Row(month.sub_totals));
    }
    return rows;
}

} // namespace

frmReportVehilewiseBillDetails::frmReportVehilewiseBillDetails()
    : Form("frmReportVehilewiseBillDetails", "Vehilewise Bill Details")
{
    auto* cmdShow = Named<Button>(this, "cmdShow", "&Show");
    auto* cmdExport = Named<Button>(this, "cmdExport", "&Export");
    fraFilter->Lay_Out_Wide(Line({cmdShow, cmdExport, Close_Button()}));
    // Otherwise Qt would widen the last column to fill the view, past its measured width.
    lvwExport->header()->setStretchLastSection(false);
    // The period of a row stays in sight however far the vehicles scroll.
    Fix_Columns(lvwExport, 2);
    setLayout(Stack({fraFilter, {lvwExport, 1}}));

    On_Click(cmdShow, [this] {
        if (fraFilter->Is_Valid_Filter())
            Fill_Vehiclewise_List();
    });
    On_Click(cmdExport, [this] { Export(); });
}

void frmReportVehilewiseBillDetails::Fill_Vehiclewise_List()
{
    // Cleared first, so that no columns of an earlier summary stay when a message is shown or the
    // query fails.
    lvwExport->Set_Columns({});
    const VehicleSummary summary = Summarise_By_Vehicle(year, fraFilter->Filter());
    if (summary.vehicles.isEmpty()) {
        Show_Critical("No Vehicles");
    } else if (summary.months.empty()) {
        Show_Critical("No Records");
    } else {
        std::vector<ListItem> rows = Rows_For(summary);
        // Measured before the next line moves the rows away.
        lvwExport->Set_Columns(Columns_For(summary.vehicles, rows, *lvwExport));
        lvwExport->Set_Items(std::move(rows));
    }
}

void frmReportVehilewiseBillDetails::Export()
{
    if (lvwExport->Count() == 0) {
        Show_Critical("Minimum one record must be present");
        return;
    }
    const BusyPointer busy;
    // Below the names, Kms and Amount alternate after the two dates.
    const auto figure_at = [](int row, int column) {
        // Row 0 holds the vehicle names, which must stay text even if one is all digits.
        if (row == 0 || column < 2)
            return Figure::None;
        return column % 2 == 0 ? Figure::Whole : Figure::Amount;
    };
    Export_To_Excel(*lvwExport, "Velmora", figure_at);
}

} // namespace corvanel
