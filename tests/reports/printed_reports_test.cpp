/*
 * Works the report forms through their keys and buttons and compares the text of the viewer that
 * opens with figures worked out from the fixture's rows. A print goes from the form's choices
 * through a fill of a work table in the database to a pause with the rows already read, and then
 * to the viewer. The first tests check rows, totals and proposed file names; later ones step into
 * the fill or the pause to cancel, to close the form or to start another print. Such a test arms
 * its timer before it prints, because the timer acts while the print command is still running.
 */
#include "common/report_viewer.h"
#include "platform/ui/progress_dialog.h"
#include "reports/bill_details.h"
#include "reports/billing_status.h"
#include "reports/pay_mode_details.h"
#include "reports_test.h"
#include "support/report_text.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

namespace corvanel {
namespace {

using testing::AllOf;
using testing::Each;
using testing::Not;

class PrintedReports : public ReportsTest {
protected:
    // Expects a viewer of this caption, and returns the text of its report.
    static QString Print(const QString& title)
    {
        Type("{Alt+P}");
        // A wrong caption is noted without ending the test, so the text is still read and the
        // caller's own check reports as well.
        EXPECT_EQ(Front_Window()->windowTitle(), title);
        return Report_Text();
    }

    // The name under which the viewer offers to save its report.
    QString Proposed_Name()
    {
        Type("{Alt+D}");
        // The latest request belongs to the viewer just asked, so a test that prints twice reads
        // the second name here. At least one request must be there.
        return desktop.requests.back().file_name;
    }

    // Runs `work` while the next print waits, its rows read.
    void During_The_Pause(const std::function<void()>& work)
    {
        // The timer outlives this call, since the work comes later, during the print; the
        // workspace owns it and deletes it.
        auto* watch = new QTimer(&workspace);
        QObject::connect(watch, &QTimer::timeout, [watch, work] {
            // Two signs together mark the pause: the print button is disabled and no long work is
            // running. The button alone would not do, as the work table might still be filling.
            if (Enabled("cmdPrint").isEmpty() && !Is_Long_Work_Running()) {
                // Stopped before the work, which may run events and even print; a live timer would
                // fire inside it and start the work a second time.
                watch->stop();
                work();
            }
        });
        watch->start(1);
    }

