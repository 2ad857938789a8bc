#include "platform/ui/progress_dialog.h"
#include "support/window_test.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

namespace corvanel {
namespace {

class NoteWindow : public Form {
public:
    NoteWindow() : Form("frmNote", "Note") { setLayout(Line({txtNote, Close_Button()})); }

    QLineEdit* txtNote = Named<QLineEdit>(this, "txtNote");
};

using ProgressDialogs = WindowTest;

// In the first second the dialog is still hidden; what is typed then, or waits in the queue when the work
// ends, reaches no window, and the keys work again afterwards.
TEST_F(ProgressDialogs, KeysTypedDuringTheWorkAreDroppedAndNotKeptForLater)
{
    auto* window = Open<NoteWindow>();
    Fill("txtNote", "a");
    {
        ProgressDialog progress(&workspace, "Counting", true);
        progress.Callback()(0, 1);
        Type("b{Alt+C}");
        QCoreApplication::postEvent(window->txtNote, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, {}, "c"));
    }
    Settle();
    EXPECT_EQ(Text_Of("txtNote"), "a");
    Type("d");
    EXPECT_EQ(Text_Of("txtNote"), "ad");
}

TEST_F(ProgressDialogs, EscapeAndTheCloseBoxCancelOnlyADialogThatCanCancel)
{
    const std::function<void(QProgressDialog&)> ways[] = {
        [](QProgressDialog&) { Type("{Esc}"); },
        [](QProgressDialog& dialog) { dialog.windowHandle()->close(); },
    };
    for (const bool can_cancel : {false, true})
        for (const auto& stop : ways) {
            ProgressDialog progress(&workspace, "Counting", can_cancel);
            auto* dialog = workspace.findChild<QProgressDialog*>("dlgProgress");
            // As after the first second.
            dialog->show();
            Settle();
            stop(*dialog);
            Settle();
            EXPECT_EQ(progress.Callback()(0, 1), !can_cancel);
            EXPECT_EQ(dialog->isVisible(), !can_cancel);
        }
}

// Such as the report of a failure during a step: it is answered as ever.
TEST_F(ProgressDialogs, ABoxThatOpensDuringTheWorkTakesTheKeys)
{
    ProgressDialog progress(&workspace, "Counting", false);
    QMessageBox box(QMessageBox::Critical, "Corvanel", "The disk gave up.", QMessageBox::Ok, &workspace);
    box.setObjectName("msgFailure");
    In_Dialog("msgFailure", [] { Type("{Enter}"); });
    // Rather than wait for ever.
    QTimer::singleShot(std::chrono::seconds(5), &box, &QWidget::hide);
    EXPECT_EQ(box.exec(), QMessageBox::Ok);
}

} // namespace
} // namespace corvanel
