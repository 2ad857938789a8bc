/*
 * Runs the window for one receipt, whose working figures live in the widgets themselves. Choosing
 * a bill reads it from the database and shows its amount, vehicle and destination; that, like
 * every change of a deduction, leads to Calculate_Passed_Amount. On saving, Is_Valid settles the
 * figures first and SaveFields then reads them back from the boxes and labels. A stored receipt is
 * shown with its own stored amounts, which FillFields puts over those of the bill as it stands
 * now.
 */
#include "payments/receipt.h"

#include "common/keyboard.h"
#include "data/procedures.h"
#include "platform/formats.h"
#include "platform/ui/look.h"

namespace corvanel {
namespace {

QLayout* Name_Of_Bill(const QString& caption, Label* name)
{
    auto* label = new Label(caption);
    Set_Text_Colour(label, colour::blue);
    Set_Text_Colour(name, colour::red);
    // The width that the name asks for is ignored, so a long one cannot widen the window; the
    // stretch of 1 gives it the rest of the line.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return Line({label, {name, 1}});
}

} // namespace

frmReceipt::frmReceipt()
    : RecordForm("frmReceipt", "Receipt", Recordset(Open_Database(), "Receipt", "Code"),
                 {.save_question = "Save Receipt Details?",
                  .delete_questions = {"Delete Receipt Details?", "Are you sure?"},
                  .first_message = "First Receipt Details",
                  .last_message = "Last Receipt Details"})
{
    Lay_Out();
    Enter_To_Tab({txtReceiptNo});
    // The signal also comes when code changes the index, as ClearFields does. Fill_BillNos and
    // Select_Bill block it.
    On(cboBillNo, &ComboBox::currentIndexChanged, [this] { Show_Chosen_Bill(); });
    records.Move_Last();
    Open();
}

// The bill may have been renumbered or changed while another window was in front.
void frmReceipt::Activated()
{
    // Only in view mode, as showing the record again during entry would overwrite what has been
    // typed.
    if (Is_View_Mode() && Is_Record_Shown())
        Show_Record();
    RecordForm::Activated();
}

void frmReceipt::Lay_Out()
{
    txtReceiptNo->setAlignment(Qt::AlignHCenter);
    Set_Bold(lblTotalAmount);
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtReceiptNo, cboBillNo, lblBillAmount, lblTotalAmount, txtTDS,
                                         txtEductCess, txtBillCharge, txtOtherCharges})
        field->setFixedSize(205, 24);
    fraDetails->setLayout(Stack({
        Line({Captioned("Receipt No.", txtReceiptNo), Captioned("Bill No.", cboBillNo),
              Captioned("Bill Amount", lblBillAmount), Captioned("Bill Passed Amount", lblTotalAmount)}),
        Line({{Name_Of_Bill("Vehicle Reg. No.:", lblVehicleRegNo), 1},
              {Name_Of_Bill("Destination:", lblDestination), 1}}),
        Line({Captioned("TDS [-]", txtTDS), Captioned("Educt. Cess [-]", txtEductCess),
              Captioned("Bill Charge [-]", txtBillCharge), Captioned("Other Charges [-]", txtOtherCharges)}),
        Captioned("Remarks for Others Deduction", txtRemarks),
    }));
    fraDetails->layout()->setSpacing(12);
    setLayout(Stack({fraDetails, Navigation_Bar(), Command_Bar()}));
}

TextBox* frmReceipt::Deduction_Box(const QString& name)
{
    auto* box = Named<TextBox>(this, name, InputRule{.max_length = 10, .keys = Keys::DigitsAndDots});
    box->setAlignment(Qt::AlignRight);
    Enter_To_Tab({box});
    // Boxes are made before `deductions` is initialised, and the slot loops over `deductions`.
    // Nothing may set a box's text until the constructor's body runs.
    On(box, &TextBox::textChanged, [this] { Calculate_Passed_Amount(); });
    return box;
}

void frmReceipt::ClearFields()
{
    txtReceiptNo->clear();
    // Before the amounts are reset, because the change of index clears the bill's labels and works
    // out the total anew.
    cboBillNo->setCurrentIndex(-1);
    lblVehicleRegNo->clear();
    lblDestination->clear();
    lblBillAmount->setText(".00");
    lblTotalAmount->setText(".00");
    for (const auto& [column, box] : deductions)
        box->clear();
    txtRemarks->clear();
}

void frmReceipt::FillFields(const Row& record)
{
    lblCode->Set_Code(record.Required("Code").Whole());
    txtReceiptNo->setText(record["ReceiptNo"].Text());
    // Must come before the amounts: it shows the bill's present total. If the bill was 1000 when
    // the receipt was saved and is 1200 now, 1200 appears here and the next line puts 1000 back.
    Select_Bill(record["BillCode"].Whole());
    lblBillAmount->setText(Format_Plain(record["BillAmount"].Money()));
    // Each changed box recalculates the total, so the stored total is set only after this loop.
    for (const auto& [column, box] : deductions)
        box->setText(Format_Plain(record[column].Money()));
    lblTotalAmount->setText(Format_Plain(record["TotalAmount"].Money()));
    txtRemarks->setText(record["Remarks"].Text());
}

