/*
 * Declares the receipt window and the table that ties its deduction boxes to their database
 * columns. Clearing, filling, checking, saving and adding up all loop over that table, so a
 * further deduction needs a box, an entry, a larger array and a place in Lay_Out.
 */
#pragma once

#include "common/record_form.h"
#include "payments/receipt_queries.h"
#include "platform/ui/text_box.h"

#include <array>

namespace corvanel {

// What the customer passed for payment against one bill: the bill amount less four deductions.
class frmReceipt : public RecordForm {
public:
    frmReceipt();

    void Activated() override;

private:
    void Lay_Out();
    TextBox* Deduction_Box(const QString& name);

    void ClearFields() override;
    void FillFields(const Row& record) override;
    bool Is_Valid() override;
    void SaveFields() override;
    void Begin_Entry() override;
    void After_Save() override { Show_Record(); }
    bool May_Delete() override;

    void Fill_BillNos(Bills which);
    void Select_Bill(qint64 bill_code);
    void Show_Chosen_Bill();
    void Calculate_Passed_Amount();

    TextBox* txtReceiptNo =
        Named<TextBox>(this, "txtReceiptNo", InputRule{.max_length = 8, .keys = Keys::Digits});
    // Each item shows a bill's number and carries its code, by which the bill is read.
    ComboBox* cboBillNo = Named<ComboBox>(this, "cboBillNo");
    ValueLabel* lblBillAmount = Named<ValueLabel>(this, "lblBillAmount", Qt::AlignRight);
    // Never typed, yet SaveFields stores what it shows.
    ValueLabel* lblTotalAmount = Named<ValueLabel>(this, "lblTotalAmount", Qt::AlignRight);
    Label* lblVehicleRegNo = Named<Label>(this, "lblVehicleRegNo");
    Label* lblDestination = Named<Label>(this, "lblDestination");
    TextBox* txtTDS = Deduction_Box("txtTDS");
    TextBox* txtEductCess = Deduction_Box("txtEductCess");
    TextBox* txtBillCharge = Deduction_Box("txtBillCharge");
    TextBox* txtOtherCharges = Deduction_Box("txtOtherCharges");
    MemoBox* txtRemarks =
        Named<MemoBox>(this, "txtRemarks", InputRule{.max_length = 248, .keys = Keys::NoApostrophe}, 4);

    // `column` serves both for reading the record and for storing it.
    struct Deduction {
        const char* column;
        TextBox* box;
    };
    // Must stay below the four boxes: members are initialised in the order of declaration, and the
    // pointers are copied here.
    const std::array<Deduction, 4> deductions{{{"TDS", txtTDS},
                                               {"EductCess", txtEductCess},
                                               {"BillCharge", txtBillCharge},
                                               {"OtherCharges", txtOtherCharges}}};
};

} // namespace corvanel
