/*
 * Builds a fresh installation in a temporary folder for each test and resets what the tests share
 * in one process: clock, paths, user, settings and verdicts. The constructor sets paths, clock and
 * password before it makes the supplied files. The destructor fails the test on critical messages
 * nobody took, and closes the databases before the folder is removed. The helpers turn rows into
 * lines of text and back, and make writes fail on demand.
 */
#include "support/data_test.h"

#include "data/general_settings.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/password.h"
#include "tools/supplied_files.h"

#include <QDir>
#include <QScopeGuard>
#include <QSettings>

#include <csignal>

#include <sys/resource.h>

namespace corvanel {

void On_Full_Disk(const std::function<void()>& work)
{
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 4096 bytes. The hard one stays, so the guard can raise the
    // limit again, also when `work` throws. Unless the signal is ignored, a write past the limit
    // kills the process instead of failing.
    const rlimit small{4096, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
    work();
}

DataTest::DataTest()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("settings"));
    Fix_Clock(QDateTime({2024, 4, 15}, {14, 35}));
    Application_Folder = folder.filePath("home");
    // Until the start names this installation's.
    Note_Drafts_In({});
    Database_Password = Generate_Password(12);
    Admin_User_Name = Current_User_Name = "ADMIN";
    Default_Login_Credential.clear();
    Current_User_Code = 1;
    Is_Admin_User = true;

    Make_Supplied_Files(admin_password);
    for (const QString supplied : {"Reports", "Misc"}) {
        Make_Folder(In_Application_Folder(supplied));
        // QFile::copy does not overwrite, so a file already in the folder stays as it is.
        for (const QFileInfo& file : QDir(PROJECT_FOLDER "/assets/" + supplied).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), In_Application_Folder(supplied + '/' + file.fileName()));
    }
    Set_Basic_Values();
    Set_File_Types();
    General_Settings = {};
}

DataTest::~DataTest()
{
    for (const Message& message : desktop.messages)
        EXPECT_NE(message.kind, MessageKind::Critical) << "Unexpected: " << message.text.toStdString();
    Forget_Verdicts();
    Hold_Telling(false);
    Database::Close_All();
    Fix_Clock({});
}

QStringList DataTest::Messages()
{
    QStringList texts;
    for (const Message& message : std::exchange(desktop.messages, {}))
        texts << message.text;
    return texts;
}

QStringList DataTest::Lines(const QString& sql, const Database& database)
{
    QStringList lines;
    for (const Row& row : database.Select(sql)) {
        QStringList texts;
        for (const Value& value : row.All()) {
            // The number of texts so far is the index of the current column, as each value adds
            // exactly one.
            const bool money = row.Layout()[texts.size()].type == "CURRENCY" && !value.Is_Null();
            texts << (money ? Format_Plain(value.Money()) : value.Text());
        }
        lines << texts.join('|');
    }
    return lines;
}

QString DataTest::Line_Of(const QString& sql, const Database& database)
{
    return Lines(sql, database).join('\n');
}

void DataTest::Add_Rows(const QString& table, const QString& columns, const QStringList& lines,
                        const Database& database)
{
    const Columns layout = database.Columns_Of(table);
    const QStringList names = columns.split(", ");
    database.Transaction([&] {
        for (const QString& line : lines) {
            Fields fields;
            for (const QString& text : line.split('|')) {
                // The number of fields so far picks the next name: "1|Tanker|1" under "Code, Name,
                // ExcessMilk" puts the last 1 into ExcessMilk.
                const Column& column = layout.at(Find_Column(layout, names.at(std::ssize(fields))));
                fields.push_back({column.name, column.type == "CURRENCY" ? Value(Rs(text)) : Value(text)});
            }
            database.Insert(table, fields);
        }
    });
}

void DataTest::Fail_On(const QString& event, const Database& database)
{
    // The trigger fires for each row, so an UPDATE or DELETE that matches no row still succeeds.
    // Its fixed name allows one such failure at a time in a database.
    database.Execute_Script("CREATE TRIGGER failing BEFORE " + event +
                            " BEGIN SELECT RAISE(ABORT, 'the disk gave up'); END");
}

void DataTest::Stop_Failing(const Database& database)
{
    database.Execute_Script("DROP TRIGGER failing");
}

QString DataTest::Write_File(const QString& name, const QByteArray& content) const
{
    QString path = folder.filePath(name);
    Delete_File(path);
    Create_Private_File(path, content);
    return path;
}

} // namespace corvanel
