/*
 * Holds one database value with the kind it was made as, and checks that kind when it is read or
 * matched to a column. Text, Whole and Money first pass Check_Read_As, then convert whichever
 * stored type is there. Null passes both checks.
 */
#include "platform/value.h"

#include "platform/error.h"
#include "platform/formats.h"
#include "platform/row.h"
#include "platform/text.h"

#include <cmath>

namespace corvanel {

Value::Value(QDate date)
{
    // An invalid date stores nothing, so the value is Null and not an empty text.
    if (date.isValid())
        stored = date.toString(Qt::ISODate);
}

Value::Value(QTime time)
{
    if (time.isValid())
        stored = Format_Time(time);
}

Value Value::From_Stored(Stored stored)
{
    Value value;
    value.stored = std::move(stored);
    return value;
}

Value Value::From_Column(Stored stored, const Column& column)
{
    Value value = From_Stored(std::move(stored));
    if (!column.type.isEmpty())
        value.kind = column.type == u"CURRENCY" ? Kind::Money : Kind::Plain;
    value.column = column.name;
    return value;
}

Value Value::Secret(QString text)
{
    Value value(std::move(text));
    value.secret = true;
    return value;
}

// A value made in code has no column and passes: Whole on an amount of 45.50 gives its raw count,
// 455000.
void Value::Check_Read_As(Kind wanted) const
{
    // Null reads the same either way.
    if (column.isEmpty() || kind == Kind::Unknown || kind == wanted || Is_Null())
        return;
    throw Error(
        error_number::invalid_value,
        "The column " + column +
            (kind == Kind::Money ? " holds an amount, not a number or a text." : " holds no amount."));
}

// Unlike a read, this checks a value made in code as well, since it needs only the kind.
void Value::Check_Fits(const Column& target) const
{
    if (Is_Null() || kind == Kind::Unknown || target.type.isEmpty())
        return;
    const bool takes_money = target.type == "CURRENCY";
    if (takes_money != (kind == Kind::Money))
        throw Error(error_number::invalid_value,
                    "The column " + target.name +
                        (takes_money ? " takes only an amount." : " takes no amount."));
}

QString Value::Text() const
{
    Check_Read_As(Kind::Plain);
    return Stored_Text();
}

qint64 Value::Whole() const
{
    Check_Read_As(Kind::Plain);
    return Stored_Whole();
}

Currency Value::Money() const
{
    Check_Read_As(Kind::Money);
    return Currency::From_Raw(Stored_Whole());
}

QString Value::Stored_Text() const
{
    if (const auto* text = std::get_if<QString>(&stored))
        return *text;
    // Fifteen digits hide the binary rounding: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
    if (const auto* real = std::get_if<double>(&stored))
        return QString::number(*real, 'g', 15);
    // Only a whole number goes on to Stored_Whole, which comes back here only for a text or Null,
    // so the two never call each other in a circle.
    return Is_Null() ? QString() : QString::number(Stored_Whole());
}

qint64 Value::Stored_Whole() const
{
    if (const auto* whole = std::get_if<qint64>(&stored))
        return *whole;
    if (const auto* real = std::get_if<double>(&stored)) {
        // The test is negated so that NaN, which compares false with everything, throws too;
        // llrint has no defined result for either.
        if (!(std::abs(*real) < 0x1p63))
            throw Error(error_number::overflow, "Overflow: a stored number is too large.");
        return std::llrint(*real);
    }
    return Read_Whole(Stored_Text());
}

QString Value::As_Literal() const
{
    if (secret)
        return "'***'";
    if (Is_Null())
        return "NULL";
    return std::holds_alternative<QString>(stored) ? '\'' + Fix_Quotes(Stored_Text()) + '\'' : Stored_Text();
}

} // namespace corvanel
