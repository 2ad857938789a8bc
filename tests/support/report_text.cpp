#include "support/report_text.h"

#include "common/report_viewer.h"
#include "common/workspace.h"
#include "platform/report/output.h"

#include <QProcess>
#include <QTemporaryDir>

namespace corvanel {

QStringList Pdf_Pages(const QString& path)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext could not read " + path.toStdString());

    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    pages.removeLast();
    for (QString& page : pages) {
        QString text;
        for (const QString& line : page.split('\n'))
            if (!line.trimmed().isEmpty())
                text += line.simplified() + '\n';
        page = text;
    }
    return pages;
}

QStringList Report_Pages()
{
    const auto* viewer = Workspace::Current().Find<frmReport>();
    if (!viewer)
        throw std::runtime_error("The report viewer is not open.");
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    Save_As_Pdf(viewer->Shown(), path);
    return Pdf_Pages(path);
}

QString Report_Text()
{
    return Report_Pages().join(QString());
}

} // namespace corvanel