bool frmReceipt::Is_Valid()
{
    for (const auto& [column, box] : deductions)
        box->setText(Format_Amount(Read_Amount(box->text())));
    // Called outright, since setText sends no signal when the text stays the same.
    Calculate_Passed_Amount();

    const qint64 receipt_no = Read_Whole(txtReceiptNo->text());
    if (receipt_no <= 0)
        return Refuse("Invalid Receipt No.", txtReceiptNo);
    if (!cboBillNo->Code())
        return Refuse("Select any one Bill", cboBillNo);
    if (Is_Receipt_No_Used(Source(), receipt_no, lblCode->Code()))
        return Refuse("Receipt No. already used.", txtReceiptNo);
    return true;
}

void frmReceipt::SaveFields()
{
    // Relies on Is_Valid having refused an empty choice; value() would throw. The bill is read
    // anew for its present number, but its amount is taken from the label, the figure from which
    // the total was worked out.
    const Row bill = Read_Bill(Source(), cboBillNo->Code().value());
    Fields fields = {{"Code", lblCode->Code()},
                     {"ReceiptNo", Read_Whole(txtReceiptNo->text())},
                     {"BillCode", bill["Code"]},
                     {"BillNo", bill["BillNo"]},
                     {"BillAmount", Read_Amount(lblBillAmount->text())},
                     {"TotalAmount", Read_Amount(lblTotalAmount->text())},
                     {"Remarks", txtRemarks->Trim_Text()}};
    for (const auto& [column, box] : deductions)
        fields.push_back({column, Read_Amount(box->text())});
    // An edited receipt keeps the kilometres, period, vehicle and destination that it was created
    // with.
    if (Is_New_Record)
        std::ranges::copy(Copies_Of(bill), std::back_inserter(fields));
    Store(fields);
}

void frmReceipt::Begin_Entry()
{
    // A saved receipt stays with its bill; only a new one may choose.
    cboBillNo->setEnabled(Is_New_Record);
    if (Is_New_Record) {
        Fill_BillNos(Bills::WithoutReceipt);
        // Only a proposal that the user can overtype, which is why Is_Valid looks for duplicates.
        txtReceiptNo->setText(QString::number(Get_Next_Code("ReceiptNo", "Receipt")));
    }
    txtReceiptNo->setFocus();
}

bool frmReceipt::May_Delete()
{
    return !Is_Receipt_Paid(Source(), lblCode->Code()) ||
           Refuse("Receipt is used in Pay-Mode details, so you can't delete.");
}

void frmReceipt::Fill_BillNos(Bills which)
{
    // QComboBox selects the first item added to an empty list. Unblocked, that would load a bill
    // nobody chose; the index is set back to -1 at the end.
    const QSignalBlocker no_choice(cboBillNo);
    cboBillNo->clear();
    for (const Row& bill : Bill_Numbers(Source(), which))
        cboBillNo->Add(bill["BillNo"].Text(), bill["Code"].Whole());
    cboBillNo->setCurrentIndex(-1);
}

// After New the list lacks the bills that have a receipt.
void frmReceipt::Select_Bill(qint64 bill_code)
{
    if (cboBillNo->findData(bill_code) < 0)
        Fill_BillNos(Bills::All);
    // Blocked and then called directly, so that the bill is shown exactly once, even when the
    // index does not change and no signal would come.
    const QSignalBlocker no_choice(cboBillNo);
    cboBillNo->Select_Code(bill_code);
    Show_Chosen_Bill();
}

void frmReceipt::Show_Chosen_Bill()
{
    // Cleared first, so that no figures of the previous bill remain when none is chosen or
    // Read_Bill throws.
    for (Label* label : std::initializer_list<Label*>{lblBillAmount, lblVehicleRegNo, lblDestination})
        label->clear();
    if (const auto bill_code = cboBillNo->Code()) {
        const Row bill = Read_Bill(Source(), *bill_code);
        // The bill may have been renumbered since the list was filled.
        cboBillNo->setItemText(cboBillNo->currentIndex(), bill["BillNo"].Text());
        lblBillAmount->setText(Format_Amount(bill["GrandTotal"].Money()));
        lblVehicleRegNo->setText(bill["VehicleRegNoName"].Text());
        lblDestination->setText(bill["DestinationName"].Text());
    }
    Calculate_Passed_Amount();
}

void frmReceipt::Calculate_Passed_Amount()
{
    // A bill of 1000.00 with 20.00 TDS, 0.60 cess and zeros in the other two boxes gives 979.40.
    Currency deducted;
    for (const auto& [column, box] : deductions)
        deducted += Read_Amount(box->text());
    lblTotalAmount->setText(Format_Amount(Read_Amount(lblBillAmount->text()) - deducted));
}

} // namespace corvanel
