#pragma once

#include "platform/report/report.h"

#include <QDir>

namespace corvanel {

// Opens the report files of one folder.
class ReportEngine {
public:
    explicit ReportEngine(const QString& folder) : folder(folder) {}

    // Throws, naming the file and line, when the file is missing or malformed.
    Report Open(const QString& file_name) const;

private:
    QDir folder;
};

} // namespace corvanel
