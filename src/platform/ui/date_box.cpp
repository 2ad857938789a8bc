#include "platform/ui/date_box.h"

#include "platform/clock.h"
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
        if (event->key() != Qt::Key_Shift)
            End_Typing();
        Opens_List(event) ? Show_Calendar() : QDateEdit::keyPressEvent(event);
        return;
    }

    const bool all_selected = lineEdit()->selectedText() == text();
    const auto first =
        static_cast<TypedDate::Part>(all_selected ? 0 : std::clamp(currentSectionIndex(), 0, 2));
    TypedDate typed = typing.value_or(TypedDate(date(), first));
    erases ? typed.Backspace() : typed.Type(key);
    setDate(typed.Date());
    Show_Typed(typed);
    typing = typed;
    if (typed.Is_Complete())
        End_Typing();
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
    // Out of the picker's sight, which would correct the unfinished text.
    const QSignalBlocker unseen(lineEdit());
    const QValidator* validator = lineEdit()->validator();
    const QStringList texts = typed.Texts();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(texts.join('/'));
    const int end = static_cast<int>(texts.first(typed.Current_Part() + 1).join('/').size());
    const int length = typed.Is_Part_Begun() ? 0 : static_cast<int>(texts[typed.Current_Part()].size());
    lineEdit()->setSelection(end - length, length);
    lineEdit()->setValidator(validator);
}

void DateBox::End_Typing()
{
    if (const auto typed = std::exchange(typing, {})) {
        setDate(date());
        setSelectedSection(sectionAt(typed->Current_Part()));
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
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
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call): skips the sections
}

} // namespace corvanel
