/*
 * Gives Qt's stock widgets the program's own keyboard, text and sizing habits, and ties the wait
 * cursor to the lifetime of an object. Buttons turn both a shortcut and Enter into an immediate
 * click. The busy guards change the application's state when made and put it back when destroyed,
 * so they belong on the stack around the work.
 */
#include "platform/ui/controls.h"

#include "platform/ui/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace corvanel {

Button::Button(const QString& caption, const QString& tool_tip) : QPushButton(caption)
{
    setToolTip(tool_tip);
    setMinimumHeight(28);
}

bool Button::event(QEvent* event)
{
    // Qt's own handling animates the press and clicks a moment later; keys typed in between would
    // reach the old field.
    if (event->type() != QEvent::Shortcut)
        return QPushButton::event(event);
    // The focus moves first, so that the field being left has had its focus-out event before the
    // click's work runs.
    setFocus(Qt::ShortcutFocusReason);
    click();
    return true;
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // A held Enter presses once; its repeats are swallowed here.
    if (!Is_Enter(event))
        QPushButton::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        click();
}

Label::Label(const QString& text) : QLabel(text)
{
    setTextFormat(Qt::PlainText);
}

ValueLabel::ValueLabel(Qt::Alignment alignment)
{
    setFrameStyle(static_cast<int>(QFrame::StyledPanel) | QFrame::Sunken);
    setAlignment(alignment | Qt::AlignVCenter);
    setIndent(4);
    setMinimumHeight(24);
}

CodeLabel::CodeLabel()
{
    hide();
}

PictureBox::PictureBox(const QString& picture_name, int height)
    : picture(Picture(picture_name).scaledToHeight(height, Qt::SmoothTransformation))
{
    setFixedSize(picture.size());
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, picture);
}

Frame::Frame()
{
    setFrameShape(QFrame::StyledPanel);
}

ComboBox::ComboBox(const QStringList& entries)
{
    addItems(entries);
    setMaxVisibleItems(16);
    // Entries will come later, so the width is set by 12 characters and does not change as they
    // arrive.
    if (entries.isEmpty()) {
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
    }
}

void ComboBox::Add(const QString& text, qint64 code)
{
    addItem(text, code);
}

std::optional<qint64> ComboBox::Code() const
{
    const QVariant code = currentData();
    // Entries added by the constructor carry no data and so give nothing, as does having no
    // current entry.
    return code.isValid() ? std::optional(code.toLongLong()) : std::nullopt;
}

void ComboBox::Select_Code(qint64 code)
{
    setCurrentIndex(findData(code));
}

std::optional<int> Find_In_List(const QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchFixedString);
    return index >= 0 ? std::optional(index) : std::nullopt;
}

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

// The focus must be read before it is cleared; the parent holds it while the button is disabled.
BusyButton::BusyButton(QAbstractButton* button) : button(button), had_focus(button->hasFocus())
{
    // Qt would pass the focus on, and a second Enter would then press the neighbour.
    button->clearFocus();
    button->setEnabled(false);
    if (had_focus)
        button->parentWidget()->setFocus();
}

BusyButton::~BusyButton()
{
    if (!button)
        return;
    button->setEnabled(true);
    // If the work has moved the focus elsewhere, it stays there. The wait cursor goes after this,
    // with the base class.
    if (had_focus && button->parentWidget()->hasFocus())
        button->setFocus();
}

bool Opens_List(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F4 ||
           (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
}

bool Is_Enter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace corvanel
