/*
 * Pages through a recordset and edits one record at a time, switching between a view mode and an
 * edit mode. view_mode decides what the two shared buttons do: New and Edit lead into edit mode, a
 * successful Save or a Cancel leads back. Show_Record() loads the current record and sets
 * record_shown, by which Set_View_Mode() enables Edit and Delete. Open() has to come after the
 * controls are laid out, because it hides optional ones that no layout holds.
 */
#include "common/record_form.h"

#include "common/pick_list.h"
#include "common/workspace.h"
#include "data/procedures.h"

#include <algorithm>

namespace corvanel {
namespace {

const QString changed_elsewhere_message =
    "This record was changed in another window since Edit.\nCancel to see it as stored, then Edit it again.";
const QString deleted_elsewhere_message = "This record was deleted by another window or program since Edit, "
                                          "and cannot be saved.\nThe nearest stored record is shown.";

// Searches nested layouts too, since a bar such as Navigation_Bar() is one inside the window's
// own. An item holding a widget gives a null layout, which ends the loop at once.
bool Is_Laid_Out(const QLayout* layout, const QWidget* widget)
{
    for (int index = 0; layout && index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget() == widget || Is_Laid_Out(item->layout(), widget))
            return true;
    }
    return false;
}

} // namespace

RecordForm::RecordForm(const QString& name, const QString& caption, Recordset opened, RecordTexts wording,
                       const QString& frame_name)
    : Form(name, caption), records(std::move(opened)), fraDetails(Named<Frame>(this, frame_name)),
      texts(std::move(wording))
{
    for (Button* move : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        move->setFixedWidth(40);
    lblRecPosition->setMinimumWidth(90);

    On_Click(cmdNewSave, [this] { view_mode ? New() : Save(); });
    On_Click(cmdEditCancel, [this] { view_mode ? Edit() : Cancel(); });
    On_Click(cmdDelete, [this] { Delete(); });
    On_Click(cmdList, [this] { List(); });
    On_Click(cmdFirst, [this] { Move(records.Move_First(), texts.first_message); });
    On_Click(cmdPrevious, [this] { Move(records.Move_Previous(), texts.first_message); });
    On_Click(cmdNext, [this] { Move(records.Move_Next(), texts.last_message); });
    On_Click(cmdLast, [this] { Move(records.Move_Last(), texts.last_message); });
}

bool RecordForm::May_Close()
{
    if (view_mode)
        return true;
    Desktop::Current().Show(texts.close_refusal);
    cmdNewSave->setFocus();
    return false;
}

void RecordForm::Activated()
{
    if (Form* edited = Report_Other_Edited_Form(this))
        Workspace::Current().Send_User_To(edited);
}

qint64 RecordForm::Next_Code()
{
    return Get_Next_Code("Code", records.Table());
}

void RecordForm::After_Cancel()
{
    // After a Save refused for a change made elsewhere, the recordset stays on that record, so
    // that Cancel shows it as stored now.
    if (!changed_elsewhere)
        records.Move_To_Last_Changed();
    Show_Record();
}

void RecordForm::Delete()
{
    const auto confirmed = [](const QString& question) { return Ask(question); };
    // May_Delete() comes before the questions, and the first one declined ends the deletion. An
    // empty list of questions deletes without asking.
    if (!May_Delete() || !std::ranges::all_of(texts.delete_questions, confirmed))
        return;
    if (Change_Records("Delete", [this] { Delete_Record(); }))
        After_Delete();
}

void RecordForm::Set_Edit_Mode()
{
    view_mode = false;
    fraDetails->setEnabled(true);
    // Form::Shows_Save() looks for this exact text to tell that the window is being edited.
    cmdNewSave->setText("&Save");
    cmdEditCancel->setText("&Cancel");
    Enable(cmdEditCancel, true);
    for (Button* button : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdDelete, cmdList, cmdClose})
        Enable(button, false);
}

void RecordForm::Set_View_Mode()
{
    // The focus moves just when edit mode ends, so paging keeps it on the button pressed. It moves
    // before the frame is disabled, or Qt would pass it on from the entry field by itself.
    if (!std::exchange(view_mode, true))
        cmdNewSave->setFocus();
    fraDetails->setEnabled(false);
    cmdNewSave->setText("&New");
    cmdEditCancel->setText("&Edit");
    Enable(cmdClose, true);
    for (Button* button : {cmdFirst, cmdPrevious, cmdNext, cmdLast, cmdList})
        Enable(button, !records.Is_Empty());
    // These need a record that was read whole. If the second of three fails to load, the move
    // buttons still lead away from it, but Edit and Delete stay disabled.
    for (Button* button : {cmdEditCancel, cmdDelete})
        Enable(button, record_shown);
}

void RecordForm::Report_Load_Failure(const Error& error)
{
    Show_Error_Message(windowTitle(), "FillFields", error, Current_SQL());
}

void RecordForm::Report_Change_Failure(const QString& procedure, const Error& error)
{
    Show_Error_Message(windowTitle(), procedure, error);
}

