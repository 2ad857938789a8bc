#pragma once

#include "platform/report/pagination.h"

#include <QImage>

namespace corvanel {

// A report with its rows read and its pages laid out. It never turns to the database again, so what is
// printed is what was shown.
class Document {
public:
    // Throws, naming the report file, when the report cannot be made. `progress` is told how far the reading
    // of the rows has gone, and may stop it.
    explicit Document(Report source, const Progress& progress = No_Progress);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const QString& Title() const { return report.title; }
    const QString& Saved_Name() const { return report.saved_name; }
    // In millimetres.
    QSizeF Paper() const { return report.paper; }
    int Page_Count() const { return static_cast<int>(pages.size()); }

    // Paints a page, counted from 1, as large as fits `target`.
    void Paint(QPainter& painter, int page, const QRectF& target) const;

private:
    void Prepare(const ReportObject& object);
    void Paint(QPainter& painter, const ReportObject& object, const Band& band, int page) const;

    Report report;
    std::optional<ReportData> data;
    Typesetter typesetter;
    QHash<QString, QImage> pictures;
    QStringList suppressed; // the names of the objects
    std::vector<Bands> pages;
};

} // namespace corvanel
