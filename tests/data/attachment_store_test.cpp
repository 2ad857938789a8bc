#include "data/attachment_seal.h"
#include "data/attachment_store.h"
#include "data/schema_upgrade.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/data_test.h"

#include <QDir>

#include <sys/wait.h>
#include <unistd.h>

namespace corvanel {
namespace {

class Store : public DataTest {
protected:
    void Attach(
        const QByteArray& content, const std::function<void()>& before_commit = [] {})
    {
        AttachmentStore(Open_Database()).Replace({{7, {{Write_File("picked", content), "7_1.txt"}}}}, [&] {
            Open_Database().Execute("DELETE FROM Bill_Attachments");
            Open_Database().Insert("Bill_Attachments", {{"RefName", QString(content)}});
            before_commit();
        });
    }

    // As the program does at start.
    static void Settle() { AttachmentStore(Open_Database()).Settle(); }

    // The stored row's label and the stored file's content, which `Attach` makes the same.
    static QString Stored()
    {
        return Line_Of("SELECT RefName FROM Bill_Attachments") + ' ' +
               Read_File(AttachmentStore(Open_Database()).Locate(7, "7_1.txt"));
    }

    // Leaves staged files as a change killed right after its commit leaves them, with the token given.
    void Stage_Committed(qint64 token, const QByteArray& content) const
    {
        Make_Folder(year_folder + "/Staged/" + QString::number(token) + "/7");
        Create_Private_File(year_folder + "/Staged/" + QString::number(token) + "/7/7_1.txt", content);
    }

    static QStringList Bill_Folders(const QString& path)
    {
        return QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    }

