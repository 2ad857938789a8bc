#include "platform/ui/system_desktop.h"

#include "platform/ui/print_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeView>

#include <future>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvanel {
namespace {

// The room beside a box's title, in title bar heights: the window manager's icon, its minimise, maximise and
// close buttons, and the margins of the title.
constexpr int title_bar_room = 5;

// The launcher fails at once when no program takes the file; on some desktops it otherwise runs on.
constexpr std::chrono::seconds launch_verdict_wait{1};

QMessageBox::Icon Icon_Of(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Critical:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

QWidget* Owner()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

// A box is as wide as its text, and a window manager shortens a title that does not fit; Qt's own
// allowance for the title leaves too little room for the buttons beside it.
void Make_Room_For_Title(QMessageBox& box)
{
    QFont title_font = box.font();
    title_font.setBold(true);
    const int room = title_bar_room * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    grid->addItem(new QSpacerItem(QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + room, 0),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A dialog waits for the user, even in the middle of work that shows the busy pointer.
int Run(QDialog& dialog)
{
    // Qt sets an override pointer on every window of the program, so only a busy pointer is overridden.
    if (!QApplication::overrideCursor())
        return dialog.exec();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    return dialog.exec();
}

// Qt's own dialog cuts them short, and a backup is chosen by its date. A desktop's dialog has no such list.
void Show_Dates_Whole(QFileDialog& dialog)
{
    if (const auto* files = dialog.findChild<QTreeView*>("treeView")) {
        files->header()->setStretchLastSection(false);
        files->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        files->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        dialog.resize(760, 460);
    }
}

void Fill(QMessageBox& box, const Message& message)
{
    const bool question = message.kind == MessageKind::Question;
    box.setIcon(Icon_Of(message.kind));
    box.setWindowTitle(message.title);
    box.setStandardButtons(question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setText(message.text);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    box.setObjectName("msgBox");
    Make_Room_For_Title(box);
}

} // namespace

bool SystemDesktop::Show(const Message& message)
{
    QMessageBox box(Owner());
    Fill(box, message);
    return Run(box) == QMessageBox::Yes;
}

// Unshown: the style looks each box's picture up in the desktop's icon theme the first time, and the box
// makes that picture at its size when it is first painted.
void SystemDesktop::Prepare()
{
    for (const MessageKind kind : {MessageKind::Information, MessageKind::Critical, MessageKind::Question}) {
        QMessageBox box;
        Fill(box, {.kind = kind});
        box.ensurePolished();
        box.grab();
    }
}

std::optional<QString> SystemDesktop::Choose(const FileRequest& request)
{
    QFileDialog dialog(Owner(), request.title, request.folder);
    if (request.kind == FileRequest::Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        const bool saves = request.kind == FileRequest::Kind::Save;
        dialog.setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(saves || !request.must_exist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setNameFilters(Name_Filters(request.filter));
        dialog.setDefaultSuffix(request.default_extension);
        dialog.selectFile(request.file_name);
    }
    Show_Dates_Whole(dialog);
    if (Run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool SystemDesktop::Launch(const QString& path)
{
    QByteArray launcher = "xdg-open";
    QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    char* arguments[] = {launcher.data(), file.data(), nullptr};
    pid_t process = 0;
    if (::posix_spawnp(&process, launcher, nullptr, nullptr, arguments, environ) != 0)
        return false;

    std::packaged_task<bool()> succeeds([process] {
        int status = 0;
        return ::waitpid(process, &status, 0) == process && status == 0;
    });
    std::future<bool> verdict = succeeds.get_future();
    std::thread(std::move(succeeds)).detach();
    return verdict.wait_for(launch_verdict_wait) == std::future_status::timeout || verdict.get();
}

QStringList SystemDesktop::Printers()
{
    return QPrinterInfo::availablePrinterNames();
}

std::optional<QString> SystemDesktop::Printer_Refusal(const QString& printer)
{
    return Refusal_Of_Printer(printer);
}

std::optional<QString> SystemDesktop::Printer_Stop(const QString& printer)
{
    return Stop_Of_Printer(printer);
}

std::optional<QString> SystemDesktop::Job_Refusal()
{
    return Refusal_Of_Last_Job();
}

void SystemDesktop::Withdraw_Job(const QString& printer)
{
    Withdraw_Last_Job(printer);
}

QStringList Name_Filters(const QString& filter)
{
    const QStringList pieces = filter.split('|');
    QStringList filters;
    for (qsizetype description = 0; description + 1 < pieces.size(); description += 2) {
        // Here "*.*" would hide the files that have no extension.
        const QString patterns = QString(pieces[description + 1]).replace("*.*", "*").replace(';', ' ');
        filters << pieces[description].section('(', 0, 0).trimmed() + " (" + patterns + ")";
    }
    return filters;
}

} // namespace corvanel
