#include "platform/ui/text_box.h"

#include "platform/desktop.h"
#include "platform/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QValidator>

namespace corvanel {
namespace {

// A pasted text as typing would have made it: one kind of line break, and no control character but the line
// break and the tab.
QString As_Typed(const QString& pasted)
{
    static const QRegularExpression line_break(R"(\r\n?|[\n\x{2028}\x{2029}])");
    QString typed = pasted;
    typed.replace(line_break, "\n");
    typed.removeIf([](QChar character) {
        return character.category() == QChar::Other_Control && character != u'\n' && character != u'\t';
    });
    return typed;
}

// On one line each run of tabs and line breaks parts words with one blank. At either end of the box's text it
// parts nothing, and would only hide there: a cell copied from a spreadsheet ends in a line break.
QString On_One_Line(const QString& typed, bool at_start, bool at_end)
{
    static const QRegularExpression leading(R"(^[\t\n]+)");
    static const QRegularExpression trailing(R"([\t\n]+$)");
    static const QRegularExpression blanks(R"([\t\n]+)");
    QString line = typed;
    if (at_start)
        line.remove(leading);
    if (at_end)
        line.remove(trailing);
    return line.replace(blanks, " ");
}

struct Edit {
    QString before, typed, after;
};

} // namespace

// Sees every edit, however it is made, and judges only what the edit inserts.
class TextBox::Validator : public QValidator {
public:
    Validator(const InputRule& rule, QObject* parent) : QValidator(parent), rule(rule) {}

    State validate(QString& edited, int& cursor) const override
    {
        if (edited == accepted)
            return Acceptable;
        const auto [before, typed, after] = Edit_Of(edited, cursor);
        if (typed.isEmpty())
            return rule.Allows_Deletion(accepted, edited) ? Acceptable : Invalid;

        const QString inserted = On_One_Line(As_Typed(typed), before.isEmpty(), after.isEmpty());
        const QString admitted = rule.Admit(before, inserted, after);
        if (admitted.isEmpty()) {
            Tell_Refused_Paste(before, inserted, after);
            return Invalid;
        }
        edited = before + admitted + after;
        cursor = static_cast<int>(before.size() + admitted.size());
        return Acceptable;
    }

    QString accepted;
    // Where in `accepted` the next edit goes: over the selection, or at the cursor.
    qsizetype edit_start = 0;
    qsizetype edit_end = 0;
    // A key refused is refused silently, as typing anywhere is; anything else inserted is a paste or a drop.
    bool typing = false;

private:
    // Once the box has taken the edit back.
    void Tell_Refused_Paste(const QString& before, const QString& pasted, const QString& after) const
    {
        const QString why = rule.Refusal(before, pasted, after);
        if (typing || why.isEmpty())
            return;
        QMetaObject::invokeMethod(
            parent(),
            [said = In_Brief(pasted.trimmed()) + " is not pasted: " + why + '.'] { Show_Critical(said); },
            Qt::QueuedConnection);
    }

    // An insertion replaces the selection, or goes in at the cursor, and leaves the cursor after itself. Any
    // other edit is told by what it left the same at either end.
    Edit Edit_Of(const QString& edited, int cursor) const
    {
        const QString before = accepted.left(edit_start);
        const QString after = accepted.mid(edit_end);
        const qsizetype typed_size = edited.size() - before.size() - after.size();
        if (typed_size >= 0 && cursor == before.size() + typed_size && edited.startsWith(before) &&
            edited.endsWith(after))
            return {before, edited.mid(before.size(), typed_size), after};

        const QString kept_after = edited.mid(cursor);
        qsizetype kept = 0;
        while (kept < cursor && kept < accepted.size() - kept_after.size() && edited[kept] == accepted[kept])
            ++kept;
        return {edited.left(kept), edited.mid(kept, cursor - kept), kept_after};
    }

