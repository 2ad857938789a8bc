/*
 * Plays the user for the tests: finds a control by name in the front window and sends keys and
 * clicks through the native window, so that focus and shortcuts work as they do for a person. Each
 * key and click ends in Settle, so the next step sees its effects. A modal dialog keeps its opener
 * waiting, so the work for it is queued beforehand with In_Dialog and run by a timer once the
 * dialog is up.
 */
#include "support/clerk.h"

#include "common/workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace corvanel {
namespace {

// The dialogs still expected, in the order of the In_Dialog calls and shared by the whole process.
// Only the first may run, so one whose dialog never comes holds back the rest until
// Take_Missed_Dialogs.
QList<QTimer*> dialog_watches;

void Press_Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Through the window, as the system delivers keys, so that shortcuts and pop-ups get their turn.
    QWidget* popup = QApplication::activePopupWidget();
    // Guarded because the press may destroy the window, as Enter or Esc can in a dialog; the
    // release is then dropped.
    const QPointer<QWindow> window = (popup ? popup : Front_Window())->window()->windowHandle();
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
    Settle();
}

void Click_At(QWidget* widget, QPoint point)
{
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, point));
    Settle();
}

void Click_Item(QAbstractItemView* view, const QModelIndex& index)
{
    ASSERT_TRUE(index.isValid()) << view->objectName().toStdString() << " has no such cell";
    ASSERT_TRUE(view->isVisible()) << view->objectName().toStdString() << " is not in view";
    view->scrollTo(index);
    Click_At(view->viewport(), view->visualRect(index).center());
}

} // namespace

void Settle()
{
    QCoreApplication::processEvents();
    // processEvents alone leaves objects given to deleteLater alive when no event loop runs around
    // it, so their deletion is sent by hand. The last pass handles what those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* Front_Window()
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    Form* child = Workspace::Current().Front_Form();
    return child ? child : Workspace::Current().window();
}

QWidget* Control(const QString& name)
{
    auto* control = Front_Window()->findChild<QWidget*>(name);
    if (!control)
        throw std::runtime_error((Front_Window()->objectName() + " has no control " + name).toStdString());
    return control;
}

void Type(const QString& keys)
{
    for (qsizetype next = 0; next < keys.size(); ++next) {
        if (keys[next] != u'{') {
            // Qt's codes for letters and digits equal their uppercase characters, so v goes out as
            // key V with the text v. A capital is sent without Shift.
            Press_Key(static_cast<Qt::Key>(keys[next].toUpper().unicode()), {}, keys[next]);
            continue;
        }
        const qsizetype end = keys.indexOf(u'}', next);
        const QString name = keys.mid(next + 1, end - next - 1);
        // Qt reports Shift+Tab as Backtab. An opening brace needs its closing one. {Alt+S} becomes
        // key S with Alt and the text s.
        const QKeyCombination key = QKeySequence(name == "Shift+Tab" ? "Shift+Backtab" : name)[0];
        const bool alt_letter = name.size() == 5 && name.startsWith("Alt+");
        Press_Key(key.key(), key.keyboardModifiers(),
                  name == "Space"       ? " "
                  : name == "Backspace" ? "\b"
                  : alt_letter          ? name.right(1).toLower()
                                        : "");
        next = end;
    }
}

void Fill(const QString& name, const QString& keys)
{
    QWidget* box = Control(name);
    ASSERT_TRUE(box->isEnabled()) << name.toStdString() << " is disabled";
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    // A date picker is typed over section by section from the first, which focus by Tab selects;
    // any other box is emptied beforehand.
    Type(qobject_cast<QDateEdit*>(box) ? keys : "{Ctrl+A}{Backspace}" + keys);
}

void Click(const QString& name)
{
    QWidget* control = Control(name);
    ASSERT_TRUE(control->isVisible()) << name.toStdString() << " is not in view";
    QPoint point = control->rect().center();
    if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
        point.setX(control->isRightToLeft() ? control->width() - 8 : 8);
    Click_At(control, point);
}

