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
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVANEL_DB_PASSWORD", database_password);
        environment.insert("CORVANEL_ADMIN_PASSWORD", login_password);
        QProcess installer;
        installer.setProcessEnvironment(environment);
        installer.setProcessChannelMode(QProcess::MergedChannels);
        installer.start(PROJECT_FOLDER "/scripts/install", {PROGRAMS_FOLDER, Application_Folder});
        installer.waitForFinished(-1);
        said = installer.readAll();
        return installer.exitCode() == 0;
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

} // namespace
} // namespace corvanel
