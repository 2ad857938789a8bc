#include "common/report_viewer.h"

#include "common/report_hand_off.h"
#include "common/workspace.h"
#include "platform/desktop.h"
#include "platform/report/output.h"

#include <QKeyEvent>
#include <QStandardPaths>

namespace corvanel {

namespace {

// The characters that a file name cannot hold on one system or another.
QString File_Name_Of(const QString& name)
{
    QString file_name = name.simplified();
    for (QChar& character : file_name)
        if (!character.isPrint() || QStringView(u"/\\:*?\"<>|").contains(character))
            character = '-';
    return file_name.isEmpty() ? "Report" : file_name;
}

} // namespace

frmReport::frmReport()
    : Form("frmReport", "Report"), cmdFirst(Command("cmdFirst", "&First", [this] { CRViewer->Go_To(1); })),
      cmdPrevious(Command("cmdPrevious", "P&revious", [this] { CRViewer->Go_To(CRViewer->Page() - 1); })),
      cmdNext(Command("cmdNext", "&Next", [this] { CRViewer->Go_To(CRViewer->Page() + 1); })),
      cmdLast(Command("cmdLast", "&Last", [this] { CRViewer->Go_To(document->Page_Count()); })),
      cmdPrint(Command("cmdPrint", "&Print...", [this] { Print_With_Dialog(*document, this); }))
{
    Button* cmdSavePdf = Command("cmdSavePdf", "Save as P&DF...", [this] { Save_Pdf(); });

    cboZoom->Add("Whole Page", PageView::whole_page);
    cboZoom->Add("Page Width", PageView::page_width);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        cboZoom->Add(QString("%1%").arg(percent), percent);
    cboZoom->Select_Code(100);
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
    On_Click(button, [this, action] {
        CRViewer->setFocus();
        action();
    });
    return button;
}

void frmReport::Show_Position()
{
    const int page = CRViewer->Page();
    lblPage->setText(QString("Page %1 of %2").arg(page).arg(document->Page_Count()));
    for (Button* back : {cmdFirst, cmdPrevious})
        back->setEnabled(page > 1);
    for (Button* on : {cmdNext, cmdLast})
        on->setEnabled(page < document->Page_Count());
}

void frmReport::Save_Pdf()
{
    const auto path =
        Choose_Path({.kind = FileRequest::Kind::Save,
                     .title = "Save as PDF",
                     .filter = "PDF Files|*.pdf",
                     .folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                     .file_name = File_Name_Of(document->Saved_Name()) + ".pdf",
                     .default_extension = "pdf"});
    if (path && (!QFileInfo::exists(*path) || Ask(*path + " already exists. Replace it?")))
        Save_As_Pdf(*document, *path);
}

} // namespace corvanel
