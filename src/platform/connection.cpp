#include "platform/connection.h"

#include "platform/database.h"
#include "platform/engine_errors.h"
#include "platform/reading_authorizer.h"
#include "platform/remedy.h"
#include "platform/rounding_functions.h"
#include "platform/row_digest.h"
#include "platform/statement_checks.h"
#include "platform/text.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <atomic>

namespace corvanel {
namespace {

constexpr int busy_wait_ms = 2000;

std::function<void(const QString& path)> write_gate;

// A statement that changes the file. Beginning a transaction takes the lock for writing but writes nothing
// itself: the statements within are asked about one by one.
bool Writes(sqlite3_stmt* statement)
{
    if (sqlite3_stmt_readonly(statement))
        return false;
    const QByteArrayView text = QByteArrayView(sqlite3_sql(statement)).trimmed();
    return !QLatin1String(text.data(), text.size()).startsWith(QLatin1String("BEGIN"), Qt::CaseInsensitive);
}

QStringView Text_Of(sqlite3_value* value)
{
    const void* text = sqlite3_value_text16(value);
    return {static_cast<const char16_t*>(text), sqlite3_value_bytes16(value) / 2};
}

// The engine's own NOCASE and LIKE fold ASCII letters only, and its LIKE has other wildcards.
int Compare_Without_Case(void*, int one_bytes, const void* one, int other_bytes, const void* other)
{
    return QAnyStringView::compare(QUtf8StringView(static_cast<const char*>(one), one_bytes),
                                   QUtf8StringView(static_cast<const char*>(other), other_bytes),
                                   Qt::CaseInsensitive);
}

void Like(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_result_int(context, Matches_Pattern(Text_Of(arguments[1]), Text_Of(arguments[0])));
}

Value::Stored Stored_Of(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
}

// Of the engine's steps, which take some nanoseconds each.
constexpr int steps_between_questions = 10000;

// Of every connection, on whichever thread it runs.
std::atomic<qint64> engine_steps = 0;

// Keeps every row that `run` hands over.
template <typename Run>
Connection::Result Collected(const Run& run)
{
    Connection::Result result;
    result.columns = run([&](Row row) { result.rows.push_back(std::move(row)); });
    return result;
}

} // namespace

void Set_Write_Gate(std::function<void(const QString& path)> gate)
{
    write_gate = std::move(gate);
}

void Connection::Release::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

void Connection::Release::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Connection::Connection(const QString& path, const QString& password, Mode mode, Reads watched)
    : path(path), password(password), identity(Identify_File(path))
{
    if (path.isEmpty())
        throw Error(error_number::file_not_found, "There is no database to open: no financial year is set.");
    if (!identity)
        throw Error(error_number::file_not_found,
                    "The database file " + path + " is missing. " + Remedy_For(path, Fault::Missing));
    // The engine would take an empty file for a new database and write to it.
    if (mode != Mode::Blank && QFileInfo(path).size() == 0)
        throw Failure(SQLITE_CORRUPT);
    if (password.isEmpty())
        throw Error(error_number::invalid_value, "No database password is configured.");

    sqlite3* opened = nullptr;
    // A connection serves one thread at a time, so the engine need not lock it at every call.
    const int code = sqlite3_open_v2(QFile::encodeName(path), &opened,
                                     (mode == Mode::Reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                                         SQLITE_OPEN_NOMUTEX,
                                     watched == Reads::Watched ? Read_Watching_Vfs() : nullptr);
    handle.reset(opened);
    Check(code);
    if (watched == Reads::Watched) {
        reads = std::make_unique<ReadWatch>();
        Watch_Reads(opened, *reads);
    }

    const QByteArray key = password.toUtf8();
    Check(sqlite3_key(opened, key.constData(), static_cast<int>(key.size())));
    // The page format of the cipher's version 3, so that the files open under later versions too.
    Run_Script("PRAGMA cipher_compatibility = 3");
    Check(sqlite3_busy_timeout(opened, busy_wait_ms));
    sqlite3_progress_handler(opened, steps_between_questions, Stepped, this);
    Check(sqlite3_create_collation(opened, "NOCASE", SQLITE_UTF8, nullptr, Compare_Without_Case));
    Check(sqlite3_create_function(opened, "like", 2, SQLITE_UTF8, nullptr, Like, nullptr, nullptr));
    Check(Add_Rounding_Functions(opened));
    // Reading the schema proves the password. Sorts stay in memory, so no row reaches the disk in the clear.
    Run_Script("SELECT count(*) FROM sqlite_master; PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY;"
               "PRAGMA cache_size = -6000");
}

bool Connection::Write_Out(const QString& path)
{
    // Opening reads nothing of the file, so no key is needed.
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, Release> handle(opened);
    sqlite3_file* file = nullptr;
    return code == SQLITE_OK &&
           sqlite3_file_control(opened, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
           file->pMethods && file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

Connection::Result Connection::Run(const QString& sql, const Values& values)
{
    return Collected([&](const auto& take) { return Run(sql, values, take); });
}

std::shared_ptr<const Columns> Connection::Run(const QString& sql, const Values& values,
                                               const std::function<void(Row)>& take)
{
    return Step(sql, values, [&](sqlite3_stmt* statement, const std::shared_ptr<const Columns>& columns) {
        Values row;
        row.reserve(columns->size());
        for (int column = 0; column < std::ssize(*columns); ++column)
            row.push_back(Value::From_Column(Stored_Of(statement, column), (*columns)[column]));
        take({columns, std::move(row)});
    });
}

void Connection::Run_Wholes(const QString& sql, const Values& values,
                            const std::function<void(std::span<const qint64>)>& take)
{
    std::vector<qint64> row;
    std::vector<bool> plain; // whole numbers of a column that holds no amounts, read as they are stored
    Step(sql, values, [&](sqlite3_stmt* statement, const std::shared_ptr<const Columns>& columns) {
        if (plain.empty()) {
            row.resize(columns->size());
            for (const Column& column : *columns)
                plain.push_back(column.type != u"CURRENCY");
        }
        for (int column = 0; column < std::ssize(row); ++column) {
            // One call into the statement a column: each checks the statement anew.
            sqlite3_value* stored = sqlite3_column_value(statement, column);
            row[column] = plain[column] && sqlite3_value_type(stored) == SQLITE_INTEGER
                              ? sqlite3_value_int64(stored)
                              : Value::From_Column(Stored_Of(statement, column), (*columns)[column]).Whole();
        }
        take(row);
    });
}

void Connection::Run_Digests(const QString& sql, const Values& values, int kept,
                             const std::function<void(QByteArrayView digest, const Values& kept)>& take)
{
    RowDigest digest;
    Values first(kept);
    Step(sql, values, [&](sqlite3_stmt* statement, const std::shared_ptr<const Columns>& columns) {
        const QByteArrayView row = digest.Of(statement, static_cast<int>(columns->size()));
        for (int column = 0; column < kept; ++column)
            first[column] = Value::From_Column(Stored_Of(statement, column), (*columns)[column]);
        take(row, first);
    });
}

std::shared_ptr<const Columns>
Connection::Step(const QString& sql, const Values& values,
                 const std::function<void(sqlite3_stmt*, const std::shared_ptr<const Columns>&)>& each)
{
    Statement& prepared = Prepared(sql);
    sqlite3_stmt* statement = prepared.prepared.get();
    Pass_Gate(statement);
    const auto reset = qScopeGuard([&] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    Bind(prepared, values);

    // The columns are taken after the first step, which recompiles a statement whose table has changed.
    int code = sqlite3_step(statement);
    auto columns = Result_Columns(statement, prepared.amounts);
    for (; code == SQLITE_ROW; code = sqlite3_step(statement))
        each(statement, columns);
    if (code != SQLITE_DONE)
        throw Failure(code);
    return columns;
}

Connection::Result Connection::Run_Reading_Only(const QString& sql, const Values& values)
{
    return Collected([&](const auto& take) { return Run_Reading_Only(sql, values, take); });
}

std::shared_ptr<const Columns> Connection::Run_Reading_Only(const QString& sql, const Values& values,
                                                            const std::function<void(Row)>& take)
{
    // Setting an authorizer also makes the engine prepare every kept statement again before its next use.
    bool refused = false;
    Check(Allow_Reading_Only(handle.get(), refused));
    const auto lift = qScopeGuard([&] {
        statements.erase(sql);
        Allow_Everything(handle.get());
    });
    statements.erase(sql);
    const auto prepare = [&](const char* text, const char** rest) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v2(handle.get(), text, -1, &statement, rest);
        const std::unique_ptr<sqlite3_stmt, Release> prepared(statement);
        // The statements that the authorizer is not asked about, as VACUUM is not, still write.
        if (refused || (statement && !sqlite3_stmt_readonly(statement)))
            throw Failure(SQLITE_AUTH);
        Check(code);
        return statement != nullptr;
    };

    // The engine would run the first statement of several and pass over the others unseen.
    const QByteArray text = sql.toUtf8();
    const char* rest = nullptr;
    if (!prepare(text.constData(), &rest) || prepare(rest, nullptr))
        throw Error(error_number::invalid_value, "It must hold one statement only; it was not run.");
    return Run(sql, values, take);
}

void Connection::Run_Script(const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    for (const char* rest = text.constData(); rest && *rest;) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(handle.get(), rest, -1, &prepared, &rest));
        // Blanks or a comment at the end prepare as nothing.
        if (!prepared)
            continue;
        const std::unique_ptr<sqlite3_stmt, Release> statement(prepared);
        Pass_Gate(prepared);
        int code = SQLITE_ROW;
        while (code == SQLITE_ROW)
            code = sqlite3_step(prepared);
        if (code != SQLITE_DONE)
            throw Failure(code);
    }
}

void Connection::Pass_Gate(sqlite3_stmt* statement) const
{
    if (Writes(statement) && write_gate)
        write_gate(path);
}

qint64 Connection::Last_Row_Id() const
{
    return sqlite3_last_insert_rowid(handle.get());
}

int Connection::Rows_Changed() const
{
    return sqlite3_changes(handle.get());
}

bool Connection::In_Transaction() const
{
    return !sqlite3_get_autocommit(handle.get());
}

bool Connection::Serves(const QString& wanted_password) const
{
    return password == wanted_password && (In_Transaction() || identity == Identify_File(path));
}

qint64 Connection::Bytes_Read() const
{
    return reads ? reads->bytes.load() : 0;
}

void Connection::Interrupt()
{
    if (reads)
        reads->stopped = true;
    sqlite3_interrupt(handle.get());
}

void Connection::Watch(const std::function<bool()>& go_on)
{
    questions.push_back(&go_on);
}

void Connection::Unwatch(const std::function<bool()>& go_on)
{
    std::erase(questions, &go_on);
}

qint64 Connection::Engine_Steps()
{
    return engine_steps.load(std::memory_order_relaxed);
}

// Each question is asked, the first added first. No failure may cross the engine, which stops the statement
// instead.
int Connection::Stepped(void* connection)
{
    engine_steps.fetch_add(1, std::memory_order_relaxed);
    try {
        for (const std::function<bool()>* go_on : static_cast<const Connection*>(connection)->questions)
            if (!(*go_on)())
                return 1;
        return 0;
    } catch (...) {
        return 1;
    }
}

Connection::Statement& Connection::Prepared(const QString& sql)
{
    if (const auto known = statements.find(sql); known != statements.end())
        return known->second;
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(handle.get(), sql.toUtf8(), -1, &statement, nullptr));
    Statement prepared{std::unique_ptr<sqlite3_stmt, Release>(statement), {}, {}};
    // Found once, so that a statement run for each of many rows checks its values at no more cost than
    // comparing their kinds.
    prepared.destinations = Bound_Columns(statement);
    prepared.amounts = Result_Amounts(statement);
    return statements[sql] = std::move(prepared);
}

void Connection::Bind(const Statement& prepared, const Values& values) const
{
    sqlite3_stmt* statement = prepared.prepared.get();
    if (sqlite3_bind_parameter_count(statement) != std::ssize(values))
        throw Error(error_number::invalid_value, "The statement was given the wrong number of values.");
    for (int position = 1; const Value& value : values) {
        if (!prepared.destinations.empty())
            value.Check_Fits(prepared.destinations[position - 1]);
        if (const auto* whole = std::get_if<qint64>(&value.As_Stored())) {
            Check(sqlite3_bind_int64(statement, position, *whole));
        } else if (const auto* real = std::get_if<double>(&value.As_Stored())) {
            Check(sqlite3_bind_double(statement, position, *real));
        } else if (!value.Is_Null()) {
            const QByteArray text = value.Text().toUtf8();
            Check(sqlite3_bind_text(statement, position, text.constData(), static_cast<int>(text.size()),
                                    SQLITE_TRANSIENT));
        }
        ++position;
    }
}

void Connection::Check(int code) const
{
    if (code != SQLITE_OK)
        throw Failure(code);
}

Error Connection::Failure(int code) const
{
    return Engine_Failure(code, path, handle.get());
}

} // namespace corvanel
