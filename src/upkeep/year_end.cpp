#include "upkeep/year_end.h"

#include "data/attachment_store.h"
#include "data/financial_years.h"
#include "data/schema_upgrade.h"

#include <QFile>
#include <QSet>

namespace corvanel {
namespace {

const QString open_bills =
    "FROM Bill WHERE Cancelled = 0 AND Code NOT IN (SELECT BillCode FROM PayModeDetails)";
const QString of_open_bills = " IN (SELECT Code " + open_bills + ")";

// A new year keeps these from the year it was copied from, so here they are stale.
const QStringList dependent_tables = {"TollgateNames",  "RouteDetails_Tollgate", "TollgateDetails",
                                      "HaltingDetails", "OtherDetails",          "Bill_Attachments"};

void Clear_Next_Year_Data(const Database& next)
{
    for (const QString& table : tables_of_one_year + dependent_tables)
        next.Execute("DELETE FROM " + table);
}

void Copy_Rows(const Database& working, const Database& next, const QString& table, const QString& where = {})
{
    next.Insert_From(working, "SELECT * FROM " + table + (where.isEmpty() ? "" : " WHERE " + where), table);
}

void Copy_Masters_To_Next_Year(const Database& working, const Database& next)
{
    for (const char* table : {"DestinationDetails", "FirmDetails", "RouteDetails", "VehicleRegNo",
                              "VehicleTypes", "TollgateNames"})
        Copy_Rows(working, next, table);
    Copy_Rows(working, next, "RouteDetails_Tollgate", "ParentCode IN (SELECT Code FROM RouteDetails)");
}

void Copy_Pending_To_Next_Year(const Database& working, const Database& next)
{
    Copy_Rows(working, next, "AlertSettings");
    next.Insert_From(working, "SELECT * " + open_bills, "Bill");
    for (const char* table : {"BillDetails", "TollgateDetails", "HaltingDetails", "OtherDetails"})
        Copy_Rows(working, next, table, "BillCode" + of_open_bills);
    Copy_Rows(working, next, "Bill_Attachments", "ParentCode" + of_open_bills);
    Copy_Rows(working, next, "Receipt", "Code NOT IN (SELECT ReceiptCode FROM PayModeDetails)");
}

// A file that is already lost must not hold up the change of year: the bill goes on lacking it.
AttachmentStore::FilesByBill Files_Of_Open_Bills(const Database& working)
{
    const AttachmentStore store(working);
    AttachmentStore::FilesByBill files;
    for (const Row& row : working.Select("SELECT * FROM Bill_Attachments WHERE ParentCode" + of_open_bills)) {
        const qint64 bill_code = row["ParentCode"].Whole();
        const QString name = row["FileName"].Text();
        std::vector<AttachmentStore::File>& of_bill = files[bill_code];
        if (const QString path = store.Locate(bill_code, name); QFile::exists(path))
            of_bill.push_back({path, name});
    }
    return files;
}

// The rows of `table` in `next` whose `key` columns match no row of `working`. Carried rows keep their
// codes and numbers; one made in the next year has codes of its own, or a period or bill of its own.
qint64 Count_Not_Carried(const Database& working, const Database& next, const QString& table,
                         const QString& key)
{
    const QString keys = "SELECT " + key + " FROM " + table;
    const auto key_of = [](const Row& row) {
        QStringList values;
        for (const Value& value : row.All())
            values << (value.Is_Null() ? QString(QChar::Null) : value.Text());
        return values.join('|');
    };
    QSet<QString> carried;
    for (const Row& row : working.Select(keys))
        carried.insert(key_of(row));
    qint64 count = 0;
    for (const Row& row : next.Select(keys))
        count += carried.contains(key_of(row)) ? 0 : 1;
    return count;
}

} // namespace

void Carry_Into_Next_Year(const Database& working, const Database& next)
{
    AttachmentStore(next).Replace_All(
        Files_Of_Open_Bills(working),
        [&] {
            Upgrade_Year_Database(next);
            Clear_Next_Year_Data(next);
            Copy_Masters_To_Next_Year(working, next);
            Copy_Pending_To_Next_Year(working, next);
        },
        [] {});
}

EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next)
{
    return {.bills = Count_Not_Carried(working, next, "Bill", "Code, BillNo, PeriodFrom"),
            .receipts = Count_Not_Carried(working, next, "Receipt", "Code, ReceiptNo, BillCode, BillNo"),
            .payments = next.Select_Value("SELECT count(*) FROM PayMode").Whole()};
}

} // namespace corvanel
