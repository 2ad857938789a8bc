/*
 * Gives the whole program one style, palette and font, and offers small helpers that restyle
 * single widgets. Apply_Look installs the shared look through QApplication; the helpers then
 * change a copy of a widget's own palette or font and set it back, so its other colours and font
 * traits stay.
 */
#include "platform/ui/look.h"

#include "platform/ui/style.h"

#include <QApplication>
#include <QTextDocument>
#include <QToolTip>

namespace corvanel {
namespace {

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
    // Must follow the plain setColor of Base, which fills the disabled group too and would turn
    // this back to white.
    palette.setColor(QPalette::Disabled, QPalette::Base, colour::read_only);
    return palette;
}

} // namespace

void Apply_Look()
{
    QApplication::setStyle(Make_Style());

    QPalette palette = Light_Palette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    for (const auto role : {QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, colour::unavailable);
    // Comes after the program-wide palette, since setting that one drops the palettes of single
    // classes. Only these classes grey their disabled text.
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
    // Empty text stays empty: converted, it would become a paragraph and pop up a blank tip.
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
    // Without this a child widget may leave its background unpainted, and the new colour would not
    // show.
    widget->setAutoFillBackground(true);
}

void Set_Bold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace corvanel
