#pragma once

#include "platform/error.h"

namespace corvanel {

// A fault in a report file, or in what a producer has handed to it.
inline Error Malformed(const QString& description)
{
    return {error_number::invalid_value, description};
}

} // namespace corvanel
