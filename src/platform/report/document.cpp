/*
 * Turns a report into pages and paints any of them, scaled to fit a target. The constructor reads
 * the data, prepares each object and then lays out the bands, in that order, since each step
 * relies on the data. Painting changes none of this: it goes through the bands of a page and draws
 * their objects in the report's own units.
 */
#include "platform/report/document.h"

#include "platform/files.h"
#include "platform/report/malformed.h"

#include <QPainter>

namespace corvanel {
namespace {

constexpr double border_width = 0.15;

// The largest area of the same proportions, centred: a size of 100 × 200 in an area of 300 × 300
// becomes 150 × 300, with 75 free on either side.
QRectF Fitted(QSizeF size, const QRectF& area)
{
    QRectF fitted({}, size.scaled(area.size(), Qt::KeepAspectRatio));
    fitted.moveCenter(area.center());
    return fitted;
}

} // namespace

Document::Document(Report source, const Progress& progress) : report(std::move(source))
{
    try {
        data.emplace(report, progress);
        for (const ReportSection& section : report.sections)
            for (const ReportObject& object : section.objects)
                Prepare(object);
        pages = Paginate(report, *data, typesetter);
    } catch (const Error& error) {
        // Adds the report's file name and keeps the error number, so that callers can still tell
        // the errors apart.
        throw Error(error.Number(), report.file_name + ": " + error.Description());
    }
}

// Whatever can fail does so here, and not while a page is being painted.
void Document::Prepare(const ReportObject& object)
{
    // The lines are thrown away; they are made over all rows so that an error in them shows now.
    data->Lines(object, data->All_Rows());
    // Unnamed objects are left out, so that a band with an empty `blank_with` is not taken for one
    // to be blanked.
    if (object.suppressed && !object.name.isEmpty())
        suppressed << object.name;
    if (object.kind == ReportObject::Kind::Picture && !object.suppressed &&
        !pictures[object.picture_path].loadFromData(Read_File(object.picture_path)))
        throw Malformed(object.picture_path + " is not a picture.");
}

void Document::Paint(QPainter& painter, int page, const QRectF& target) const
{
    const QRectF sheet = Fitted(report.paper, target);
    // From report units to those of the target: paper 200 wide on a sheet of 800 gives 4. One
    // factor serves both directions, since `Fitted` keeps the proportions.
    const double scale = sheet.width() / report.paper.width();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    // Moved before scaling, since the corner of the sheet is given in the target's units.
    painter.translate(sheet.topLeft());
    painter.scale(scale, scale);

    // Kind by kind, so that no box covers a rule or a stamp, and nothing covers a figure.
    using enum ReportObject::Kind;
    // Pages are numbered from 1 and stored from 0. A band is skipped whole when the object named
    // in its `blank_with` is suppressed.
    for (const ReportObject::Kind kind : {Box, Line, Picture, Text})
        for (const Band& band : pages.at(page - 1))
            if (!suppressed.contains(band.section->blank_with))
                for (const ReportObject& object : band.section->objects)
                    if (object.kind == kind && !object.suppressed)
                        Paint(painter, object, band, page);
    painter.restore();
}

void Document::Paint(QPainter& painter, const ReportObject& object, const Band& band, int page) const
{
    // An object's place is relative to the left margin and the top of its band, so the same object
    // is drawn anew for each band of its section.
    QRectF area(report.margin + object.left, band.top + object.top, object.width, object.height);
    switch (object.kind) {
    case ReportObject::Kind::Text: {
        const QStringList lines = data->Lines(object, band.rows, {page, Page_Count()});
        painter.setPen(object.colour);
        typesetter.Draw(painter, typesetter.Break(lines, object.style, object.width), object.style,
                        area.topLeft(), object.width);
        break;
    }
    case ReportObject::Kind::Line:
        painter.fillRect(area, object.colour);
        break;
    case ReportObject::Kind::Box:
        // A box reaches down to the end of its band, whatever height it has itself.
        area.setBottom(band.top + band.height);
        // An invalid colour means no border, and an invalid fill leaves the inside unpainted.
        painter.setPen(object.colour.isValid() ? QPen(object.colour, border_width) : QPen(Qt::NoPen));
        painter.setBrush(object.fill.isValid() ? QBrush(object.fill) : QBrush());
        painter.drawRect(area);
        break;
    case ReportObject::Kind::Picture: {
        const QImage picture = pictures[object.picture_path];
        painter.setOpacity(object.opacity);
        painter.drawImage(Fitted(picture.size(), area), picture);
        // Set back, since the objects that follow use the same painter.
        painter.setOpacity(1);
        break;
    }
    }
}

} // namespace corvanel
