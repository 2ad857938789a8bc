#pragma once

#include "platform/row.h"
#include "platform/written_values.h"

struct sqlite3_stmt;

namespace corvanel {

// What a statement is checked for as it is prepared, from its text and from what the engine reports of it.
// Each throws, and the statement is not run, where it cannot be checked.

// The column into which each value bound to `statement` goes as it stands, and so must suit; one without a
// name for a value that is only compared or computed with. None for a statement that writes nothing.
Columns Bound_Columns(sqlite3_stmt* statement);

// Which result columns of `statement` are expressions that compute an amount.
std::vector<bool> Result_Amounts(sqlite3_stmt* statement);

// The result columns of `statement`, each with its declared type and an expression that computes an amount
// as CURRENCY. Taken after the first step, which recompiles a statement whose tables have changed;
// `amounts` is found again when that has changed the number of columns.
std::shared_ptr<const Columns> Result_Columns(sqlite3_stmt* statement, std::vector<bool>& amounts);

// What the engine reports, as it prepares a statement, that the statement itself writes.
struct EngineWrites {
    struct Write {
        QString schema;
        QString table;
        QString column; // "" for a row that is inserted
    };
    std::vector<Write> writes;
};

// The tables and columns where what `written` was read to write and what the engine writes differ, for
// the message that refuses the statement; "" when they agree.
QString Differences(const WrittenValues& written, const EngineWrites& engine);

} // namespace corvanel
