#include "platform/connection.h"

#include "platform/database.h"
#include "platform/remedy.h"
#include "platform/text.h"
#include "platform/written_values.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <sqlite3.h>
#include <xxhash.h>

#include <atomic>

namespace corvanel {
namespace {

constexpr int busy_wait_ms = 2000;

QStringView Text_Of(const void* utf16, int bytes)
{
    return {static_cast<const char16_t*>(utf16), bytes / 2};
}

QStringView Text_Of(sqlite3_value* value)
{
    const void* text = sqlite3_value_text16(value);
    return Text_Of(text, sqlite3_value_bytes16(value));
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

// The engine's own functions that neither write nor reach outside the file.
bool Only_Reads(const char* function)
{
    static const QSet<QByteArray> functions{
        "abs",    "avg",          "char",       "coalesce", "count",  "date",    "datetime",
        "glob",   "group_concat", "hex",        "ifnull",   "iif",    "instr",   "julianday",
        "length", "like",         "likelihood", "likely",   "lower",  "ltrim",   "max",
        "min",    "nullif",       "printf",     "quote",    "random", "replace", "round",
        "rtrim",  "soundex",      "strftime",   "substr",   "sum",    "time",    "total",
        "trim",   "typeof",       "unicode",    "unlikely", "upper",  "zeroblob"};
    return functions.contains(QByteArray(function).toLower());
}

// Allows reading tables and calling the functions above, and nothing else: no change, no schema, no PRAGMA,
// no ATTACH, no transaction. Notes a refusal in `refused`.
int Allow_Reading(void* refused, int action, const char*, const char* function, const char*, const char*)
{
    const bool allowed = action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_RECURSIVE ||
                         (action == SQLITE_FUNCTION && function && Only_Reads(function));
    if (!allowed)
        *static_cast<bool*>(refused) = true;
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

std::shared_ptr<const Columns> Columns_Of(sqlite3_stmt* statement)
{
    auto columns = std::make_shared<Columns>();
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        columns->push_back({QString::fromUtf8(sqlite3_column_name(statement, column)),
                            QString::fromUtf8(sqlite3_column_decltype(statement, column)).toUpper()});
    return columns;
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

// No failure may cross the engine, which stops the statement instead.
int Ask_To_Stop(void* go_on)
{
    try {
        return (*static_cast<const std::function<bool()>*>(go_on))() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

// Keeps every row that `run` hands over.
template <typename Run>
Connection::Result Collected(const Run& run)
{
    Connection::Result result;
    result.columns = run([&](Row row) { result.rows.push_back(std::move(row)); });
    return result;
}

// The program's own rounding of a stored amount, for the rows that the engine writes itself. An amount is
// its count of ten-thousandths, and Null counts as nothing, as `Value::Money` reads it.
template <qint64 (*Round)(Currency)>
void Round_Amount(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const int type = sqlite3_value_type(arguments[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_NULL) {
        sqlite3_result_error(context, "An amount is not stored as a whole count of ten-thousandths.", -1);
        return;
    }
    try {
        sqlite3_result_int64(context, Round(Currency::From_Raw(sqlite3_value_int64(arguments[0]))));
    } catch (const std::exception& failure) {
        sqlite3_result_error(context, failure.what(), -1);
    }
}

qint64 Whole_Units_Half_To_Even(Currency amount)
{
    return amount.Whole(Rounding::HalfToEven);
}

qint64 Rounded_Half_Away_From_Zero(Currency amount)
{
    return amount.Rounded(0, Rounding::HalfAwayFromZero).Raw();
}

} // namespace

// The engine looks for an interruption only between the steps of a statement, and its check of a whole file
// is one step. A read of the file that fails ends that step too. The bytes read are counted, so that another
// thread can tell how far such a step has gone.
struct Connection::WatchedReads {
    sqlite3_io_methods methods; // first, since the file knows only these
    const sqlite3_io_methods* own;
    std::atomic<bool> stopped = false;
    mutable std::atomic<qint64> bytes = 0; // counted through the file, which holds these methods as const

    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
    {
        const auto* reads = reinterpret_cast<const WatchedReads*>(file->pMethods);
        if (reads->stopped)
            return SQLITE_IOERR_READ;
        reads->bytes += amount;
        return reads->own->xRead(file, buffer, amount, offset);
    }
};

void Connection::Release::operator()(WatchedReads* reads) const
{
    delete reads;
}

void Connection::Release::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

void Connection::Release::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Connection::Connection(const QString& path, const QString& password, Mode mode)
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
                                     nullptr);
    handle.reset(opened);
    Check(code);
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(opened, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods) {
        reads.reset(new WatchedReads{*file->pMethods, file->pMethods});
        reads->methods.xRead = WatchedReads::Read;
        file->pMethods = &reads->methods;
    }

    const QByteArray key = password.toUtf8();
    Check(sqlite3_key(opened, key.constData(), static_cast<int>(key.size())));
    // The page format of the cipher's version 3, so that the files open under later versions too.
    Run_Script("PRAGMA cipher_compatibility = 3");
    Check(sqlite3_busy_timeout(opened, busy_wait_ms));
    Check(sqlite3_create_collation(opened, "NOCASE", SQLITE_UTF8, nullptr, Compare_Without_Case));
    Check(sqlite3_create_function(opened, "like", 2, SQLITE_UTF8, nullptr, Like, nullptr, nullptr));
    // whole_units(amount): its whole units, half to even; rounded_units(amount): the amount of its whole
    // units, half away from zero.
    Check(sqlite3_create_function(opened, "whole_units", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                  Round_Amount<Whole_Units_Half_To_Even>, nullptr, nullptr));
    Check(sqlite3_create_function(opened, "rounded_units", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                  Round_Amount<Rounded_Half_Away_From_Zero>, nullptr, nullptr));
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
    // Each row's bytes are gathered first and hashed in one call. A 128-bit hash that is not a cryptographic
    // one suffices, since the rows are the clerk's, not an adversary's; on a large year it costs a tenth of
    // MD5.
    QByteArray bytes;
    const auto add = [&](const void* data, qsizetype size) {
        bytes.append(static_cast<const char*>(data), size);
    };
    Values first(kept);
    Step(sql, values, [&](sqlite3_stmt* statement, const std::shared_ptr<const Columns>& columns) {
        bytes.resize(0);
        for (int column = 0; column < std::ssize(*columns); ++column) {
            sqlite3_value* stored = sqlite3_column_value(statement, column);
            const auto type = static_cast<char>(sqlite3_value_type(stored));
            add(&type, sizeof type);
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 whole = sqlite3_value_int64(stored);
                add(&whole, sizeof whole);
            } else if (type == SQLITE_FLOAT) {
                const double number = sqlite3_value_double(stored);
                add(&number, sizeof number);
            } else if (type != SQLITE_NULL) {
                const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(stored))
                                                       : sqlite3_value_blob(stored);
                const int size = sqlite3_value_bytes(stored);
                add(&size, sizeof size);
                add(data, size);
            }
        }
        for (int column = 0; column < kept; ++column)
            first[column] = Value::From_Column(Stored_Of(statement, column), (*columns)[column]);
        const XXH128_hash_t digest = XXH3_128bits(bytes.constData(), bytes.size());
        take(QByteArrayView(reinterpret_cast<const char*>(&digest), sizeof digest), first);
    });
}

std::shared_ptr<const Columns>
Connection::Step(const QString& sql, const Values& values,
                 const std::function<void(sqlite3_stmt*, const std::shared_ptr<const Columns>&)>& each)
{
    const Statement& prepared = Prepared(sql);
    sqlite3_stmt* statement = prepared.prepared.get();
    const auto reset = qScopeGuard([&] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    Bind(prepared, values);

    // The columns are taken after the first step, which recompiles a statement whose table has changed.
    int code = sqlite3_step(statement);
    auto columns = Columns_Of(statement);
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
    Check(sqlite3_set_authorizer(handle.get(), Allow_Reading, &refused));
    const auto lift = qScopeGuard([&] {
        statements.erase(sql);
        sqlite3_set_authorizer(handle.get(), nullptr, nullptr);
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
    Check(sqlite3_exec(handle.get(), sql.toUtf8(), nullptr, nullptr, nullptr));
}

qint64 Connection::Last_Row_Id() const
{
    return sqlite3_last_insert_rowid(handle.get());
}

int Connection::Rows_Changed() const
{
    return sqlite3_changes(handle.get());
}

QString Connection::Declared_Type(const QByteArray& schema, const QString& table, const QString& column) const
{
    const char* type = nullptr;
    if (sqlite3_table_column_metadata(handle.get(), schema.isEmpty() ? nullptr : schema.constData(),
                                      table.toUtf8(), column.toUtf8(), &type, nullptr, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
        return {};
    return QString::fromUtf8(type).toUpper();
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

void Connection::Watch(const std::function<bool()>* go_on)
{
    // Of the engine's steps, which take some nanoseconds each.
    constexpr int steps_between_questions = 10000;
    if (go_on)
        sqlite3_progress_handler(handle.get(), steps_between_questions, Ask_To_Stop,
                                 const_cast<std::function<bool()>*>(go_on));
    else
        sqlite3_progress_handler(handle.get(), 0, nullptr, nullptr);
}

Connection::Statement& Connection::Prepared(const QString& sql)
{
    if (const auto known = statements.find(sql); known != statements.end())
        return known->second;
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(handle.get(), sql.toUtf8(), -1, &statement, nullptr));
    Statement prepared{std::unique_ptr<sqlite3_stmt, Release>(statement), {}};
    prepared.destinations = Destinations(statement, sql);
    return statements[sql] = std::move(prepared);
}

// Found once, when the statement is prepared, so that a statement run for each of many rows checks its
// values at no more cost than comparing their kinds.
Columns Connection::Destinations(sqlite3_stmt* statement, const QString& sql) const
{
    const int count = sqlite3_bind_parameter_count(statement);
    if (count == 0 || !statement || sqlite3_stmt_readonly(statement))
        return {};
    const std::optional<WrittenValues> written = Written_Values(sql);
    bool numbered = false;
    for (int mark = 1; mark <= count; ++mark)
        numbered |= sqlite3_bind_parameter_name(statement, mark) != nullptr;
    if (!written || numbered || std::ssize(written->marks) != count)
        throw Error(error_number::invalid_value,
                    "The values of this statement cannot be matched with its columns; it was not run.");

    Columns layout; // of the table, for an INSERT that names no columns
    if (std::ranges::any_of(written->marks, [](const Destination& mark) { return mark.position >= 0; })) {
        const QString table = (written->schema.isEmpty() ? QString() : Quoted_Name(written->schema) + '.') +
                              Quoted_Name(written->table);
        sqlite3_stmt* all = nullptr;
        Check(sqlite3_prepare_v2(handle.get(), ("SELECT * FROM " + table).toUtf8(), -1, &all, nullptr));
        const std::unique_ptr<sqlite3_stmt, Release> release(all);
        layout = *Columns_Of(all);
    }
    const QByteArray schema = written->schema.toUtf8();
    Columns destinations;
    for (const Destination& mark : written->marks) {
        if (mark.position >= 0)
            destinations.push_back(mark.position < std::ssize(layout) ? layout[mark.position] : Column());
        else if (!mark.column.isEmpty())
            destinations.push_back({mark.column, Declared_Type(schema, written->table, mark.column)});
        else
            destinations.emplace_back();
    }
    return destinations;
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
    const int number = error_number::database + code;
    const QString file = "The database file " + path;
    switch (code) {
    case SQLITE_NOTADB:
        return {number, file +
                            " cannot be read: it is damaged, is not a Corvanel database, or was made with "
                            "another database password. " +
                            Remedy_For(path, Fault::Damaged)};
    case SQLITE_CORRUPT:
        return {number, file + " is damaged. " + Remedy_For(path, Fault::Damaged)};
    case SQLITE_FULL:
        return {number, file + " cannot be written: the disk is full."};
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return {number,
                file + " cannot be opened for writing. Check the permissions of the file and its folder."};
    case SQLITE_IOERR:
        return {number, file + " cannot be read or written. Check the disk and its free space."};
    case SQLITE_BUSY:
        return {error_number::database_held_elsewhere, file + " is held by another program."};
    case SQLITE_LOCKED:
        return {error_number::database_in_use, file + " is in use."};
    case SQLITE_INTERRUPT:
        return {error_number::cancelled, "It was cancelled."};
    case SQLITE_AUTH:
        return {number, "It may only read; it was refused, and nothing was changed."};
    default:
        return {number, QString::fromUtf8(sqlite3_errmsg(handle.get()))};
    }
}

} // namespace corvanel
