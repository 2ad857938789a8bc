/*
 * Runs the real install script and the installed corvanel-prepare as separate processes, then
 * checks their exit codes, their output and the files they leave. Each test begins with an
 * application folder that is only named, and most install into it before they damage, remove or
 * lock something. Run starts the processes and leaves their output in `said`, which the next run
 * overwrites, so a test must look at it before it starts another. The passwords travel in
 * environment variables. What was installed is then opened in the test's own process, after its
 * configuration has been loaded.
 */
#include "data/configuration.h"
#include "data/users.h"
#include "data/working_year.h"
#include "platform/files.h"
#include "platform/single_instance.h"
#include "support/data_test.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

namespace corvanel {
namespace {

class Installation : public DataTest {
protected:
    // Only the working folder is made here. The application folder is left for the installer to
    // make, and the blank in its name shows that the scripts cope with one.
    Installation()
    {
        Application_Folder = folder.filePath("new home");
        Make_Folder(working_folder);
    }

    // Runs the installer without a terminal; its output is left in `said`.
    bool Install(const QString& database_password = {}, const QString& login_password = {})
    {
        return Run(PROJECT_FOLDER "/scripts/install", {PROGRAMS_FOLDER, Application_Folder},
                   database_password, login_password) == 0;
    }

    // The installed one, as the clerk runs it.
    bool Prepare(const QString& login_password)
    {
        return Prepare_With({Application_Folder}, login_password) == 0;
    }
    int Prepare_With(const QStringList& arguments, const QString& login_password = {})
    {
        return Run(In_Application_Folder("corvanel-prepare"), arguments, {}, login_password);
    }

