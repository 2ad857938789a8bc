#pragma once

#include "platform/database.h"

#include <optional>

namespace corvanel {

// The rows of one table in an order fixed at opening, one of them current. An appended row comes last and a
// changed one keeps its place. Only the row ids are held: `Current` reads the row as it is stored now.
class Recordset {
public:
    Recordset(Database database, QString table, QString order);

    const Database& Source() const { return database; }
    const QString& Table() const { return table; }

    int Count() const { return static_cast<int>(ids.size()); }
    bool Is_Empty() const { return ids.empty(); }
    int Position() const { return current + 1; }
    Row Current() const;
    // The same, or nothing when the row has been deleted meanwhile.
    std::optional<Row> Stored_Current() const;

    // Each returns false, and stays where it is, when there is no such row.
    bool Move_First() { return Move_To(0); }
    bool Move_Last() { return Move_To(Count() - 1); }
    bool Move_Next() { return Move_To(current + 1); }
    bool Move_Previous() { return Move_To(current - 1); }
    bool Move_To_Last_Changed();
    bool Find_First(const QString& column, const Value& value);

    // The appended row becomes the current one.
    void Append(const Fields& fields);
    void Update(const Fields& fields);
    // The next row becomes the current one; after the last, the one before it.
    void Delete();
    // Reads the order again, staying on the current row, or in its place when it has been deleted meanwhile.
    void Requery();

private:
    qint64 Current_Id() const;
    bool Move_To(int index);
    bool Move_To_Id(qint64 id);

    Database database;
    QString table;
    QString order;
    std::vector<qint64> ids;
    int current = 0;
    std::optional<qint64> last_changed;
};

} // namespace corvanel
