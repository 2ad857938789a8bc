#include "data/configuration.h"
#include "data/users.h"
#include "platform/files.h"
#include "support/data_test.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace corvanel {
namespace {

class Installation : public DataTest {
protected:
    Installation() { Application_Folder = folder.filePath("new home"); }

    // Runs the installer without a terminal; its output is left in `said`.
    bool Install(const QString& database_password = {}, const QString& login_password = {})
    {
        return Run(PROJECT_FOLDER "/scripts/install", {PROGRAMS_FOLDER, Application_Folder},
                   database_password, login_password);
    }

    // The installed one, as the clerk runs it.
    bool Prepare(const QString& login_password)
    {
        return Run(In_Application_Folder("corvanel-prepare"), {Application_Folder}, {}, login_password);
    }

    bool Run(const QString& program, const QStringList& arguments, const QString& database_password,
             const QString& login_password)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVANEL_DB_PASSWORD", database_password);
        environment.insert("CORVANEL_ADMIN_PASSWORD", login_password);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(-1);
        said = process.readAll();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static bool Admin_Logs_In_With(const QString& password)
    {
        Load_Configuration();
        const Database general = Open_Database(Path_Of_General_Database());
        return Password_Accepts(Line_Of("SELECT Password FROM UsersProfile", general), password);
    }

    QString said;
};

TEST_F(Installation, GeneratesPasswordsAndShowsThemOnce)
{
    ASSERT_TRUE(Install()) << said.toStdString();
    EXPECT_TRUE(Admin_Logs_In_With(QRegularExpression("only now: (\\w+)").match(said).captured(1)));
    EXPECT_THAT(said, AllOf(Has("Database password: " + Database_Password), Has("backups cannot be opened")));
    EXPECT_FALSE(QFile::permissions(Configuration_Path()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(QFile::exists(Path_Of_Year_Database(QDate::currentDate().addMonths(-3).year())));

    ASSERT_TRUE(Install());
    EXPECT_EQ(said, "");
}

TEST_F(Installation, RefusesAPasswordThatCouldNotBeTyped)
{
    const std::pair<QString, QString> cases[] = {
        {QString(49, 'd'), "fine"}, {"ends blank ", "fine"}, {"fine", QString(24, 'a')}, {"fine", "o'brien"}};
    for (const auto& [database_password, login_password] : cases) {
        EXPECT_FALSE(Install(database_password, login_password));
        EXPECT_THAT(said, Has("must"));
        EXPECT_FALSE(QFile::exists(Configuration_Path()));
    }
}

TEST_F(Installation, ASecondRunKeepsTheDataAndWhatTheUserChanged)
{
    ASSERT_TRUE(Install("first's \"key\"", "first"));
    EXPECT_FALSE(said.contains("first"));
    const QByteArray general = Read_File(Path_Of_General_Database());
    const QString changed = In_Application_Folder("Misc/Firm.png");
    const QString removed = In_Application_Folder("Misc/Browse.ico");
    Rename(Write_File("logo", "our own"), changed);
    Delete_File(removed);

    ASSERT_TRUE(Install("second", "second"));
    EXPECT_EQ(Read_File(Path_Of_General_Database()), general);
    EXPECT_TRUE(Admin_Logs_In_With("first"));
    EXPECT_EQ(Read_File(changed), "our own");
    EXPECT_TRUE(QFile::exists(removed));

    // A lost configuration is made again only with the password of the data.
    Delete_File(Configuration_Path());
    EXPECT_FALSE(Install("second"));
    EXPECT_TRUE(Install("first's \"key\""));
}

TEST_F(Installation, AGeneralDatabaseThatCannotBeOpenedIsKeptAsideAndMadeAgain)
{
    ASSERT_TRUE(Install("key", "first"));
    ASSERT_TRUE(Prepare("unused"));
    EXPECT_EQ(said, "");

    const QString general = Path_Of_General_Database();
    QByteArray damaged = Read_File(general);
    damaged[2000] = static_cast<char>(~damaged[2000]);
    Delete_File(general);
    Create_Private_File(general, damaged);
    const QByteArray year = Read_File(Path_Of_Year_Database(QDate::currentDate().addMonths(-3).year()));

    ASSERT_TRUE(Prepare("second")) << said.toStdString();
    EXPECT_THAT(said, AllOf(Has("General.mdb cannot be opened"), Has("Enter again"), Has("Log in as ADMIN")));
    const QString kept =
        QRegularExpression("kept as (.+/General.mdb.damaged-[-0-9]+), ").match(said).captured(1);
    EXPECT_EQ(Read_File(kept), damaged);
    EXPECT_TRUE(Admin_Logs_In_With("second"));
    EXPECT_EQ(Read_File(Path_Of_Year_Database(QDate::currentDate().addMonths(-3).year())), year);

    ASSERT_TRUE(Install());
    EXPECT_EQ(said, "");
    EXPECT_TRUE(Admin_Logs_In_With("second"));
}

} // namespace
} // namespace corvanel
