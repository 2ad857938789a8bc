/*
 * GoogleTest picks these overloads by the type of the value that it prints.
 */
#pragma once

#include "platform/desktop.h"
#include "platform/formats.h"

#include <ostream>

// How values appear in the message of a failed expectation.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// An invalid date prints as nothing, because toString gives an empty string for it.
inline void PrintTo(QDate date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate).toStdString();
}

namespace corvanel {

inline void PrintTo(Currency amount, std::ostream* out)
{
    *out << Format_Plain(amount).toStdString();
}

// The kind prints as the number of its enumerator.
inline void PrintTo(const Message& message, std::ostream* out)
{
    *out << "kind " << static_cast<int>(message.kind) << ", titled " << message.title.toStdString() << ": "
         << message.text.toStdString();
}

} // namespace corvanel
