/*
 * Shows a prepared report page by page and sends it to the printer or to a PDF file. A report
 * arrives through `Take_Over`, which empties the shared slot and gives the document to both the
 * window and its page view. The page view reports each change of page, and the label and the page
 * buttons follow from that. Printing and saving both run through `Output`, which lets one of them
 * run at a time.
 */
#include "common/report_viewer.h"

#include "common/report_hand_off.h"
#include "common/workspace.h"
#include "platform/desktop.h"
#include "platform/report/output.h"
#include "platform/ui/progress_dialog.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QStandardPaths>

namespace corvanel {

namespace {

// The characters that a file name cannot hold on one system or another.
QString File_Name_Of(const QString& name)
{
    // Line breaks and tabs become single spaces here, before the loop could make dashes of them: "
    // Sales:  1/2 " ends as "Sales- 1-2". A name of nothing but spaces becomes empty and falls
    // back to "Report".
    QString file_name = name.simplified();
    for (QChar& character : file_name)
        if (!character.isPrint() || QStringView(u"/\\:*?\"<>|").contains(character))
            character = '-';
    return file_name.isEmpty() ? "Report" : file_name;
}

// The dialog would otherwise open in the working folder, which is the program's own.
QString Documents_Folder()
{
    // The system may name a folder that does not exist, or give an empty path; both fail the test
    // and lead to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

frmReport::frmReport()
    : Form("frmReport", "Report"), cmdFirst(Command("cmdFirst", "&First", [this] { CRViewer->Go_To(1); })),
      cmdPrevious(Command("cmdPrevious", "P&revious", [this] { CRViewer->Go_To(CRViewer->Page() - 1); })),
      cmdNext(Command("cmdNext", "&Next", [this] { CRViewer->Go_To(CRViewer->Page() + 1); })),
      cmdLast(Command("cmdLast", "&Last", [this] { CRViewer->Go_To(document->Page_Count()); })),
      cmdPrint(Command("cmdPrint", "&Print...",
                       [this] { Output([this](const Document& shown) { Print_With_Dialog(shown, this); }); }))
{
    Button* cmdSavePdf = Command("cmdSavePdf", "Save as P&DF...",
                                 [this] { Output([this](const Document& shown) { Save_Pdf(shown); }); });

    cboZoom->Add("Whole Page", PageView::whole_page);
    cboZoom->Add("Page Width", PageView::page_width);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        cboZoom->Add(QString("%1%").arg(percent), percent);
    cboZoom->Select_Code(100);
    // Connected after the list has been filled and 100 selected, so that neither runs this
    // handler. Percentages and the two fitting modes travel as the same kind of code.
    On(cboZoom, &QComboBox::currentIndexChanged,
       [this] { CRViewer->Set_Zoom(static_cast<int>(*cboZoom->Code())); });
    auto* lblZoom = Named<Label>(this, "lblZoom", "&Zoom:");
    lblZoom->setBuddy(cboZoom);

    lblPage->setAlignment(Qt::AlignCenter);
    lblPage->setMinimumWidth(120);
    On(CRViewer, &PageView::Page_Changed, [this] { Show_Position(); });

    QHBoxLayout* commands = Line({cmdPrint, cmdSavePdf, Stretch, cmdFirst, cmdPrevious, lblPage, cmdNext,
                                  cmdLast, Stretch, lblZoom, cboZoom, Close_Button()});
    commands->setContentsMargins(8, 6, 8, 6);
    commands->setSpacing(6);
    setLayout(Stack({commands, {CRViewer, 1}}));
    layout()->setContentsMargins({});
    layout()->setSpacing(0);
}

void frmReport::Take_Over()
{
    auto document = std::exchange(Current_Report, {});
    auto* viewer = Workspace::Current().Show<frmReport>();
    viewer->setWindowTitle(document->Title());
    // Set before the view is given the report: `Show_Position` reads the page count from here
    // whenever the view reports a page. The next line moves the local pointer away, so this copy
    // has to come first.
    viewer->document = document;
    viewer->CRViewer->Show(std::move(document));
    viewer->CRViewer->setFocus();
}

void frmReport::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Print))
        cmdPrint->click();
    else
        Form::keyPressEvent(event);
}

// After any command the arrow keys move the pages again.
Button* frmReport::Command(const QString& name, const QString& caption, const std::function<void()>& action)
{
    auto* button = Named<Button>(this, name, caption);
    // The action is captured by value, since the parameter is gone by the time the button is
    // pressed.
    On_Click(button, [this, action] {
        CRViewer->setFocus();
        action();
        // A progress dialog that has come and gone leaves the focus nowhere.
        activateWindow();
        CRViewer->setFocus();
    });
    return button;
}

void frmReport::Show_Position()
{
    // On page 1 of 3 only the forward buttons work, on page 3 only the backward ones, and with a
    // single page none of the four. This keeps the steps of one page within the report.
    const int page = CRViewer->Page();
    lblPage->setText(QString("Page %1 of %2").arg(page).arg(document->Page_Count()));
    for (Button* back : {cmdFirst, cmdPrevious})
        back->setEnabled(page > 1);
    for (Button* on : {cmdNext, cmdLast})
        on->setEnabled(page < document->Page_Count());
}

// The pages are painted with the events turning: meanwhile the window stays open and starts no other output,
// and a report handed over replaces the one shown but not the one being painted.
void frmReport::Output(const std::function<void(const Document&)>& work)
{
    if (outputting)
        return;
    // This second owner keeps the document alive until the work ends, even if `Take_Over` replaces
    // the member meanwhile.
    const std::shared_ptr<const Document> shown = document;
    outputting = true;
    // Resets the flag when the work throws as well; otherwise `May_Close` would go on refusing and
    // no further output could start.
    const auto done = qScopeGuard([this] { outputting = false; });
    work(*shown);
}

void frmReport::Save_Pdf(const Document& shown)
{
    const auto path = Choose_Path({.kind = FileRequest::Kind::Save,
                                   .title = "Save as PDF",
                                   .filter = "PDF Files|*.pdf",
                                   .folder = Documents_Folder(),
                                   .file_name = File_Name_Of(shown.Saved_Name()) + ".pdf",
                                   .default_extension = "pdf"});
    // The question is asked only when a path was chosen and a file is already there. Declining it
    // ends the command with nothing written.
    if (path && (!QFileInfo::exists(*path) || Ask(*path + " already exists. Replace it?"))) {
        ProgressDialog progress(this, "Saving as PDF", true);
        Save_As_Pdf(shown, *path, progress.Callback());
    }
}

} // namespace corvanel
