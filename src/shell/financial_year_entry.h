#pragma once

#include "common/record_form.h"
#include "platform/ui/text_box.h"

namespace corvanel {

class frmFinancialYearEntry : public RecordForm {
public:
    frmFinancialYearEntry();

private:
    void ClearFields() override;
    void FillFields(const Row& record) override;
    bool Is_Valid() override;
    void SaveFields() override;
    qint64 Next_Code() override;
    void Begin_Entry() override;
    void After_Save() override;
    bool May_Delete() override;
    void Delete_Record() override;
    void Delete() override;
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;
    void Report_Change_Failure(const QString& procedure, const Error& error) override;

    qint64 Opening_Year() const;

    ValueLabel* lblYearCode = Named<ValueLabel>(this, "lblYearCode");
    TextBox* txtOpeningYear =
        Named<TextBox>(this, "txtOpeningYear", InputRule{.max_length = 4, .keys = Keys::Digits});
    ValueLabel* lblClosingYear = Named<ValueLabel>(this, "lblClosingYear");
    // A year is never edited, so Delete doubles as Cancel.
    Button* cmdDeleteCancel = cmdDelete;
};

} // namespace corvanel
