#include "platform/ui/layouts.h"

#include "platform/ui/controls.h"

#include <QTabBar>
#include <QTabWidget>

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

void Collect_Tab_Stops(QWidget* widget, QWidgetList& stops);

void Collect_Tab_Stops(const QLayout* layout, QWidgetList& stops)
{
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget())
            Collect_Tab_Stops(item->widget(), stops);
        else if (item->layout())
            Collect_Tab_Stops(item->layout(), stops);
    }
}

void Collect_Tab_Stops(QWidget* widget, QWidgetList& stops)
{
    if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        stops << tabs->tabBar();
        for (int page = 0; page < tabs->count(); ++page)
            Collect_Tab_Stops(tabs->widget(page), stops);
    } else if (widget->focusPolicy() != Qt::NoFocus) {
        stops << widget;
    } else if (widget->layout()) {
        Collect_Tab_Stops(widget->layout(), stops);
    }
}

} // namespace

LayoutItem::LayoutItem(const char* caption) : LayoutItem(new Label(caption)) {}

void LayoutItem::Add_To(QBoxLayout* box) const
{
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
    for (const FieldRow& row : rows)
        form->addRow(new Label(row.caption), Line({row.field}));
    return form;
}

void Order_Tabs_By_Layout(QWidget* window)
{
    QWidgetList stops;
    if (window->layout())
        Collect_Tab_Stops(window->layout(), stops);
    for (qsizetype next = 1; next < stops.size(); ++next)
        QWidget::setTabOrder(stops[next - 1], stops[next]);
}

} // namespace corvanel
