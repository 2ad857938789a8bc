/*
 * Declares the form that edits user profiles by filling in RecordForm's hooks for loading,
 * checking, storing and deleting a record. Saving and cancelling both end by showing the record
 * again.
 */
#pragma once

#include "common/record_form.h"
#include "data/users.h"
#include "platform/ui/text_box.h"

namespace corvanel {

class frmUserProfiles : public RecordForm {
public:
    frmUserProfiles();

    void Activated() override;

private:
    void ClearFields() override;
    void FillFields(const Row& record) override;
    bool Is_Valid() override;
    void SaveFields() override;
    qint64 Next_Code() override { return Get_Next_User_Code(); }
    void Begin_Entry() override;
    void After_Save() override { Show_Record(); }
    void After_Cancel() override { Show_Record(); }
    bool May_Delete() override;
    void Set_View_Mode() override;

    qint64 Get_Next_User_Code() const;
    bool Is_New_Name_Valid(const QString& name);

    // One rule serves the name and both password boxes, so a retyped password can be as long as
    // the first and is held to the same keys.
    static constexpr InputRule credential{.max_length = credential_length, .keys = Keys::NoApostrophe};
    TextBox* txtUserName = Named<TextBox>(this, "txtUserName", credential);
    TextBox* txtPassword = Named<TextBox>(this, "txtPassword", credential);
    TextBox* txtPWVerify = Named<TextBox>(this, "txtPWVerify", credential);
    MemoBox* txtRemarks = Named<MemoBox>(this, "txtRemarks", InputRule{.max_length = 148}, 4);
};

} // namespace corvanel
