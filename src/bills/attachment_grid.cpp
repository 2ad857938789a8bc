/*
 * Shows a bill's attachments as grid rows and lets the clerk pick, label, open and remove them.
 * The rows themselves hold the data: Attachment_Row writes an attachment into cells and
 * Attachment_At reads it back, so there is no second list to keep in step. The bill code given to
 * Show is kept because finding a file's path needs it, both when checking and when opening.
 * Picking a file into the last row adds a blank one below it for the next.
 */
#include "bills/attachment_grid.h"

#include "bills/attachment_rules.h"
#include "bills/bill_tables.h"
#include "data/general_settings.h"
#include "data/state.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

#include <QFileInfo>

namespace corvanel {
namespace {

// Numbered from 1 in the order of the headings in the constructor and the cells in Attachment_Row;
// a new column has to go into all three at the same place.
enum AttachmentColumn { BrowseOrClear = 1, IsStored, File, FileLabel, Open };

// An attachment without a file or extension has an empty icon name, which must give no icon rather
// than the path of the "Misc" folder itself.
QIcon Icon(const QString& name)
{
    return name.isEmpty() ? QIcon() : QIcon(In_Application_Folder("Misc/" + name));
}

// Both buttons stay live in a locked grid: Open has to work there, and the other one leads to the
// message in On_Button. The stored mark is kept as "1" or "0", which Attachment_At compares with
// 1.
GridRow Attachment_Row(const Attachment& attachment)
{
    return {{
        Cell::Button({}, Icon(attachment.file.isEmpty() ? "Browse.ico" : "Clear.ico")).Never_Locked(),
        Cell::Static(attachment.stored ? "1" : "0"),
        Cell::Static(attachment.file),
        Cell::Edit(attachment.label, attachment_label_length),
        Cell::Button({}, Icon(Icon_For(attachment.file))).Never_Locked(),
    }};
}

} // namespace

AttachmentGrid::AttachmentGrid(Database year)
    : BillGrid({{"Br/Cr", 50}, {"F.Index"}, {"F.Path"}, {"File Name", 420}, {"Open", 50}}, 1),
      year(std::move(year))
{
}

std::vector<Attachment> AttachmentGrid::Attachments() const
{
    return Each_Row([this](int row) { return Attachment_At(row); });
}

void AttachmentGrid::Show(const std::vector<Attachment>& attachments, qint64 of_bill_code)
{
    bill_code = of_bill_code;
    Show_Each(attachments, Attachment_Row);
}

void AttachmentGrid::Add_Empty_Row()
{
    Append_Row(Attachment_Row({}));
}

bool AttachmentGrid::Is_Valid(const std::function<void()>& bring_to_front)
{
    // With its row chosen, which the clerk is to mend.
    const auto refuse = [&](int row, MessageKind kind, const QString& text) {
        // The grid is brought into view before it takes the focus and the cell is chosen, so the
        // clerk sees the row behind the message.
        bring_to_front();
        setFocus();
        Set_Active_Cell(FileLabel, row);
        Desktop::Current().Show({kind, text});
        return false;
    };
    // Stops at the first row refused, so labels below it are not yet trimmed. Wholly blank rows
    // pass, such as the one kept at the end, but a label without a file goes on to the file
    // checks.
    for (int row = 1; row <= Row_Count(); ++row) {
        Set_Text(FileLabel, row, Trim(Text(FileLabel, row)));
        const Attachment attachment = Attachment_At(row);
        if (attachment.label.isEmpty() && attachment.file.isEmpty())
            continue;
        QString path;
        try {
            path = Path_Of(attachment, year, bill_code);
        } catch (const Error& error) {
            // A row of the store that cannot be found again is cleared by attaching its file anew.
            return refuse(row, MessageKind::Critical,
                          QString("Attachment in Row: %1: ").arg(row) + error.Description() +
                              "\nDelete the row with its Br/Cr button, then attach the file again.");
        }
        if (!QFileInfo(path).isFile())
            return refuse(row, MessageKind::Plain, "File not found in Row: " + QString::number(row));
        if (Is_File_Opened(path)) {
            const QString name = attachment.label.isEmpty() ? QFileInfo(path).fileName() : attachment.label;
            return refuse(row, MessageKind::Critical,
                          "File '" + name + "' is opened.\nPlease Close and Try again.");
        }
    }
    return true;
}

void AttachmentGrid::On_Button(int column, int row)
{
    // Open is tested first because it is the one action allowed while locked. After that, the file
    // cell decides what the first button does, just as it decided the icon.
    if (column == Open)
        Open_Attachment(row);
    else if (Is_Locked())
        Show_Critical("Only 'OPEN' is possible in View mode.");
    else if (Text(File, row).isEmpty())
        Browse_Attachment(row);
    else
        Remove_Attachment_Row(row);
}

void AttachmentGrid::Browse_Attachment(int row)
{
    const auto path = Choose_Path({.title = "Open File",
                                   .filter = Get_File_Filter(),
                                   .folder = General_Settings.Path_Default_Browse,
                                   .must_exist = false});
    if (!path)
        return;
    Replace_Row(row, Attachment_Row({.label = Label_For(*path), .file = *path}));
    // Only filling the last row adds another, so picking in row 3 of 3 makes a blank row 4, while
    // picking in row 2 adds nothing.
    if (row == Row_Count())
        Add_Empty_Row();
}

void AttachmentGrid::Remove_Attachment_Row(int row)
{
    // The last row is blanked instead of deleted, so that a row to browse from remains.
    if (row == Row_Count())
        Replace_Row(row, Attachment_Row({}));
    else
        Delete_Row(row);
}

void AttachmentGrid::Open_Attachment(int row) const
{
    const Attachment attachment = Attachment_At(row);
    if (attachment.file.isEmpty()) {
        Show_Critical("File path should not be empty.\nBrowse any one file.");
        return;
    }
    try {
        const QString path = Path_Of(attachment, year, bill_code);
        // Thrown here so that a missing file is reported by the same handler as errors from the
        // calls around it.
        if (!QFileInfo(path).isFile())
            throw Error(error_number::file_not_found, "File not found: " + path);
        // Set before the program opens the file, and in both directions: read-only in a locked
        // grid, writable again otherwise. A file that is only picked is the clerk's own and keeps
        // its attributes.
        if (attachment.stored)
            Set_Read_Only(path, Is_Locked());
        Open_In_Program(path);
    } catch (const Error& error) {
        Show_Critical(QString("Error while File Opening\nError %1 : ").arg(error.Number()) +
                      error.Description());
    }
}

Attachment AttachmentGrid::Attachment_At(int row) const
{
    return {.label = Text(FileLabel, row), .file = Text(File, row), .stored = Whole_At(IsStored, row) == 1};
}

} // namespace corvanel
