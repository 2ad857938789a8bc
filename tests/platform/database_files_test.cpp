#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/data_test.h"
#include "support/page_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <optional>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvanel {
namespace {

using DatabaseFiles = DataTest;

// Whether another process would find the file locked for writing, as the engine locks it for a write
// transaction. A process does not see its own locks, so a child of this one looks.
bool Is_Locked_For_Writing(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        const int file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        // The engine's reserved byte, just past its first gigabyte.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x40000001;
        lock.l_len = 1;
        ::_exit(file >= 0 && ::fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(DatabaseFiles, TheSourceIsHeldStillWhileItIsCopiedAndChecked)
{
    const Database year = Open_Database();
    year.Execute_Script("CREATE TABLE Filler (Text TEXT)");
    // Megabytes, so that the copy reports its progress while it runs.
    year.Transaction([&] {
        for (int row = 0; row < 3000; ++row)
            year.Execute("INSERT INTO Filler VALUES (?)", {QString(1000, 'x')});
    });
    // A connection of its own, as another part of the program may have.
    const Database writer(In_Application_Folder("Data/./Corvanel2024.MDB"), Database_Password);
    std::optional<int> refused;
    const QString target = folder.filePath("copy.BTB");
    Copy_Database(Year_Database_Path, target, Database_Password, {}, [&](int, int) {
        if (!refused)
            try {
                writer.Execute("DELETE FROM Filler");
                refused = 0;
            } catch (const Error& error) {
                refused = error.Number();
            }
        return true;
    });
    EXPECT_EQ(refused, error_number::database_held_elsewhere);
    EXPECT_EQ(Read_File(target), Read_File(Year_Database_Path));
    EXPECT_EQ(Database(target, Database_Password).Select_Value("SELECT count(*) FROM Filler").Whole(), 3000);
}

// The engine's check of a large copy takes a while. Meanwhile the progress goes on moving, from half-way,
// where the copy brought it, to the end; and Cancel stops the check at once while it reads.
TEST_F(DatabaseFiles, TheCopyIsCheckedBesideTheProgressWhichMayStopTheCheck)
{
    const Database year = Open_Database();
    year.Execute_Script("CREATE TABLE Filler (Text TEXT); CREATE INDEX Filler_By_Text ON Filler (Text)");
    year.Transaction([&] {
        for (int row = 0; row < 6000; ++row)
            year.Execute("INSERT INTO Filler VALUES (?)", {QString::number(row).repeated(300)});
    });
    Database::Close(Year_Database_Path);
    const QString target = Write_File("copy.BTB", "earlier");
    // The copy is written beside its target; once it is whole, it is being checked.
    const auto is_checking = [&] {
        const QFileInfoList drafts = QDir(folder.path()).entryInfoList({"*.draft"}, QDir::Files);
        return drafts.size() == 1 && drafts.front().size() == QFileInfo(Year_Database_Path).size();
    };

    // The counts shown while the copy is checked, and the count at the first wish to stop.
    const auto checked = [&](bool stop) {
        std::vector<int> shown_while_checking;
        int whole = 0;
        std::optional<int> at_stop;
        try {
            Copy_Database(Year_Database_Path, target, Database_Password, {}, [&](int done, int total) {
                if (!is_checking())
                    return true;
                shown_while_checking.push_back(done);
                whole = total;
                // Once the check reads, past the opening of its connection, which derives the key.
                if (stop && done > total / 2 && !at_stop)
                    at_stop = done;
                return !at_stop;
            });
            EXPECT_FALSE(stop);
        } catch (const Error& error) {
            EXPECT_TRUE(stop);
            EXPECT_EQ(error.Number(), error_number::cancelled);
        }
        return std::tuple{shown_while_checking, whole, at_stop};
    };

    const auto [shown, total, never_stopped] = checked(false);
    EXPECT_FALSE(never_stopped);
    ASSERT_GE(shown.size(), 5U);
    EXPECT_EQ(shown.front(), total / 2);
    EXPECT_EQ(shown.back(), total);
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << testing::PrintToString(shown);
    EXPECT_GE(std::set(shown.begin(), shown.end()).size(), 4U) << "The progress stood still while checking.";
    EXPECT_EQ(Read_File(target), Read_File(Year_Database_Path));
    Delete_File(target);
    Create_Private_File(target, "earlier");

    // The check counts what it reads, and reads next to nothing once it is asked to stop.
    const auto [shown_until_stopped, of_total, at_stop] = checked(true);
    ASSERT_TRUE(at_stop);
    EXPECT_LT((shown_until_stopped.back() - *at_stop) * 4, total - total / 2)
        << testing::PrintToString(shown_until_stopped);
    EXPECT_EQ(Read_File(target), "earlier");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre("copy.BTB"));
}

// A file that was checked as it was made, and then changed through its own connection, takes the target's
// place as the engine left it at its last commit, with the target's permissions; with the journal of a change
// that was cut off beside it, it stays where it is, and so does the target.
TEST_F(DatabaseFiles, ADatabaseIsMovedOverTheTargetOnlyAsItsLastCommitLeftIt)
{
    Add_Rows("Bill", "Code, Remarks", QStringList(200, "1|" + QString(200, 'x')));
    const QString moved = In_Application_Folder("Data/Moved.MDB");
    Copy_Database(Year_Database_Path, moved, Database_Password);
    const Database changed(moved, Database_Password);
    changed.Execute("UPDATE Bill SET Remarks = 'moved'");
    ASSERT_EQ(::chmod(QFile::encodeName(Year_Database_Path).constData(), 0640), 0);
    Database::Close(Year_Database_Path);
    const QByteArray year = Read_File(Year_Database_Path);

    changed.Execute_Script("PRAGMA cache_size = 1; BEGIN; UPDATE Bill SET Remarks = 'torn'");
    const QByteArray torn = Read_File(moved);
    const QByteArray journal = Read_File(moved + "-journal");
    changed.Execute_Script("ROLLBACK");
    Database::Close(moved);
    const QByteArray committed = Read_File(moved);
    ASSERT_NE(torn, committed);
    Delete_File(moved);
    Create_Private_File(moved, torn);
    Create_Private_File(moved + "-journal", journal);

    EXPECT_THAT([&] { Move_Database(moved, Year_Database_Path, Database_Password); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("was cut off")));
    EXPECT_EQ(Read_File(Year_Database_Path), year);
    EXPECT_EQ(Read_File(moved), torn);

    Delete_File(moved);
    Delete_File(moved + "-journal");
    Create_Private_File(moved, committed);
    Move_Database(moved, Year_Database_Path, Database_Password);
    EXPECT_FALSE(QFile::exists(moved));
    EXPECT_EQ(Read_File(Year_Database_Path), committed);
    EXPECT_EQ(QFileInfo(Year_Database_Path).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(Line_Of("SELECT count(*), min(Remarks), max(Remarks) FROM Bill"), "200|moved|moved");
}

// A year copied in by hand may still lie in the system's memory, and the next commit's sync would write it
// out whole. Written out beside, while a write of the program's goes on, it leaves that write's locks as they
// were.
TEST_F(DatabaseFiles, AFileIsWrittenOutBesideAndItsLocksHold)
{
    const Database year = Open_Database();
    if (!Leave_Unwritten(Year_Database_Path))
        GTEST_SKIP() << "The system does not tell which pages of a file it has not yet written out.";
    const PageCache pages(Year_Database_Path);
    year.Transaction([&] {
        year.Execute("UPDATE FirmDetails SET FirmName = 'Tanker & Sons'");
        ASSERT_TRUE(Is_Locked_For_Writing(Year_Database_Path));
        Write_Out_Beside(Year_Database_Path);
        QThreadPool::globalInstance()->waitForDone();
        // Before the commit, whose own sync would write the file out too.
        EXPECT_EQ(pages.Unwritten_Pages(), 0);
        EXPECT_TRUE(Is_Locked_For_Writing(Year_Database_Path));
    });
    EXPECT_FALSE(Is_Locked_For_Writing(Year_Database_Path));

    // A file that is not there is nothing to write out.
    Write_Out_Beside(folder.filePath("none.MDB"));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFile::exists(folder.filePath("none.MDB")));
}

} // namespace
} // namespace corvanel
