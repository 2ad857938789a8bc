/*
 * Installs an authorizer that the engine asks about each action while it prepares a statement.
 * What is not expressly allowed is refused.
 */
#include "platform/reading_authorizer.h"

#include <QByteArray>
#include <QSet>

#include <sqlite3.h>

namespace corvanel {
namespace {

// The engine's own functions that neither write nor reach outside the file.
bool Only_Reads(const char* function)
{
    // The names stand in lower case because the lookup lowers the one it is given: `UPPER` is
    // found as "upper", while `load_extension` is not found and so refused.
    static const QSet<QByteArray> functions{
        "abs",    "avg",          "char",       "coalesce", "count",  "date",    "datetime",
        "glob",   "group_concat", "hex",        "ifnull",   "iif",    "instr",   "julianday",
        "length", "like",         "likelihood", "likely",   "lower",  "ltrim",   "max",
        "min",    "nullif",       "printf",     "quote",    "random", "replace", "round",
        "rtrim",  "soundex",      "strftime",   "substr",   "sum",    "time",    "total",
        "trim",   "typeof",       "unicode",    "unlikely", "upper",  "zeroblob"};
    return functions.contains(QByteArray(function).toLower());
}

// For a function call the engine gives the name in the second of the four texts, not the first.
int Allow_Reading(void* refused, int action, const char*, const char* function, const char*, const char*)
{
    const bool allowed = action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_RECURSIVE ||
                         (action == SQLITE_FUNCTION && function && Only_Reads(function));
    // Set but never cleared here, so the caller must reset it before telling one statement's
    // refusal from the next.
    if (!allowed)
        *static_cast<bool*>(refused) = true;
    // A denial makes the preparation of the whole statement fail, rather than having a column read
    // as null.
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

} // namespace

int Allow_Reading_Only(sqlite3* handle, bool& refused)
{
    return sqlite3_set_authorizer(handle, Allow_Reading, &refused);
}

void Allow_Everything(sqlite3* handle)
{
    sqlite3_set_authorizer(handle, nullptr, nullptr);
}

} // namespace corvanel
