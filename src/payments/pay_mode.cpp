#include "payments/pay_mode.h"

#include "data/procedures.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/ui/look.h"

#include <QButtonGroup>

namespace corvanel {

frmPayMode::frmPayMode()
    : RecordForm("frmPayMode", "Pay-Mode", Recordset(Open_Database(), "PayMode", "Code"),
                 {.save_question = "Save Pay-Mode Details?",
                  .delete_questions = {"Delete Pay-Mode Details?", "Are you sure?"},
                  .first_message = "First Pay-Mode Details",
                  .last_message = "Last Pay-Mode Details"})
{
    Set_List_Columns();
    Lay_Out();
    auto* modes = new QButtonGroup(this);
    modes->addButton(optCheque);
    modes->addButton(optCash);
    On(optCash, &QRadioButton::toggled, [this](bool cash) {
        txtBankName->setDisabled(cash);
        txtChequeNo->setDisabled(cash);
        dtpChequeDate->setDisabled(cash);
    });
    On(lvwPayMode, &ListView::Row_Checked, [this] { Show_Totals(); });
    records.Move_Last();
    Open();
}

// The list stands outside the frame, so that a long one can be scrolled in view mode.
void frmPayMode::Lay_Out()
{
    lvwPayMode->setFixedHeight(190);
    for (ValueLabel* total : {lblTotalBillAmount, lblTotalPassedAmount}) {
        total->setFixedWidth(130);
        Set_Bold(total);
    }
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setFixedWidth(130);
    Set_Bold(txtAmount);
    Set_Text_Colour(txtAmount, colour::magenta);
    txtChequeNo->setFixedWidth(170);

    fraDetails->setLayout(Stack({
        Line({Captioned("Date", dtpPayDate), Stretch, Captioned("Amount Received", txtAmount), Stretch,
              Stack({"Payment Mode", Line({optCheque, optCash})})}),
        Line({{Captioned("Bank Name", txtBankName), 1},
              Captioned("Cheque/DD No.", txtChequeNo),
              Captioned("Cheque/DD Date", dtpChequeDate)}),
        Captioned("Remarks:", txtRemarks),
    }));
    setLayout(Stack({lvwPayMode,
                     Line({"Total Billed Amount:", lblTotalBillAmount, Stretch,
                           "Total Passed Amount:", lblTotalPassedAmount}),
                     fraDetails, Navigation_Bar(), Command_Bar()}));
}

void frmPayMode::Set_List_Columns()
{
    lvwPayMode->Set_Columns({{"Sl", 76},
                             {"BillNo", 72},
                             {"Billed Amt.", 100, Qt::AlignRight},
                             {"Passed Amt.", 110, Qt::AlignRight},
                             {"Vehicle Reg.No.", 140},
                             {"Destination", 320}});
    lvwPayMode->Show_Check_Boxes();
}

void frmPayMode::ClearFields()
{
    List_Receipts({});
    dtpPayDate->setDate(Today());
    lblTotalBillAmount->clear();
    lblTotalPassedAmount->clear();
    txtAmount->clear();
    optCheque->setChecked(true);
    Clear_Cheque();
    txtRemarks->clear();
}

void frmPayMode::FillFields(const Row& record)
{
    lblCode->Set_Code(record.Required("Code").Whole());
    dtpPayDate->setDate(record.Required("PayModeDate").Date());
    txtAmount->setText(Format_Amount(record["Amount"].Money()));
    Clear_Cheque();
    if (record["PAYMODE"].Text() == "Cash") {
        optCash->setChecked(true);
    } else {
        optCheque->setChecked(true);
        txtBankName->setText(record["BankName"].Text());
        txtChequeNo->setText(record["ChequeNo"].Text());
        dtpChequeDate->setDate(record["ChequeDate"].Date());
    }
    txtRemarks->setText(record["Remarks"].Text());
    List_Receipts(Read_Settlements(Source(), lblCode->Code()));
    Show_Totals();
}

bool frmPayMode::Is_Valid()
{
    if (Is_Numeric(txtAmount->text()))
        txtAmount->setText(Format_Amount(Amount_Received()));
    txtBankName->Trim_Text();
    txtChequeNo->Trim_Text();
    txtRemarks->Trim_Text();

    if (Ticked_Receipts().empty())
        return Refuse("Select any one bill", lvwPayMode);
    if (!Amount_Received().Is_Positive())
        return Refuse("Invalid Amount", txtAmount);
    if (optCash->isChecked())
        Clear_Cheque();
    else if (txtBankName->text().isEmpty())
        return Refuse("Bank name should not be empty", txtBankName);
    else if (txtChequeNo->text().isEmpty())
        return Refuse("Cheque/DD No. should not be empty", txtChequeNo);
    return true;
}

void frmPayMode::SaveFields()
{
    Source().Transaction([this] {
        Store({{"Code", lblCode->Code()},
               {"PayModeDate", dtpPayDate->date()},
               {"Amount", Amount_Received()},
               {"PAYMODE", optCash->isChecked() ? "Cash" : "Cheque/DD"},
               {"BankName", txtBankName->text()},
               {"ChequeNo", txtChequeNo->text()},
               {"ChequeDate", dtpChequeDate->date()},
               {"Remarks", txtRemarks->text()}});
        Write_Settlements(Source(), lblCode->Code(), Ticked_Receipts());
    });
}

void frmPayMode::Delete_Record()
{
    Source().Transaction([this] {
        records.Delete();
        Write_Settlements(Source(), lblCode->Code(), {});
    });
}

void frmPayMode::Begin_Entry()
{
    if (Is_New_Record)
        Fill_Pending_Receipts();
    txtAmount->setFocus();
}

void frmPayMode::Set_Edit_Mode()
{
    RecordForm::Set_Edit_Mode();
    lvwPayMode->Lock_Check_Boxes(false);
}

void frmPayMode::Set_View_Mode()
{
    RecordForm::Set_View_Mode();
    lvwPayMode->Lock_Check_Boxes(true);
}

void frmPayMode::Fill_Pending_Receipts()
{
    List_Receipts(Pending_Receipts(Source()));
    if (!listed.empty())
        Show_Totals(0);
}

void frmPayMode::List_Receipts(Settlements receipts)
{
    std::vector<ListItem> items;
    items.reserve(receipts.size());
    for (const Settlement& receipt : receipts) {
        items.push_back({.cells = {QString::number(items.size() + 1), QString::number(receipt.bill_no),
                                   Format_Amount(receipt.billed, 0), Format_Amount(receipt.passed),
                                   receipt.vehicle, receipt.destination},
                         .checked = true});
    }
    listed = std::move(receipts);
    lvwPayMode->Set_Items(std::move(items));
}

Settlements frmPayMode::Ticked_Receipts() const
{
    Settlements ticked;
    for (int row = 0; row < lvwPayMode->Count(); ++row)
        if (lvwPayMode->Is_Checked(row))
            ticked.push_back(listed[row]);
    return ticked;
}

void frmPayMode::Show_Totals(int billed_decimals)
{
    Currency billed;
    Currency passed;
    for (const Settlement& receipt : Ticked_Receipts()) {
        billed += receipt.billed;
        passed += receipt.passed;
    }
    lblTotalBillAmount->setText(Format_Amount(billed, billed_decimals));
    lblTotalPassedAmount->setText(Format_Amount(passed));
}

void frmPayMode::Clear_Cheque()
{
    txtBankName->clear();
    txtChequeNo->clear();
    dtpChequeDate->setDate(Today());
}

Currency frmPayMode::Amount_Received() const
{
    return Read_Amount(txtAmount->text()).Rounded(2, Rounding::HalfAwayFromZero);
}

} // namespace corvanel
