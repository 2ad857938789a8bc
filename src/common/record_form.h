#pragma once

#include "common/form.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/recordset.h"

#include <optional>

namespace corvanel {

// Thrown by `FillFields` once it has shown what it could read of the record and reported the rest under a
// name of its own. The record stays on show, but cannot be edited or deleted: a save would lose the rest.
class PartlyRead : public Error {
public:
    PartlyRead() : Error(error_number::database_unreadable, "The record could not be read whole.") {}
};

struct RecordTexts {
    QString save_question;
    QStringList delete_questions; // asked one after the other
    QString first_message;
    QString last_message;
    Message close_refusal{MessageKind::Critical, "Save or Cancel the Record"};
};

// The record cycle: one recordset, a view mode and an edit mode, and the buttons that move between them.
// A window lays out its fields and those of the buttons that it offers, then calls `Open`.
class RecordForm : public Form {
public:
    bool May_Close() override;
    void Activated() override;

protected:
    RecordForm(const QString& name, const QString& caption, Recordset records, RecordTexts texts,
               const QString& frame_name = "fraDetails");

    virtual void ClearFields() = 0;
    virtual void FillFields(const Row& record) = 0;
    // Shows its message and returns false when the entries may not be saved.
    virtual bool Is_Valid() = 0;
    // Writes the record through `Store`; several statements go into one transaction. A failure throws.
    virtual void SaveFields() = 0;
    // After New or Edit has entered edit mode: proposes values and sets the focus.
    virtual void Begin_Entry() = 0;

    virtual qint64 Next_Code();
    virtual void After_Save() {}
    // Back in view mode after Cancel: shows the record changed last, else the one that was current; after a
    // save refused for a change made in another window, that record as it is stored now.
    virtual void After_Cancel();
    // Shows its message and returns false when the record may not be deleted.
    virtual bool May_Delete() { return true; }
    virtual void Delete_Record() { records.Delete(); }
    virtual void Delete();
    virtual void After_Delete() { Show_Record(); }
    virtual void Set_Edit_Mode();
    virtual void Set_View_Mode();
    virtual void Report_Load_Failure(const Error& error);
    virtual void Report_Change_Failure(const QString& procedure, const Error& error);

    QLayout* Navigation_Bar() const;
    QLayout* Command_Bar() const;
    // Shows the current record in view mode. Buttons that are in no layout by now are left out.
    void Open();
    // Fills the fields from the current record, or clears them, and enters view mode.
    void Show_Record();
    // Clears the fields and enters view mode, with nothing to edit or delete.
    void Show_No_Record();
    void Cancel();
    void Enable(Button* button, bool enabled);

    // Appends a record or changes the current one.
    void Store(const Fields& fields);
    const Database& Source() const { return records.Source(); }
    bool Is_View_Mode() const { return view_mode; }
    bool Is_Record_Shown() const { return record_shown; }

    Recordset records;
    bool Is_New_Record = false;

    Frame* fraDetails;
    CodeLabel* lblCode = Named<CodeLabel>(this, "lblCode");
    Button* cmdNewSave = Named<Button>(this, "cmdNewSave", "&New");
    Button* cmdEditCancel = Named<Button>(this, "cmdEditCancel", "&Edit");
    Button* cmdDelete = Named<Button>(this, "cmdDelete", "&Delete");
    Button* cmdList = Named<Button>(this, "cmdList", "&List");
    Button* cmdClose = Close_Button();
    Button* cmdFirst = Named<Button>(this, "cmdFirst", "|<", "First Record");
    Button* cmdPrevious = Named<Button>(this, "cmdPrevious", "<", "Previous Record");
    Button* cmdNext = Named<Button>(this, "cmdNext", ">", "Next Record");
    Button* cmdLast = Named<Button>(this, "cmdLast", ">|", "Last Record");
    ValueLabel* lblRecPosition = Named<ValueLabel>(this, "lblRecPosition", Qt::AlignHCenter);

private:
    void New();
    void Edit();
    void Save();
    bool Is_Changed_Elsewhere();
    bool Change_Records(const QString& procedure, const std::function<void()>& change);
    void List();
    void Move(bool moved, const QString& end_message);
    void Show_Position();

    RecordTexts texts;
    bool view_mode = true;
    bool record_shown = false;
    // The record as stored when Edit began, and whether a save was refused since because it had changed.
    std::optional<Values> stored_at_edit;
    bool changed_elsewhere = false;
};

} // namespace corvanel