void Choose(const QString& name, const QString& entry)
{
    auto* list = Control<QComboBox>(name);
    const int wanted = list->findText(entry);
    ASSERT_TRUE(list->isEnabled() && wanted >= 0)
        << name.toStdString() << " does not offer " << entry.toStdString();
    list->setFocus();
    // The step limit ends the loop if the list does not follow the keys. From entry 0 to entry 2
    // it presses Down twice.
    for (int step = 0; step <= list->count() && list->currentIndex() != wanted; ++step)
        Type(list->currentIndex() < wanted ? "{Down}" : "{Up}");
}

void Click_Cell(const QString& name, int column, int row)
{
    auto* grid = Control<Grid>(name);
    Click_Item(grid, grid->model()->index(row - 1, column - 1));
}

void Fill_Cell(const QString& name, int column, int row, const QString& keys)
{
    auto* grid = Control<Grid>(name);
    grid->setFocus();
    grid->Set_Active_Cell(column, row);
    Type((keys.isEmpty() ? "{Del}" : keys) + "{Enter}");
}

void Click_Row(const QString& name, int row)
{
    auto* list = Control<ListView>(name);
    // The column under the middle of the view is one that is shown; a hidden column has no area to
    // click.
    Click_Item(list, list->model()->index(row, list->columnAt(list->viewport()->width() / 2)));
}

QString Text_Of(const QString& name)
{
    QWidget* control = Control(name);
    if (const auto* list = qobject_cast<QComboBox*>(control))
        return list->currentText();
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(control))
        return memo->toPlainText();
    return control->property("text").toString();
}

QStringList Rows_Of(const QString& name)
{
    const auto* view = Control<QAbstractItemView>(name);
    const auto* grid = qobject_cast<const Grid*>(view);
    const auto is_text = [&](int column, int row) {
        if (!grid)
            return !static_cast<const ListView*>(view)->isColumnHidden(column);
        // Cell_At counts from 1, the model from 0. A cell left out adds no piece to the row, while
        // an empty text still adds an empty one.
        const CellType type = grid->Cell_At(column + 1, row + 1).type;
        return !grid->isColumnHidden(column) && type != CellType::Button && type != CellType::Check;
    };

    QStringList rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            if (is_text(column, row))
                texts << view->model()->index(row, column).data().toString();
        rows << texts.join('|');
    }
    return rows;
}

QString Focused()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString Enabled(const QString& names)
{
    QStringList enabled = names.split(' ');
    enabled.removeIf([](const QString& name) { return !Control(name)->isEnabled(); });
    return enabled.join(' ');
}

void In_Dialog(const QString& name, const std::function<void()>& work)
{
    auto* watch = new QTimer(qApp);
    watch->setObjectName(name);
    dialog_watches << watch;
    QObject::connect(watch, &QTimer::timeout, [=] {
        const QPointer<QWidget> dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != name || !dialog->isActiveWindow() ||
            dialog_watches.first() != watch)
            return;
        // Taken off the queue before the work starts, so that it cannot run twice and a dialog
        // opened by the work can have its own watch served.
        watch->stop();
        dialog_watches.removeOne(watch);
        // An exception, such as the one from Control, must not travel through Qt's event loop.
        EXPECT_NO_THROW(work());
        // A dialog left open would keep the code that opened it waiting. The work may already have
        // destroyed it, hence the guarded pointer.
        if (dialog && dialog->isVisible() && !dialog->close())
            Type("{Alt+C}{Esc}");
    });
    watch->start(1);
}

QStringList Take_Missed_Dialogs()
{
    QStringList names;
    for (QTimer* watch : std::exchange(dialog_watches, {})) {
        names << watch->objectName();
        watch->stop();
    }
    return names;
}

} // namespace corvanel
