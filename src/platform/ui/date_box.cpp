#include "platform/ui/date_box.h"

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace corvanel {

DateBox::DateBox() : QDateEdit(Today())
{
    setDisplayFormat(Short_Date_Format());
    setCalendarPopup(true);
    setMinimumWidth(108);
    connect(this, &QDateEdit::dateChanged, this, [this] { typing.reset(); });
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { typing.reset(); });
}

// Qt's own typing checks the day against the month still shown and stumbles over separators, either of which
// gives another date than the one typed.
void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        Paste(QApplication::clipboard()->text());
        return;
    }
    const QChar key = event->text().isEmpty() ? QChar() : event->text().front();
    const bool erases = typing && event->key() == Qt::Key_Backspace;
    const bool separates = typing && QStringView(u"/-. ").contains(key);
    if (!Is_Digit(key) && !separates && !erases) {
        // A refused date takes the key that ended it, which would put another date in its place.
        if (event->key() == Qt::Key_Shift || End_Typing())
            Opens_List(event) ? Show_Calendar() : QDateEdit::keyPressEvent(event);
        return;
    }

    const bool all_selected = lineEdit()->selectedText() == text();
    const auto first =
        static_cast<TypedDate::Part>(all_selected ? 0 : std::clamp(currentSectionIndex(), 0, 2));
    TypedDate typed = typing.value_or(TypedDate(date(), first));
    erases ? typed.Backspace() : typed.Type(key);
    if (typed.Date().isValid())
        setDate(typed.Date());
    Show_Typed(typed);
    typing = typed;
    if (typed.Is_Complete())
        End_Typing();
}

QValidator::State DateBox::validate(QString& input, int& position) const
{
    // What the menu's command leaves is read once the menu has closed, which puts the date back on view.
    if (menu) {
        if (!menu->left && input != menu->shown)
            menu->left = input;
        return QValidator::Intermediate;
    }
    // Qt would fit its day to the month at Enter, 31/04 to 30/04.
    if (input == refused)
        return QValidator::Invalid;
    return QDateEdit::validate(input, position);
}

// As the focus leaves, Qt would fit the day of a refused date as well.
void DateBox::fixup(QString& input) const
{
    if (!menu && input != refused)
        QDateEdit::fixup(input);
}

// The menu acts on the whole date, and its Paste takes a date as Ctrl+V does.
void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    selectAll();
    menu = MenuCommand{lineEdit()->text()};
    QDateEdit::contextMenuEvent(event);
    if (const auto left = std::exchange(menu, {})->left)
        left->isEmpty() ? setDate(date()) : Paste(*left);
}

// Qt opens it only for a click on the arrow.
void DateBox::Show_Calendar()
{
    const QPointF arrow(width() - 8, height() / 2.0);
    QMouseEvent click(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      {});
    mousePressEvent(&click);
}

void DateBox::Show_Typed(const TypedDate& typed)
{
    const QStringList texts = typed.Texts();
    const int end = static_cast<int>(texts.first(typed.Current_Part() + 1).join('/').size());
    const int length = typed.Is_Part_Begun() ? 0 : static_cast<int>(texts[typed.Current_Part()].size());
    Show_Unread(texts.join('/'), end - length, length);
}

// Out of the picker's sight, which would correct an unfinished or impossible text.
void DateBox::Show_Unread(const QString& text, int selection_start, int selection_length)
{
    const QSignalBlocker unseen(lineEdit());
    const QValidator* validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(text);
    lineEdit()->setSelection(selection_start, selection_length);
    lineEdit()->setValidator(validator);
}

bool DateBox::End_Typing()
{
    const auto typed = std::exchange(typing, {});
    if (!typed)
        return true;
    if (!typed->Date().isValid()) {
        setDate(typed->Typed_Over());
        Refuse(typed->Texts().join('/'));
        return false;
    }
    setDate(date());
    setSelectedSection(sectionAt(typed->Current_Part()));
    return true;
}

// A pasted text is a whole date, read as a date cell reads one; one that names no date is refused as typing
// refuses it.
void DateBox::Paste(const QString& pasted)
{
    const QDate held = typing ? typing->Typed_Over() : date();
    typing.reset();
    const QString text = pasted.trimmed();
    if (const QDate read = Read_Date(text);
        read.isValid() && read >= minimumDate() && read <= maximumDate()) {
        setDate(read);
        setSelectedSection(DaySection);
        return;
    }
    setDate(held);
    Refuse(In_Brief(text));
}

// The box keeps the date it held, and shows what was typed until the clerk types over it.
void DateBox::Refuse(const QString& typed)
{
    refused = typed;
    Show_Critical(typed + " is not a date.");
    setFocus();
    Show_Unread(typed, 0, static_cast<int>(typed.size()));
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    if (typing && !typing->Date().isValid()) {
        // Told once the focus has gone: a message now would take it from where it is going.
        QMetaObject::invokeMethod(
            this, [this, typed = typing->Texts().join('/')] { Refuse(typed); }, Qt::QueuedConnection);
        setDate(std::exchange(typing, {})->Typed_Over());
    }
    End_Typing();
    QDateEdit::focusOutEvent(event);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    QDateEdit::focusInEvent(event);
    const auto reason = event->reason();
    // Back from the menu, before its command runs.
    if (menu)
        selectAll();
    else if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason)
        setSelectedSection(DaySection);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): skips the sections
    return !End_Typing() || QWidget::focusNextPrevChild(next);
}

} // namespace corvanel
