#pragma once

#include "common/record_form.h"
#include "platform/ui/text_box.h"

namespace corvanel {

inline constexpr int name_length = 38;

// The window of a table whose records have a `Code` and a unique `Name`, and cannot be deleted while in use.
class MasterForm : public RecordForm {
protected:
    MasterForm(const QString& name, const QString& caption, const QString& table, RecordTexts texts);

    // The window's fields beside the code and the name.
    virtual void Clear_Details() = 0;
    virtual void Fill_Details(const Row& record) = 0;
    virtual Fields Details() const = 0;

    bool Is_Valid() override;
    void SaveFields() override;
    void Begin_Entry() override;

    // The two checks of the name; each shows its message when it fails.
    bool Is_Name_Given(const QString& message = "Name should not be Empty");
    bool Is_Name_Free(const QString& message = "Name already used");

    // Puts `fields` over the buttons and shows the last record.
    void Open_With(QLayout* fields);
    // A box that selects its text on focus and moves on at Enter.
    TextBox* Entry_Box(const QString& name, const InputRule& rule);

    TextBox* txtName = Entry_Box("txtName", {.max_length = name_length, .keys = Keys::NoApostrophe});

private:
    void ClearFields() final;
    void FillFields(const Row& record) final;
    bool May_Delete() final;
};

} // namespace corvanel
