#include "upkeep/year_end.h"

#include "data/attachment_store.h"
#include "data/financial_years.h"
#include "data/schema_upgrade.h"
#include "upkeep/carried_rows.h"

#include <QFile>

namespace corvanel {
namespace {

// The working year's schema on the next year's connection while the rows are carried.
const QString working_schema = "working";

// A new year keeps these from the year it was copied from, so here they are stale.
const QStringList dependent_tables = {"TollgateNames",  "RouteDetails_Tollgate", "TollgateDetails",
                                      "HaltingDetails", "OtherDetails",          "Bill_Attachments"};

using Steps = std::vector<std::function<void()>>;

// One step for each range of `width` over the numbers of `column`.
void Add_Steps_For(Steps& steps, const Database& year, const QString& table, const QString& column,
                   qint64 width, const std::function<void(const KeyRange& range)>& work)
{
    for (const KeyRange& range : Ranges_Over(Numbers_In(year, table, column), width))
        steps.push_back([work, range] { work(range); });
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

// The engine copies the rows of `table` that `where` selects, each value under the column of the same name.
// In `where`, the working year's tables are named `working.Table`.
void Copy_Selected(const Database& working, const Database& next, const QString& table, const QString& where,
                   const Values& values)
{
    QStringList columns;
    for (const Column& column : working.Columns_Of(table))
        columns << Quoted_Name(column.name);
    const QString list = columns.join(", ");
    next.Execute("INSERT INTO main." + table + " (" + list + ") SELECT " + list + " FROM " + working_schema +
                     '.' + table + " WHERE " + where,
                 values);
}

// In the order of the working year's rows.
void Copy_Rows(Steps& steps, const Database& working, const Database& next, const QString& table,
               const QString& where = {})
{
    Add_Steps_For(
        steps, working, table, "rowid", rows_a_step, [&working, &next, table, where](const KeyRange& rowids) {
            Copy_Selected(working, next, table, In_Range("rowid") + (where.isEmpty() ? "" : " AND " + where),
                          rowids.Bounds(1));
        });
}

Steps Copy_Masters_To_Next_Year(const Database& working, const Database& next)
{
    Steps steps;
    for (const char* table : {"DestinationDetails", "FirmDetails", "RouteDetails", "VehicleRegNo",
                              "VehicleTypes", "TollgateNames"})
        Copy_Rows(steps, working, next, table);
    Copy_Rows(steps, working, next, "RouteDetails_Tollgate", Of_Carried_Routes(working_schema));
    return steps;
}

Steps Copy_Pending_To_Next_Year(const Database& working, const Database& next, const OpenBills& open_bills)
{
    Steps steps;
    Copy_Rows(steps, working, next, "AlertSettings");
    // The open bills with their rows, a range of bills at a time. Each table in a range takes its turn
    // before the next range, so that the bills of the range, which each looks up, are read once; each
    // table's rows still come in the order of the bills.
    const std::pair<const char*, const char*> of_bills[] = {{"Bill", "Code"},
                                                            {"BillDetails", "BillCode"},
                                                            {"TollgateDetails", "BillCode"},
                                                            {"HaltingDetails", "BillCode"},
                                                            {"OtherDetails", "BillCode"},
                                                            {"Bill_Attachments", "ParentCode"}};
    for (const KeyRange& codes : Ranges_Over(Numbers_In(working, "Bill", "Code"), bills_a_step)) {
        steps.push_back([&open_bills, codes] { open_bills.Find_In(codes); });
        for (const auto& [table, bill_code] : of_bills)
            steps.push_back([&working, &next, table = table, bill_code = bill_code, codes] {
                Copy_Selected(working, next, table, OpenBills::Rows_Of(bill_code), codes.Bounds(1));
            });
    }
    Add_Steps_For(steps, working, "Receipt", "Code", rows_a_step, [&working, &next](const KeyRange& codes) {
        Copy_Selected(working, next, "Receipt", Unpaid_Receipts_In_Range(working_schema),
                      codes.Bounds(bounds_of_unpaid_receipts));
    });
    return steps;
}

// The files that the year-end carries: those of the rows of Bill_Attachments that it carries, read as it
// carries them. A file that is already lost must not hold up the change of year: the bill goes on lacking it.
AttachmentStore::FilesByBill Files_Of_Open_Bills(const Database& working)
{
    const AttachmentStore store(working);
    AttachmentStore::FilesByBill files;
    const OpenBills open_bills(working, "main");
    const QString sql =
        "SELECT ParentCode, FileName FROM Bill_Attachments WHERE " + OpenBills::Rows_Of("ParentCode");
    // Only where a bill has files.
    for (const KeyRange& range :
         Ranges_Over(Numbers_In(working, "Bill_Attachments", "ParentCode"), bills_a_step)) {
        open_bills.Find_In(range);
        working.Select(sql, range.Bounds(1), [&](const Row& row) {
            const qint64 bill_code = row["ParentCode"].Whole();
            const QString name = row["FileName"].Text();
            std::vector<AttachmentStore::File>& of_bill = files[bill_code];
            if (const QString path = store.Locate(bill_code, name); QFile::exists(path))
                of_bill.push_back({path, name});
        });
    }
    return files;
}

} // namespace

void Carry_Into_Next_Year(const Database& working, const Database& next, const Progress& progress)
{
    const AttachmentStore::FilesByBill files = Files_Of_Open_Bills(working);
    const OpenBills open_bills(next, working_schema);
    Steps steps = {[&] { Upgrade_Year_Database(next); }};
    for (Steps more : {Clear_Next_Year_Data(next), Copy_Masters_To_Next_Year(working, next),
                       Copy_Pending_To_Next_Year(working, next, open_bills)})
        steps.insert(steps.end(), more.begin(), more.end());

    // Few enough steps to cost nothing, and many enough to show movement.
    const auto bills_with_files =
        std::ranges::count_if(files, [](const auto& bill) { return !bill.second.empty(); });
    const int total = int(bills_with_files + std::ssize(steps));
    int done = 0;
    progress(done, total);
    const auto step_done = [&] { progress(++done, total); };
    // A step that takes long still lets the program paint.
    const auto go_on = [&] {
        progress(done, total);
        return true;
    };
    next.With_Attached(working, working_schema, [&] {
        AttachmentStore(next).Replace_All(
            files,
            [&] {
                next.Watched(go_on, [&] {
                    for (const auto& step : steps) {
                        step();
                        step_done();
                    }
                });
            },
            step_done);
    });
}

} // namespace corvanel
