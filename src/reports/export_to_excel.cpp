#include "reports/export_to_excel.h"

#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "platform/workbook.h"

#include <QDir>
#include <QTemporaryDir>

namespace corvanel {
namespace {

SheetRows Fill_Sheet_From_ListView(const ListView& list, const std::function<bool(int, int)>& holds_figures)
{
    SheetRows sheet(1);
    for (const ListColumn& column : list.Columns())
        sheet.front().emplace_back(column.header);
    for (int row = 0; row < list.Count(); ++row) {
        auto& cells = sheet.emplace_back();
        for (int column = 0; column < std::ssize(list.Columns()); ++column) {
            const QString text = list.Text(row, column);
            cells.push_back(holds_figures(row, column) && Is_Numeric(text) ? SheetCell(Read_Amount(text))
                                                                           : text);
        }
    }
    return sheet;
}

// In a fresh folder that only the user can read, which outlives this program as the spreadsheet program may.
// The file takes the folder's name: such a program will not open two workbooks of one name.
QString Write_Working_Copy(const QString& sheet_name, const SheetRows& sheet)
{
    QTemporaryDir folder(QDir::temp().filePath(Application_Title + "-XXXXXX"));
    if (!folder.isValid())
        throw Error(error_number::file,
                    "No folder can be made in " + QDir::tempPath() + ": " + folder.errorString());
    QString path = folder.filePath(QDir(folder.path()).dirName() + ".xlsx");
    Write_Workbook(path, sheet_name, sheet);
    folder.setAutoRemove(false);
    return path;
}

} // namespace

void Export_To_Excel(const ListView& list, const QString& sheet_name,
                     const std::function<bool(int row, int column)>& holds_figures)
{
    try {
        Open_In_Program(Write_Working_Copy(sheet_name, Fill_Sheet_From_ListView(list, holds_figures)));
    } catch (const std::exception& failure) {
        Show_Plain("Error : " + Error::From(failure).Description());
    }
}

} // namespace corvanel
