/*
 * Times the least work that the libraries need for a PDF, a year-end, a checked copy and a new
 * year. The database floors work through Engine on scratch files beside the year databases, which
 * they remove after reading the timer. Engine reports failures by throwing, and its connection
 * closes at the end of its scope, so the closing is part of the time measured.
 */
#include "bench/floors.h"

#include "bench/figures.h"
#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/report/document.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace corvanel {
namespace {

// A connection of the engine's own, opened and keyed as the program's files are, and nothing more.
class Engine {
public:
    explicit Engine(const QString& path) : handle(nullptr, sqlite3_close_v2)
    {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(path.toUtf8().constData(), &opened,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Owned before the check: SQLite can hand back a handle even when the opening fails, and
        // Check reads the error text from it.
        handle.reset(opened);
        Check(status);
        const QByteArray key = Database_Password.toUtf8();
        // The key must be set before anything reads the file, and the compatibility right after
        // it. The default compatibility is for the databases attached later.
        Check(sqlite3_key(opened, key.constData(), static_cast<int>(key.size())));
        Run("PRAGMA cipher_compatibility = 3; PRAGMA cipher_default_compatibility = 3");
    }

    void Run(const QString& sql) const
    {
        // SQLite allocates the message, so its text is copied before it is freed and the exception
        // thrown.
        char* failure = nullptr;
        if (sqlite3_exec(handle.get(), sql.toUtf8().constData(), nullptr, nullptr, &failure) != SQLITE_OK) {
            const std::string text = failure ? failure : "?";
            sqlite3_free(failure);
            throw std::runtime_error("The engine refused " + sql.toStdString() + ": " + text);
        }
    }

    QStringList Texts(const QString& sql) const
    {
        QStringList texts;
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(handle.get(), sql.toUtf8().constData(), -1, &statement, nullptr));
        // Finalizes the statement on every way out, also when building the list throws.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalize(statement,
                                                                                  sqlite3_finalize);
        while (sqlite3_step(statement) == SQLITE_ROW)
            texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        return texts;
    }

    void Attach(const QString& path, const QString& name) const
    {
        Run(QString("ATTACH %1 AS %2 KEY %3").arg(Quoted(path), name, Quoted(Database_Password)));
    }

private:
    // Doubles the quotes within the text, so that O'Neil becomes 'O''Neil' and the literal does
    // not end early.
    static QString Quoted(QString text) { return '\'' + text.replace('\'', "''") + '\''; }

    void Check(int status) const
    {
        if (status != SQLITE_OK)
            throw std::runtime_error(std::string("The engine failed: ") + sqlite3_errmsg(handle.get()));
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> handle;
};

void Copy_With_Sync(const QString& source_path, const QString& copy_path)
{
    QFile source(source_path);
    QFile copy(copy_path);
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        throw std::runtime_error("Could not copy " + source_path.toStdString());
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 read = 0; (read = source.read(chunk.data(), chunk.size())) > 0;)
        if (copy.write(chunk.constData(), read) != read)
            throw std::runtime_error("Could not copy " + source_path.toStdString());
    // Moves Qt's own buffer to the kernel first, as fsync writes out only what the kernel already
    // holds.
    copy.flush();
    ::fsync(copy.handle());
}

} // namespace

double Time_Pdf_Floor(const Document& document)
{
    QElapsedTimer timer;
    timer.start();
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // Without margins the writer's width and height span the whole page, which is the rectangle
    // each page is painted into.
    writer.setPageMargins({});
    QPainter painter(&writer);
    for (int page = 1; page <= document.Page_Count(); ++page) {
        // The painter begins on the first page, so three pages take two calls.
        if (page > 1)
            writer.newPage();
        document.Paint(painter, page, QRectF(0, 0, writer.width(), writer.height()));
    }
    // Completes the PDF in the buffer, so it must come before the time is read.
    painter.end();
    return Milliseconds(timer);
}

