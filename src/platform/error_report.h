#pragma once

#include "platform/error.h"

#include <functional>

namespace corvanel {

void Show_Error_Message(const QString& object_name, const QString& procedure, const Error& error,
                        const QString& query = {});

enum class Query { Hidden, Shown };

// Runs `work`; when it throws, shows the error report (with `Current_SQL` if asked) and returns false.
bool Guarded(const QString& object_name, const QString& procedure, const std::function<void()>& work,
             Query query = Query::Hidden);

} // namespace corvanel
