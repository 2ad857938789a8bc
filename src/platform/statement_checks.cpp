/*
 * Works out from a prepared statement which column each bound value goes into and which result
 * columns hold amounts. For values going in, the text is read for where each mark leads, that
 * reading is compared with the writes that the engine reports, and only then are the columns
 * looked up. For results, the text is read together with the types that the database declares.
 * What cannot be told ends in a thrown error rather than a guess.
 */
#include "platform/statement_checks.h"

#include "platform/database.h"
#include "platform/error.h"
#include "platform/result_amounts.h"
#include "platform/text.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace corvanel {
namespace {

Error Refusal(const QString& why)
{
    return {error_number::invalid_value, why + "; it was not run."};
}

// The engine keeps only the message of its latest call, so this has to come before another call on
// the same `handle` replaces it.
Error Engine_Failure(sqlite3* handle, int code)
{
    return {error_number::database + code, QString::fromUtf8(sqlite3_errmsg(handle))};
}

QString Text_Of(sqlite3_stmt* statement)
{
    return QString::fromUtf8(sqlite3_sql(statement));
}

// As the file declares it, in capitals; none for a table or a column that the file lacks, or a view.
std::optional<QString> Declared_Type(sqlite3* handle, const QString& schema, const QString& table,
                                     const QString& column)
{
    // An empty `schema` is passed as null, which has the engine search all attached databases. An
    // empty `column` is passed as null too, which only asks whether the table exists.
    const char* type = nullptr;
    const QByteArray database = schema.toUtf8();
    const QByteArray name = column.toUtf8();
    if (sqlite3_table_column_metadata(handle, schema.isEmpty() ? nullptr : database.constData(),
                                      table.toUtf8(), column.isEmpty() ? nullptr : name.constData(), &type,
                                      nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
        return {};
    return QString::fromUtf8(type).toUpper();
}

// Notes each row and column that the statement itself writes; those of a trigger are the engine's own.
int Note_Write(void* engine, int action, const char* table, const char* column, const char* schema,
               const char* trigger)
{
    if (trigger || (action != SQLITE_INSERT && action != SQLITE_UPDATE))
        return SQLITE_OK;
    // The engine is C code that calls this back, so no exception may pass through it. Denying
    // makes the preparation fail instead, and Engine_Writes() then throws.
    try {
        static_cast<EngineWrites*>(engine)->writes.push_back(
            {QString::fromUtf8(schema), QString::fromUtf8(table),
             action == SQLITE_UPDATE ? QString::fromUtf8(column) : QString()});
        return SQLITE_OK;
    } catch (...) {
        return SQLITE_DENY;
    }
}

// The engine reports what a statement writes only while it prepares it, so it is prepared once more to
// listen. Setting the listener has the engine prepare the other kept statements again at their next use,
// which is done once for each statement that binds values.
EngineWrites Engine_Writes(sqlite3_stmt* statement)
{
    sqlite3* handle = sqlite3_db_handle(statement);
    EngineWrites engine;
    sqlite3_set_authorizer(handle, Note_Write, &engine);
    // Declared after `engine` so that it runs first, also when an error is thrown: the connection
    // then never keeps a pointer to a destroyed object. A connection holds one authorizer at a
    // time, so one set elsewhere on this handle would be lost here.
    const auto lift = qScopeGuard([&] { sqlite3_set_authorizer(handle, nullptr, nullptr); });
    sqlite3_stmt* again = nullptr;
    const int code = sqlite3_prepare_v2(handle, sqlite3_sql(statement), -1, &again, nullptr);
    // A failed preparation leaves `again` null, and finalizing null does nothing, so the engine's
    // message is still there for the error below.
    sqlite3_finalize(again);
    if (code != SQLITE_OK)
        throw Engine_Failure(handle, code);
    return engine;
}

// The declared types of a table's columns, in their order.
Columns Layout_Of(sqlite3* handle, const QString& schema, const QString& table)
{
    const QString name = (schema.isEmpty() ? QString() : Quoted_Name(schema) + '.') + Quoted_Name(table);
    sqlite3_stmt* all = nullptr;
    const int code = sqlite3_prepare_v2(handle, ("SELECT * FROM " + name).toUtf8(), -1, &all, nullptr);
    const auto release = qScopeGuard([&] { sqlite3_finalize(all); });
    if (code != SQLITE_OK)
        throw Engine_Failure(handle, code);
    Columns layout;
    for (int column = 0; column < sqlite3_column_count(all); ++column)
        layout.push_back({QString::fromUtf8(sqlite3_column_name(all, column)),
                          QString::fromUtf8(sqlite3_column_decltype(all, column)).toUpper()});
    return layout;
}

} // namespace

// Compares both ways: each reported write must be expected, and each write that was read must be
// reported. If the text was read as an insert into `stock` and the engine also reports an update
// of `qty`, as for ON CONFLICT DO UPDATE, the result is "stock.qty". If a column `price` was read
// as set but is not reported, it is "not stock.price".
QString Differences(const WrittenValues& written, const EngineWrites& engine)
{
    using Kind = WrittenValues::Kind;
    const auto of_table = [&](const EngineWrites::Write& write) {
        return Same_Text(write.table, written.table) &&
               (written.schema.isEmpty() || Same_Text(write.schema, written.schema));
    };
    const QString table = (written.schema.isEmpty() ? QString() : written.schema + '.') + written.table;
    QStringList differences;
    bool inserted = false;
    for (const EngineWrites::Write& write : engine.writes) {
        // The exchange runs only when table and kind fit, and lets one report of an inserted row
        // through; a second one for the same table is listed as a difference.
        const bool expected =
            of_table(write) &&
            (write.column.isEmpty() ? written.kind == Kind::Inserts && !std::exchange(inserted, true)
                                    : written.kind == Kind::Updates &&
                                          written.columns.contains(write.column, Qt::CaseInsensitive));
        if (!expected)
            differences << (Same_Text(write.schema, u"main") ? QString() : write.schema + '.') + write.table +
                               (write.column.isEmpty() ? QString() : '.' + write.column);
    }
    if (written.kind == Kind::Inserts && !inserted)
        differences << "no row of " + table;
    for (const QString& column : written.columns)
        if (written.kind == Kind::Updates && std::ranges::none_of(engine.writes, [&](const auto& write) {
                return of_table(write) && Same_Text(write.column, column);
            }))
            differences << "not " + table + '.' + column;
    return differences.join(", ");
}

Columns Bound_Columns(sqlite3_stmt* statement)
{
    const int count = statement ? sqlite3_bind_parameter_count(statement) : 0;
    if (count == 0 || sqlite3_stmt_readonly(statement))
        return {};
    const std::optional<WrittenValues> written = Written_Values(Text_Of(statement));
    // Marks are matched by their order, which holds only for a plain `?`. A named or numbered mark
    // can stand in several places and so feed several columns with one value; the engine returns a
    // name for those and null for `?`.
    bool numbered = false;
    for (int mark = 1; mark <= count; ++mark)
        numbered |= sqlite3_bind_parameter_name(statement, mark) != nullptr;
    if (!written || numbered || std::ssize(written->marks) != count)
        throw Refusal("The values of this statement cannot be matched with its columns");
    for (int mark = 0; mark < count; ++mark)
        if (written->marks[mark].use == Destination::Use::Untold)
            throw Refusal(QString("Value %1 of this statement may be written into a column, but into which "
                                  "cannot be told")
                              .arg(mark + 1));
    // Left until the checks above have passed, since it prepares the statement again and unsettles
    // the others kept on the connection.
    if (const QString differences = Differences(*written, Engine_Writes(statement)); !differences.isEmpty())
        throw Refusal("This statement writes otherwise than its text was read: " + differences);

    sqlite3* handle = sqlite3_db_handle(statement);
    const auto writes = [](const Destination& mark) { return mark.use == Destination::Use::Written; };
    if (std::ranges::any_of(written->marks, writes) &&
        !Declared_Type(handle, written->schema, written->table, {}))
        throw Refusal("The values written into " + written->table +
                      " cannot be checked, since it is not a table");
    Columns layout; // of the table, for an INSERT that names no columns
    if (std::ranges::any_of(written->marks, [](const Destination& mark) { return mark.position >= 0; }))
        layout = Layout_Of(handle, written->schema, written->table);
    // One entry for each mark, in order, so entry 0 belongs to the engine's parameter 1. Positions
    // count from 0: a mark with position 1 takes the second column of the layout.
    Columns destinations;
    for (const Destination& mark : written->marks) {
        if (mark.position >= 0)
            destinations.push_back(mark.position < std::ssize(layout) ? layout[mark.position] : Column());
        else if (writes(mark))
            destinations.push_back(
                {mark.column,
                 Declared_Type(handle, written->schema, written->table, mark.column).value_or("")});
        else
            destinations.emplace_back();
    }
    return destinations;
}

std::vector<bool> Result_Amounts(sqlite3_stmt* statement)
{
    const int count = statement ? sqlite3_column_count(statement) : 0;
    if (count == 0)
        return {};
    sqlite3* handle = sqlite3_db_handle(statement);
    const std::optional<std::vector<Holding>> held = Result_Holdings(
        Text_Of(statement), count, [&](const QString& schema, const QString& table, const QString& column) {
            return Declared_Type(handle, schema, table, column);
        });
    if (!held)
        throw Refusal("It cannot be told which columns of this statement hold amounts");
    std::vector<bool> amounts(count);
    for (int column = 0; column < count; ++column) {
        if ((*held)[column] == Holding::Untold)
            throw Refusal("It cannot be told whether the column " +
                          QString::fromUtf8(sqlite3_column_name(statement, column)) +
                          " of this statement holds an amount");
        amounts[column] = (*held)[column] == Holding::Amount;
    }
    return amounts;
}

// `amounts` is both read and replaced: if it comes in empty and there are three columns, it is
// found here and then has three flags, so the loop below can index it by column.
std::shared_ptr<const Columns> Result_Columns(sqlite3_stmt* statement, std::vector<bool>& amounts)
{
    const int count = sqlite3_column_count(statement);
    if (std::ssize(amounts) != count)
        amounts = Result_Amounts(statement);
    auto columns = std::make_shared<Columns>();
    columns->reserve(count);
    // An expression has no declared type, for which the engine returns null, so its type stays
    // empty unless its flag makes it CURRENCY.
    for (int column = 0; column < count; ++column)
        columns->push_back({QString::fromUtf8(sqlite3_column_name(statement, column)),
                            amounts[column]
                                ? QString("CURRENCY")
                                : QString::fromUtf8(sqlite3_column_decltype(statement, column)).toUpper()});
    return columns;
}

} // namespace corvanel
