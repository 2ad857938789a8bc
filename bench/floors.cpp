#include "bench/floors.h"

#include "bench/figures.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/report/document.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

namespace corvanel {

double Time_Pdf_Floor(const Document& document)
{
    QElapsedTimer timer;
    timer.start();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 1; page <= document.Page_Count(); ++page) {
        if (page > 1)
            writer.newPage();
        document.Paint(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    }
    painter.end();
    return Milliseconds(timer);
}

double Time_Year_End_Floor(const QString& empty_year)
{
    const QString open_bills =
        " IN (SELECT Code FROM Bill WHERE Cancelled = 0 AND Code NOT IN (SELECT BillCode FROM PayModeDetails))";
    const QList<std::pair<QString, QString>> copies = {
        {"DestinationDetails", ""},
        {"FirmDetails", ""},
        {"RouteDetails", ""},
        {"VehicleRegNo", ""},
        {"VehicleTypes", ""},
        {"TollgateNames", ""},
        {"RouteDetails_Tollgate", ""},
        {"AlertSettings", ""},
        {"Bill", "Code" + open_bills},
        {"BillDetails", "BillCode" + open_bills},
        {"TollgateDetails", "BillCode" + open_bills},
        {"HaltingDetails", "BillCode" + open_bills},
        {"OtherDetails", "BillCode" + open_bills},
        {"Receipt", "Code NOT IN (SELECT ReceiptCode FROM PayModeDetails)"},
    };
    const QString path = empty_year + ".copy";
    Copy_File(empty_year, path);
    const Database working = Open_Database();
    const Database next = Open_Database(path);

    QElapsedTimer timer;
    timer.start();
    next.Transaction([&] {
        for (const auto& [table, where] : copies)
            next.Insert_From(working, "SELECT * FROM " + table + (where.isEmpty() ? "" : " WHERE " + where),
                             table);
    });
    const double time = Milliseconds(timer);
    Database::Close(path);
    QFile::remove(path);
    return time;
}

double Time_Backup_Floor()
{
    QFile source(Year_Database_Path);
    QFile copy(Year_Database_Path + ".floor");
    QElapsedTimer timer;
    timer.start();
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        throw std::runtime_error("Could not copy the year's file.");
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 read = 0; (read = source.read(chunk.data(), chunk.size())) > 0;)
        if (copy.write(chunk.constData(), read) != read)
            throw std::runtime_error("Could not copy the year's file.");
    copy.flush();
    ::fsync(copy.handle());
    copy.close();
    const double time = Milliseconds(timer);
    copy.remove();
    return time;
}

} // namespace corvanel
