/*
 * Builds the main window's buttons and their menus, and reports each choice through the Command
 * signal, which carries the caption of the button or menu item. A caption is therefore also an
 * identifier: changing one changes what receivers of the signal and callers of Hide_Item have to
 * pass or compare. The list of buttons, kept in the order of adding, drives the steering by keys,
 * the mark of the focused button and the fitting to the window's width. Key presses reach the
 * toolbar through an event filter set on each button.
 */
#include "shell/toolbar.h"

#include "platform/ui/controls.h"
#include "platform/ui/look.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

namespace corvanel {

Toolbar::Toolbar()
{
    setIconSize({24, 24});
    Add_Button("Bill", "bill");
    addSeparator();
    Add_Button("Receipt", "receipt");
    addSeparator();
    Add_Button("Pay-Mode", "pay_mode");
    addSeparator();
    Add_Button("Reports", "reports",
               {"Bill Details", "Billing Status", "Pay-Mode Details", "Vehiclewise Bill Details", ""});
    addSeparator();
    Add_Button("Setup", "setup",
               {"Route Details", "Vehicle Types", "Destination Details", "Vehicle Reg. No.", "Tollgate Names",
                "-", "Settings: Batch Edit-Route Rate Per KM/KG"});
    Add_Button("Options", "options", {"Alert Message", "Alert Settings", "General Options"});
    Add_Button("Tools", "tools",
               {"Backup", "Restore", "-", "Your Profile", "User Profiles", "-", "Financial Year - View",
                "Financial Year - Edit", "-", "Year End Process"});
    addSeparator();
    Add_Button("About Software", "about");
    addSeparator();
    Add_Button("Exit", "exit");

    auto* lblKeys = new Label("F10: toolbar     Ctrl+Tab: next window");
    lblKeys->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblKeys->setIndent(8);
    lblKeys->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Set_Text_Colour(lblKeys, colour::hint);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
    // Fit_Width needs this action and not the label.
    keys_hint = addWidget(lblKeys);
}

void Toolbar::Take_Focus()
{
    buttons.first()->setFocus(Qt::TabFocusReason);
}

void Toolbar::Hide_Item(const QString& caption)
{
    // The search goes down through the buttons into their menus, so it reaches the menu items by
    // their captions. A caption that matches nothing changes nothing.
    for (QAction* item : findChildren<QAction*>())
        if (item->text() == caption)
            item->setVisible(false);
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    // The mark of the focused button is painted by the toolbar, so the toolbar must be repainted
    // whenever a button gains or loses the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    if (event->type() != QEvent::KeyPress)
        return QToolBar::eventFilter(watched, event);

    // Add_Button sets this filter on tool buttons, which is what makes the cast valid.
    auto* button = static_cast<QToolButton*>(watched);
    const auto focus = [&](qsizetype index) {
        // Steps wrap round at both ends. With nine buttons, Left on the first gives (-1 + 9) % 9 =
        // 8, the last, and Right on the last gives (9 + 9) % 9 = 0. End passes -1 and so lands on
        // 8 too.
        buttons[(index + buttons.size()) % buttons.size()]->setFocus(Qt::TabFocusReason);
    };
    switch (const int key = static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        focus(buttons.indexOf(button) + (key == Qt::Key_Left ? -1 : 1));
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        focus(key == Qt::Key_Home ? 0 : -1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        if (QMenu* menu = button->menu()) {
            menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
            // Add_Button makes a menu only for a list with items, so there is a first action.
            // Making it active lets the arrow keys go on from there.
            menu->setActiveAction(menu->actions().constFirst());
        } else if (key != Qt::Key_Down) {
            // Down on a button without a menu presses nothing, but the key is still consumed.
            button->click();
        }
        return true;
    case Qt::Key_Escape:
        emit Left();
        return true;
    default:
        return false;
    }
}

// The style's own mark of the focused button is too faint to steer by.
void Toolbar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
    for (const QToolButton* button : std::as_const(buttons)) {
        if (button->hasFocus()) {
            QPainter painter(this);
            painter.setPen(colour::navy);
            painter.setBrush(colour::selection);
            // A one-pixel outline reaches one pixel beyond the rectangle's width and height: for a
            // button 80 wide, a rectangle of 79 fills exactly its 80 pixels.
            painter.drawRect(button->geometry().adjusted(0, 0, -1, -1));
        }
    }
}

void Toolbar::resizeEvent(QResizeEvent* event)
{
    Fit_Width(event->size().width());
    QToolBar::resizeEvent(event);
}

// Qt would hide what does not fit behind a button of its own, which no key reaches: the hint goes first,
// then the captions go under the pictures, and at last only the pictures are left.
void Toolbar::Fit_Width(int width)
{
    const std::pair<Qt::ToolButtonStyle, bool> fits[] = {{Qt::ToolButtonTextBesideIcon, true},
                                                         {Qt::ToolButtonTextBesideIcon, false},
                                                         {Qt::ToolButtonTextUnderIcon, false},
                                                         {Qt::ToolButtonIconOnly, false}};
    // The widest arrangement is tried first on every resize, so widening the window brings the
    // captions and the hint back. If even the pictures alone are too wide, that last arrangement
    // stays.
    for (const auto& [style, with_hint] : fits) {
        keys_hint->setVisible(with_hint);
        for (QToolButton* button : std::as_const(buttons)) {
            button->setToolButtonStyle(style);
            // With the pictures alone, the caption can be read only in the tool tip.
            button->setToolTip(style == Qt::ToolButtonIconOnly ? button->text() : QString());
        }
        if (sizeHint().width() <= width)
            return;
    }
}

void Toolbar::Add_Button(const QString& caption, const QString& picture, const QStringList& items)
{
    auto* button = Named<QToolButton>(this, caption);
    button->setText(caption);
    button->setIcon(Picture(picture));
    button->setIconSize(iconSize());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, caption] { emit Command(caption); });
    addWidget(button);
    buttons << button;
    if (items.isEmpty())
        return;

    auto* menu = new QMenu(button);
    for (const QString& item : items) {
        if (item == "-" || item.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(item, this, [this, item] { emit Command(item); });
    }
    // The button is not told that the pointer left it for the menu, and would stay lit.
    connect(menu, &QMenu::aboutToHide, button, [button] {
        button->setAttribute(Qt::WA_UnderMouse, false);
        button->update();
    });
    button->setMenu(menu);
    // The button's main part still emits its own caption by mouse, and the arrow beside it opens
    // the menu; by keyboard, eventFilter opens the menu instead.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace corvanel
