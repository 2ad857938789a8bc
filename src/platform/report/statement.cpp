/*
 * Reads a report file into statements and hands each to the caller's reader, going into included
 * files where they are named. Source_Lines first joins indented SQL to its query, then each line
 * is split into words and options, which the reader takes away one by one. Finish runs after the
 * reader, so a misspelt option is an error instead of being ignored.
 */
#include "platform/report/statement.h"

#include "platform/files.h"
#include "platform/report/malformed.h"

#include <QDir>
#include <QRegularExpression>

namespace corvanel {
namespace {

// A statement as it stands in its file.
struct SourceLine {
    int number;
    QString text;
    QString sql;
};

std::vector<SourceLine> Source_Lines(const QString& path)
{
    std::vector<SourceLine> lines;
    int number = 0;
    for (const QString& line : QString::fromUtf8(Read_File(path)).remove(QChar::ByteOrderMark).split('\n')) {
        // Blank lines and remarks count too, so that an error names the line an editor shows.
        ++number;
        const QString text = line.trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        // The untrimmed line is tested, because indentation alone tells SQL from a new statement.
        // Elsewhere an indented line is a statement like any other.
        if (line.front().isSpace() && !lines.empty() && lines.back().text.startsWith("query"))
            lines.back().sql += text + '\n';
        else
            lines.push_back({number, text, {}});
    }
    return lines;
}

void Read_File_Statements(const QFileInfo& file, QStringList open_files, const StatementReader& read)
{
    // The list is passed by value and holds just the files now open, so one file may be included
    // twice in a row but not from within itself.
    if (open_files.contains(file.fileName()))
        throw Malformed(file.fileName() + " includes itself.");
    open_files << file.fileName();

    for (const SourceLine& line : Source_Lines(file.filePath())) {
        try {
            Statement statement(line.text, line.sql.trimmed());
            if (statement.Keyword() == "include")
                Read_File_Statements(QFileInfo(file.dir(), statement.Argument()), open_files, read);
            else
                read(statement);
            statement.Finish();
        } catch (const Error& error) {
            // An error from an included file passes through here once for each `include` above it,
            // and each puts its own file and line in front.
            throw Error(error.Number(),
                        QString("%1, line %2: %3")
                            .arg(file.fileName(), QString::number(line.number), error.Description()));
        }
    }
}

} // namespace

Statement::Statement(const QString& line, QString sql) : sql(std::move(sql))
{
    // \G ties each match to `position`, so nothing is skipped unseen, and (?| gives a quoted and a
    // bare value the same group 2. `text "Net due" width=30 bold` becomes the words text, Net due
    // and bold, and the option width.
    static const QRegularExpression word(R"re(\G(?:(\w+)=)?(?|"([^"]*)"|([^\s"]+))(?:\s+|\z))re");
    for (qsizetype position = 0; position < line.size();) {
        const auto match = word.match(line, position);
        if (!match.hasMatch())
            throw Malformed("A quotation mark is missing or out of place.");
        if (match.capturedLength(1) > 0)
            options[match.captured(1)] = match.captured(2);
        else
            words << match.captured(2);
        position = match.capturedEnd();
    }
    keyword = Argument();
}

QString Statement::Argument()
{
    if (words.isEmpty())
        throw Malformed("The line is incomplete.");
    return words.takeFirst();
}

bool Statement::Flag(const QString& name)
{
    // One occurrence is taken, so a flag given twice is left for Finish to refuse. Arguments that
    // could equal a flag must be taken first.
    return words.removeOne(name);
}

QString Statement::Option(const QString& name)
{
    return options.take(name);
}

std::optional<double> Statement::Number(const QString& name)
{
    // Option alone cannot tell an absent option from an empty one.
    if (!options.contains(name))
        return {};
    return Read_Number(Option(name));
}

QColor Statement::Colour(const QString& name, const QColor& otherwise)
{
    if (!options.contains(name))
        return otherwise;
    const QColor colour = QColor::fromString(Option(name));
    if (!colour.isValid())
        throw Malformed(name + " must be a colour.");
    return colour;
}

void Statement::Finish() const
{
    const QStringList left_over = words + options.keys();
    if (!left_over.isEmpty())
        throw Malformed(left_over.first() + " is not understood.");
}

double Read_Number(const QString& word)
{
    bool is_number = false;
    const double number = word.toDouble(&is_number);
    if (!is_number || !(number >= 0 && number <= 1000))
        throw Malformed(word + " is not a number from 0 to 1000.");
    return number;
}

void Read_Statements(const QString& path, const StatementReader& read)
{
    Read_File_Statements(QFileInfo(path), {}, read);
}

} // namespace corvanel
