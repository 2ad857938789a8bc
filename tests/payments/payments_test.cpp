/*
 * Follows bills through the receipt window to the pay-mode window and back. A receipt takes a bill
 * off the list of those offered and makes it pending for payment; paying takes it off the pending
 * list and protects the receipt from deletion. Receipts and payments hold their own copies of the
 * bill's figures, and the tests compare these with the screen. The helpers move between the two
 * windows and leave them in view mode, because a window in edit mode can hold the user back.
 */
#include "data/in_use.h"
#include "payments/pay_mode.h"
#include "payments/receipt.h"
#include "support/window_test.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

namespace corvanel {
namespace {

const QString receipt_is_paid = "Receipt is used in Pay-Mode details, so you can't delete.";

class Payments : public WindowTest {
protected:
    // Bill numbers run against their codes (30, 10, 20 for 1, 2, 3), so taking one for the other
    // shows. Bill 15 is cancelled and must not be offered.
    Payments()
    {
        Add_Rows("VehicleRegNo", "Code, Name", {"1|KA-01", "2|TN-02"});
        Add_Rows("DestinationDetails", "Code, Name", {"5|Hosur", "6|Erode"});
        Add_Rows(
            "Bill",
            "Code, BillNo, GrandTotal, VehicleRegNoCode, DestinationCode, TotalKms, PeriodFrom, PeriodTo, "
            "Cancelled",
            {"1|30|1000|1|5|100|2024-04-01|2024-04-15|0", "2|10|2000|2|6|200|2024-04-16|2024-04-30|0",
             "3|20|3000|1|6|300|2024-05-01|2024-05-15|0", "4|15|4000|2|5|400|2024-05-01|2024-05-15|1"});
    }

    // The bill is chosen before the deductions are typed, since the cursor moves on from there.
    // Expecting exactly one message also catches those left over from earlier steps.
    void Receive(const QString& bill_no, const QString& deductions = {})
    {
        Open<frmReceipt>();
        Type("{Alt+N}");
        Choose("cboBillNo", bill_no);
        Type("{Tab}" + deductions + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre("Save Receipt Details?"));
    }

    // Needs the pay-mode window in edit mode already, unless the keys themselves begin with Alt+N.
    void Pay(const QString& keys)
    {
        Type(keys + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre("Save Pay-Mode Details?"));
    }

    // Rows count from 0. The click selects the row and leaves its tick alone; the space bar
    // switches it.
    static void Switch_Tick(int row)
    {
        Click_Row("lvwPayMode", row);
        Type("{Space}");
    }

    // The list is read in edit mode, and Cancel then frees the window. The number of texts
    // collected so far serves as the index of the next one.
    QString Bills_Offered()
    {
        Open<frmReceipt>();
        Type("{Alt+N}");
        QStringList numbers;
        for (const auto* list = Control<QComboBox>("cboBillNo"); numbers.size() < list->count();)
            numbers << list->itemText(static_cast<int>(numbers.size()));
        Type("{Alt+C}");
        return numbers.join(' ');
    }

    QString Bills_Pending()
    {
        Open<frmPayMode>();
        Type("{Alt+N}");
        QStringList numbers;
        // Field 1, counted from 0, holds the bill number; field 0 is the receipt number.
        for (const QString& row : Rows_Of("lvwPayMode"))
            numbers << row.section('|', 1, 1);
        Type("{Alt+C}");
        return numbers.join(' ');
    }

    // An empty control still takes its place between the bars, so a blank receipt reads as a row
    // of bars.
    static QString Shown(const QString& names)
    {
        QStringList texts;
        for (const QString& name : names.split(' '))
            texts << Text_Of(name);
        return texts.join('|');
    }

    static QString Receipt_Shown()
    {
        return Shown(
            "txtReceiptNo cboBillNo lblVehicleRegNo lblDestination lblBillAmount txtTDS lblTotalAmount "
            "lblRecPosition");
    }