    // The month takes in bills 12, 13 and 11. Bill 14 begins on 25 March and stays out.
    void Open_Bill_Details_Of_April()
    {
        Open<frmReportBillDetails>();
        Choose_Days("01042024", "30042024");
    }
};

TEST_F(PrintedReports, BillingStatusTotalsWhatIsPending)
{
    Open<frmReportBillingStatus>();
    // The ends are compared as numbers, but the caption and the file name keep them as typed, so
    // 015 stays 015.
    Choose_Numbers("11", "015");
    Choose("cboVehicleRegNo", "KA-01");
    // Rows follow the first day of the period, so bill 12 of 1 April comes before bill 11 of 16
    // April. Bill 11 shows 844.50 as 845 and a tollgate amount of 0 as NA. Cleared amounts add
    // nothing to the totals.
    EXPECT_THAT(Print("Bill Status Details"),
                AllOf(Has("Bill Status Details:- Vehicle Reg. No.: KA-01 From Bill No.: 11 To: 015\n"),
                      Has("1 12 01-04-2024 15-04-2024 KA-01 200 Cleared Cleared Cleared Cleared\n"
                          "2 11 16-04-2024 30-04-2024 KA-01 100 845 NA Cleared 500\n"
                          "Total 300 845 0 0 500\n")));
    EXPECT_EQ(Proposed_Name(), "Bill Status Details KA-01 Nos. 11 to 015.pdf");

    // The form still holds the range of numbers from the first print, as the proposed name below
    // shows, so the vehicle has to be set back to [All].
    Open<frmReportBillingStatus>();
    Choose("cboVehicleRegNo", "[All]");
    Choose("cboStatus", "Pending");
    // Bill 12 is wholly cleared and drops out. Bills 11, 13 and 14 give 100 + 300 + 400 = 800
    // kilometres and 845 + 3000 + 4000 = 7845.
    EXPECT_THAT(Print("Bill Status Details"), Has("Total 800 7845 60 0 500\n"));
    EXPECT_EQ(Proposed_Name(), "Bill Status Details Pending Nos. 11 to 015.pdf");
}

TEST_F(PrintedReports, BillDetailsComeWithTheirReceiptsOrTheirCharges)
{
    Open_Bill_Details_Of_April();
    Fill("txtRemarks", " For the auditor's file ");
    // Bill 13 has no receipt and prints zeros beside its own amount, so the last column adds up to
    // 2192 + 0 + 1600.75 = 3792.75.
    EXPECT_THAT(
        Print("Bill Details"),
        AllOf(
            Has("Bill Details:- From Date: 01-Apr-2024 To : 30-Apr-2024\n"),
            Has("1 12 01-04-2024 15-04-2024 KA-01 St. Mary's 200 2000.00 100.00 50.00 2192.00 Driver's fine\n"
                "2 13 01-04-2024 30-04-2024 TN-02 Hosur 300 3000.25 0.00 0.00 0.00\n"
                "3 11 16-04-2024 30-04-2024 KA-01 Hosur 100 844.50 44.25 0.00 1600.75\n"
                "Total 600 5844.75 144.25 50.00 3792.75\n"),
            Has("Remarks: For the auditor's file\n")));
    EXPECT_EQ(Proposed_Name(), "Bill Details 01-04-2024 to 30-04-2024.pdf");

    Open<frmReportBillDetails>();
    Choose("cboReportType", "Tollgate & Halting");
    // Charges are rounded to whole numbers bill by bill, halves going to the even one: halting is
    // 150, from 150.50, plus 300, and tollgate is 40 + 60 + 0.
    EXPECT_THAT(Print("Tollgate & Halting Charges Details"), Has("Total 600 100 450 550\n"));

    Open<frmReportBillDetails>();
    Choose("cboReportType", "Tollgate, Halting & Others");
    Choose("cboDestination", "St. Mary's");
    // Bill 12 is the one April bill to this destination. Its 150.50 becomes 150 but its 151.50
    // becomes 152, and the last column adds the rounded figures: 40 + 150 + 152 = 342.
    EXPECT_THAT(Print("Tollgate, Halting & Other Charges Details"),
                AllOf(Has("Tollgate, Halting & Other Charges Details:- Destination: St. Mary's From Date:"),
                      Has("1 12 01-04-2024 15-04-2024 KA-01 St. Mary's 200 40 150 152 342\n"
                          "Total 200 40 150 152 342\n")));
    EXPECT_EQ(Proposed_Name(),
              "Tollgate, Halting & Other Charges Details St. Mary's 01-04-2024 to 30-04-2024.pdf");
}

TEST_F(PrintedReports, PaymentsAreGroupedAndCountedOnce)
{
    Open<frmReportPayMode>();
    Choose_Days("02052024", "01052024");
    // The key is typed directly because Print would expect a viewer, and a range that runs
    // backwards opens none.
    Type("{Alt+P}");
    EXPECT_THAT(Messages(), ElementsAre("From-Date should be greater than To-Date"));
    EXPECT_EQ(Focused(), "dtpFromDate");

    Choose_Days("02052024", "20052024");
    // The payment of 3790 settles bills 12 and 11 but counts once: 3999.50 + 3790 = 7789.50. The
    // cash payment has a bank name in its row, which is not printed.
    EXPECT_THAT(Print("Pay-Mode Details"),
                AllOf(Has("Pay-Mode Details :- From Date: 02-May-2024 To : 20-May-2024\n"),
                      Has("02-05-2024 Cash\n"
                          "14 25-03-2024 05-04-2024 TN-02 St. Mary's 400 4000.00 4000.00\n"),
                      Has("004711 dated 18-05-2024 People's Bank Remarks: April\n"
                          "12 01-04-2024 15-04-2024 KA-01 St. Mary's 200 2342.00 2192.00\n"
                          "11 16-04-2024 30-04-2024 KA-01 Hosur 100 1645.00 1600.75\n"),
                      Has("Total 700 7987.00 7792.75 7789.50\n")));
    EXPECT_EQ(Proposed_Name(), "Pay-Mode Details 02-05-2024 to 20-05-2024.pdf");

    Open<frmReportPayMode>();
    // The range lies between the payments of 2 and 20 May and holds neither. The viewer opens all
    // the same and says so.
    Choose_Days("03052024", "19052024");
    EXPECT_THAT(Print("Pay-Mode Details"), Has("There are no records"));
}

// A year of 150,000 bills adds up to nine digits of kilometres and eleven of rupees, and so do a hundred
// bills of the most that a month's bill can reach.
TEST_F(PrintedReports, EveryTotalOfTheLargestYearIsPrintedWholeAtTheSizeOfItsNeighbours)
{
    QStringList bills;
    QStringList receipts;
    QStringList settled;
    // Codes 100 to 199 make a hundred bills, so a total is a hundred times one line: 9299907
    // kilometres become 929990700.
    for (int code = 100; code < 200; ++code) {
        bills << QString("%1|%1|2024-06-01|2024-06-30|2|6|9299907|999999999.49|333333333.33|333333333.33|"
                         "333333333.33|0|0|0|0|0")
                     .arg(code);
        receipts << QString("%1|%1|333333333.16|333333333.16|333333333.17|").arg(code);
        // Payment 3 takes the first fifty bills and payment 4 the rest. Fifty times 333333333.17
        // is 16666666658.50, the amount of either payment below.
        settled << QString("%1|%2|999999999.49|333333333.17|2|6|9299907|2024-06-01|2024-06-30")
                       .arg(code < 150 ? 3 : 4)
                       .arg(code);
    }
    Add_Rows("Bill",
             "Code, BillNo, PeriodFrom, PeriodTo, VehicleRegNoCode, DestinationCode, TotalKms, TotalAmount, "
             "TotalAmount_Tollgate, TotalAmount_Halting, TotalAmount_Other, IsBillAmountCleared, "
             "IsTollgateAmountCleared, IsHaltingAmountCleared, IsOtherAmountCleared, Cancelled",
             bills);
    Add_Rows("Receipt", "Code, BillCode, TDS, OtherCharges, TotalAmount, Remarks", receipts);
    Add_Rows("PayMode", "Code, PayModeDate, Amount, PAYMODE, BankName, ChequeNo, ChequeDate, Remarks",
             {"3|2024-07-10|16666666658.5|Cheque/DD|People's Bank|004712|2024-07-08|June",
              "4|2024-07-11|16666666658.5|Cash||||"});
    Add_Rows("PayModeDetails",
             "PayModeCode, BillNo, BilledAmount, ReceiptAmount, VehicleRegNoCode, DestinationCode, TotalKms, "
             "PeriodFrom, PeriodTo",
             settled);

    // Returns the steps instead of running them, since each form is to be opened just before its
    // own print. The type is captured by value because the steps run after this call has ended.
    const auto bill_details = [this](const QString& type) {
        return [this, type] {
            Open<frmReportBillDetails>();
            Choose("cboReportType", type);
            Choose_Numbers("100", "199");
        };
    };
    // Where a report shows whole numbers, its lines are rounded before they are added:
    // 333333333.33 becomes 333333333, and a hundred of them give 33333333300, not 33333333333.
    const struct {
        std::function<void()> choose;
        QString title;
        QString total;
    } reports[] = {
        {bill_details("Bill Details"), "Bill Details",
         "Total 929990700 99999999949.00 33333333316.00 33333333316.00 33333333317.00\n"},
        {bill_details("Tollgate & Halting"), "Tollgate & Halting Charges Details",
         "Total 929990700 33333333300 33333333300 66666666600\n"},
        {bill_details("Tollgate, Halting & Others"), "Tollgate, Halting & Other Charges Details",
         "Total 929990700 33333333300 33333333300 33333333300 99999999900\n"},
        {[this] {
             Open<frmReportBillingStatus>();
             Choose_Numbers("100", "199");
         },
         "Bill Status Details", "Total 929990700 99999999900 33333333300 33333333300 33333333300\n"},
        {[this] {
             Open<frmReportPayMode>();
             Choose_Days("01072024", "31072024");
         },
         "Pay-Mode Details", "Total 929990700 99999999949.00 33333333317.00 33333333317.00\n"},
    };
    static const QRegularExpression table_line(R"(^(Sl\.|Bill|Total|This|\d+)$)");
    for (const auto& report : reports) {
        SCOPED_TRACE(report.title.toStdString());
        report.choose();
        EXPECT_THAT(Print(report.title), Has(report.total));
        const std::vector<QStringList> smaller = Words_Printed_Smaller(table_line);
        // Each also holds for an empty result, so the number of entries found is checked first.
        EXPECT_GE(smaller.size(), 50U);
        EXPECT_THAT(smaller, Each(IsEmpty()));
    }
}

TEST_F(PrintedReports, APrintIsOfTheMomentOfItsClick)
{
    Open<frmReportPayMode>();
    // Filled in beforehand, so that during the pause this form needs only to be brought to the
    // front and printed.
    Choose_Days("01052024", "31052024");
    Open_Bill_Details_Of_April();
    Choose("cboDestination", "Hosur");
    During_The_Pause([this] {
        Choose("cboDestination", "St. Mary's");
        Choose("cboReportType", "Tollgate & Halting");
        Fill("txtRemarks", "Too late");
        Open<frmReportPayMode>();
        Print("Pay-Mode Details");
    });
    // Bills 13 and 11 went to Hosur: 300 + 100 = 400 kilometres and 3000.25 + 844.50 = 3844.75.
    EXPECT_THAT(Print("Bill Details"),
                AllOf(Has("Destination: Hosur"), Has("Total 400 3844.75 44.25 0.00 1600.75\n"),
                      Not(Has("St. Mary's")), Not(Has("Too late"))));
    // COUNT of a column skips nulls. The three rows are those of the pay-mode print, which
    // refilled the shared work table during the pause; the first report is still right because its
    // rows had been read before.
    EXPECT_EQ(Line_Of("SELECT COUNT(PayModeCode) FROM ReportBillDetails"), "3");
}

// The work table of a large year takes a while to fill: its dialog may stop it.
TEST_F(PrintedReports, AFillThatIsCancelledPrintsNothingAndSaysNothing)
{
    QStringList bills;
    for (int code = 100; code < 3100; ++code)
        bills << QString("%1|%1|2024-04-02|2024-04-03|0").arg(code);
    Add_Rows("Bill", "Code, BillNo, PeriodFrom, PeriodTo, Cancelled", bills);
    QStringList seen;
    QTimer cancel;
    cancel.callOnTimeout([&] {
        for (QWidget* dialog : QApplication::topLevelWidgets())
            if (dialog->windowTitle() == "Filling the report") {
                // Stopped first, because Settle runs events and a live timer would come in here
                // again for the same dialog.
                cancel.stop();
                seen << qobject_cast<QProgressDialog*>(dialog)->labelText();
                // A progress dialog stays hidden for a while after its work begins, so it is shown
                // here before its button is clicked.
                dialog->show();
                Settle();
                Click("cmdCancel");
            }
    });
    for (const auto& open : std::initializer_list<std::function<void()>>{
             [this] { Open_Bill_Details_Of_April(); }, [this] { Open<frmReportBillingStatus>(); }}) {
        open();
        if (Front_Window()->objectName() == "frmReportBillingStatus")
            Choose_Days("01042024", "30042024");
        cancel.start(0);
        Click("cmdPrint");
        Settle();
        EXPECT_NE(Front_Window()->objectName(), "frmReport");
        // The two counts are joined as text, so "00" means that both work tables are empty.
        EXPECT_EQ(Line_Of("SELECT count(*) FROM ReportBillDetails") +
                      Line_Of("SELECT count(*) FROM ReportBillStatus"),
                  "00");
    }
    // One entry for each form proves that the dialog was met both times, and the checks above did
    // not pass for want of one.
    EXPECT_THAT(seen, ElementsAre("Filling the report", "Filling the report"));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(PrintedReports, ClosingDuringThePauseEndsThePrintQuietly)
{
    const std::function<void()> ways_to_print[] = {[] { Type("{Alt+P}"); }, [] { Click("cmdPrint"); }};
    for (const auto& print : ways_to_print) {
        Open_Bill_Details_Of_April();
        During_The_Pause([] { Type("{Esc}"); });
        print();
        EXPECT_THAT(workspace.Forms(), IsEmpty());
        // The form goes away while its own print command is still running, so the command must
        // give back the busy cursor without the form's help.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(PrintedReports, AFailedPrintIsReportedAndCanBeTriedAgain)
{
    Open_Bill_Details_Of_April();
    QFile::remove(In_Application_Folder("Reports/BillDetails.rpt"));
    Type("{Alt+P}");
    EXPECT_THAT(Messages(), ElementsAre(Has("BillDetails.rpt")));
    EXPECT_EQ(workspace.Find<frmReport>(), nullptr);
    // The button is disabled during a print, so a failure has to enable it again; the second
    // attempt below uses the same open form.
    EXPECT_EQ(Enabled("cmdPrint"), "cmdPrint");

    // Amounts are stored as whole counts of ten-thousandths, 1505000 for 150.50. A real 150.5
    // written past the program is refused, not rounded.
    Open_Database().Execute("UPDATE Bill SET TotalAmount_Halting = 150.5 WHERE BillNo = 12");
    Choose("cboReportType", "Tollgate & Halting");
    Type("{Alt+P}");
    EXPECT_THAT(Messages(),
                ElementsAre(Has("The amount in TotalAmount_Halting of Bill No. 12 is not stored")));
    EXPECT_EQ(workspace.Find<frmReport>(), nullptr);
}

} // namespace
} // namespace corvanel
