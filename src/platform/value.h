#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <concepts>
#include <variant>

namespace corvanel {

// One database value. Money is stored as its count of ten-thousandths, so a CURRENCY column is always
// given a `Currency` and read with `Money`; dates and times are ISO text, yes/no is 1 or 0.
class Value {
public:
    using Stored = std::variant<std::monostate, qint64, double, QString>;

    Value() = default;
    Value(std::integral auto number) : stored(static_cast<qint64>(number)) {}
    Value(Currency amount) : stored(amount.Raw()) {}
    Value(QString text) : stored(std::move(text)) {}
    Value(const char* text) : stored(QString(text)) {}
    Value(QDate date);
    Value(QTime time);

    static Value From_Stored(Stored stored);
    // A text that `Current_SQL` never shows.
    static Value Secret(QString text);

    // Null reads as "", 0, no, or an invalid date or time.
    bool Is_Null() const { return std::holds_alternative<std::monostate>(stored); }
    QString Text() const;
    qint64 Whole() const;
    Currency Money() const { return Currency::From_Raw(Whole()); }
    bool Flag() const { return Whole() != 0; }
    QDate Date() const { return QDate::fromString(Text(), Qt::ISODate); }
    QTime Time() const { return QTime::fromString(Text(), Qt::ISODate); }

    const Stored& As_Stored() const { return stored; }
    QString As_Literal() const;

    bool operator==(const Value& other) const { return stored == other.stored; }

private:
    Stored stored;
    bool secret = false;
};

} // namespace corvanel
