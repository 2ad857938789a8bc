/*
 * Declares the window that enters payments and marks the receipts that each one settles. The rows
 * of its list stand for the Settlement copies in `listed`, which the private methods exchange as
 * whole vectors by value. The overrides are the points where RecordForm hands control to this
 * window.
 */
#pragma once

#include "common/record_form.h"
#include "payments/settlements.h"
#include "platform/ui/date_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

#include <QRadioButton>

namespace corvanel {

// A payment in cash or by cheque/DD, with the receipts that it settles. Its amount is stored as entered,
// whatever those receipts add up to.
class frmPayMode : public RecordForm {
public:
    frmPayMode();

private:
    void Lay_Out();
    void Set_List_Columns();

    void ClearFields() override;
    void FillFields(const Row& record) override;
    bool Is_Valid() override;
    void SaveFields() override;
    void Delete_Record() override;
    void Begin_Entry() override;
    void After_Save() override { Show_Record(); }
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;

    void Fill_Pending_Receipts();
    // By value, so the caller's vector stays untouched whatever becomes of this one.
    void List_Receipts(Settlements receipts);
    // Being const, it cannot change `listed`, and it returns copies.
    Settlements Ticked_Receipts() const;
    void Show_Totals(int billed_decimals = 2);
    void Clear_Cheque();
    Currency Amount_Received() const;

    Settlements listed; // one for each row of the list

    ListView* lvwPayMode = Named<ListView>(this, "lvwPayMode");
    ValueLabel* lblTotalBillAmount = Named<ValueLabel>(this, "lblTotalBillAmount", Qt::AlignRight);
    ValueLabel* lblTotalPassedAmount = Named<ValueLabel>(this, "lblTotalPassedAmount", Qt::AlignRight);
    DateBox* dtpPayDate = Named<DateBox>(this, "dtpPayDate");
    // The dot counts towards the ten characters: 9999999.99 just fits.
    TextBox* txtAmount =
        Named<TextBox>(this, "txtAmount", InputRule{.max_length = 10, .keys = Keys::DigitsAndDots});
    // Qt makes radio buttons exclusive only among those with the same parent, so both must stay in
    // one parent widget or both could be on.
    QRadioButton* optCheque = Named<QRadioButton>(this, "optCheque", "Cheque/DD");
    QRadioButton* optCash = Named<QRadioButton>(this, "optCash", "Cash");
    TextBox* txtBankName =
        Named<TextBox>(this, "txtBankName", InputRule{.max_length = 38, .keys = Keys::NoApostrophe});
    TextBox* txtChequeNo =
        Named<TextBox>(this, "txtChequeNo", InputRule{.max_length = 18, .keys = Keys::NoApostrophe});
    DateBox* dtpChequeDate = Named<DateBox>(this, "dtpChequeDate");
    MemoBox* txtRemarks =
        Named<MemoBox>(this, "txtRemarks", InputRule{.max_length = 248, .keys = Keys::NoApostrophe}, 3);
};

} // namespace corvanel
