#include "platform/ui/style.h"

#include "platform/ui/look.h"

#include <QCalendarWidget>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTreeView>

namespace corvanel {
namespace {

// Paints with a copy of `option` in its picture state when it is one of `Options`, the first that fits; the
// later versions of an option come before the earlier ones, which they would be cut down to.
template <typename... Options, typename Paint>
void Paint_As_Picture(const QStyleOption* option, const Paint& paint)
{
    const auto as = [&]<typename Option>(const Option*) {
        const auto* typed = qstyleoption_cast<const Option*>(option);
        if (!typed)
            return false;
        Option copy = *typed;
        copy.state = Picture_State(copy.state);
        paint(&copy);
        return true;
    };
    if (!(as(static_cast<const Options*>(nullptr)) || ...))
        paint(option);
}

class Style : public QProxyStyle {
public:
    explicit Style(QStyle* base) : QProxyStyle(base) {}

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
        palette.setColor(QPalette::Disabled, QPalette::Text, colour::unavailable);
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

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        Paint_As_Picture<QStyleOptionHeaderV2, QStyleOptionHeader, QStyleOptionButton>(
            option,
            [&](const QStyleOption* shown) { QProxyStyle::drawControl(element, shown, painter, widget); });
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        Paint_As_Picture<QStyleOptionComboBox, QStyleOptionSpinBox, QStyleOptionSlider>(
            option, [&](const QStyleOption* shown) {
                QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(shown),
                                                painter, widget);
            });
    }
};

} // namespace

QStyle* Make_Style(QStyle* base)
{
    return new Style(base ? base : QStyleFactory::create("Fusion"));
}

QStyle::State Picture_State(QStyle::State state)
{
    if (!state.testFlag(QStyle::State_HasFocus))
        state &= ~QStyle::State_KeyboardFocusChange;
    return state | QStyle::State_Active;
}

} // namespace corvanel
