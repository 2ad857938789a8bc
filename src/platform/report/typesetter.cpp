/*
 * Breaks, measures and draws lines whose widths and places are in millimetres. Break gives the
 * lines, Height tells their room and Draw prints them, and all three must be given the same style
 * to agree. Face works in the pixels of its one font size, so widths are converted on the way in
 * and a painter scale converts them back.
 */
#include "platform/report/typesetter.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace corvanel {
namespace {

constexpr int font_pixels = 100;

// A point is 1/72 inch and an inch 25.4 mm, so 10 points are about 3.53 mm.
double Em(const TextStyle& style)
{
    return style.points * 25.4 / 72;
}

bool Is_Ascii(const QString& text)
{
    return std::ranges::all_of(text, [](QChar character) { return character.unicode() < 128; });
}

// Indian scripts reach further above and below the line.
double Line_Height(const QString& line, const TextStyle& style)
{
    // One such character makes the whole line tall. At 10 points the line takes about 5.47 mm
    // instead of 4.30.
    const bool tall =
        std::ranges::any_of(line, [](QChar character) { return character.script() > QChar::Script_Latin; });
    return Em(style) * (tall ? 1.55 : 1.22);
}

} // namespace

Typesetter::Face::Face(bool bold) : font("Liberation Sans")
{
    font.setPixelSize(font_pixels);
    font.setBold(bold);
    // With kerning a letter's width would depend on its neighbour, and Width could not add up
    // single letters.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    for (char16_t code = u' '; code <= u'~'; ++code)
        ascii_widths[code] = metrics.horizontalAdvance(QChar(code));
}

double Typesetter::Face::Width(const QString& text) const
{
    if (!Is_Ascii(text))
        return QFontMetricsF(font).horizontalAdvance(text);
    double width = 0;
    for (const QChar character : text)
        width += ascii_widths[character.unicode()];
    return width;
}

QStringList Typesetter::Face::Wrap(const QString& text, double width) const
{
    // Most short texts end here, without a layout or an entry in `wrapped`.
    if (Is_Ascii(text) && Width(text) <= width)
        return {text};

    // The width is part of the key, because the same text breaks differently in another column or
    // size.
    QStringList& lines = wrapped[{text, width}];
    if (lines.isEmpty()) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextLayout layout(text, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

QStringList Typesetter::Break(QStringList lines, const TextStyle& style, double width) const
{
    // The limit is on the lines given, not on those after wrapping: with a limit of 1, "A" and "B"
    // become "A B", which may still wrap.
    if (lines.size() > style.most_lines)
        lines = {lines.join(' ')};
    // A figure is not split over lines; Draw shrinks it to fit.
    if (style.figure)
        return lines;
    QStringList broken;
    // 50 mm at 10 points are about 1417 font pixels.
    for (const QString& line : std::as_const(lines))
        broken += Face_Of(style).Wrap(line, width * font_pixels / Em(style));
    return broken;
}

double Typesetter::Height(const QStringList& lines, const TextStyle& style)
{
    double height = 0;
    for (const QString& line : lines)
        height += Line_Height(line, style);
    return height;
}

void Typesetter::Draw(QPainter& painter, const QStringList& lines, const TextStyle& style, QPointF corner,
                      double width) const
{
    constexpr double baseline_below_middle = 0.34;
    const Face& face = Face_Of(style);
    const QTransform page = painter.transform();
    painter.setFont(face.Font());
    for (const QString& line : lines) {
        // At least 1, so that an empty line does not divide by zero.
        const double natural_width = std::max(face.Width(line), 1.0);
        // The style's size, or less if the line would pass `width`. At 10 points the scale is
        // about 0.035, but a line of 2000 pixels in 50 mm gets 0.025.
        const double scale = std::min(Em(style) / font_pixels, width / natural_width);
        const double spare = width - natural_width * scale;
        const double indent = style.alignment == Qt::AlignRight     ? spare
                              : style.alignment == Qt::AlignHCenter ? spare / 2
                                                                    : 0;
        const double height = Line_Height(line, style);
        // drawText starts at the baseline, while `corner` is the top left of the line. At 10
        // points the baseline of a Latin line lies about 3.35 mm below it.
        painter.translate(corner + QPointF(indent, height / 2 + Em(style) * baseline_below_middle));
        painter.scale(scale, scale);
        painter.drawText(QPointF(), line);
        // Translate and scale add up, so the next line must start from the page's own transform.
        painter.setTransform(page);
        corner.ry() += height;
    }
}

} // namespace corvanel
