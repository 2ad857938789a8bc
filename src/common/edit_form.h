#pragma once

#include "common/form.h"
#include "platform/row.h"

namespace corvanel {

// A window that shows one thing and edits it as a whole, with the buttons Edit/Save and Close/Cancel.
// It lays out its fields and the two buttons, then calls `Show_Stored`.
class EditForm : public Form {
protected:
    EditForm(const QString& name, const QString& caption, QString save_question);

    virtual void FillFields() = 0;
    virtual bool Is_Valid() { return true; }
    // Stores everything, or throws and stores nothing.
    virtual void SaveFields() = 0;
    virtual void Set_Edit_Mode();
    virtual void Set_View_Mode();
    // What a save writes over, as stored now. A save is refused when it differs from what it was at Edit.
    virtual std::vector<Values> Stored_State() const { return {}; }

    // Enters view mode and fills the fields.
    void Show_Stored();

    Button* cmdEditSave = Named<Button>(this, "cmdEditSave", "&Edit");
    Button* cmdCloseCancel = Named<Button>(this, "cmdCloseCancel", "&Close");

private:
    void Edit();
    void Save();
    bool Is_Changed_Elsewhere() const;

    QString save_question;
    std::vector<Values> stored_at_edit;
};

} // namespace corvanel