QLayout* RecordForm::Navigation_Bar() const
{
    return Line({cmdFirst, cmdPrevious, {lblRecPosition, 1}, cmdNext, cmdLast});
}

QLayout* RecordForm::Command_Bar() const
{
    return Line({cmdNewSave, cmdEditCancel, cmdDelete, cmdList, cmdClose});
}

void RecordForm::Open()
{
    // A child widget that no layout places would otherwise appear in its parent's top left corner.
    for (QWidget* optional : std::initializer_list<QWidget*>{cmdEditCancel, cmdList, cmdFirst, cmdPrevious,
                                                             cmdNext, cmdLast, lblRecPosition})
        if (!Is_Laid_Out(optional->parentWidget()->layout(), optional))
            optional->hide();
    cmdNewSave->setFocus();
    Show_Record();
}

// A record that cannot be read is not shown in part, unless its window says how far it was read: saving that
// part would lose the rest.
void RecordForm::Show_Record()
{
    // Becomes true after FillFields() has returned, so a failure part of the way leaves Edit and
    // Delete disabled.
    record_shown = false;
    try {
        if (!records.Is_Empty()) {
            FillFields(records.Current());
            record_shown = true;
        }
    } catch (const PartlyRead&) {
        Show_Position();
        Set_View_Mode();
        return;
    } catch (const std::exception& failure) {
        Report_Load_Failure(Error::From(failure));
    }
    Show_Position();
    record_shown ? Set_View_Mode() : Show_No_Record();
}

void RecordForm::Show_No_Record()
{
    record_shown = false;
    lblCode->clear();
    ClearFields();
    Set_View_Mode();
}

void RecordForm::Cancel()
{
    Is_New_Record = false;
    Set_View_Mode();
    After_Cancel();
}

void RecordForm::Store(const Fields& fields)
{
    Is_New_Record ? records.Append(fields) : records.Update(fields);
}

void RecordForm::New()
{
    // Fetched first, so that a failure here leaves the shown record and view mode as they were.
    const qint64 code = Next_Code();
    ClearFields();
    lblCode->Set_Code(code);
    stored_at_edit.reset();
    changed_elsewhere = false;
    Is_New_Record = true;
    Set_Edit_Mode();
    Begin_Entry();
}

void RecordForm::Edit()
{
    stored_at_edit = records.Current().All();
    changed_elsewhere = false;
    Is_New_Record = false;
    Set_Edit_Mode();
    Begin_Entry();
}

void RecordForm::Save()
{
    // The stored record is compared before the entries are checked and the user is asked. A no at
    // one step skips the rest, and the entries stay for another try unless the record was found
    // deleted.
    if (Is_Changed_Elsewhere() || !Is_Valid() || !Ask(texts.save_question) ||
        !Change_Records("SaveFields", [this] { SaveFields(); }))
        return;
    Is_New_Record = false;
    // An empty recordset had no record shown before its first Save; without this, Set_View_Mode()
    // would leave Edit and Delete disabled.
    record_shown = true;
    Show_Position();
    Set_View_Mode();
    After_Save();
}

// Writing the entries over a change that another window stored since Edit would take that change back unseen.
// A record deleted since then is gone: the nearest one is shown in its place.
bool RecordForm::Is_Changed_Elsewhere()
{
    if (Is_New_Record || !stored_at_edit)
        return false;
    const std::optional<Row> stored = records.Stored_Current();
    if (!stored) {
        Show_Critical(deleted_elsewhere_message);
        records.Requery();
        Show_Record();
        return true;
    }
    if (stored->All() == *stored_at_edit)
        return false;
    // Edit mode goes on and stored_at_edit keeps its old values, so another Save is refused as
    // well while the stored record differs.
    changed_elsewhere = true;
    Show_Critical(changed_elsewhere_message);
    cmdEditCancel->setFocus();
    return true;
}

// When the database takes a failed change back, the recordset must forget it too.
bool RecordForm::Change_Records(const QString& procedure, const std::function<void()>& change)
{
    Recordset before = records;
    try {
        change();
        return true;
    } catch (const std::exception& failure) {
        records = std::move(before);
        Report_Change_Failure(procedure, Error::From(failure));
        return false;
    }
}

void RecordForm::List()
{
    // The window title has to match a list type known to Pick_Record(), or the result is 0 and
    // nothing happens.
    const qint64 Selected_Code = Pick_Record(windowTitle());
    if (Selected_Code != 0 && records.Find_First("Code", Selected_Code))
        Show_Record();
}

void RecordForm::Move(bool moved, const QString& end_message)
{
    if (!moved)
        Show_Information(end_message);
    Show_Record();
}

void RecordForm::Show_Position()
{
    lblRecPosition->setText(
        records.Is_Empty() ? "" : QString("%1/%2").arg(records.Position()).arg(records.Count()));
}

// Qt passes the focus of a disabled button on to whatever comes next, which may be in another window.
void RecordForm::Enable(Button* button, bool enabled)
{
    // cmdNewSave can take the focus because neither mode disables it.
    if (!enabled && focusWidget() == button)
        cmdNewSave->setFocus();
    button->setEnabled(enabled);
}

} // namespace corvanel
