/*
 * Holds the naming rules for attachments: the filter for picking a file, the labels, the name in
 * the store and the icon. The functions work on text alone and never touch the file.
 */
#include "bills/attachment_rules.h"

#include "data/general_settings.h"

#include <QFileInfo>

namespace corvanel {
namespace {

// An extension takes the first icon whose list holds it anywhere.
const std::pair<QString, QString> icons[] = {
    {"doc,docx,rtf,txt", "MS_Word.ico"},
    {"xls,xlsx", "MS_Excel.ico"},
    {"ppt,pptx", "MS_PowerPoint.ico"},
    {"bmp,gif,jpg", "Picture.ico"},
    {"htm,html,asp,aspx,xml,mht,com,ac,co,in,net,org", "Web.ico"},
    {"pdf", "PDF.ico"},
    {"pmd", "Pagemaker.ico"},
};

QString Dotted_Extension(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    return extension.isEmpty() ? extension : '.' + extension;
}

} // namespace

QString Get_File_Filter()
{
    // Works on a copy, so File_Types keeps its order. A preferred type that is not in the list is
    // not added.
    QStringList entries = File_Types;
    if (entries.removeOne(General_Settings.FileExtension))
        entries.prepend(General_Settings.FileExtension);
    QString filter;
    // Entries may or may not end in '|'; a bar is added only where one is lacking, so none is
    // doubled.
    for (const QString& entry : std::as_const(entries))
        filter += filter.isEmpty() || filter.endsWith('|') ? entry : '|' + entry;
    return filter;
}

QString Label_For(const QString& path)
{
    return QFileInfo(path).fileName().remove(Dotted_Extension(path)).left(attachment_label_length);
}

QString Stored_Label(const QString& label)
{
    // Apostrophes go before the cut, so they do not use up the 50 characters: "Driver's log"
    // becomes "Drivers log".
    return QString(label).remove('\'').left(attachment_label_length);
}

QString Stored_Name(qint64 bill_code, qint64 number, const QString& path)
{
    // Bill 12, file 3 and "scan.PDF" give "12_3.PDF".
    return QString("%1_%2").arg(bill_code).arg(number) + Dotted_Extension(path);
}

QString Icon_For(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    // An empty text is contained in every list, so without this test such a file would get the
    // Word icon.
    if (extension.isEmpty())
        return {};
    for (const auto& [extensions, icon] : icons)
        if (extensions.contains(extension, Qt::CaseInsensitive))
            return icon;
    return "Unknown.ico";
}

} // namespace corvanel