    static QString Totals() { return Shown("lblTotalBillAmount lblTotalPassedAmount"); }
};

TEST_F(Payments, BillsAreFollowedThroughReceiptsToPaymentsAndBack)
{
    EXPECT_EQ(Bills_Offered(), "10 20 30");
    // The second point ends the first figure at 12.5, and 1.005 rounds up to 1.01. The total is
    // 1000 - 12.5 - 1.01 - 2 - 3 = 981.49.
    Receive("30", "12.5.3{Enter}1.005{Enter}2{Enter}3{Enter} Driver's{Enter}fine ");
    EXPECT_EQ(Receipt_Shown(), "1|30|KA-01|Hosur|1000|12.5|981.49|1/1");
    EXPECT_EQ(Line_Of("SELECT * FROM Receipt"),
              "1|1|1|30|1000|12.5|1.01|2|3|981.49|Drivers\nfine|100|2024-04-01|2024-04-15|1|5");
    EXPECT_EQ(Bills_Offered(), "10 20");
    Receive("10");
    // Deductions may exceed the bill: 3000 - 3200 leaves a total of -200, which is stored.
    Receive("20", "3200");
    EXPECT_TRUE(Is_Master_Code_Used("Bill", 3, {"BillDetails"}));
    EXPECT_THAT(Messages(), ElementsAre("Bill is used in Receipt."));

    Open<frmPayMode>();
    Type("{Alt+N}");
    EXPECT_THAT(Rows_Of("lvwPayMode"),
                ElementsAre("1|30|1000|981.49|KA-01|Hosur", "2|10|2000|2000.00|TN-02|Erode",
                            "3|20|3000|-200.00|KA-01|Erode"));
    // A new payment starts with its pending bills ticked: 1000 + 2000 + 3000 = 6000 and 981.49 +
    // 2000 - 200 = 2781.49. Unticking bill 20 takes off 3000 and gives back 200.
    EXPECT_EQ(Totals(), "6000|2781.49");
    Switch_Tick(2);
    EXPECT_EQ(Totals(), "3000.00|2981.49");
    Fill("dtpPayDate", "20052024");
    // The amount paid may differ from the 2981.49 passed; nothing objects to 2900.5.
    Pay("{Tab}2900.5{Tab}{Tab} Canara {Tab}4711{Tab}18052024{Tab}Part payment");
    EXPECT_EQ(Line_Of("SELECT * FROM PayMode"),
              "1|2024-05-20|2900.5|Cheque/DD|Canara|4711|2024-05-18|Part payment");
    EXPECT_THAT(Lines("SELECT * FROM PayModeDetails"),
                ElementsAre("1|1|30|1000|1|1|981.49|1|5|100|2024-04-01|2024-04-15",
                            "1|2|10|2000|2|2|2000|2|6|200|2024-04-16|2024-04-30"));
    EXPECT_EQ(Bills_Pending(), "20");

    // Cheque details are typed first and Cash is chosen afterwards. None of them may be stored,
    // and the cheque date ends up equal to the payment date.
    Type("{Alt+N}50{Tab}{Tab}Typed in vain{Tab}1{Tab}01012024");
    Click("optCash");
    EXPECT_EQ(Enabled("txtBankName txtChequeNo dtpChequeDate"), "");
    Pay("");
    EXPECT_EQ(Line_Of("SELECT * FROM PayMode WHERE Code = 2"), "2|2024-04-15|50|Cash|||2024-04-15|");
    EXPECT_EQ(Bills_Pending(), "");

    Open<frmReceipt>();
    Click("cmdFirst");
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre(receipt_is_paid));

    Open<frmPayMode>();
    In_Dialog("frmBillList", [] { Type("3{Down}{Enter}"); });
    Type("{Alt+L}");
    EXPECT_EQ(Shown("dtpPayDate txtAmount txtBankName txtChequeNo dtpChequeDate lblRecPosition"),
              "20/05/2024|2900.50|Canara|4711|18/05/2024|1/2");
    Switch_Tick(1);
    EXPECT_EQ(Totals(), "3000.00|2981.49") << "A tick was switched in view mode.";
    Type("{Alt+E}");
    // Unticks bill 30 in a stored payment, which makes it pending again. Bill 10 moves up to
    // serial number 1.
    Switch_Tick(0);
    Pay("");
    EXPECT_THAT(Rows_Of("lvwPayMode"), ElementsAre("1|10|2000|2000.00|TN-02|Erode"));
    EXPECT_EQ(Bills_Pending(), "30");

    Click("cmdLast");
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Delete Pay-Mode Details?", "Are you sure?"));
    EXPECT_EQ(Bills_Pending(), "30 20");

