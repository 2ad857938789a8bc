#pragma once

#include <QBoxLayout>
#include <QFormLayout>

#include <initializer_list>

// Layouts written as nested lists:
//   setLayout(Stack({fraDetails, Line({Stretch, cmdSave, cmdClose})}));
namespace corvanel {

// A widget, a layout, a caption or empty space, with its share of any spare room.
class LayoutItem {
public:
    LayoutItem(QWidget* widget, int stretch = 0) : widget(widget), stretch(stretch) {}
    LayoutItem(QLayout* layout, int stretch = 0) : layout(layout), stretch(stretch) {}
    LayoutItem(const char* caption);
    constexpr LayoutItem() = default;

    void Add_To(QBoxLayout* box) const;

private:
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 1;
};
inline constexpr LayoutItem Stretch;

QHBoxLayout* Line(std::initializer_list<LayoutItem> items);
QVBoxLayout* Stack(std::initializer_list<LayoutItem> items);
// A field under its caption.
QVBoxLayout* Captioned(const QString& caption, QWidget* field);

// Fields one below the other, each after its caption.
struct FieldRow {
    QString caption;
    LayoutItem field;
};
QFormLayout* Field_Rows(std::initializer_list<FieldRow> rows);

// Makes Tab visit the controls of `window` in the order in which they stand in its layouts.
void Order_Tabs_By_Layout(QWidget* window);
// The control that Tab, or Shift+Tab, goes to from the focused one: round the controls of `window` in the
// order of its layouts, past those that cannot take the focus now. Null when none can.
QWidget* Next_Tab_Stop(QWidget* window, bool forward);

} // namespace corvanel
