#include "reports/export_to_excel.h"

#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "platform/ui/progress_dialog.h"
#include "platform/workbook.h"

#include <QDir>
#include <QTemporaryDir>

namespace corvanel {
namespace {

SheetCell Cell_Of(const QString& text, Figure figure)
{
    if (figure == Figure::None || !Is_Numeric(text))
        return text;
    return figure == Figure::Whole ? SheetCell(Read_Whole(text)) : SheetCell(Read_Amount(text));
}

SheetRows Fill_Sheet_From_ListView(const ListView& list, const std::function<Figure(int, int)>& figure_at)
{
    SheetRows sheet(1);
    for (const ListColumn& column : list.Columns())
        sheet.front().emplace_back(column.header);
    for (int row = 0; row < list.Count(); ++row) {
        auto& cells = sheet.emplace_back();
        for (int column = 0; column < std::ssize(list.Columns()); ++column)
            cells.push_back(Cell_Of(list.Text(row, column), figure_at(row, column)));
    }
    return sheet;
}

// In a fresh folder that only the user can read, which outlives this program as the spreadsheet program may.
// The file takes the folder's name: such a program will not open two workbooks of one name. "" when the user
// cancelled, and then no folder is left.
QString Write_Working_Copy(const QString& sheet_name, const SheetRows& sheet, const Progress& progress)
{
    QTemporaryDir folder(QDir::temp().filePath(Application_Title + "-XXXXXX"));
    if (!folder.isValid())
        throw Error(error_number::file,
                    "No folder can be made in " + QDir::tempPath() + ": " + folder.errorString());
    QString path = folder.filePath(QDir(folder.path()).dirName() + ".xlsx");
    if (!Write_Workbook(path, sheet_name, sheet, progress))
        return {};
    folder.setAutoRemove(false);
    return path;
}

} // namespace

void Export_To_Excel(const ListView& list, const QString& sheet_name,
                     const std::function<Figure(int row, int column)>& figure_at)
{
    try {
        // Stopping loses nothing: the list stays, and the copy is not opened.
        ProgressDialog progress(list.window(), "Rows exported", true);
        const QString path =
            Write_Working_Copy(sheet_name, Fill_Sheet_From_ListView(list, figure_at), progress.Callback());
        if (!path.isEmpty())
            Open_In_Program(path);
    } catch (const std::exception& failure) {
        Show_Plain("Error : " + Error::From(failure).Description());
    }
}

} // namespace corvanel
