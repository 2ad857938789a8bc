#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

class QWidget;

namespace corvanel {

namespace colour {
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor white{255, 255, 255};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor magenta{255, 0, 255};
inline constexpr QColor window{224, 224, 224};
inline constexpr QColor navy{23, 64, 92};
inline constexpr QColor selection{205, 226, 243};
inline constexpr QColor read_only{244, 245, 246};
inline constexpr QColor hint{90, 90, 90};
inline constexpr QColor unavailable{140, 140, 140};
} // namespace colour

constexpr int twips_per_pixel = 15;

// A fixed light palette, whatever the desktop's theme: the cell colours assume one.
void Apply_Look();
// The font that the program's fixed sizes are measured in.
QFont Look_Font();

// One of the pictures built into the program.
QPixmap Picture(const QString& name);

// A tool tip that shows `text` as it is, never as markup.
QString Plain_Tool_Tip(const QString& text);

// Both hold while the widget is disabled too.
void Set_Text_Colour(QWidget* widget, const QColor& colour);
void Set_Back_Colour(QWidget* widget, const QColor& colour);
void Set_Bold(QWidget* widget);

} // namespace corvanel
