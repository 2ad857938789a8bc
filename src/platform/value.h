#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <concepts>
#include <variant>

namespace corvanel {

struct Column;

// One database value. Money is stored as its count of ten-thousandths, so a CURRENCY column is always
// given a `Currency` and read with `Money`; dates and times are ISO text, yes/no is 1 or 0. A value read from
// a table's column knows whether that column is CURRENCY, and reading it the other way throws with its name.
class Value {
public:
    using Stored = std::variant<std::monostate, qint64, double, QString>;

    Value() = default;
    Value(std::integral auto number) : stored(static_cast<qint64>(number)), kind(Kind::Plain) {}
    Value(Currency amount) : stored(amount.Raw()), kind(Kind::Money) {}
    Value(QString text) : stored(std::move(text)), kind(Kind::Plain) {}
    Value(const char* text) : stored(QString(text)), kind(Kind::Plain) {}
    Value(QDate date);
    Value(QTime time);

    static Value From_Stored(Stored stored);
    // As read from `column`, whose declared type it takes; one of an expression of no amount ("") may be read
    // either way.
    static Value From_Column(Stored stored, const Column& column);
    // A text that `Current_SQL` never shows.
    static Value Secret(QString text);

    // Null reads as "", 0, no, or an invalid date or time.
    bool Is_Null() const { return std::holds_alternative<std::monostate>(stored); }
    // An amount, or a value read from a CURRENCY column.
    bool Holds_Money() const { return kind == Kind::Money; }
    QString Text() const;
    qint64 Whole() const;
    Currency Money() const;
    bool Flag() const { return Whole() != 0; }
    QDate Date() const { return QDate::fromString(Text(), Qt::ISODate); }
    QTime Time() const { return QTime::fromString(Text(), Qt::ISODate); }

    const Stored& As_Stored() const { return stored; }
    QString As_Literal() const;
    // Throws, naming the column, when an amount would go into a column that is not CURRENCY or anything but
    // an amount or Null into one that is.
    void Check_Fits(const Column& column) const;

    bool operator==(const Value& other) const { return stored == other.stored; }

private:
    // Unknown for Null made here and for what an expression or a stored real gives.
    enum class Kind : quint8 { Unknown, Plain, Money };

    void Check_Read_As(Kind wanted) const;
    QString Stored_Text() const;
    qint64 Stored_Whole() const;

    Stored stored;
    Kind kind = Kind::Unknown;
    bool secret = false;
    QString column; // read from, to be named when it is read the wrong way
};

} // namespace corvanel
