/*
 * Builds Qt layouts from nested lists and then uses the finished layouts as the order for the
 * keyboard. One recursive walk gathers the controls that take the focus, in layout order. That
 * list either fixes Qt's own tab chain or is searched on the spot for the next control able to
 * take the focus. The walk sees what is in the layouts at the time of the call, so controls must
 * be laid out first.
 */
#include "platform/ui/layouts.h"

#include "platform/ui/controls.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace corvanel {
namespace {

template <class Box>
Box* Filled(std::initializer_list<LayoutItem> items)
{
    auto* box = new Box;
    for (const LayoutItem& item : items)
        item.Add_To(box);
    return box;
}

// Declared ahead because the two overloads call each other: layouts hold widgets, and widgets hold
// layouts.
void Collect_Tab_Stops(QWidget* widget, QWidgetList& stops);

void Collect_Tab_Stops(const QLayout* layout, QWidgetList& stops)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        // A spacer is neither widget nor layout and is passed over.
        if (item->widget())
            Collect_Tab_Stops(item->widget(), stops);
        else if (item->layout())
            Collect_Tab_Stops(item->layout(), stops);
    }
}

void Collect_Tab_Stops(QWidget* widget, QWidgetList& stops)
{
    // Tested before the focus policy, since a tab widget takes the focus itself and would
    // otherwise end the walk with its pages unseen. Pages not in front are gathered too.
    if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        stops << tabs->tabBar();
        for (int page = 0; page < tabs->count(); ++page)
            Collect_Tab_Stops(tabs->widget(page), stops);
    } else if (widget->focusPolicy() != Qt::NoFocus) {
        // A control that takes the focus is one stop, and its inner widgets are not searched.
        stops << widget;
    } else if (widget->layout()) {
        Collect_Tab_Stops(widget->layout(), stops);
    }
}

QWidgetList Tab_Stops(QWidget* window)
{
    QWidgetList stops;
    if (window->layout())
        Collect_Tab_Stops(window->layout(), stops);
    return stops;
}

// As Qt judges it: a control that has a proxy, as a date box has its text, takes the focus through it.
bool Takes_Tab(const QWidget* stop, const QWidget* window)
{
    const QWidget* taker = stop;
    while (taker->focusProxy())
        taker = taker->focusProxy();
    return stop->isEnabled() && taker->isEnabled() && stop->isVisibleTo(window) &&
           (taker->focusPolicy() & Qt::TabFocus);
}

} // namespace

LayoutItem::LayoutItem(const char* caption) : LayoutItem(new Label(caption)) {}

void LayoutItem::Add_To(QBoxLayout* box) const
{
    // An item with neither pointer is empty space; its default stretch of 1 lets it take up spare
    // room.
    if (widget)
        box->addWidget(widget, stretch);
    else if (layout)
        box->addLayout(layout, stretch);
    else
        box->addStretch(stretch);
}

QHBoxLayout* Line(std::initializer_list<LayoutItem> items)
{
    return Filled<QHBoxLayout>(items);
}

QVBoxLayout* Stack(std::initializer_list<LayoutItem> items)
{
    return Filled<QVBoxLayout>(items);
}

QVBoxLayout* Captioned(const QString& caption, QWidget* field)
{
    QVBoxLayout* stack = Stack({new Label(caption), field});
    stack->setSpacing(2);
    return stack;
}

QFormLayout* Field_Rows(std::initializer_list<FieldRow> rows)
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Wrapping the field in a line lets a row hold a widget, a layout or a caption alike.
    for (const FieldRow& row : rows)
        form->addRow(new Label(row.caption), Line({row.field}));
    return form;
}

void Order_Tabs_By_Layout(QWidget* window)
{
    const QWidgetList stops = Tab_Stops(window);
    // Pairs are linked from first to last, each starting where the one before ended: a to b, then
    // b to c.
    for (qsizetype next = 1; next < stops.size(); ++next)
        QWidget::setTabOrder(stops[next - 1], stops[next]);
}

QWidget* Next_Tab_Stop(QWidget* window, bool forward)
{
    const QWidgetList stops = Tab_Stops(window);
    const auto size = stops.size();
    const QWidget* focused = window->focusWidget();
    const auto holds_focus = [focused](const QWidget* stop) {
        // The focus may lie inside a stop, as in the text of a date box, and then counts as the
        // stop's.
        return focused && (stop == focused || stop->isAncestorOf(focused));
    };
    const qsizetype found = std::ranges::find_if(stops, holds_focus) - stops.begin();
    // From none of them, forward begins at the first and backward at the last.
    const qsizetype from = found < size ? found : forward ? size - 1 : 0;
    // The last step comes back to the start, so a lone usable control is its own successor. With
    // no stops the loop does not run, and nothing is divided by zero.
    for (qsizetype step = 1; step <= size; ++step) {
        // Adding the size keeps the index from going negative: of 4 stops, one back from 0 is -1,
        // which becomes 3.
        QWidget* stop = stops[((from + (forward ? step : -step)) % size + size) % size];
        if (Takes_Tab(stop, window))
            return stop;
    }
    return nullptr;
}

} // namespace corvanel