    // Its exit code, or -1 when it crashed.
    int Run(const QString& program, const QStringList& arguments, const QString& database_password,
            const QString& login_password, const QString& working_directory = {})
    {
        // Both variables are set even when the password is empty, so that a value in the
        // environment of whoever runs the tests cannot reach the program.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVANEL_DB_PASSWORD", database_password);
        environment.insert("CORVANEL_ADMIN_PASSWORD", login_password);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(working_directory.isEmpty() ? working_folder : working_directory);
        // Errors and ordinary output arrive in `said` together, so a test that expects an empty
        // `said` rules out both.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(-1);
        said = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Every file under `path`, with a checksum.
    static QStringList Contents(const QString& path)
    {
        // The iterator promises no order, so the list is sorted: two listings are equal when the
        // same paths hold content with the same checksums.
        QStringList files;
        for (QDirIterator file(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             file.hasNext();)
            if (const QString name = file.next(); QFileInfo(name).isFile())
                files << name + ' ' + QString::number(qHash(Read_File(name)));
        files.sort();
        return files;
    }

    // The configuration was written by another process, so it is loaded first: it holds the
    // password that opens the general database. This replaces the test's own Database_Password, on
    // which later lines of a test may rely.
    static bool Admin_Logs_In_With(const QString& password)
    {
        Load_Configuration();
        const Database general = Open_Database(Path_Of_General_Database());
        return Password_Accepts(Line_Of("SELECT Password FROM UsersProfile", general), password);
    }

    QString said;
    const QString working_folder = folder.filePath("work");
};

TEST_F(Installation, GeneratesPasswordsAndShowsThemOnce)
{
    ASSERT_TRUE(Install()) << said.toStdString();
    // No password was given, so the generated one is taken from the output. This check must come
    // before the next, which compares the output with the Database_Password that it loads.
    EXPECT_TRUE(Admin_Logs_In_With(QRegularExpression("only now: (\\w+)").match(said).captured(1)));
    EXPECT_THAT(said, AllOf(Has("Database password: " + Database_Password), Has("backups cannot be opened")));
    EXPECT_FALSE(QFile::permissions(Configuration_Path()) & (QFile::ReadGroup | QFile::ReadOther));
    // The financial year begins in April, so three months back gives its opening year: 31 March
    // 2025 becomes 31 December 2024, hence 2024, and 1 April 2025 becomes 1 January 2025, hence
    // 2025.
    EXPECT_TRUE(QFile::exists(Path_Of_Year_Database(QDate::currentDate().addMonths(-3).year())));

    ASSERT_TRUE(Install());
    EXPECT_EQ(said, "");
}

TEST_F(Installation, RefusesAPasswordThatCouldNotBeTyped)
{
    // In each pair one password is at fault and the other is fine, so that the refusal can only be
    // due to the one.
    const std::pair<QString, QString> cases[] = {
        {QString(49, 'd'), "fine"}, {"ends blank ", "fine"}, {"fine", QString(24, 'a')}, {"fine", "o'brien"}};
    for (const auto& [database_password, login_password] : cases) {
        EXPECT_FALSE(Install(database_password, login_password));
        EXPECT_THAT(said, Has("must"));
        // Nothing may be left behind, or the next case would meet a half-made installation.
        EXPECT_FALSE(QFile::exists(Configuration_Path()));
    }
}

TEST_F(Installation, ASecondRunKeepsTheDataAndWhatTheUserChanged)
{
    // The quotes, the apostrophe and the blank must survive the script, the environment and the
    // configuration file.
    ASSERT_TRUE(Install("first's \"key\"", "first"));
    // Both passwords contain this word, so one check shows that neither is printed when the user
    // chose it.
    EXPECT_FALSE(said.contains("first"));
    const QByteArray general = Read_File(Path_Of_General_Database());
    const QString changed = In_Application_Folder("Misc/Firm.png");
    const QString removed = In_Application_Folder("Misc/Browse.ico");
    Rename(Write_File("logo", "our own"), changed);
    Delete_File(removed);

    // Different passwords are given on purpose: the existing data must keep the first ones. The
    // changed picture stays, while the removed icon is put back.
    ASSERT_TRUE(Install("second", "second"));
    EXPECT_EQ(Read_File(Path_Of_General_Database()), general);
    EXPECT_TRUE(Admin_Logs_In_With("first"));
    EXPECT_EQ(Read_File(changed), "our own");
    EXPECT_TRUE(QFile::exists(removed));

    // A lost configuration is made again only with the password of the data.
    Delete_File(Configuration_Path());
    const std::pair<QString, QString> refused[] = {{"", "give it in CORVANEL_DB_PASSWORD"},
                                                   {"second", "they do not open with the one given"}};
    for (const auto& [database_password, reason] : refused) {
        EXPECT_FALSE(Install(database_password));
        EXPECT_THAT(said, AllOf(Has(Configuration_Path() + " is missing"), Has(reason)));
        EXPECT_FALSE(QFile::exists(Configuration_Path()));
    }
    // Only now does the configuration come back, so the two refusals were due to the password.
    EXPECT_TRUE(Install("first's \"key\""));
}

TEST_F(Installation, AGeneralDatabaseThatIsLostOrCannotBeOpenedIsMadeAgain)
{
    ASSERT_TRUE(Install("key", "first"));
    // With nothing to make, the login password is not used and nothing is said.
    ASSERT_TRUE(Prepare("unused"));
    EXPECT_EQ(said, "");

    const QString general = Path_Of_General_Database();
    QByteArray damaged = Read_File(general);
    // Inverting every bit makes sure that the byte differs, whatever it held, while the file keeps
    // its length.
    damaged[2000] = static_cast<char>(~damaged[2000]);
    const QString year_file = Path_Of_Year_Database(QDate::currentDate().addMonths(-3).year());
    const QByteArray year = Read_File(year_file);
    const QString lost = general + " is missing, and a new one is made with the current financial year.";
    // The file's content, if any, and whether the configuration is lost with it.
    const std::tuple<std::optional<QByteArray>, bool, QString> cases[] = {
        {{}, false, lost},
        {{}, true, lost},
        {damaged, false, general + " cannot be opened, though the year files open: it is damaged."}};
    for (const auto& [content, unconfigured, fault] : cases) {
        // The login check of the round before opened this database here. On Linux a connection
        // that is still open would go on reading the deleted file.
        Database::Close_All();
        Delete_File(general);
        if (content)
            Create_Private_File(general, *content);
        if (unconfigured)
            Delete_File(Configuration_Path());

        // Without the configuration the installer must be given the database password again; with
        // it, the prepare program finds the password by itself.
        ASSERT_TRUE(unconfigured ? Install("key", "second") : Prepare("second")) << said.toStdString();
        EXPECT_THAT(said,
                    AllOf(Has(fault),
                          Has("Enter again: every user but ADMIN (Tools > User Profiles), the General "
                              "Options, and each other financial year (Tools > Financial Year - Edit)."),
                          Has("Log in as ADMIN.")));
        // Only a damaged file is set aside, under a name that the output tells; a missing one
        // leaves nothing to keep.
        EXPECT_EQ(said.contains("kept as"), content.has_value());
        if (content) {
            const QString kept =
                QRegularExpression("kept as (.+/General.mdb.damaged-[-0-9]+), ").match(said).captured(1);
            EXPECT_EQ(Read_File(kept), *content);
        }
        EXPECT_TRUE(Admin_Logs_In_With("second"));
        // Making the general database again must not touch a byte of the year's file.
        EXPECT_EQ(Read_File(year_file), year);
    }

    ASSERT_TRUE(Install());
    EXPECT_EQ(said, "");
    EXPECT_TRUE(Admin_Logs_In_With("second"));
}

// Which the start gives for a lost general database, and the README too.
TEST_F(Installation, TheCommandThatTheStartGivesMakesTheGeneralDatabaseAgain)
{
    ASSERT_TRUE(Install("key", "first"));
    Load_Configuration();
    Delete_File(Path_Of_General_Database());
    EXPECT_FALSE(Set_Basic_Values());
    const QString told = Messages().value(0);
    // The command is cut out of the message rather than written here, so the message, the README
    // and the program are held to the same words.
    const QString command =
        QRegularExpression("in the application folder:\\n(.+)\\n").match(told).captured(1);
    ASSERT_FALSE(command.isEmpty()) << told.toStdString();
    EXPECT_THAT(QString(Read_File(PROJECT_FOLDER "/README.md")), Has("Run `" + command + "` in"));

    QStringList words = command.split(' ');
    const QString program = words.takeFirst();
    // It runs in the application folder, where the message tells the user to run it.
    EXPECT_EQ(Run(program, words, {}, "second", Application_Folder), 0) << said.toStdString();
    EXPECT_TRUE(Set_Basic_Values());
    EXPECT_TRUE(Admin_Logs_In_With("second"));
}

TEST_F(Installation, AWrongDatabasePasswordMakesAndMovesNothing)
{
    ASSERT_TRUE(Install("key", "first"));
    Load_Configuration();
    // The new configuration is written with a password that opens none of the files. The old one
    // is deleted first.
    Database_Password = "wrong";
    Delete_File(Configuration_Path());
    Create_Configuration();
    const QString general = Path_Of_General_Database();
    const std::pair<bool, QString> cases[] = {
        {true, "Neither " + general + " nor any year's file beside it opens with the DatabasePassword of " +
                   Configuration_Path()},
        {false, general + " is missing, and no year's file beside it opens with the DatabasePassword of " +
                    Configuration_Path()}};
    // The order matters: the general database is there for the first case, and stays deleted after
    // the second has removed it.
    for (const auto& [kept, reason] : cases) {
        if (!kept)
            Delete_File(general);
        // Listed after the deletion, so that only what the program does can make a difference.
        const QStringList before = Contents(Application_Folder);

        EXPECT_FALSE(Prepare("second"));
        EXPECT_THAT(said,
                    AllOf(Has(reason), Has("not the password they were made with. Nothing was changed.")));
        EXPECT_EQ(Contents(Application_Folder), before);
    }
}

TEST_F(Installation, FillsOnlyAnApplicationFolderAndOnlyWhileTheProgramIsNotRunning)
{
    ASSERT_TRUE(Install("key", "first"));
    // Which the cure of a lost general database would make again.
    Delete_File(Path_Of_General_Database());
    const QString foreign = folder.filePath("foreign");
    Make_Folder(foreign);
    Create_Private_File(foreign + "/notes.txt", "the user's");
    // A file of the program's name, or the programs' names on notes, does not make an application folder.
    const QString thesis = folder.filePath("thesis");
    // Three near misses: the first folder has an executable with the program's name but not its
    // companion, the second has both names on plain notes, and the third has only a configuration
    // file.
    const QString named = folder.filePath("named");
    const QString configured = folder.filePath("configured");
    for (const QString& user_folder : {thesis, named, configured})
        Make_Folder(user_folder);
    Create_Private_File(thesis + "/thesis.tex", "\\documentclass{report}");
    Create_Private_File(thesis + "/Corvanel", "#!/bin/sh");
    QFile::setPermissions(thesis + "/Corvanel", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Create_Private_File(named + "/Corvanel", "a note");
    Create_Private_File(named + "/corvanel-prepare", "another");
    Create_Private_File(configured + "/Configuration.json", R"({"DatabasePassword": "another program's"})");
    // Taken of the whole test folder, so it covers the refused folders and the application folder
    // alike.
    const QStringList before = Contents(folder.path());

    // The exit code is 0 for help, 2 for a command line that is not understood, and 1 for a folder
    // that is refused.
    const std::tuple<QStringList, int, QString> calls[] = {
        {{"--help"}, 0, "Usage: corvanel-prepare <application folder>"},
        {{"--force"}, 2, "knows no option --force"},
        {{"-x", Application_Folder}, 2, "Usage"},
        {{Application_Folder, foreign}, 2, "Usage"},
        {{foreign}, 1, foreign + " is neither an empty folder nor an application folder"},
        {{foreign + "/notes.txt"}, 1, "neither an empty folder nor an application folder"},
        {{thesis},
         1,
         thesis + " is neither an empty folder nor an application folder, which holds the programs "
                  "Corvanel and corvanel-prepare. Nothing was changed."},
        {{named}, 1, named + " is neither an empty folder nor an application folder"},
        {{configured}, 1, configured + " is neither an empty folder nor an application folder"},
    };
    for (const auto& [arguments, exit_code, reason] : calls) {
        EXPECT_EQ(Prepare_With(arguments), exit_code) << arguments.join(' ').toStdString();
        EXPECT_THAT(said, Has(reason));
    }
    {
        // Held only within this block: it stands for the running program, and its end lets the
        // last Prepare go through.
        const SingleInstance running(Application_Folder);
        EXPECT_EQ(Prepare_With({Application_Folder}), 1);
        EXPECT_THAT(said, Has("Corvanel is running in " + Application_Folder));
    }
    EXPECT_EQ(Contents(folder.path()), before);

    // The same folder is repaired once nothing runs in it, so the running program alone was the
    // reason for the refusal above.
    ASSERT_TRUE(Prepare("second")) << said.toStdString();
    EXPECT_TRUE(Admin_Logs_In_With("second"));
}

} // namespace
} // namespace corvanel
