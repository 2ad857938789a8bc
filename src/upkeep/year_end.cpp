#include "upkeep/year_end.h"

#include "data/attachment_store.h"
#include "data/financial_years.h"
#include "data/schema_upgrade.h"

#include <QFile>
#include <QSet>

namespace corvanel {
namespace {

const QString of_open_bills =
    " IN (SELECT Code FROM Bill WHERE Cancelled = 0 AND Code NOT IN (SELECT BillCode FROM PayModeDetails))";

// A new year keeps these from the year it was copied from, so here they are stale.
const QStringList dependent_tables = {"TollgateNames",  "RouteDetails_Tollgate", "TollgateDetails",
                                      "HaltingDetails", "OtherDetails",          "Bill_Attachments"};

using Steps = std::vector<std::function<void()>>;

// Long work is cut into steps of this many rows, or of this many bills, so that the progress moves and the
// program repaints while it goes.
constexpr qint64 rows_a_step = 20000;
constexpr qint64 bills_a_step = 2000;

// One step for each range of `width` between the Low and High that `bounds` selects.
void Add_Steps_For(Steps& steps, const Database& year, const QString& bounds, qint64 width,
                   const std::function<void(const Values& range)>& work)
{
    const Row row = year.Select(bounds).front();
    if (row["Low"].Is_Null())
        return;
    for (qint64 low = row["Low"].Whole(); low <= row["High"].Whole(); low += width)
        steps.push_back([work, low, width] { work({low, low + width - 1}); });
}

QString Rowids_Of(const QString& table)
{
    return "SELECT min(rowid) AS Low, max(rowid) AS High FROM " + table;
}

// A table that the next year lacks is made empty by the schema upgrade of the first step. The rows are
// copies of the working year's, or entries of the next year that were backed up before. Each table is
// emptied whole, in a step of its own: the engine then lets its pages go at once instead of taking each row
// out of the table and its indexes, which on a large year took several times as long.
Steps Clear_Next_Year_Data(const Database& next)
{
    Steps steps;
    const QStringList present = next.Tables();
    for (const QString& table : tables_of_one_year + dependent_tables)
        if (present.contains(table, Qt::CaseInsensitive))
            steps.push_back([&next, table] { next.Delete_Copies("DELETE FROM " + table); });
    return steps;
}

void Copy_Rows(Steps& steps, const Database& working, const Database& next, const QString& table,
               const QString& where = {})
{
    Add_Steps_For(steps, working, Rowids_Of(table), rows_a_step,
                  [&working, &next, table, where](const Values& rowids) {
                      next.Insert_From(working,
                                       "SELECT * FROM " + table + " WHERE rowid BETWEEN ? AND ?" +
                                           (where.isEmpty() ? "" : " AND " + where),
                                       table, rowids);
                  });
}

// The rows of the open bills whose codes lie in each range. The range also narrows the search for the
// payments, which would otherwise be made again whole at every step.
void Copy_Rows_Of_Open_Bills(Steps& steps, const Database& working, const Database& next,
                             const QString& table, const QString& bill_code)
{
    const QString sql =
        "SELECT * FROM " + table + " WHERE " + bill_code + " BETWEEN ? AND ? AND " + bill_code +
        " IN (SELECT Code FROM Bill WHERE Code BETWEEN ? AND ? AND Cancelled = 0 AND Code NOT IN "
        "(SELECT BillCode FROM PayModeDetails WHERE BillCode BETWEEN ? AND ?))";
    Add_Steps_For(steps, working, "SELECT min(Code) AS Low, max(Code) AS High FROM Bill", bills_a_step,
                  [&working, &next, table, sql](const Values& codes) {
                      next.Insert_From(working, sql, table,
                                       {codes[0], codes[1], codes[0], codes[1], codes[0], codes[1]});
                  });
}

Steps Copy_Masters_To_Next_Year(const Database& working, const Database& next)
{
    Steps steps;
    for (const char* table : {"DestinationDetails", "FirmDetails", "RouteDetails", "VehicleRegNo",
                              "VehicleTypes", "TollgateNames"})
        Copy_Rows(steps, working, next, table);
    Copy_Rows(steps, working, next, "RouteDetails_Tollgate", "ParentCode IN (SELECT Code FROM RouteDetails)");
    return steps;
}

Steps Copy_Pending_To_Next_Year(const Database& working, const Database& next)
{
    Steps steps;
    Copy_Rows(steps, working, next, "AlertSettings");
    Copy_Rows_Of_Open_Bills(steps, working, next, "Bill", "Code");
    for (const char* table : {"BillDetails", "TollgateDetails", "HaltingDetails", "OtherDetails"})
        Copy_Rows_Of_Open_Bills(steps, working, next, table, "BillCode");
    Copy_Rows_Of_Open_Bills(steps, working, next, "Bill_Attachments", "ParentCode");
    Add_Steps_For(steps, working, "SELECT min(Code) AS Low, max(Code) AS High FROM Receipt", rows_a_step,
                  [&working, &next](const Values& codes) {
                      next.Insert_From(
                          working,
                          "SELECT * FROM Receipt WHERE Code BETWEEN ? AND ? AND Code NOT IN (SELECT "
                          "ReceiptCode FROM PayModeDetails WHERE ReceiptCode BETWEEN ? AND ?)",
                          "Receipt", {codes[0], codes[1], codes[0], codes[1]});
                  });
    return steps;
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

void Carry_Into_Next_Year(const Database& working, const Database& next, const Progress& progress)
{
    const AttachmentStore::FilesByBill files = Files_Of_Open_Bills(working);
    Steps steps = {[&] { Upgrade_Year_Database(next); }};
    for (Steps more : {Clear_Next_Year_Data(next), Copy_Masters_To_Next_Year(working, next),
                       Copy_Pending_To_Next_Year(working, next)})
        steps.insert(steps.end(), more.begin(), more.end());

    // Few enough steps to cost nothing, and many enough to show movement.
    const auto bills_with_files =
        std::ranges::count_if(files, [](const auto& bill) { return !bill.second.empty(); });
    const int total = int(bills_with_files + std::ssize(steps));
    int done = 0;
    progress(done, total);
    const auto step_done = [&] { progress(++done, total); };
    AttachmentStore(next).Replace_All(
        files,
        [&] {
            for (const auto& step : steps) {
                step();
                step_done();
            }
        },
        step_done);
}

EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next)
{
    return {.bills = Count_Not_Carried(working, next, "Bill", "Code, BillNo, PeriodFrom"),
            .receipts = Count_Not_Carried(working, next, "Receipt", "Code, ReceiptNo, BillCode, BillNo"),
            .payments = next.Select_Value("SELECT count(*) FROM PayMode").Whole()};
}

} // namespace corvanel
