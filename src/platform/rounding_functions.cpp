#include "platform/rounding_functions.h"

#include "platform/currency.h"

#include <QString>

#include <sqlite3.h>

namespace corvanel {
namespace {

QString Text_Of(sqlite3_value* value)
{
    const void* text = sqlite3_value_text16(value);
    return QStringView(static_cast<const char16_t*>(text), sqlite3_value_bytes16(value) / 2).toString();
}

// An amount is its count of ten-thousandths, and Null counts as nothing, as `Value::Money` reads it. Three
// more arguments name the amount for the user, should it be stored otherwise: its column, and its row's key
// by name and value.
template <qint64 (*Round)(Currency)>
void Round_Amount(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    const int type = sqlite3_value_type(arguments[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_NULL) {
        const QString amount =
            count == 4 ? QString("The amount in %1 of %2 %3")
                             .arg(Text_Of(arguments[1]), Text_Of(arguments[2]), Text_Of(arguments[3]))
                       : QString("An amount");
        sqlite3_result_error(
            context, (amount + " is not stored as a whole count of ten-thousandths.").toUtf8().constData(),
            -1);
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

int Add_Rounding_Functions(sqlite3* handle)
{
    for (const int count : {1, 4}) {
        if (const int code =
                sqlite3_create_function(handle, "whole_units", count, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                        nullptr, Round_Amount<Whole_Units_Half_To_Even>, nullptr, nullptr);
            code != SQLITE_OK)
            return code;
        if (const int code =
                sqlite3_create_function(handle, "rounded_units", count, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                        nullptr, Round_Amount<Rounded_Half_Away_From_Zero>, nullptr, nullptr);
            code != SQLITE_OK)
            return code;
    }
    return SQLITE_OK;
}

} // namespace corvanel
