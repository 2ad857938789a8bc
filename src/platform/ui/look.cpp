#include "platform/ui/look.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QProxyStyle>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>

namespace corvanel {
namespace {

constexpr QColor unavailable{140, 140, 140};

class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup: // a plain list that drops down, not one that covers the screen
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText:
        case SH_ItemView_ActivateItemOnSingleClick:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, data);
        }
    }

    // A calendar tells the days of the neighbouring months by the colour of disabled text.
    using QProxyStyle::polish;
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        auto* days = qobject_cast<QAbstractItemView*>(widget);
        if (!days || !qobject_cast<QCalendarWidget*>(days->parent()))
            return;
        QPalette palette = days->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, unavailable);
        days->setPalette(palette);
    }

    // Lists have no grid lines: room keeps a right-aligned column apart from a left-aligned one after it.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const bool list_cell = metric == PM_FocusFrameHMargin && qobject_cast<const QTreeView*>(widget);
        const bool list_header =
            metric == PM_HeaderMargin && widget && qobject_cast<const QTreeView*>(widget->parent());
        return list_cell || list_header ? 5 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Records are read in view mode, when their fields are disabled, so disabled text stays black.
QPalette Light_Palette()
{
    QPalette palette(QColor(240, 240, 240), colour::window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour::black);
    palette.setColor(QPalette::Base, colour::white);
    palette.setColor(QPalette::AlternateBase, colour::read_only);
    palette.setColor(QPalette::Highlight, QColor(36, 98, 140));
    palette.setColor(QPalette::HighlightedText, colour::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, colour::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, colour::read_only);
    return palette;
}

} // namespace

void Apply_Look()
{
    QApplication::setStyle(new Style);

    QPalette palette = Light_Palette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    for (const auto role : {QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, unavailable);
    for (const char* command : {"QPushButton", "QToolButton", "QMenu"})
        QApplication::setPalette(palette, command);

    QApplication::setFont(Look_Font());
}

QFont Look_Font()
{
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    return font;
}

QPixmap Picture(const QString& name)
{
    return QPixmap(":/pictures/" + name + ".png");
}

QString Plain_Tool_Tip(const QString& text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void Set_Text_Colour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void Set_Back_Colour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void Set_Bold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace corvanel
