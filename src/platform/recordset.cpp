/*
 * Walks through a table by a list of row ids read once, and fetches or changes the current row in
 * the database by its id. `Requery` fills the list, in the constructor and again on demand; the
 * other methods move `current` within it or keep it in step with their change. Values are bound,
 * while table, column and order become part of the SQL text.
 */
#include "platform/recordset.h"

#include "platform/error.h"

#include <algorithm>

namespace corvanel {
namespace {

Error No_Record()
{
    return {error_number::invalid_value, "The record no longer exists."};
}

} // namespace

Recordset::Recordset(Database database, QString table, QString order)
    : database(std::move(database)), table(std::move(table)), order(std::move(order))
{
    Requery();
}

Row Recordset::Current() const
{
    std::optional<Row> row = Stored_Current();
    if (!row)
        throw No_Record();
    return std::move(*row);
}

// Throws on an empty set, through `Current_Id`; nothing is returned only for a row deleted since
// the ids were read.
std::optional<Row> Recordset::Stored_Current() const
{
    Rows rows = database.Select("SELECT * FROM " + table + " WHERE rowid = ?", {Current_Id()});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

bool Recordset::Move_To_Last_Changed()
{
    return last_changed && Move_To_Id(*last_changed);
}

bool Recordset::Find_First(const QString& column, const Value& value)
{
    const Value id =
        database.Select_Value("SELECT rowid FROM " + table + " WHERE " + column + " = ?", {value});
    // The search runs over the stored table, so a row added elsewhere since the last `Requery` may
    // be found there and still give false.
    return !id.Is_Null() && Move_To_Id(id.Whole());
}

void Recordset::Append(const Fields& fields)
{
    ids.push_back(database.Insert(table, fields));
    last_changed = ids.back();
    Move_Last();
}

void Recordset::Update(const Fields& fields)
{
    // No row changed means that the id is gone from the table.
    if (database.Update(table, fields, {"rowid", Current_Id()}) == 0)
        throw No_Record();
    last_changed = Current_Id();
}

void Recordset::Delete()
{
    database.Execute("DELETE FROM " + table + " WHERE rowid = ?", {Current_Id()});
    // Must come before the id is erased, since `Current_Id` would name the next row afterwards.
    if (last_changed == Current_Id())
        last_changed.reset();
    ids.erase(ids.begin() + current);
    // With three rows and the last at index 2 deleted, min(2, 1) gives 1. With none left, min(0,
    // -1) gives -1, raised to 0.
    current = std::max(0, std::min(current, Count() - 1));
}

void Recordset::Requery()
{
    // Read aside first, so that a failing query leaves the old list and position intact.
    std::vector<qint64> read;
    database.Select_Wholes("SELECT rowid FROM " + table + " ORDER BY " + order, {},
                           [&](std::span<const qint64> row) { read.push_back(row[0]); });
    const qint64 was_current = Is_Empty() ? 0 : Current_Id();
    const int was_at = current;
    ids = std::move(read);
    if (!Move_To_Id(was_current))
        current = std::clamp(was_at, 0, std::max(0, Count() - 1));
}

qint64 Recordset::Current_Id() const
{
    if (Is_Empty())
        throw No_Record();
    return ids[current];
}

bool Recordset::Move_To(int index)
{
    if (index < 0 || index >= Count())
        return false;
    current = index;
    return true;
}

bool Recordset::Move_To_Id(qint64 id)
{
    // An id that is not in the list gives the index `Count()`, which `Move_To` refuses.
    return Move_To(static_cast<int>(std::ranges::find(ids, id) - ids.begin()));
}

} // namespace corvanel
