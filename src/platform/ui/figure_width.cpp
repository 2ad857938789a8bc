/*
 * Works out pixel widths from the font actually in use, so that figures and captions are not cut
 * off when it is wider than the look's own.
 */
#include "platform/ui/figure_width.h"

#include "platform/ui/look.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace corvanel {

QString Widest_Figure(const QFontMetrics& metrics, int digits, int decimals)
{
    QChar widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    // With 8 as the widest digit, 3 digits and 2 decimals give 888.88.
    const QString whole(digits, widest);
    return decimals > 0 ? whole + '.' + QString(decimals, widest) : whole;
}

int Scaled_To(const QFont& font, int pixels)
{
    const double usual = QFontMetricsF(Look_Font()).horizontalAdvance('0');
    const double ratio = QFontMetricsF(font).horizontalAdvance('0') / usual;
    // If a zero is 8 pixels wide in the look's font and 10 in this one, 100 pixels become 125; at
    // 7 they stay 100. Rounding up avoids losing part of a pixel.
    return ratio > 1 ? static_cast<int>(std::ceil(pixels * ratio)) : pixels;
}

void Widen_To_Text(QLabel* box)
{
    // In a fixed-size box the maximum is also the present size, so it serves as the width and
    // height to compare with.
    const QSize needed = box->sizeHint();
    if (needed.width() > box->maximumWidth())
        box->setFixedWidth(needed.width());
    if (needed.height() > box->maximumHeight())
        box->setFixedHeight(needed.height());
}

void Fit_Width_To(QLineEdit* box, const QString& text)
{
    constexpr int text_margin = 2; // the line edit's own, on either side of its text
    const QMargins margins = box->textMargins() + box->contentsMargins();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QSize text_size(box->fontMetrics().horizontalAdvance(text) + 2 * text_margin + margins.left() +
                              margins.right(),
                          box->sizeHint().height());
    // The style adds its frame around the text, margins and padding counted above.
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text_size, box).width());
}

} // namespace corvanel
