#pragma once

#include <QString>

#include <stdexcept>

namespace corvanel {

// Numbers of the failures that the program raises itself. A failure of the database engine carries the
// engine's own code plus `database`; one of the file system, `file` plus the system's error number.
namespace error_number {
inline constexpr int unexpected = 5;
inline constexpr int overflow = 6;
inline constexpr int invalid_value = 13;
// The program refused the work, and its message says why and what to do; the error report shows only that.
inline constexpr int refused = 17;
inline constexpr int cancelled = 18;
inline constexpr int file_not_found = 53;
inline constexpr int file_held_open = 70;
inline constexpr int file = 1000;
inline constexpr int database = 3000;
inline constexpr int database_damaged = 3011;
inline constexpr int database_unreadable = 3026;
inline constexpr int database_in_use = 3196;
inline constexpr int database_held_elsewhere = 3356;
} // namespace error_number

class Error : public std::runtime_error {
public:
    Error(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number(number)
    {
    }

    // Any exception in the shape that messages need.
    static Error From(const std::exception& failure)
    {
        const auto* own = dynamic_cast<const Error*>(&failure);
        return own ? *own : Error(error_number::unexpected, QString::fromUtf8(failure.what()));
    }

    int Number() const { return number; }
    QString Description() const { return QString::fromUtf8(what()); }

private:
    int number;
};

} // namespace corvanel