    Open<frmReceipt>();
    // The first Alt+D removes the receipt of bill 30, which is no longer paid. The next receipt on
    // show is that of bill 10, still in a payment, so the second Alt+D is refused.
    Type("{Alt+D}");
    Type("{Alt+D}");
    EXPECT_THAT(Messages(), ElementsAre("Delete Receipt Details?", "Are you sure?", receipt_is_paid));
    EXPECT_FALSE(Is_Master_Code_Used("Bill", 1, {"BillDetails"}));
    EXPECT_EQ(Bills_Offered(), "30");
    EXPECT_EQ(Bills_Pending(), "20");
}

TEST_F(Payments, ThePayModeListShowsItsHeadingsAndAmountsWholeInALargerFont)
{
    Open_Database().Execute("UPDATE Bill SET GrandTotal = ? WHERE Code = 2", {Rs("123456789.25")});
    // As long as the usual font shows whole.
    Open_Database().Execute(
        "UPDATE DestinationDetails SET Name = 'Kaveri Milk Producers Union Main Dairy' WHERE Code = 6");
    Receive("10");
    // Closes the windows so that the pay-mode window is built with the larger font.
    ASSERT_TRUE(workspace.Close_All());
    const QFont usual = QApplication::font();
    QApplication::setFont(QFont("Liberation Sans", 14));
    // The font belongs to the whole application. The guard puts it back even when an assertion
    // leaves the test early, or later tests would run with it.
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
    // The larger font makes the window wider than the workspace, which then scrolls.
    Settle();
    workspace.Show<frmPayMode>();
    Settle();
    Type("{Alt+N}");

    const auto* list = Control<ListView>("lvwPayMode");
    // Margins lie on both sides of a text, hence twice. A column must hold its text plus these, or
    // the text would be cut short.
    const int header_margins =
        2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
    const int cell_margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // Without a row the loop over the amounts would pass without checking anything.
    ASSERT_EQ(list->Count(), 1);
    for (int column = 0; column < std::ssize(list->Columns()); ++column) {
        if (list->isColumnHidden(column))
            continue;
        const QString& header = list->Columns()[column].header;
        EXPECT_LE(list->header()->fontMetrics().horizontalAdvance(header) + header_margins,
                  list->columnWidth(column))
            << header.toStdString();
        for (int row = 0; row < list->Count(); ++row)
            EXPECT_LE(list->fontMetrics().horizontalAdvance(list->Text(row, column)) + cell_margins,
                      list->columnWidth(column))
                << list->Text(row, column).toStdString();
    }
    Type("{Alt+C}");
}

TEST_F(Payments, AReceiptIsCheckedAndAFailedSaveKeepsItsEntries)
{
    Receive("10");
    Type("{Alt+N}");
    const auto expect_refusal = [this](const QString& receipt_no, const QString& message,
                                       const QString& focus) {
        Fill("txtReceiptNo", receipt_no + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre(message));
        EXPECT_EQ(Focused(), focus);
    };
    expect_refusal("0", "Invalid Receipt No.", "txtReceiptNo");
    // Number 1 is taken, but the missing bill is reported first, so the check for duplicates comes
    // later. Below, 01 counts as the same number as 1.
    expect_refusal("1", "Select any one Bill", "cboBillNo");
    Choose("cboBillNo", "20");
    expect_refusal("01", "Receipt No. already used.", "txtReceiptNo");

    Fail_On("INSERT ON Receipt");
    Fill("txtTDS", "60");
    Fill("txtReceiptNo", "7{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Receipt Details?", Has("the disk gave up")));
    // The position still counts the one stored receipt, while the fields hold the unsaved one,
    // with 3000 - 60 = 2940.
    EXPECT_EQ(Receipt_Shown(), "7|20|KA-01|Erode|3000.00|60.00|2940.00|1/1");
    Stop_Failing();
    Type("{Alt+S}{Alt+N}");
    // The number proposed is the highest plus one, 7 + 1, not the count of receipts plus one.
    EXPECT_EQ(Shown("txtReceiptNo lblRecPosition"), "8|2/2");
}

TEST_F(Payments, CancelNeverLeavesAbandonedValuesOfAReceipt)
{
    Receive("10");
    Receive("20");
    Receive("30");
    // Deleting the receipt of bill 30 puts that bill back on offer, so that it can be chosen
    // below.
    Type("{Alt+D}");
    Click("cmdFirst");
    Type("{Alt+N}");
    Choose("cboBillNo", "30");
    Type("{Tab}99{Alt+C}");
    EXPECT_EQ(Receipt_Shown(), "1|10|TN-02|Erode|2000|0|2000|1/2");

    Type("{Alt+D}{Alt+D}");
    EXPECT_EQ(Receipt_Shown(), "||||.00||0.00|");
}

