#pragma once

#include "platform/report/report.h"

#include <QFont>
#include <QHash>
#include <QStringList>

#include <array>

class QPainter;

namespace corvanel {

// Measures and draws text in millimetres. One large unhinted font is scaled to every size, so that lines
// break alike on the screen, on paper and in a PDF.
class Typesetter {
public:
    // The lines as they are printed in `width`.
    QStringList Break(QStringList lines, const TextStyle& style, double width) const;
    static double Height(const QStringList& lines, const TextStyle& style);
    void Draw(QPainter& painter, const QStringList& lines, const TextStyle& style, QPointF corner,
              double width) const;

private:
    class Face {
    public:
        explicit Face(bool bold);

        const QFont& Font() const { return font; }
        double Width(const QString& text) const;
        QStringList Wrap(const QString& text, double width) const;

    private:
        QFont font;
        // Shaping a text is slow, and a long report has tens of thousands.
        std::array<double, 128> ascii_widths{};
        mutable QHash<std::pair<QString, double>, QStringList> wrapped;
    };

    const Face& Face_Of(const TextStyle& style) const { return style.bold ? bold : regular; }

    Face regular{false};
    Face bold{true};
};

} // namespace corvanel
