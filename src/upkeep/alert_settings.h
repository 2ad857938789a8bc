/*
 * Declares the window for keeping alerts, built on RecordForm, whose hooks it overrides to move
 * data between the fields and the record and to refresh the list after each change.
 */
#pragma once

#include "common/record_form.h"
#include "platform/ui/date_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text_box.h"

namespace corvanel {

// A record window whose record is picked from a list; after each change none is shown.
class frmAlertSettings : public RecordForm {
public:
    frmAlertSettings();

    void Activated() override {}

private:
    void ClearFields() override;
    void FillFields(const Row& record) override;
    bool Is_Valid() override;
    void SaveFields() override;
    void Begin_Entry() override { txtParticulars->setFocus(); }
    // A save can change an alert's date and with it the order and numbering of the rows, so the
    // whole list is read again.
    void After_Save() override { Fill_Alert_List(); }
    void After_Cancel() override { Fill_Alert_List(); }
    void After_Delete() override { Fill_Alert_List(); }
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;

    void Fill_Alert_List();
    void Show_Alert(int row);
    void Turn_To_Upper_Case();

    TextBox* txtParticulars = Named<TextBox>(this, "txtParticulars", InputRule{.max_length = 48});
    DateBox* dtpAlertDate = Named<DateBox>(this, "dtpAlertDate");
    // Show_Alert reads the code from column 0, so that column must stay first, and Fill_Alert_List
    // must supply its texts in this order.
    ListView* lvwAlert = Named<ListView>(
        this, "lvwAlert",
        std::vector<ListColumn>{{"Code"}, {"Sl.", 40}, {"Particulars", 400}, {"Alert Date", 100}});
};

} // namespace corvanel
