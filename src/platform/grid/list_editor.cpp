/*
 * Edits a cell by typing or by choosing from its list, and keeps track of which of the two
 * supplied the text. Keys reach the box through keyPressEvent, or through eventFilter while the
 * list is open. Pick is the common end of a choice by key, mouse or completion, and typing
 * afterwards clears `picked` again.
 */
#include "platform/grid/list_editor.h"

#include "platform/ui/controls.h"
#include "platform/ui/text_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace corvanel {
namespace {

bool Is_Printing(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().front().isPrint();
}

bool Edits_Text(const QKeyEvent* key)
{
    // Alt alone marks a shortcut. Ctrl with Alt still counts as typing, since AltGr characters can
    // arrive that way.
    const bool types = Is_Printing(key) && key->key() != Qt::Key_Space && key->modifiers() != Qt::AltModifier;
    return types || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
           key->matches(QKeySequence::Paste);
}

bool Moves_In_List(const QKeyEvent* key)
{
    return QList{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End}
        .contains(key->key());
}

} // namespace

ListEditor::ListEditor(const Cell& cell, QWidget* parent) : QComboBox(parent), box(new TextBox(cell.rule))
{
    setLineEdit(box);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    addItems(cell.items);
    // A text that is not in the list gives -1, which empties the box. The text is therefore set
    // afterwards.
    setCurrentIndex(findText(cell.text));
    box->setText(cell.text);
    box->selectAll();
    view()->installEventFilter(this);

    connect(box, &QLineEdit::textEdited, this, [this] {
        modified = true;
        picked = false;
    });
    // Also emitted when an arrow key changes the item; `in_key_press` tells that from a click.
    connect(this, &QComboBox::activated, this, [this](int index) {
        Pick(index);
        if (!in_key_press)
            emit Picked_By_Mouse();
    });
}

void ListEditor::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback during(in_key_press, true);
    // Goes first, so that Complete sees the box with the new character in it.
    QComboBox::keyPressEvent(event);
    if (Is_Printing(event))
        Complete();
}

// The wheel is for scrolling the grid, and must not choose another item on the way.
void ListEditor::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tabs = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tabs && !Is_Enter(key) && key->key() != Qt::Key_Escape && !Edits_Text(key)) {
        // Remembered so that Tab picks the highlighted item only after such a key.
        browsed = browsed || Moves_In_List(key);
        return false;
    }

    // Accepting the ShortcutOverride keeps a shortcut from taking the key, which then arrives as a
    // KeyPress and is acted on below.
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if ((Is_Enter(key) || (tabs && browsed)) && view()->currentIndex().isValid())
            Pick(view()->currentIndex().row());
        hidePopup();
        // An untouched value is selected whole, so the character sent on next replaces it. A
        // changed one is left as it is, and typing goes on in it.
        if (!modified)
            box->selectAll();
        QCoreApplication::sendEvent(this, event);
    }
    return true;
}

void ListEditor::Complete()
{
    const QString typed = box->text();
    if (typed.isEmpty() || box->cursorPosition() < typed.size())
        return;
    // Ignores case, so the box takes on the item's spelling.
    const int index = findText(typed, Qt::MatchStartsWith);
    if (index < 0 || Find_In_List(this, typed))
        return;
    Pick(index);
    const int completed = static_cast<int>(box->text().size());
    // For "Be" and the item "Berlin" this is setSelection(6, -4): "rlin" is selected and the
    // cursor stands after "Be", so the next character replaces the completion.
    box->setSelection(completed, static_cast<int>(typed.size()) - completed);
}

void ListEditor::Pick(int index)
{
    setCurrentIndex(index);
    box->setText(itemText(index));
    modified = true;
    picked = true;
}

} // namespace corvanel