    const QString year_folder = Attachments_Path + "/Corvanel2024";
};

TEST_F(Store, AKillBeforeTheCommitKeepsTheOldFilesWithTheOldRows)
{
    Attach("old");
    Database::Close_All();
    if (const pid_t child = ::fork())
        ::waitpid(child, nullptr, 0);
    else
        Attach("new", [] { ::_exit(0); });

    EXPECT_TRUE(QDir(year_folder + "/Staged").exists());
    Settle();
    EXPECT_EQ(Stored(), "old old");
    EXPECT_THAT(QDir(year_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), ElementsAre("7"));
}

TEST_F(Store, AChangeInterruptedAfterTheCommitIsFinishedAtTheNextStartOrChange)
{
    Attach("old");
    // A file where the old folder is to be put aside stops the change right after its commit.
    const QString obstacle = year_folder + "/Staged/replaced-7";
    Attach("new", [&] { Create_Private_File(obstacle, {}); });
    EXPECT_EQ(Read_File(year_folder + "/7/7_1.txt"), "old");
    EXPECT_THROW(Settle(), Error);
    EXPECT_EQ(Stored(), "new old");

    Delete_File(obstacle);
    AttachmentStore(Open_Database()).Replace({{8, {{Write_File("other", "other bill"), "8_1.txt"}}}}, [] {});
    EXPECT_EQ(Stored(), "new new");
    EXPECT_EQ(Read_File(year_folder + "/8/8_1.txt"), "other bill");
    Settle();
    EXPECT_EQ(Stored(), "new new");
}

TEST_F(Store, FindsFilesInTheOlderFolderAndNeverOutsideTheStore)
{
    Make_Folder(Attachments_Path + "/7");
    Create_Private_File(Attachments_Path + "/7/7_1.txt", "older");
    EXPECT_EQ(Stored(), " older");
    Attach("own");
    EXPECT_EQ(Stored(), "own own");
    EXPECT_EQ(Read_File(Attachments_Path + "/7/7_1.txt"), "older");

    for (const char* name : {"../../Configuration.json", "/etc/passwd", "..\\x", "..", ""})
        EXPECT_THROW(AttachmentStore(Open_Database()).Locate(7, name), Error) << name;
}

// A file of an older release keeps the token of its last change in its header, and may have been left with
// that change unfinished. It settles the same before its upgrade and after it.
TEST_F(Store, AnOlderFileKeepsItsTokenInItsHeaderUntilUpgraded)
{
    for (const bool upgraded_first : {false, true}) {
        Attach("old");
        const Database year = Open_Database();
        year.Execute_Script("DROP TABLE Attachment_Commit; PRAGMA user_version = 4242");
        Stage_Committed(4242, "new");
        if (upgraded_first)
            Upgrade_Year_Database(year);
        Settle();
        EXPECT_EQ(Stored(), "old new") << upgraded_first;

        Upgrade_Year_Database(year);
        EXPECT_EQ(Line_Of("SELECT Token FROM Attachment_Commit") + ' ' + Line_Of("PRAGMA user_version"),
                  "4242 0");
        Stage_Committed(4242, "again");
        Settle();
        EXPECT_EQ(Stored(), "old again");
    }
}

TEST_F(Store, AWholeReplaceLeavesExactlyTheGivenBillsEvenAfterAKill)
{
    const auto fill = [&] {
        Attach("old");
        Make_Folder(year_folder + "/8");
        Create_Private_File(year_folder + "/8/8_1.txt", "other bill");
        Make_Folder(year_folder + "/9");
    };
    const auto replace_all = [&](const std::function<void()>& before_commit) {
        int copied = 0;
        AttachmentStore(Open_Database())
            .Replace_All({{7, {{Write_File("picked", "new"), "7_1.txt"}}}, {9, {}}}, before_commit,
                         [&] { ++copied; });
        EXPECT_EQ(copied, 1);
    };

    fill();
    Database::Close_All();
    if (const pid_t child = ::fork())
        ::waitpid(child, nullptr, 0);
    else
        replace_all([] { ::_exit(0); });
    EXPECT_THAT(Bill_Folders(year_folder), ElementsAre("7", "8", "9", "Staged"));
    Settle();
    EXPECT_EQ(Stored(), "old old");
    EXPECT_THAT(Bill_Folders(year_folder), ElementsAre("7", "8", "9"));

    // Putting bill 8 aside fails right after the commit; the next start finishes the change.
    const QString obstacle = year_folder + "/Staged/replaced-8";
    replace_all([&] { Create_Private_File(obstacle, {}); });
    EXPECT_THROW(Settle(), Error);
    Delete_File(obstacle);
    Settle();
    EXPECT_EQ(Read_File(AttachmentStore(Open_Database()).Locate(7, "7_1.txt")), "new");
    EXPECT_THAT(Bill_Folders(year_folder), ElementsAre("7"));
}

TEST_F(Store, ALinkInTheStoreIsRefusedAndWhatItPointsToStaysAsItWas)
{
    Attach("own");
    const QString outside = Write_File("outside.txt", "outside");
    const QString outside_folder = QFileInfo(outside).absolutePath();
    // Where a link is put, what it points to, and whether it is a second name of the same file.
    const std::tuple<QString, QString, bool> links[] = {
        {year_folder + "/7/7_1.txt", outside, false},
        {year_folder + "/7", outside_folder, false},
        {year_folder, outside_folder, false},
        {Attachments_Path + "/7/7_1.txt", outside, false},
        {Attachments_Path + "/7", outside_folder, false},
        {year_folder + "/7/7_1.txt", outside, true},
        {Attachments_Path + "/7/7_1.txt", outside, true},
    };
    for (const auto& [link, target, hard] : links) {
        const QString aside = link + ".aside";
        if (QFileInfo::exists(link))
            Rename(link, aside);
        Make_Folder(QFileInfo(link).absolutePath());
        ASSERT_TRUE(hard ? Make_Hard_Link(target, link) : QFile::link(target, link));

        EXPECT_THAT([&] { AttachmentStore(Open_Database()).Locate(7, "7_1.txt"); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr("link at " + link.toStdString())));
        EXPECT_THROW(Set_Read_Only(link, true), Error);
        EXPECT_TRUE(QFile::permissions(outside) & QFile::WriteOwner) << link.toStdString();

        Delete_File(link);
        if (QFileInfo::exists(aside))
            Rename(aside, link);
    }
    EXPECT_EQ(Stored(), "own own");
}

// A year of an older release has rows without seals. The upgrade seals each from the file that the store then
// holds under its name, and only reads a year that has none left to seal: a write would wait its turn.
TEST_F(Store, TheUpgradeSealsTheRowsOfAnOlderReleaseAndOnlyReadsAYearWithNoneToSeal)
{
    const Database year = Open_Database();
    AttachmentStore(year).Replace({{7, {{Write_File("picked", "slip"), "7_1.txt"}}}}, [&] {
        for (const char* name : {"7_1.txt", "7_2.txt", "../7/7_1.txt"})
            year.Insert("Bill_Attachments", {{"ParentCode", 7}, {"FileName", name}});
    });
    const auto seals = [&] { return Lines("SELECT FileName, Seal FROM Bill_Attachments", year); };
    EXPECT_TRUE(Update_Database_Changes());
    const QStringList sealed = {"7_1.txt|" + Seal_Of(Write_File("copy", "slip")), "7_2.txt|",
                                "../7/7_1.txt|"};
    EXPECT_EQ(seals(), sealed);

    Open_Database(In_Application_Folder("Data/./Corvanel2024.MDB")).Transaction([&] {
        EXPECT_NO_THROW(Seal_Stored_Attachments(year));
    });
    EXPECT_EQ(seals(), sealed);
}

} // namespace
} // namespace corvanel