    InputRule rule;
};

TextBox::TextBox(const InputRule& rule)
    : validator(new Validator(rule, this)), whole_number(rule.maximum && rule.decimals == 0)
{
    setValidator(validator);
    connect(this, &QLineEdit::textChanged, validator, [this] { validator->accepted = text(); });
    // Qt tells of them only after each edit, so they say where the next one goes.
    const auto note_edit_place = [this] {
        validator->edit_start = hasSelectedText() ? selectionStart() : cursorPosition();
        validator->edit_end = hasSelectedText() ? selectionEnd() : cursorPosition();
    };
    connect(this, &QLineEdit::cursorPositionChanged, validator, note_edit_place);
    connect(this, &QLineEdit::selectionChanged, validator, note_edit_place);
    // Qt forgets that the text was edited when the validator tidies a paste.
    connect(this, &QLineEdit::textEdited, this, [this] { setModified(true); });
    if (rule.maximum)
        setAlignment(Qt::AlignRight);
}

void TextBox::setText(const QString& text)
{
    validator->accepted = text;
    QLineEdit::setText(text);
}

QString TextBox::Trim_Text()
{
    if (const QString trimmed = Trim(text()); trimmed != text())
        setText(trimmed);
    return text();
}

void TextBox::Mask_With(QChar mask)
{
    setEchoMode(Password);
    setStyleSheet(QString("QLineEdit { lineedit-password-character: %1; }").arg(int{mask.unicode()}));
}

// Without its point 45.50 would become 4550, so a box for whole numbers drops the decimals as well.
void TextBox::keyPressEvent(QKeyEvent* event)
{
    const bool digit = event->text().size() == 1 && Is_Digit(event->text().front());
    after_refused_point = whole_number && (event->text() == "." || (after_refused_point && digit));
    if (after_refused_point) {
        QApplication::beep();
        return;
    }
    const QScopedValueRollback typing(validator->typing, !event->matches(QKeySequence::Paste));
    QLineEdit::keyPressEvent(event);
}

// What an input method composes is typed.
void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QScopedValueRollback typing(validator->typing, true);
    QLineEdit::inputMethodEvent(event);
}

void TextBox::mousePressEvent(QMouseEvent* event)
{
    after_refused_point = false;
    QLineEdit::mousePressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent* event)
{
    after_refused_point = false;
    // Qt selects the text whenever Tab brings the focus; here each window decides.
    QFocusEvent without_selecting(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(event->reason() == Qt::MouseFocusReason ? event : &without_selecting);
}

MemoBox::MemoBox(const InputRule& rule, int visible_lines) : rule(rule)
{
    setTabChangesFocus(true);
    const int margins = 2 * (static_cast<int>(document()->documentMargin()) + frameWidth());
    setFixedHeight(fontMetrics().lineSpacing() * visible_lines + margins + 2);
}

QString MemoBox::Trim_Text()
{
    if (const QString trimmed = Trim(text()); trimmed != text())
        setText(trimmed);
    return text();
}

void MemoBox::keyPressEvent(QKeyEvent* event)
{
    const bool line_break = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = line_break ? "\n" : event->text();
    const bool inserts = line_break || (!typed.isEmpty() && typed.front().category() != QChar::Other_Control);
    if (!inserts || Admit(typed) == typed)
        QPlainTextEdit::keyPressEvent(event);
}

// Like a one-line box, it shows no selection once the user has moved on.
void MemoBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    QPlainTextEdit::focusOutEvent(event);
}

void MemoBox::inputMethodEvent(QInputMethodEvent* event)
{
    event->setCommitString(Admit(As_Typed(event->commitString()).replace(u'\t', u' ')),
                           event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoBox::insertFromMimeData(const QMimeData* source)
{
    insertPlainText(Admit(As_Typed(source->text()).replace(u'\t', u' ')));
}

QString MemoBox::Admit(const QString& typed) const
{
    const QTextCursor cursor = textCursor();
    return rule.Admit(text().left(cursor.selectionStart()), typed, text().mid(cursor.selectionEnd()));
}

} // namespace corvanel
