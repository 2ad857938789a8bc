/*
 * Turns the report on show into text by saving it as a PDF in a temporary folder and running
 * pdftotext on it. Read_Report does the saving and hands the path to a reading function. Pdf_Pages
 * reads the layout as plain text, while Report_Lines reads the box of each word and rebuilds the
 * lines from their positions. Words_Printed_Smaller then compares the heights of the words within
 * each of those lines.
 */
#include "support/report_text.h"

#include "common/report_viewer.h"
#include "common/workspace.h"
#include "platform/report/output.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace corvanel {

namespace {

QString Read_Pdf(const QStringList& arguments, const QString& path)
{
    QProcess reader;
    reader.start("pdftotext", arguments + QStringList{path, "-"});
    // The wait also fails when the program cannot be started or runs longer than Qt's default of
    // 30 seconds.
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext could not read " + path.toStdString());
    return QString::fromUtf8(reader.readAllStandardOutput());
}

template <class Reading>
auto Read_Report(Reading read)
{
    const auto* viewer = Workspace::Current().Find<frmReport>();
    if (!viewer)
        throw std::runtime_error("The report viewer is not open.");
    // The folder goes with its PDF on return, so `read` must return the content itself and nothing
    // that still needs the file.
    const QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    Save_As_Pdf(viewer->Shown(), path);
    return read(path);
}

struct PrintedWord {
    QString text;
    double height; // in points: a word printed smaller than its neighbours is lower
};

// The lines of the report that the viewer shows, page after page, each as its words from left to right.
std::vector<std::vector<PrintedWord>> Report_Lines()
{
    const QString boxes = Read_Report([](const QString& path) { return Read_Pdf({"-bbox"}, path); });
    static const QRegularExpression word(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re");
    // Words share a line when they share a baseline; a smaller word's box ends a little higher.
    constexpr double same_line = 1;
    std::vector<std::vector<PrintedWord>> lines;
    // Each line is keyed by the baseline of its first word; the inner map sorts its words by their
    // left edge, in whatever order they arrive.
    std::vector<std::pair<double, std::map<double, PrintedWord>>> page;
    const auto end_page = [&] {
        for (auto& [bottom, words] : page) {
            lines.emplace_back();
            for (auto& [left, printed] : words)
                lines.back().push_back(printed);
        }
        page.clear();
    };
    for (const QRegularExpressionMatch& found : word.globalMatch(boxes)) {
        // A page tag matches the first alternative of the pattern, which captures nothing.
        if (found.captured(1).isEmpty()) {
            end_page();
            continue;
        }
        const double left = found.captured(1).toDouble();
        const double bottom = found.captured(3).toDouble();
        const PrintedWord printed{found.captured(4), bottom - found.captured(2).toDouble()};
        // With a line begun at 100.0, a word ending at 99.4 joins it and one ending at 98.9 begins
        // another.
        const auto line = std::ranges::find_if(
            page, [&](const auto& other) { return std::abs(other.first - bottom) < same_line; });
        (line == page.end() ? page.emplace_back(bottom, std::map<double, PrintedWord>{}).second
                            : line->second)
            .emplace(left, printed);
    }
    // No page tag follows the last page, so its lines are handed over here.
    end_page();
    return lines;
}

} // namespace

QStringList Pdf_Pages(const QString& path)
{
    QStringList pages = Read_Pdf({"-layout", "-enc", "UTF-8"}, path).split('\f');
    // pdftotext ends each page with a form feed, so the split leaves one piece too many after the
    // last.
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
    return Read_Report(Pdf_Pages);
}

QString Report_Text()
{
    return Report_Pages().join(QString());
}

std::vector<QStringList> Words_Printed_Smaller(const QRegularExpression& first_word)
{
    std::vector<QStringList> lines;
    for (const auto& line : Report_Lines()) {
        if (!first_word.match(line.front().text).hasMatch())
            continue;
        const double height = std::ranges::max(line, {}, &PrintedWord::height).height;
        QStringList& smaller = lines.emplace_back();
        for (const PrintedWord& word : line)
            if (word.height <= 0.98 * height)
                smaller << word.text;
    }
    return lines;
}

} // namespace corvanel
