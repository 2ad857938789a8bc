/*
 * Runs SQL on database files through a table of open connections, one for each path, shared by the
 * `Database` objects that name it. A call first remembers its statement for `Current_SQL`, then
 * gets its connection from `Live`, which opens or replaces it when needed. Transactions, watches
 * and attached files are states of that shared connection, so they also hold for other objects on
 * the same path, and the code that sets one also undoes it when the work throws.
 */
#include "platform/database.h"

#include "platform/connection.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <map>

namespace corvanel {
namespace {

// The key is the path as the caller spelled it. An entry owns its connection, so references handed
// out by `Live` end when the entry is erased.
std::map<QString, std::unique_ptr<Connection>> connections;

// Kept apart until someone asks: most statements are never shown.
QString last_sql;
Values last_values;

void Remember(const QString& sql, const Values& values)
{
    last_sql = sql;
    last_values = values;
}

Values Values_Of(const Fields& fields)
{
    Values values;
    values.reserve(fields.size());
    for (const Field& field : fields)
        values.push_back(field.value);
    return values;
}

// Columns A and B of table T give "INSERT INTO T (A, B) VALUES (?, ?)". Names go in as given; only
// the values are bound.
QString Insert_Statement(const QString& table, const QStringList& columns)
{
    const QStringList marks(columns.size(), "?");
    return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")";
}

} // namespace

QString Current_SQL()
{
    QString text;
    // Values are used up from left to right, and marks beyond the last value stay as "?". Only the
    // statement is scanned, so a "?" inside a value is not filled in again.
    auto value = last_values.begin();
    for (const QChar character : std::as_const(last_sql))
        text += character == u'?' && value != last_values.end() ? (value++)->As_Literal() : character;
    return text;
}

QString Quoted_Name(const QString& name)
{
    // Not double quotes: the engine takes an unknown name between those for a text.
    return '`' + Fix_Quotes(name, u'`') + '`';
}

// Forgetting the previous statement keeps it out of a report about a failed opening. Calling
// `Live` here opens the file at once instead of at the first statement.
Database::Database(QString path, QString password) : path(std::move(path)), password(std::move(password))
{
    Remember({}, {});
    Live();
}

Database Database::Create(const QString& path, const QString& password)
{
    if (const QFileInfo file(path); !file.isFile() || file.size() > 0)
        Create_Private_File(path, {});
    // The connection that wrote the header serves on: another would derive the file's key again.
    auto made = std::make_unique<Connection>(path, password, Connection::Mode::Blank);
    // Even setting the version to 0 is a write, which makes the engine give the empty file its
    // first page.
    made->Run_Script("PRAGMA user_version = 0");
    // An earlier connection to this path must pass the check for being in use before its entry is
    // overwritten. The new one is entered before the return, whose constructor then finds it
    // through `Live`.
    Close(path);
    connections[path] = std::move(made);
    return {path, password};
}

namespace {

// A connection that work still uses, in a transaction or under a watch, stays; the work would otherwise lose
// what it holds.
void Check_Not_In_Use(const QString& path, const Connection& connection)
{
    if (connection.In_Transaction() || connection.Is_Watched())
        throw Error(error_number::database_in_use, "The database file " + path + " is in use.");
}

} // namespace

void Database::Close(const QString& path)
{
    const auto found = connections.find(path);
    if (found == connections.end())
        return;
    Check_Not_In_Use(path, *found->second);
    connections.erase(found);
}

// All or none: a transaction left open would otherwise be rolled back under its caller.
void Database::Close_All()
{
    for (const auto& [path, connection] : connections)
        Check_Not_In_Use(path, *connection);
    connections.clear();
}

// A connection that no longer serves, because the file was replaced or the password differs, is
// closed first; that throws if it is in use, so work under way never changes connection unnoticed.
Connection& Database::Live() const
{
    if (const auto found = connections.find(path); found != connections.end()) {
        if (found->second->Serves(password))
            return *found->second;
        Close(path);
    }
    // The connection is complete before the table gets an entry, so a failed opening leaves no
    // empty pointer for the next call to follow.
    auto opened = std::make_unique<Connection>(path, password, Connection::Mode::Existing);
    return *(connections[path] = std::move(opened));
}

Rows Database::Select(const QString& sql, const Values& values) const
{
    // Remembered before it runs, so that `Current_SQL` shows this statement if it fails.
    Remember(sql, values);
    return Live().Run(sql, values).rows;
}

void Database::Select(const QString& sql, const Values& values,
                      const std::function<void(const Row&)>& take) const
{
    Remember(sql, values);
    Live().Run(sql, values, take);
}

std::shared_ptr<const Columns>
Database::Select_Reading_Only(const QString& sql, const Values& values,
                              const std::function<void(const Row&)>& take) const
{
    Remember(sql, values);
    return Live().Run_Reading_Only(sql, values, take);
}

void Database::Select_Wholes(const QString& sql, const Values& values,
                             const std::function<void(std::span<const qint64>)>& take) const
{
    Remember(sql, values);
    Live().Run_Wholes(sql, values, take);
}

void Database::Select_Digests(
    const QString& sql, int kept,
    const std::function<void(QByteArrayView digest, const Values& kept)>& take) const
{
    Remember(sql, {});
    Live().Run_Digests(sql, {}, kept, take);
}

Rows Database::Select_Reading_Only(const QString& sql, const Values& values) const
{
    Remember(sql, values);
    return Live().Run_Reading_Only(sql, values).rows;
}

Value Database::Select_Value(const QString& sql, const Values& values) const
{
    const Rows rows = Select(sql, values);
    // A missing row and a stored Null look the same to the caller.
    return rows.empty() ? Value() : rows.front().At(0);
}

int Database::Execute(const QString& sql, const Values& values) const
{
    Remember(sql, values);
    Connection& connection = Live();
    connection.Run(sql, values);
    return connection.Rows_Changed();
}

int Database::Delete_Copies(const QString& sql, const Values& values) const
{
    Remember(sql, values);
    Connection& connection = Live();
    const bool erasing = connection.Run("PRAGMA secure_delete", {}).rows.front().At(0).Flag();
    connection.Run_Script("PRAGMA secure_delete = OFF");
    // Setting it cannot fail: the engine only notes it.
    const auto restore = qScopeGuard(
        [&] { connection.Run_Script(erasing ? "PRAGMA secure_delete = ON" : "PRAGMA secure_delete = OFF"); });
    connection.Run(sql, values);
    return connection.Rows_Changed();
}

void Database::Execute_Script(const QString& sql) const
{
    Remember(sql, {});
    Live().Run_Script(sql);
}

// Columns and values come from the same list in the same order, so each mark meets its own value.
// At least one field is needed, since the engine does not accept an empty column list.
qint64 Database::Insert(const QString& table, const Fields& fields) const
{
    QStringList columns;
    for (const Field& field : fields)
        columns << field.column;
    Execute(Insert_Statement(table, columns), Values_Of(fields));
    return Live().Last_Row_Id();
}

int Database::Update(const QString& table, const Fields& fields, const Field& key) const
{
    QStringList assignments;
    for (const Field& field : fields)
        assignments << field.column + " = ?";
    // The key's mark comes last in the text, so its value goes last: A = 1 and B = 2 for Id 7 bind
    // 1, 2, 7 to "SET A = ?, B = ? WHERE Id = ?".
    Values values = Values_Of(fields);
    values.push_back(key.value);
    return Execute("UPDATE " + table + " SET " + assignments.join(", ") + " WHERE " + key.column + " = ?",
                   values);
}

void Database::Watched(const std::function<bool()>& go_on, const std::function<void()>& work) const
{
    // The connection cannot be closed or replaced while it is watched, so it outlives the work.
    Connection& connection = Live();
    connection.Watch(go_on);
    // The connection keeps pointers to its questions, so `Unwatch` must get the same object as
    // `Watch`. Were it skipped when `work` throws, the connection would count as in use and could
    // not be closed.
    const auto unwatch = qScopeGuard([&] { connection.Unwatch(go_on); });
    work();
}

void Database::With_Attached(const Database& other, const QString& schema,
                             const std::function<void()>& work) const
{
    // Neither is remembered: an error report must show neither the password nor hide what failed in `work`.
    Connection& connection = Live();
    // Stands outside the try: when attaching fails there is nothing to detach. The schema name is
    // part of the text, while path and password are bound.
    connection.Run("ATTACH ? AS " + schema + " KEY ?", {other.path, other.password});
    try {
        work();
    } catch (...) {
        // The connection outlives this call, so a schema left attached would make the next
        // attachment under the same name fail.
        connection.Run("DETACH " + schema, {});
        throw;
    }
    connection.Run("DETACH " + schema, {});
}

void Database::Transaction(const std::function<void()>& work) const
{
    Connection& connection = Live();
    // Only the outermost call begins and commits. An inner one sets a savepoint, so its caller may
    // catch the error and go on with the earlier work intact.
    const bool nested = connection.In_Transaction();
    // IMMEDIATE takes the write lock now, so a file locked by another writer is reported before
    // `work` has done anything. Savepoints at every depth can share one name, because the engine
    // picks the latest.
    connection.Run_Script(nested ? "SAVEPOINT inner_work" : "BEGIN IMMEDIATE");
    try {
        work();
        // Inside the try, so that a commit that fails is rolled back like failed work.
        connection.Run_Script(nested ? "RELEASE inner_work" : "COMMIT");
    } catch (...) {
        // After some failures, a full disk among them, the engine has already rolled back.
        if (connection.In_Transaction())
            connection.Run_Script(nested ? "ROLLBACK TO inner_work; RELEASE inner_work" : "ROLLBACK");
        throw;
    }
}

QStringList Database::Tables() const
{
    QStringList names;
    // GLOB takes the underscore literally, where LIKE would let it match any character and also
    // hide a table named "sqlite1".
    for (const Row& row : Select("SELECT name FROM sqlite_master WHERE type = 'table'"
                                 " AND name NOT GLOB 'sqlite_*' ORDER BY name COLLATE NOCASE"))
        names << row.At(0).Text();
    return names;
}

Columns Database::Columns_Of(const QString& table) const
{
    // LIMIT 0 yields the column names without reading a row, so an empty table works too.
    const QString sql = "SELECT * FROM " + Quoted_Name(table) + " LIMIT 0";
    Remember(sql, {});
    return *Live().Run(sql, {}).columns;
}

} // namespace corvanel