TEST_F(Payments, ARenumberedBillKeepsItsNamesItsAmountAndItsPayment)
{
    Receive("10");
    Open<frmPayMode>();
    // The right arrow switches from Cheque/DD to Cash, which needs no bank name or cheque number.
    Pay("{Alt+N}5{Tab}{Right}");
    Receive("20");
    Open<frmPayMode>();
    // Bill 2 gives up number 10 before bill 3 takes it, so the two never share it. Its amount and
    // distance change as well, to show whose copy is used later.
    Open_Database().Execute_Script("UPDATE Bill SET BillNo = 11, GrandTotal = 1, TotalKms = 1 WHERE Code = 2;"
                                   "UPDATE Bill SET BillNo = 10 WHERE Code = 3");
    Open<frmReceipt>();
    EXPECT_EQ(Text_Of("cboBillNo"), "10");

    Type("{Alt+E}{Alt+S}");
    Click("cmdFirst");
    // The number follows the bill, looked up by its code, while the amount stays at the 2000 the
    // receipt was saved with.
    EXPECT_EQ(Receipt_Shown(), "1|11|TN-02|Erode|2000|0|2000|1/2");
    Type("{Alt+E}");
    EXPECT_EQ(Enabled("cboBillNo"), "");
    // Enter passes the locked bill number on its way to the deduction, so the total becomes 2000 -
    // 5 = 1995.
    Type("{Enter}5{Alt+S}");

    EXPECT_THAT(Lines("SELECT BillCode, BillNo, BillAmount, TotalAmount, TotalKms FROM Receipt"),
                ElementsAre("2|11|2000|1995|200", "3|10|3000|3000|300"));
    // Pending bills are told apart by code. By number, the payment that still says 10 would hide
    // the other bill, which bears that number now.
    EXPECT_EQ(Bills_Pending(), "10");
    EXPECT_THAT(Rows_Of("lvwPayMode"), ElementsAre("1|10|2000|2000.00|TN-02|Erode"));
}

TEST_F(Payments, ATapOnTheWindowBehindCannotDeleteAReceiptThatIsBeingPaid)
{
    Receive("10");
    // Fetched while the receipt window is in front, because the name is looked up afresh after the
    // switch and would not lead here.
    QWidget* cmdDelete = Control("cmdDelete");
    Open<frmPayMode>();
    Type("{Alt+N}");

    // Press and release come together, with no turn of the event loop between them.
    QTest::mouseClick(cmdDelete, Qt::LeftButton);
    Settle();
    EXPECT_THAT(Messages(), ElementsAre("Please Save or Cancel Changes in Pay-Mode"));
    EXPECT_EQ(Focused(), "txtAmount");
    EXPECT_EQ(Line_Of("SELECT COUNT(*) FROM Receipt"), "1");
}

TEST_F(Payments, APaymentIsCheckedInOrder)
{
    Receive("10");
    Open<frmPayMode>();
    Type("{Alt+N}");
    Switch_Tick(0);
    EXPECT_EQ(Totals(), "0.00|0.00");

    // Each step carries on from the state and cursor the previous one left. The space bar can tick
    // the bill because the first refusal puts the cursor in the list. An amount of .004 rounds to
    // 0.00 and is refused as zero.
    const struct {
        QString keys, message, focus, amount;
    } steps[] = {
        {"", "Select any one bill", "lvwPayMode", ""},
        {"{Space}", "Invalid Amount", "txtAmount", ""},
        {".004", "Invalid Amount", "txtAmount", "0.00"},
        {"{Ctrl+A}12.5.3", "Bank name should not be empty", "txtBankName", "12.5.3"},
        {"Canara{Tab}  ", "Cheque/DD No. should not be empty", "txtChequeNo", "12.5.3"},
        {"1", "Save Pay-Mode Details?", "cmdNewSave", "12.50"},
    };
    for (const auto& step : steps) {
        Type(step.keys + "{Alt+S}");
        EXPECT_THAT(Messages(), ElementsAre(step.message));
        EXPECT_EQ(Focused(), step.focus);
        EXPECT_EQ(Text_Of("txtAmount"), step.amount);
    }
}

TEST_F(Payments, APaymentIsSavedAndDeletedWholeOrNotAtAll)
{
    // Counts payments and their bill rows together, so that half a payment would show as unequal
    // effects, such as 1|0.
    const QString counts = "SELECT (SELECT COUNT(*) FROM PayMode), (SELECT COUNT(*) FROM PayModeDetails)";
    Receive("10");
    Open<frmPayMode>();
    Fail_On("INSERT ON PayModeDetails");
    Type("{Alt+N}75{Tab}{Right}{Alt+S}");
    EXPECT_THAT(Messages(), ElementsAre("Save Pay-Mode Details?", Has("the disk gave up")));
    EXPECT_EQ(Line_Of(counts), "0|0");
    EXPECT_EQ(Shown("txtAmount cmdNewSave"), "75.00|&Save");
    Stop_Failing();
    // Saves the entries kept from the failed attempt without typing anything again.
    Pay("");

    Fail_On("DELETE ON PayModeDetails");
    Type("{Alt+D}");
    // The two questions come before the error, so the message is looked for anywhere in the list.
    EXPECT_THAT(Messages(), testing::Contains(Has("the disk gave up")));
    EXPECT_EQ(Line_Of(counts), "1|1");
    EXPECT_EQ(Shown("txtAmount lblRecPosition"), "75.00|1/1");
}

} // namespace
} // namespace corvanel