double Time_Year_End_Floor(const QString& next_year)
{
    // The bills neither cancelled nor found in PayModeDetails. It follows a column name, so the
    // Bill entry below reads "Code IN (SELECT ...)". The unqualified tables resolve to main, the
    // working year, even where the rows go into next.
    const QString open_bills =
        " IN (SELECT Code FROM Bill WHERE Cancelled = 0 AND Code NOT IN (SELECT BillCode FROM PayModeDetails))";
    const QList<std::pair<QString, QString>> copies = {
        {"DestinationDetails", ""},
        {"FirmDetails", ""},
        {"RouteDetails", ""},
        {"VehicleRegNo", ""},
        {"VehicleTypes", ""},
        {"TollgateNames", ""},
        {"RouteDetails_Tollgate", ""},
        {"AlertSettings", ""},
        {"Bill", "Code" + open_bills},
        {"BillDetails", "BillCode" + open_bills},
        {"TollgateDetails", "BillCode" + open_bills},
        {"HaltingDetails", "BillCode" + open_bills},
        {"OtherDetails", "BillCode" + open_bills},
        {"Receipt", "Code NOT IN (SELECT ReceiptCode FROM PayModeDetails)"},
    };
    // What the next year holds goes first, as the year-end deletes it: every table of one year, and the
    // masters' details that a new year keeps from the year it was copied from.
    QStringList cleared = tables_of_one_year;
    // A table that is in both lists is emptied just once.
    for (const auto& copy : copies)
        if (!cleared.contains(copy.first))
            cleared << copy.first;
    const QString path = next_year + ".copy";
    // Copied before the timer starts, so the figure leaves this out; next_year itself keeps its
    // rows for the following run.
    Copy_File(next_year, path);
    // The program's own connections to the working year stay as they are: the engine reads beside them.
    QElapsedTimer timer;
    timer.start();
    {
        const Engine working(Year_Database_Path);
        working.Attach(path, "next");
        // As the program empties the next year's tables: their rows are copies, or backed up first.
        working.Run("PRAGMA secure_delete = OFF");
        // One transaction for all the tables, so that the engine commits once and not after each
        // statement.
        working.Run("BEGIN");
        for (const QString& table : cleared)
            working.Run("DELETE FROM next." + table);
        // An empty condition carries the whole table. SELECT * matches columns by position, so
        // both years must have them in the same order.
        for (const auto& [table, where] : copies)
            working.Run(QString("INSERT INTO next.%1 SELECT * FROM main.%1").arg(table) +
                        (where.isEmpty() ? "" : " WHERE " + where));
        working.Run("COMMIT");
    }
    const double time = Milliseconds(timer);
    QFile::remove(path);
    return time;
}

double Time_Checked_Copy_Floor(const QString& source)
{
    const QString path = Year_Database_Path + ".floor";
    QElapsedTimer timer;
    timer.start();
    Copy_With_Sync(source, path);
    // The temporary connection closes at the end of this statement, before the time is read. A
    // sound file gives the single row "ok"; the 1 limits the report to one problem.
    const QStringList verdict = Engine(path).Texts("PRAGMA quick_check(1)");
    const double time = Milliseconds(timer);
    // Removed before the verdict is judged, so that a failed check leaves no copy behind.
    QFile::remove(path);
    if (verdict != QStringList{"ok"})
        throw std::runtime_error("The copy of " + source.toStdString() + " is not sound.");
    return time;
}

double Time_New_Year_Floor()
{
    const QString path = Year_Database_Path + ".new";
    // A file left by a run that was cut short would make the CREATE statements fail.
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    {
        const Engine fresh(path);
        fresh.Attach(Year_Database_Path, "working");
        // The comparison is 0 for tables and 1 for indexes, so each index comes after its table.
        // Automatic indexes have no sql, and the engine makes its sqlite_ tables itself.
        const QStringList schema =
            fresh.Texts("SELECT sql FROM working.sqlite_master WHERE sql IS NOT NULL AND "
                        "name NOT LIKE 'sqlite_%' ORDER BY type = 'index', rowid");
        const QStringList tables = fresh.Texts("SELECT name FROM working.sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite_%'");
        fresh.Run("BEGIN");
        // The stored statements name no database, so they create in main, the new file.
        for (const QString& statement : schema)
            fresh.Run(statement);
        // The tables of one year stay empty, and YearCode gets a row of its own below instead of
        // the working year's.
        for (const QString& table : tables)
            if (!tables_of_one_year.contains(table, Qt::CaseInsensitive) && table != "YearCode")
                fresh.Run(QString("INSERT INTO main.%1 SELECT * FROM working.%1").arg(table));
        // With an opening year of 2024 the row is ('X', 2026, 2027).
        const qint64 next = Read_Whole(Current_Opening_Year) + 2;
        fresh.Run(QString("INSERT INTO YearCode VALUES('X', %1, %2)").arg(next).arg(next + 1));
        fresh.Run("COMMIT");
    }
    const double time = Milliseconds(timer);
    QFile::remove(path);
    return time;
}

} // namespace corvanel
