/*
 * Writes rows into an .xlsx file through libxlsxwriter. Write_Workbook gets a draft path from
 * Replace_File, Write_Draft fills that draft row by row, and a library error becomes a thrown
 * Error. A stop asked for by the progress callback travels as false out of Write_Draft, then as an
 * exception through Replace_File, and reaches the caller as false again.
 */
#include "platform/workbook.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFileInfo>

#include <xlsxwriter.h>

#include <memory>

namespace corvanel {
namespace {

struct Formats {
    lxw_format* amount;
    lxw_format* whole;
};

lxw_format* Number_Format(lxw_workbook* workbook, const char* pattern)
{
    lxw_format* format = workbook_add_format(workbook);
    if (format)
        format_set_num_format(format, pattern);
    return format;
}

lxw_error Write_Cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const SheetCell& cell,
                     const Formats& formats)
{
    // The raw count is divided back: 455000 becomes 45.5, which the format shows as 45.50.
    if (const auto* amount = std::get_if<Currency>(&cell))
        return worksheet_write_number(sheet, row, column,
                                      static_cast<double>(amount->Raw()) / Currency::scale, formats.amount);
    if (const auto* whole = std::get_if<qint64>(&cell))
        return worksheet_write_number(sheet, row, column, static_cast<double>(*whole), formats.whole);
    return worksheet_write_string(sheet, row, column, std::get<QString>(cell).toUtf8(), nullptr);
}

// False when `progress` asked to stop; the file is then left unfinished.
bool Write_Draft(const QString& path, const QString& sheet_name, const SheetRows& rows,
                 const Progress& progress)
{
    const auto check = [&](lxw_error result) {
        if (result != LXW_NO_ERROR)
            throw Error(error_number::file,
                        "The file " + path + " cannot be written. " + lxw_strerror(result));
    };

    // The options hold a bare pointer into this array, so it must live until the workbook is made.
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    std::unique_ptr<lxw_workbook, decltype(&lxw_workbook_free)> workbook(
        workbook_new_opt(QFile::encodeName(path), &options), lxw_workbook_free);
    // The name is validated first because adding a sheet answers a bad name only with null, which
    // is taken below for a lack of memory.
    check(workbook ? workbook_validate_sheet_name(workbook.get(), sheet_name.toUtf8())
                   : LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), sheet_name.toUtf8());
    const Formats formats{Number_Format(workbook.get(), "0.00"), Number_Format(workbook.get(), "0")};
    check(sheet && formats.amount && formats.whole ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED);

    const int total = static_cast<int>(rows.size());
    for (lxw_row_t row = 0; const auto& cells : rows) {
        for (lxw_col_t column = 0; const SheetCell& cell : cells)
            check(Write_Cell(sheet, row, column++, cell, formats));
        // The row is counted before the call: the first of 3 rows reports 1 of 3, and an empty
        // sheet reports nothing.
        if (!progress(static_cast<int>(++row), total))
            return false;
    }
    // Closing writes the file and frees the workbook even when it fails, so ownership is given up
    // first; otherwise it would be freed twice.
    check(workbook_close(workbook.release()));
    return true;
}

} // namespace

bool Write_Workbook(const QString& path, const QString& sheet_name, const SheetRows& rows,
                    const Progress& progress)
{
    struct Stopped {};
    try {
        Replace_File(path, [&](const QString& draft) {
            // A normal return would pass the unfinished draft off as a whole one.
            if (!Write_Draft(draft, sheet_name, rows, progress))
                throw Stopped{};
        });
        return true;
    } catch (const Stopped&) {
        return false;
    }
}

} // namespace corvanel
