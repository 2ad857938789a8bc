#include "platform/grid/list_editor.h"

#include "platform/ui/controls.h"
#include "platform/ui/text_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace corvanel {

ListEditor::ListEditor(const Cell& cell, QWidget* parent) : QComboBox(parent), box(new TextBox(cell.rule))
{
    setLineEdit(box);
    setCompleter(nullptr);
    setInsertPolicy(NoInsert);
    addItems(cell.items);
    setCurrentIndex(findText(cell.text));
    box->setText(cell.text);
    box->selectAll();
    view()->installEventFilter(this);

    connect(box, &QLineEdit::textEdited, this, [this] {
        modified = true;
        picked = false;
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        Pick(index);
        if (!in_key_press)
            emit Picked_By_Mouse();
    });
}

void ListEditor::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback during(in_key_press, true);
    QComboBox::keyPressEvent(event);
    if (!event->text().isEmpty() && event->text().at(0).isPrint())
        Complete();
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool commits = Is_Enter(key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!commits && key->key() != Qt::Key_Escape)
        return false;

    event->accept();
    if (event->type() == QEvent::KeyPress) {
        if (commits && view()->currentIndex().isValid())
            Pick(view()->currentIndex().row());
        hidePopup();
        QCoreApplication::sendEvent(this, event);
    }
    return true;
}

void ListEditor::Complete()
{
    const QString typed = box->text();
    if (typed.isEmpty() || box->cursorPosition() < typed.size())
        return;
    const int index = findText(typed, Qt::MatchStartsWith);
    if (index < 0 || Find_In_List(this, typed))
        return;
    Pick(index);
    const int completed = static_cast<int>(box->text().size());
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
