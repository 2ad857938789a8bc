/*
 * Declares the form that edits the FirmDetails row, with its own database handle and one text box
 * for each editable column.
 */
#pragma once

#include "common/edit_form.h"
#include "data/procedures.h"
#include "platform/ui/text_box.h"

namespace corvanel {

// The firm's own name and address.
class frmYourProfile : public EditForm {
public:
    frmYourProfile();

    bool May_Close() override;

private:
    void FillFields() override;
    bool Is_Valid() override;
    void SaveFields() override;
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;

    std::optional<Row> Stored_Firm() const;

    // The members are initialised in this order before the constructor's body runs, so the handle
    // and the controls below exist by the time the body lays them out and shows the stored row.
    Database database = Open_Database();

    Frame* fraFirmDetails = Named<Frame>(this, "fraFirmDetails");
    CodeLabel* lblFirmCode = Named<CodeLabel>(this, "lblFirmCode");
    TextBox* txtName = Named<TextBox>(this, "txtName", InputRule{.max_length = 38});
    TextBox* txtAddress1 = Named<TextBox>(this, "txtAddress1", InputRule{.max_length = 98});
    TextBox* txtAddress2 = Named<TextBox>(this, "txtAddress2", InputRule{.max_length = 98});
    TextBox* txtPlace = Named<TextBox>(this, "txtPlace", InputRule{.max_length = 38});
    TextBox* txtPhoneNo = Named<TextBox>(this, "txtPhoneNo", InputRule{.max_length = 38});
};

} // namespace corvanel
