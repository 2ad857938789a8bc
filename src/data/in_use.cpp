#include "data/in_use.h"

#include "data/procedures.h"
#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/text.h"

#include <optional>

namespace corvanel {
namespace {

const std::pair<QString, QString> referring_columns[] = {
    {"Bill", "BillCode"},
    {"Destination Details", "DestinationCode"},
    {"Receipt", "ReceiptCode"},
    {"Route Details", "RouteCode"},
    {"Tollgate Names", "TollgateCode"},
    {"Vehicle Reg. No.", "VehicleRegNoCode"},
    {"Vehicle Types", "VehicleTypeCode"},
};

std::optional<QString> First_Referring_Table(const Database& database, const QString& column, qint64 code,
                                             const QStringList& skipped)
{
    for (const QString& table : database.Tables()) {
        if (table.startsWith('~') || skipped.contains(table, Qt::CaseInsensitive))
            continue;
        if (Is_Field_Exists(table, column, database.Path()) &&
            Get_RecordsCount(table, {column + " = ?", {code}}, database.Path()) > 0)
            return table;
    }
    return {};
}

bool Is_TableID_Used(const QString& column, qint64 code, const QStringList& skipped,
                     std::optional<QString>& table)
{
    const bool searched = Guarded("basCorvanel", "Is_TableID_Used", [&] {
        table = First_Referring_Table(Open_Database(), column, code, skipped + QStringList{"Paste Errors"});
        if (!table)
            table = First_Referring_Table(Open_General_Database(), column, code, {});
    });
    return !searched || table;
}

} // namespace

bool Is_Master_Code_Used(const QString& caption, qint64 code, const QStringList& tables_to_skip)
{
    for (const auto& [kind, column] : referring_columns) {
        if (!Same_Text(kind, caption))
            continue;
        std::optional<QString> table;
        const bool used = Is_TableID_Used(column, code, tables_to_skip, table);
        if (table)
            Show_Critical(caption + " is used in " + *table + ".");
        return used;
    }
    return true;
}

} // namespace corvanel
