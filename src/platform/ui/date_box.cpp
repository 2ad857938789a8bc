#include "platform/ui/date_box.h"

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/formats.h"
#include "platform/text.h"
#include "platform/ui/controls.h"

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

// A date copied from a spreadsheet's cell comes with its line break, often with blanks.
QValidator::State DateBox::validate(QString& input, int& position) const
{
    const auto leading =
        std::ranges::find_if_not(input, [](QChar character) { return character.isSpace(); }) - input.begin();
    input = input.trimmed();
    position = std::clamp(position - static_cast<int>(leading), 0, static_cast<int>(input.size()));
    return QDateEdit::validate(input, position);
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

// The box keeps the date it held, and shows what was typed until the clerk types over it.
void DateBox::Refuse(const QString& typed)
{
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
    if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason)
        setSelectedSection(DaySection);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): skips the sections
    return !End_Typing() || QWidget::focusNextPrevChild(next);
}

} // namespace corvanel
