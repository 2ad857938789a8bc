#include "upkeep/year_end.h"

#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "data/financial_years.h"
#include "data/schema_upgrade.h"
#include "platform/error.h"
#include "upkeep/attachments_beside.h"

#include <QFile>
#include <QSet>

#include <cstring>

namespace corvanel {
namespace {

// A payment line that names no bill holds none back.
const QString of_open_bills = " IN (SELECT Code FROM Bill WHERE Cancelled = 0 AND Code NOT IN "
                              "(SELECT BillCode FROM PayModeDetails WHERE BillCode IS NOT NULL))";
// The names of the files that the year-end carries for one bill, the same rule through the indexes: the
// bill's code stands for each of the three marks.
const QString carried_files_of_bill =
    "SELECT FileName FROM Bill_Attachments WHERE ParentCode = ? AND EXISTS (SELECT 1 FROM Bill WHERE "
    "Code = ? AND Cancelled = 0) AND NOT EXISTS (SELECT 1 FROM PayModeDetails WHERE BillCode = ?)";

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

// The working year's schema on the next year's connection while the rows are carried.
const QString working_schema = "working";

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

void Copy_Rows(Steps& steps, const Database& working, const Database& next, const QString& table,
               const QString& where = {})
{
    Add_Steps_For(
        steps, working, Rowids_Of(table), rows_a_step, [&working, &next, table, where](const Values& rowids) {
            Copy_Selected(working, next, table,
                          "rowid BETWEEN ? AND ?" + (where.isEmpty() ? "" : " AND " + where), rowids);
        });
}

// The rows of the open bills whose codes lie in each range. The range also narrows the search for the
// payments, which would otherwise be made again whole at every step.
void Copy_Rows_Of_Open_Bills(Steps& steps, const Database& working, const Database& next,
                             const QString& table, const QString& bill_code)
{
    const QString where =
        QString("%1 BETWEEN ? AND ? AND %1 IN (SELECT Code FROM %2.Bill WHERE Code BETWEEN ? "
                "AND ? AND Cancelled = 0 AND Code NOT IN (SELECT BillCode FROM "
                "%2.PayModeDetails WHERE BillCode BETWEEN ? AND ?))")
            .arg(bill_code, working_schema);
    Add_Steps_For(steps, working, "SELECT min(Code) AS Low, max(Code) AS High FROM Bill", bills_a_step,
                  [&working, &next, table, where](const Values& codes) {
                      Copy_Selected(working, next, table, where,
                                    {codes[0], codes[1], codes[0], codes[1], codes[0], codes[1]});
                  });
}

Steps Copy_Masters_To_Next_Year(const Database& working, const Database& next)
{
    Steps steps;
    for (const char* table : {"DestinationDetails", "FirmDetails", "RouteDetails", "VehicleRegNo",
                              "VehicleTypes", "TollgateNames"})
        Copy_Rows(steps, working, next, table);
    Copy_Rows(steps, working, next, "RouteDetails_Tollgate",
              "ParentCode IN (SELECT Code FROM " + working_schema + ".RouteDetails)");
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
                      Copy_Selected(working, next, "Receipt",
                                    "Code BETWEEN ? AND ? AND Code NOT IN (SELECT ReceiptCode FROM " +
                                        working_schema + ".PayModeDetails WHERE ReceiptCode BETWEEN ? AND ?)",
                                    {codes[0], codes[1], codes[0], codes[1]});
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

enum class Kind { Bill, Receipt, Payment, Other };

// A table that the year-end replaces, the rows of it that the working year carries, and the bill, receipt or
// payment that each of its rows belongs to. The report's work table is left out: every report fills it
// again from the bills.
struct Replaced {
    QString table;
    QString carried; // a condition on the working year's rows; "0" for none
    Kind kind = Kind::Other;
    QString owner = {}; // the column that holds the code of the row's bill, receipt or payment
};

const Replaced replaced_tables[] = {
    {"AlertSettings", "1"},
    {"DestinationDetails", "1"},
    {"FirmDetails", "1"},
    {"RouteDetails", "1"},
    {"VehicleRegNo", "1"},
    {"VehicleTypes", "1"},
    {"TollgateNames", "1"},
    {"RouteDetails_Tollgate", "ParentCode IN (SELECT Code FROM RouteDetails)"},
    {"Bill", "Code" + of_open_bills, Kind::Bill, "Code"},
    {"BillDetails", "BillCode" + of_open_bills, Kind::Bill, "BillCode"},
    {"TollgateDetails", "BillCode" + of_open_bills, Kind::Bill, "BillCode"},
    {"HaltingDetails", "BillCode" + of_open_bills, Kind::Bill, "BillCode"},
    {"OtherDetails", "BillCode" + of_open_bills, Kind::Bill, "BillCode"},
    {"Bill_Attachments", "ParentCode" + of_open_bills, Kind::Bill, "ParentCode"},
    {"Receipt", "Code NOT IN (SELECT ReceiptCode FROM PayModeDetails WHERE ReceiptCode IS NOT NULL)",
     Kind::Receipt, "Code"},
    {"PayMode", "0", Kind::Payment, "Code"},
    {"PayModeDetails", "0", Kind::Payment, "PayModeCode"},
};

// The table that holds the bills, receipts or payments themselves.
QString Table_Of(Kind kind)
{
    return kind == Kind::Bill ? "Bill" : kind == Kind::Receipt ? "Receipt" : "PayMode";
}

// Whether the next year holds a file under this row's name that the year-end would not bring back: the
// working year has no such file, or another one. When in doubt, the file counts as the next year's own.
bool Holds_Own_File(const AttachmentStore& working, const AttachmentStore& next, qint64 bill_code,
                    const QString& name)
{
    try {
        const QString own = next.Locate(bill_code, name);
        const QString carried = working.Locate(bill_code, name);
        return QFile::exists(own) && own != carried &&
               (!QFile::exists(carried) || Seal_Of(own) != Seal_Of(carried));
    } catch (const Error&) {
        return true;
    }
}

// A row's digest, held without an allocation of its own: a large year has hundreds of thousands.
struct RowDigest {
    quint64 low = 0;
    quint64 high = 0;

    explicit RowDigest(QByteArrayView digest)
    {
        Q_ASSERT(digest.size() == sizeof low + sizeof high);
        std::memcpy(&low, digest.data(), sizeof low);
        std::memcpy(&high, digest.data() + sizeof low, sizeof high);
    }
    bool operator==(const RowDigest&) const = default;
};

// Its bits are already well mixed.
size_t qHash(const RowDigest& digest, size_t seed = 0)
{
    return static_cast<size_t>(digest.low) ^ seed;
}

// Compares whole rows, each value with its type, under the next year's columns: the carried rows take
// those columns by name, and a column that the working year lacks stays empty.
class NextYearEntries {
public:
    NextYearEntries(const Database& working, const Database& next, const Progress& progress)
        : working(working), next(next), working_tables(working.Tables()), working_store(working),
          next_store(next)
    {
        for (const Kind kind : {Kind::Bill, Kind::Receipt, Kind::Payment})
            next.Select_Wholes("SELECT Code FROM " + Table_Of(kind) + " WHERE Code IS NOT NULL", {},
                               [&](std::span<const qint64> code) { held[kind].insert(code[0]); });
        const QStringList present = next.Tables();
        const int tables = int(std::size(replaced_tables));
        // The stored files come last, in a step of their own.
        const int total = tables + 1;
        progress(0, total);
        for (int done = 0; done < tables; ++done) {
            const Replaced& table = replaced_tables[done];
            // A large table takes a while to read: the progress goes on being told meanwhile.
            const auto go_on = [&] {
                progress(done, total);
                return true;
            };
            if (present.contains(table.table, Qt::CaseInsensitive))
                working.Watched(go_on, [&] { next.Watched(go_on, [&] { Compare(table); }); });
            progress(done + 1, total);
        }
        Count_Unlisted_Files(present, [&] { progress(tables, total); });
        progress(total, total);
    }

    EntriesOfNextYear Counted() const
    {
        const auto count = [this](Kind kind) {
            const auto found = changed.find(kind);
            return found == changed.end() ? 0 : qint64(found->second.size());
        };
        return {.bills = count(Kind::Bill),
                .receipts = count(Kind::Receipt),
                .payments = count(Kind::Payment),
                .other_rows = other_rows,
                .unlisted_files = unlisted_files};
    }

private:
    void Compare(const Replaced& table)
    {
        // Nothing can differ in an empty table unless it lacks rows of what the next year holds, and the
        // working year's rows of a large one take long to read.
        if (held[table.kind].isEmpty() &&
            next.Select_Value("SELECT 1 FROM " + table.table + " LIMIT 1").Is_Null())
            return;
        const Columns columns = next.Columns_Of(table.table);
        const Columns columns_of_working = working_tables.contains(table.table, Qt::CaseInsensitive)
                                               ? working.Columns_Of(table.table)
                                               : Columns();
        // The row's bill, receipt or payment, and an attached file's name, come first.
        QStringList kept;
        if (!table.owner.isEmpty())
            kept << Quoted_Name(table.owner);
        if (table.table == "Bill_Attachments")
            kept << Quoted_Name("FileName");
        QStringList own_columns = kept;
        QStringList carried_columns = kept;
        for (const Column& column : columns) {
            own_columns << Quoted_Name(column.name);
            carried_columns << (Find_Column(columns_of_working, column.name) < 0 ? "NULL"
                                                                                 : own_columns.last());
        }
        const auto owner_of = [&](const Values& values) {
            return kept.isEmpty() || values[0].Is_Null() ? std::optional<qint64>() : values[0].Whole();
        };

        struct Carried {
            qint64 count = 0;
            std::optional<qint64> owner;
        };
        QHash<RowDigest, Carried> carried;
        if (table.carried != "0" && !columns_of_working.empty())
            working.Select_Digests("SELECT " + carried_columns.join(", ") + " FROM " + table.table +
                                       " WHERE " + table.carried,
                                   int(kept.size()), [&](QByteArrayView digest, const Values& values) {
                                       Carried& rows = carried[RowDigest(digest)];
                                       ++rows.count;
                                       rows.owner = owner_of(values);
                                   });
        next.Select_Digests("SELECT " + own_columns.join(", ") + " FROM " + table.table, int(kept.size()),
                            [&](QByteArrayView digest, const Values& values) {
                                const auto match = carried.find(RowDigest(digest));
                                const bool is_carried = match != carried.end() && match->count > 0;
                                if (is_carried)
                                    --match->count;
                                if (!is_carried || (kept.size() == 2 && owner_of(values) &&
                                                    Holds_Own_File(working_store, next_store,
                                                                   *owner_of(values), values[1].Text())))
                                    Changed(table.kind, owner_of(values));
                            });
        // A carried row that the next year lacks changes the bill, receipt or payment that it belongs to.
        for (const Carried& rows : std::as_const(carried))
            if (rows.count > 0)
                Missing(table.kind, rows.owner);
    }

    // A file that no row names opens from no bill, and the year-end deletes it with the bill folders unless
    // it brings back that very file. The folders are read bill by bill, in the order of their codes.
    void Count_Unlisted_Files(const QStringList& present, const std::function<void()>& go_on)
    {
        const bool listed_in_next = present.contains("Bill_Attachments", Qt::CaseInsensitive);
        const bool carried_from_working = working_tables.contains("Bill_Attachments", Qt::CaseInsensitive);
        for (const auto& [bill_code, files] : Attachments_In(next_store.Folder())) {
            go_on();
            const QSet<QString> listed =
                listed_in_next ? Names_In(next, "SELECT FileName FROM Bill_Attachments WHERE ParentCode = ?",
                                          {bill_code})
                               : QSet<QString>();
            const QSet<QString> carried = carried_from_working ? Names_In(working, carried_files_of_bill,
                                                                          {bill_code, bill_code, bill_code})
                                                               : QSet<QString>();
            for (const AttachmentStore::File& file : files)
                if (!listed.contains(file.name) &&
                    (!carried.contains(file.name) ||
                     Holds_Own_File(working_store, next_store, bill_code, file.name)))
                    ++unlisted_files;
        }
    }

    // File names as stored: the store tells them apart by case, as the file system does.
    static QSet<QString> Names_In(const Database& year, const QString& sql, const Values& values)
    {
        QSet<QString> names;
        year.Select(sql, values, [&](const Row& row) { names.insert(row["FileName"].Text()); });
        return names;
    }

    // A changed row counts once with its bill, receipt or payment when the next year holds that, and else
    // on its own.
    void Changed(Kind kind, std::optional<qint64> owner)
    {
        if (kind != Kind::Other && owner && held[kind].contains(*owner))
            changed[kind].insert(*owner);
        else
            ++other_rows;
    }
    void Missing(Kind kind, std::optional<qint64> owner)
    {
        if (owner && held[kind].contains(*owner))
            changed[kind].insert(*owner);
    }

    const Database& working;
    const Database& next;
    const QStringList working_tables;
    const AttachmentStore working_store;
    const AttachmentStore next_store;
    std::map<Kind, QSet<qint64>> held;
    std::map<Kind, QSet<qint64>> changed;
    qint64 other_rows = 0;
    qint64 unlisted_files = 0;
};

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
    next.With_Attached(working, working_schema, [&] {
        AttachmentStore(next).Replace_All(
            files,
            [&] {
                for (const auto& step : steps) {
                    step();
                    step_done();
                }
            },
            step_done);
    });
}

EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next,
                                            const Progress& progress)
{
    return NextYearEntries(working, next, progress).Counted();
}

} // namespace corvanel
