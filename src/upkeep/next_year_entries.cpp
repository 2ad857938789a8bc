#include "upkeep/next_year_entries.h"

#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "platform/error.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/carried_rows.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>

namespace corvanel {
namespace {

// The names of the files that the year-end carries for one bill, by the same rule through the indexes: the
// bill's code stands for each of the three marks.
const QString carried_files_of_bill =
    "SELECT FileName FROM Bill_Attachments WHERE ParentCode = ? AND EXISTS (SELECT 1 FROM Bill WHERE "
    "Code = ? AND Cancelled = 0) AND NOT EXISTS (SELECT 1 FROM PayModeDetails WHERE BillCode = ?)";

enum class Kind { Bill, Receipt, Payment, Other };

// Which of the working year's rows of a table the year-end carries.
enum class Carried { All, Of_Carried_Routes, Of_Open_Bills, Unpaid_Receipts, None };

// A table that the year-end replaces, the column in whose ranges its rows are read, and which rows the
// working year carries. Of a bill's, a receipt's or a payment's table, that column holds the code of the
// bill, receipt or payment that the row belongs to. The report's work table is left out: every report fills
// it again from the bills.
struct Replaced {
    QString table;
    QString key;
    Kind kind = Kind::Other;
    Carried carried = Carried::All;

    qint64 Width() const { return kind == Kind::Bill ? bills_a_step : rows_a_step; }
};

const Replaced replaced_tables[] = {
    {"AlertSettings", "Code"},
    {"DestinationDetails", "Code"},
    {"FirmDetails", "FirmCode"},
    {"RouteDetails", "Code"},
    {"VehicleRegNo", "Code"},
    {"VehicleTypes", "Code"},
    {"TollgateNames", "Code"},
    {"RouteDetails_Tollgate", "ParentCode", Kind::Other, Carried::Of_Carried_Routes},
    {"Bill", "Code", Kind::Bill, Carried::Of_Open_Bills},
    {"BillDetails", "BillCode", Kind::Bill, Carried::Of_Open_Bills},
    {"TollgateDetails", "BillCode", Kind::Bill, Carried::Of_Open_Bills},
    {"HaltingDetails", "BillCode", Kind::Bill, Carried::Of_Open_Bills},
    {"OtherDetails", "BillCode", Kind::Bill, Carried::Of_Open_Bills},
    {"Bill_Attachments", "ParentCode", Kind::Bill, Carried::Of_Open_Bills},
    {"Receipt", "Code", Kind::Receipt, Carried::Unpaid_Receipts},
    {"PayMode", "Code", Kind::Payment, Carried::None},
    {"PayModeDetails", "PayModeCode", Kind::Payment, Carried::None},
};

// The table that holds the bills, receipts or payments themselves.
QString Table_Of(Kind kind)
{
    return kind == Kind::Bill ? "Bill" : kind == Kind::Receipt ? "Receipt" : "PayMode";
}

// A condition on a table's rows, with its values.
struct Where {
    QString condition;
    Values values;
};

// The rows whose key is in `range`; without one, those whose key is in none of `ranges`, which follow one
// another: Null, a text, or a number beyond them.
Where Rows_In(const QString& key, const std::optional<KeyRange>& range, const std::vector<KeyRange>& ranges)
{
    if (range)
        return {In_Range(key), range->Bounds(1)};
    if (ranges.empty())
        return {"1", {}};
    return {QString("(%1 IS NULL OR %1 < ? OR %1 >= ?)").arg(key), {ranges.front().low, ranges.back().high}};
}

// Those of them that the year-end carries, as it carries them. The working year is the connection's own.
Where Carried_Rows(const Replaced& table, const std::optional<KeyRange>& range,
                   const std::vector<KeyRange>& ranges)
{
    switch (table.carried) {
    case Carried::All:
        return Rows_In(table.key, range, ranges);
    case Carried::Of_Carried_Routes: {
        Where rows = Rows_In(table.key, range, ranges);
        rows.condition += " AND " + Of_Carried_Routes("main");
        return rows;
    }
    case Carried::Of_Open_Bills:
        if (range)
            return {OpenBills::Rows_Of(table.key), range->Bounds(1)};
        break;
    case Carried::Unpaid_Receipts:
        if (range)
            return {Unpaid_Receipts_In_Range("main"), range->Bounds(bounds_of_unpaid_receipts)};
        break;
    case Carried::None:
        break;
    }
    return {"0", {}};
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

// A row's digest, held without an allocation of its own.
struct RowDigest {
    quint64 low = 0;
    quint64 high = 0;

    explicit RowDigest(QByteArrayView digest)
    {
        Q_ASSERT(digest.size() == sizeof low + sizeof high);
        std::memcpy(&low, digest.data(), sizeof low);
        std::memcpy(&high, digest.data() + sizeof low, sizeof high);
    }
    auto operator<=>(const RowDigest&) const = default;
};

// One row as it is compared, with the bill, receipt or payment that it belongs to and an attached file's
// name.
struct ReadRow {
    RowDigest digest;
    std::optional<qint64> owner;
    QString file;
};

// Compares whole rows, each value with its type, under the next year's columns: the carried rows take
// those columns by name, and a column that the working year lacks stays empty. The rows of each table are
// read a range of its key at a time, from both years, and compared there, so that neither the memory nor
// the time between two steps of the progress grows with the year. The next year's rows whose key is no
// number come last.
class NextYearEntries {
public:
    NextYearEntries(const Database& working, const Database& next, const Progress& progress)
        : working(working), next(next), progress(progress), working_tables(working.Tables()),
          next_tables(next.Tables()), working_store(working), next_store(next),
          stored_files(Attachments_In(next_store.Folder()))
    {
        // The bills' tables share their ranges and are read a range at a time, all of them in one range
        // before the next, so that the working year's bills of a range, which each of them looks up, are
        // read once.
        std::vector<Group> groups;
        std::optional<std::size_t> of_bills;
        for (const Replaced& table : replaced_tables) {
            if (!Is_In(next_tables, table.table))
                continue;
            if (table.kind == Kind::Bill && !of_bills) {
                of_bills = groups.size();
                groups.emplace_back();
            }
            Group& group = table.kind == Kind::Bill ? groups[*of_bills] : groups.emplace_back();
            group.tables.push_back(Reading_Of(table));
            group.numbers = Spanning(group.numbers, Numbers_Of(table));
            group.width = table.Width();
        }
        for (Group& group : groups) {
            group.ranges = Ranges_Over(group.numbers, group.width);
            total += int(group.ranges.size() + group.tables.size());
        }
        total += int(stored_files.size());
        progress(0, total);
        // A range of a large table takes a while to read: the progress goes on being told meanwhile.
        const auto go_on = [&] {
            progress(done, total);
            return true;
        };
        working.Watched(go_on, [&] {
            next.Watched(go_on, [&] {
                for (const Group& group : groups)
                    Compare(group);
            });
        });
        Count_Unlisted_Files();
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
    static bool Is_In(const QStringList& tables, const QString& table)
    {
        return tables.contains(table, Qt::CaseInsensitive);
    }

    void Step_Done() { progress(++done, total); }

    // The numbers of the key in either year.
    std::optional<NumberSpan> Numbers_Of(const Replaced& table) const
    {
        const std::optional<NumberSpan> own = Numbers_In(next, table.table, table.key);
        return Is_In(working_tables, table.table) ? Spanning(own, Numbers_In(working, table.table, table.key))
                                                  : own;
    }

    // How a table's rows are read from both years: statements that a condition on the rows ends.
    struct Reading {
        const Replaced& table;
        QString own;
        QString carried; // empty when the working year carries none
        // Nothing can differ in an empty table unless it lacks rows of what the next year holds, and the
        // working year's rows of a large one take long to read.
        bool passed_over = false;
    };

    Reading Reading_Of(const Replaced& table)
    {
        const Columns columns = next.Columns_Of(table.table);
        const bool carries = Is_In(working_tables, table.table) && table.carried != Carried::None &&
                             !Is_Empty(working, table.table);
        const Columns columns_of_working = carries ? working.Columns_Of(table.table) : Columns();
        // The row's key, and an attached file's name, come first.
        QStringList kept = {Quoted_Name(table.key)};
        if (table.table == "Bill_Attachments")
            kept << Quoted_Name("FileName");
        QStringList own_columns = kept;
        QStringList carried_columns = kept;
        for (const Column& column : columns) {
            own_columns << Quoted_Name(column.name);
            carried_columns << (Find_Column(columns_of_working, column.name) < 0 ? "NULL"
                                                                                 : own_columns.last());
        }
        return {.table = table,
                .own = "SELECT " + own_columns.join(", ") + " FROM " + table.table + " WHERE ",
                .carried = carries
                               ? "SELECT " + carried_columns.join(", ") + " FROM " + table.table + " WHERE "
                               : QString(),
                .passed_over = !Holds_Any(table.kind, {}) && Is_Empty(next, table.table)};
    }

    // Tables read in the same ranges of their keys, each range of all of them before the next; then the
    // rows of each outside every range.
    struct Group {
        std::vector<Reading> tables;
        std::optional<NumberSpan> numbers;
        qint64 width = 0;
        std::vector<KeyRange> ranges;
    };

    void Compare(const Group& group)
    {
        for (const KeyRange& range : group.ranges) {
            for (const Reading& reading : group.tables)
                if (!reading.passed_over)
                    Compare_Rows(reading, range, group.ranges);
            Step_Done();
        }
        for (const Reading& reading : group.tables) {
            if (!reading.passed_over)
                Compare_Rows(reading, {}, group.ranges);
            Step_Done();
        }
    }

    static void Read(const Database& year, const QString& sql, const Where& where, const Replaced& table,
                     std::vector<ReadRow>& rows)
    {
        const bool with_file = table.table == "Bill_Attachments";
        rows.clear();
        year.Select_Digests(sql + where.condition, where.values, with_file ? 2 : 1,
                            [&](QByteArrayView digest, const Values& kept) {
                                const bool owned = table.kind != Kind::Other && !kept[0].Is_Null();
                                rows.push_back({RowDigest(digest),
                                                owned ? kept[0].Whole() : std::optional<qint64>(),
                                                with_file ? kept[1].Text() : QString()});
                            });
    }

    // Both years' rows in one range, or those outside every range, matched by their digests: what is left
    // over of the next year's differs from every carried row, and what is left over of the carried rows the
    // next year lacks.
    void Compare_Rows(const Reading& reading, const std::optional<KeyRange>& range,
                      const std::vector<KeyRange>& ranges)
    {
        const Replaced& table = reading.table;
        in_range = range;
        held_in_range.reset();
        Read(next, reading.own, Rows_In(table.key, range, ranges), table, own_rows);
        const Where carried = Carried_Rows(table, range, ranges);
        // A carried row counts only where the next year holds it, or what it belongs to.
        if (reading.carried.isEmpty() || carried.condition == "0" ||
            (own_rows.empty() && (!range || !Holds_Any(table.kind, range))))
            carried_rows.clear();
        else {
            if (table.carried == Carried::Of_Open_Bills && open_bills_found != range) {
                if (!open_bills)
                    open_bills.emplace(working, "main");
                open_bills->Find_In(*range);
                open_bills_found = range;
            }
            Read(working, reading.carried, carried, table, carried_rows);
        }

        const auto by_digest = [](const ReadRow& one, const ReadRow& other) {
            return one.digest < other.digest;
        };
        std::ranges::sort(own_rows, by_digest);
        std::ranges::sort(carried_rows, by_digest);
        auto own = own_rows.begin();
        auto carried_row = carried_rows.begin();
        while (own != own_rows.end() || carried_row != carried_rows.end()) {
            if (own == own_rows.end() ||
                (carried_row != carried_rows.end() && carried_row->digest < own->digest)) {
                Missing(table.kind, (carried_row++)->owner);
            } else if (carried_row == carried_rows.end() || own->digest < carried_row->digest) {
                Changed(table.kind, (own++)->owner);
            } else {
                if (!own->file.isEmpty() && own->owner &&
                    Holds_Own_File(working_store, next_store, *own->owner, own->file))
                    Changed(table.kind, own->owner);
                ++own;
                ++carried_row;
            }
        }
    }

    // Through the table itself, as the engine might otherwise read the smallest of its indexes, which the
    // comparison need not read.
    static bool Is_Empty(const Database& year, const QString& table)
    {
        return year.Select("SELECT * FROM " + table + " LIMIT 1").empty();
    }

    // Whether the next year holds a bill, receipt or payment of this kind: in the range, or at all.
    bool Holds_Any(Kind kind, const std::optional<KeyRange>& range)
    {
        if (kind == Kind::Other || !Is_In(next_tables, Table_Of(kind)))
            return false;
        if (!range)
            return !Is_Empty(next, Table_Of(kind));
        return !Held_In_Range(kind).empty();
    }

    // The codes of what the next year holds in the range being compared, read once it is asked for.
    const std::vector<qint64>& Held_In_Range(Kind kind)
    {
        if (!held_in_range) {
            held_in_range.emplace();
            if (Is_In(next_tables, Table_Of(kind)))
                next.Select_Wholes("SELECT Code FROM " + Table_Of(kind) + " WHERE " + In_Range("Code"),
                                   in_range->Bounds(1),
                                   [&](std::span<const qint64> code) { held_in_range->push_back(code[0]); });
            std::ranges::sort(*held_in_range);
        }
        return *held_in_range;
    }

    bool Holds(Kind kind, qint64 code)
    {
        if (kind == Kind::Other || !Is_In(next_tables, Table_Of(kind)))
            return false;
        if (in_range && code >= in_range->low && code < in_range->high)
            return std::ranges::binary_search(Held_In_Range(kind), code);
        return !next.Select_Value("SELECT 1 FROM " + Table_Of(kind) + " WHERE Code = ? LIMIT 1", {code})
                    .Is_Null();
    }

    // A file that no row names opens from no bill, and the year-end deletes it with the bill folders unless
    // it brings back that very file. The folders are read bill by bill, in the order of their codes.
    void Count_Unlisted_Files()
    {
        const bool listed_in_next = Is_In(next_tables, "Bill_Attachments");
        const bool carried_from_working = Is_In(working_tables, "Bill_Attachments");
        for (const auto& [bill_code, files] : stored_files) {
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
            Step_Done();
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
        if (kind != Kind::Other && owner && (changed[kind].contains(*owner) || Holds(kind, *owner)))
            changed[kind].insert(*owner);
        else
            ++other_rows;
    }
    void Missing(Kind kind, std::optional<qint64> owner)
    {
        if (owner && (changed[kind].contains(*owner) || Holds(kind, *owner)))
            changed[kind].insert(*owner);
    }

    const Database& working;
    const Database& next;
    const Progress& progress;
    const QStringList working_tables;
    const QStringList next_tables;
    const AttachmentStore working_store;
    const AttachmentStore next_store;
    const AttachmentStore::FilesByBill stored_files;
    int done = 0;
    int total = 0;
    // Of the range being compared, kept between ranges so that their memory serves again.
    std::optional<KeyRange> in_range;
    std::optional<std::vector<qint64>> held_in_range;
    std::vector<ReadRow> own_rows;
    std::vector<ReadRow> carried_rows;
    std::optional<OpenBills> open_bills;
    std::optional<KeyRange> open_bills_found;
    std::map<Kind, QSet<qint64>> changed;
    qint64 other_rows = 0;
    qint64 unlisted_files = 0;
};

} // namespace

EntriesOfNextYear Entries_Made_In_Next_Year(const Database& working, const Database& next,
                                            const Progress& progress)
{
    return NextYearEntries(working, next, progress).Counted();
}

} // namespace corvanel
