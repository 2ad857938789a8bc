/*
 * Checks the vehicle-wise report on screen and in its exported workbook. Show runs the form's
 * query and returns the list as text; the export then writes what the list holds to a new file
 * under TMPDIR and hands it to the desktop, whose recorded launches tell the tests where to look.
 * The fixture points TMPDIR at its own folder and puts the former one back at the end. Other tests
 * look at the drawn list itself: its fixed period columns, the width of its figures and its state
 * after a cancelled export.
 */
#include "reports/vehiclewise_bill_details.h"
#include "reports_test.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace corvanel {
namespace {

// The sheet's name, then each row: texts in quotes, numbers bare with their format after "@", a formula
// marked as one.
QStringList Read_Workbook(const QString& path)
{
    // openpyxl reads the file independently of the program that wrote it. The test for None comes
    // before the number format, so an empty cell prints as nothing and not as a number.
    const QString script = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(sheet.title)
for row in sheet.iter_rows():
    print('|'.join('formula' if c.data_type == 'f' else '' if c.value is None else
                   repr(c.value) + ('@' + c.number_format if c.data_type == 'n' else '') for c in row))
)";
    QProcess reader;
    reader.start("/usr/bin/python3", {"-c", script, path});
    reader.waitForFinished();
    // A missing module or an unreadable file shows up here, with Python's own message, and not
    // merely as missing rows.
    EXPECT_EQ(reader.readAllStandardError().toStdString(), "");
    return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class Vehiclewise : public ReportsTest {
protected:
    // The member that keeps the former folder is initialised before this body runs, so it still
    // sees the old TMPDIR.
    Vehiclewise() { qputenv("TMPDIR", folder.path().toUtf8()); }
    ~Vehiclewise() override { qputenv("TMPDIR", temporary_folder.toUtf8()); }

    static QStringList Show()
    {
        Type("{Alt+S}");
        // The dashes stand where a vehicle has no bill in a period; they are shortened to keep the
        // expected rows readable.
        return Rows_Of("lvwExport").replaceInStrings("  ----  ", "-");
    }

    const QString temporary_folder = QDir::tempPath();
};

TEST_F(Vehiclewise, EachBillCountsOnceInTheMonthAndYearOfItsFirstDay)
{
    // Both bills share vehicle and period, so they fall into one cell: 7 + 8 = 15 kilometres and
    // 70 + 80 = 150.00.
    Add_Rows(
        "Bill",
        "BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalKms, TotalAmount, Cancelled",
        {"17|2024-04-01|2024-04-30|2|5|7|70|0", "18|2024-04-01|2024-04-30|2|6|8|80|0"});
    Open<frmReportVehilewiseBillDetails>();
    Choose_Days("01032024", "30042025");
    // Vehicles are ordered by name, not by code, so KA-01 with code 2 comes first. Bill 14 ends in
    // April but counts in March, where it begins, and April 2024 and April 2025 get subtotals of
    // their own. The first April adds up to 200 + 15 + 100 = 315 kilometres for KA-01.
    const QStringList expected = {
        "  ||KA-01|  |TN-02|  ",
        "25/Mar/24|05/Apr/24|-|-|400|4000.00",
        "Sub Total:||0|0.00|400|4000.00",
        "   |||||",
        "01/Apr/24|15/Apr/24|200|2000.00|-|-",
        "01/Apr/24|30/Apr/24|15|150.00|300|3000.25",
        "16/Apr/24|30/Apr/24|100|844.50|-|-",
        "Sub Total:||315|2994.50|300|3000.25",
        "   |||||",
        "01/Apr/25|15/Apr/25|600|6000.00|-|-",
        "Sub Total:||600|6000.00|0|0.00",
    };
    EXPECT_EQ(Show(), expected);

    // Bill 13, of the other vehicle, brings its period in; bill 17 is outside the range and counts in it.
    Choose_Numbers("12", "13");
    Choose("cboDestination", "Hosur");
    Choose("cboVehicleRegNo", "KA-01");
    // Bills 12 and 18 went to St. Mary's and are left out by the destination, which leaves the 7
    // kilometres of bill 17.
    EXPECT_THAT(Show(), ElementsAre("  ||KA-01|  ", "01/Apr/24|30/Apr/24|7|70.00", "Sub Total:||7|70.00"));

    // Bill 15 is cancelled, so a range of it alone finds nothing.
    Choose_Numbers("15", "15");
    EXPECT_THAT(Show(), IsEmpty());
    Type("{Alt+E}");
    Open_Database().Execute("DELETE FROM VehicleRegNo");
    Show();
    // Messages gathers what was shown since it was last asked, here one each from the empty list,
    // the export of it and the search without vehicles.
    EXPECT_THAT(Messages(), ElementsAre("No Records", "Minimum one record must be present", "No Vehicles"));
}

TEST_F(Vehiclewise, TheFilterIsCheckedInItsChosenModeOnly)
{
    Open_Database().Execute("DELETE FROM VehicleRegNo");
    Open<frmReportVehilewiseBillDetails>();
    // Show must fail with exactly one message and leave the keyboard at the field to be corrected.
    const auto expect_refusal = [this](const QString& message, const QString& focus) {
        Show();
        EXPECT_THAT(Messages(), ElementsAre(message));
        EXPECT_EQ(Focused(), focus);
    };
    const QString ranges = "dtpFromDate dtpToDate txtFromBill txtToBill";

    EXPECT_EQ(Enabled(ranges), "dtpFromDate dtpToDate");
    expect_refusal("Select Vehicle Reg. No.", "cboVehicleRegNo");
    // The form's first day lies after 14 April 2024, so this end makes the range run backwards.
    // The vehicles are still missing, yet the dates are complained of: the range is checked before
    // them.
    Fill("dtpToDate", "14042024");
    expect_refusal("From-Date should be greater than To-Date", "dtpFromDate");
    // The days are still the wrong way round, but they no longer matter once numbers are chosen.
    Choose_Numbers("", "");
    EXPECT_EQ(Enabled(ranges), "txtFromBill txtToBill");
    expect_refusal("Invalid Bill No.", "txtFromBill");
    Choose_Numbers("10", "0");
    expect_refusal("Invalid Bill No.", "txtToBill");
    Choose_Numbers("10", "9");
    expect_refusal("From Bill No. should be greater than To Bill No.", "txtFromBill");

    Type("{Esc}");
    Open_Database().Execute("DELETE FROM DestinationDetails");
    Open<frmReportVehilewiseBillDetails>();
    // Both lists are empty now, and the destination is asked for first.
    expect_refusal("Select Destination", "cboDestination");
}

TEST_F(Vehiclewise, TheExportHoldsFiguresAsNumbersAndNamesAsText)
{
    // One name looks like a formula and the other like a number with leading zeros; both have to
    // arrive in the workbook as text.
    Open_Database().Execute("UPDATE VehicleRegNo SET Name = CASE Code WHEN 1 THEN '=1+1' ELSE '0077' END");
    Open<frmReportVehilewiseBillDetails>();
    Choose_Numbers("13", "14");
    Show();
    Type("{Alt+E}");

    ASSERT_EQ(desktop.launched.size(), 1);
    // The vehicle named 0077 has no bill in this range but keeps its columns. Its subtotals are
    // real zeros, while its cells without a bill hold the dashes as text.
    const QStringList expected = {
        "Velmora",
        "'From'|'To'|'Kms'|'Amount'|'Kms'|'Amount'",
        "'  '||'0077'|'  '|'=1+1'|'  '",
        "'25/Mar/24'|'05/Apr/24'|'  ----  '|'  ----  '|400@0|4000@0.00",
        "'Sub Total:'||0@0|0@0.00|400@0|4000@0.00",
        "'   '|||||",
        "'01/Apr/24'|'30/Apr/24'|'  ----  '|'  ----  '|300@0|3000.25@0.00",
        "'Sub Total:'||0@0|0@0.00|300@0|3000.25@0.00",
    };
    EXPECT_EQ(Read_Workbook(desktop.launched[0]), expected);
    // The folder of the export may be neither read nor entered by the group or by others.
    EXPECT_FALSE(QFile::permissions(QFileInfo(desktop.launched[0]).path()) &
                 (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

    desktop.has_program = false;
    Type("{Alt+E}");
    // A second export gets a file of its own, and that file stays when no program opens it, since
    // the message tells the clerk where it is.
    EXPECT_NE(desktop.launched.last(), desktop.launched.first());
    EXPECT_TRUE(QFile::exists(desktop.launched.last()));
    EXPECT_THAT(Messages(), ElementsAre("Error : No program could open the file " + desktop.launched.last()));

    // TMPDIR now names a plain file, in which no folder can be created. The fixture's destructor
    // sets the variable right again.
    qputenv("TMPDIR", Write_File("not a folder", "").toUtf8());
    Type("{Alt+E}");
    EXPECT_THAT(Messages(), ElementsAre(Has("Error : No folder can be made")));
}

// The row and the text that the clerk sees at a point of the list, whichever view lies there.
std::pair<int, QString> Seen_At(const ListView& list, QPoint in_viewport)
{
    const QPoint point = list.viewport()->mapToGlobal(in_viewport);
    // The widget on top at this point is a view's viewport, so its parent is the view to ask. This
    // tells the fixed columns from the list beneath them.
    QWidget* shown = QApplication::widgetAt(point);
    auto* view = shown ? qobject_cast<QAbstractItemView*>(shown->parentWidget()) : nullptr;
    if (!view)
        return {-1, {}};
    // The point is mapped again, into the view that was found, because the two views scroll
    // differently.
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(point));
    return {index.row(), index.data().toString()};
}

TEST_F(Vehiclewise, ThePeriodStaysInSightWhileTheVehiclesScroll)
{
    QStringList vehicles, bills;
    // Eighteen vehicles join the two of the fixture: 2 period columns and 20 times 2 figures make
    // the 42 columns expected below.
    for (int code = 3; code <= 20; ++code)
        vehicles << QString("%1|KL-%1").arg(code);
    // Twenty bills of one day each, numbered 110 to 129, give twenty rows, enough for the list to
    // scroll down.
    for (int day = 10; day <= 29; ++day)
        bills << QString("%1|%1|2024-05-%2|2024-05-%2|1|5|10|100|0").arg(day + 100).arg(day);
    Add_Rows("VehicleRegNo", "Code, Name", vehicles);
    Add_Rows("Bill",
             "Code, BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalKms, TotalAmount, "
             "Cancelled",
             bills);
    Open<frmReportVehilewiseBillDetails>();
    Choose_Days("01032024", "30042025");
    Show();
    auto* list = Control<ListView>("lvwExport");
    ASSERT_EQ(list->model()->columnCount(), 42);
    for (QScrollBar* bar : {list->horizontalScrollBar(), list->verticalScrollBar()}) {
        // Without a range to scroll the checks below would pass for nothing, so the test ends here
        // in that case.
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
    }
    QApplication::processEvents();

    // The last rows in sight: their days at the left, the last vehicle's figures at the right.
    const int last = list->model()->rowCount() - 1;
    const auto middle_of = [&](int row) {
        // Column 0 is scrolled out at the left, but its rectangle still gives the height of the
        // row.
        return list->visualRect(list->model()->index(row, 0)).center().y();
    };
    const int right = list->viewport()->width() - 4;
    EXPECT_EQ(Seen_At(*list, {4, middle_of(last)}), std::pair(last, QString("Sub Total:")));
    // The last vehicle by name is TN-02, which has no bill in April 2025, so its subtotal is 0.00.
    EXPECT_EQ(Seen_At(*list, {right, middle_of(last)}), std::pair(last, QString("0.00")));
    EXPECT_EQ(Seen_At(*list, {4, middle_of(last - 1)}), std::pair(last - 1, QString("01/Apr/25")));
    EXPECT_EQ(Seen_At(*list, {list->columnWidth(0) + 4, middle_of(last - 1)}),
              std::pair(last - 1, QString("15/Apr/25")));

    // One line ends the fixed columns, their header's included.
    const auto* fixed = list->findChild<QTreeView*>("lvwExportFixed");
    ASSERT_TRUE(fixed);
    const QImage shown = list->grab().toImage();
    const QColor line = list->palette().color(QPalette::Mid);
    const int edge = fixed->geometry().right();
    // Looked at in the header and in the last row, both in coordinates of the list, as the grabbed
    // picture uses them.
    for (const int y : {fixed->geometry().top() + fixed->header()->height() / 2,
                        list->viewport()->mapTo(list, QPoint(0, middle_of(last))).y()})
        EXPECT_EQ(shown.pixelColor(edge, y), line) << y;
}

TEST_F(Vehiclewise, AWiderFontCutsNoFigure)
{
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(font.family(), font.pointSize() * 2));
    // Restored by a guard, because a failed ASSERT leaves the test early and the font belongs to
    // the whole application.
    const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
    Add_Rows("Bill",
             "Code, BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalKms, TotalAmount, "
             "Cancelled",
             {"20|20|2024-04-01|2024-04-30|1|5|123456|1319575.25|0"});
    Open<frmReportVehilewiseBillDetails>();
    Choose_Days("01032024", "30042025");
    Show();

    const auto* list = Control<ListView>("lvwExport");
    QFont bold = list->font();
    bold.setBold(true);
    // A cell loses the focus frame's margin and one pixel more on either side, so its text has
    // less room than its column is wide.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const auto fits = [&](const QFont& shown_in, const QString& text, int column) {
        // elidedText returns the text unchanged just when it fits the width.
        return QFontMetrics(shown_in).elidedText(text, Qt::ElideRight, list->columnWidth(column) - margins) ==
               text;
    };
    const QStringList rows = Rows_Of("lvwExport");
    // The wide figures must be there before they are measured: 300 + 123456 = 123756 and 3000.25 +
    // 1319575.25 = 1322575.50.
    ASSERT_THAT(rows, testing::Contains("Sub Total:||300|2844.50|123756|1322575.50"));
    for (int column = 0; column < list->model()->columnCount(); ++column) {
        EXPECT_TRUE(fits(list->header()->font(), list->Columns()[column].header, column)) << column;
        for (int row = 0; row < list->Count(); ++row) {
            const QModelIndex cell = list->model()->index(row, column);
            // Measured in the cell's own font, since rows may differ in it.
            EXPECT_TRUE(fits(cell.data(Qt::FontRole).value<QFont>(), list->Text(row, column), column))
                << list->Text(row, column).toStdString();
        }
    }
}

TEST_F(Vehiclewise, ACancelledExportOpensNothingAndLeavesNoFile)
{
    Open<frmReportVehilewiseBillDetails>();
    Choose_Days("01032024", "30042025");
    const QStringList shown = Show();
    // The dialog stays hidden for its first second, which its button does not wait for.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(window); dialog && !dialog->wasCanceled()) {
                dialog->findChild<QPushButton*>()->click();
                cancel.stop();
            }
    });
    cancel.start(0);
    Type("{Alt+E}");

    // The timer stops only when it has clicked the dialog's button, so this proves that the export
    // was really interrupted.
    EXPECT_FALSE(cancel.isActive());
    EXPECT_THAT(desktop.launched, IsEmpty());
    EXPECT_THAT(QDir(folder.path()).entryList({Application_Title + "-*"}), IsEmpty());
    // The cancelled export must leave the form usable: the same rows can be shown again and the
    // next export goes through.
    EXPECT_EQ(Show(), shown);
    Type("{Alt+E}");
    EXPECT_EQ(desktop.launched.size(), 1);
}

} // namespace
} // namespace corvanel
