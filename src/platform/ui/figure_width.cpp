#include "platform/ui/figure_width.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace corvanel {

QString Widest_Figure(const QFontMetrics& metrics, int digits, int decimals)
{
    QChar widest = '0';
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    const QString whole(digits, widest);
    return decimals > 0 ? whole + '.' + QString(decimals, widest) : whole;
}

void Widen_To_Text(QLabel* box)
{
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
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text_size, box).width());
}

} // namespace corvanel
