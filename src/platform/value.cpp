#include "platform/value.h"

#include "platform/error.h"
#include "platform/formats.h"
#include "platform/text.h"

#include <cmath>

namespace corvanel {

Value::Value(QDate date)
{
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

Value Value::Secret(QString text)
{
    Value value(std::move(text));
    value.secret = true;
    return value;
}

QString Value::Text() const
{
    if (const auto* text = std::get_if<QString>(&stored))
        return *text;
    if (const auto* real = std::get_if<double>(&stored))
        return QString::number(*real, 'g', 15);
    return Is_Null() ? QString() : QString::number(Whole());
}

qint64 Value::Whole() const
{
    if (const auto* whole = std::get_if<qint64>(&stored))
        return *whole;
    if (const auto* real = std::get_if<double>(&stored)) {
        if (!(std::abs(*real) < 0x1p63))
            throw Error(error_number::overflow, "Overflow: a stored number is too large.");
        return std::llrint(*real);
    }
    return Read_Whole(Text());
}

QString Value::As_Literal() const
{
    if (secret)
        return "'***'";
    if (Is_Null())
        return "NULL";
    return std::holds_alternative<QString>(stored) ? '\'' + Fix_Quotes(Text()) + '\'' : Text();
}

} // namespace corvanel
