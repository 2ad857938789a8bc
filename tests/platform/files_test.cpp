/*
 * Checks the file helpers against real files and processes: whether another program holds a file,
 * whether the program already runs, and how a file is replaced by way of a draft. Shell processes
 * play the other program, holding a descriptor until they are killed. The replacement tests make
 * the work fail at different points, then look at the old file, its folder and the words of the
 * error.
 */
#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/single_instance.h"
#include "platform/ui/system_desktop.h"
#include "support/data_test.h"

#include <QDir>
#include <QProcess>

#include <sys/stat.h>

namespace corvanel {
namespace {

using Files = DataTest;
using testing::Property;
using testing::Throws;

// Starts a shell command and waits until it prints a line.
void Start_Until_Ready(QProcess& process, const QString& command, const QString& path)
{
    // The path travels as $1, so it needs no quoting. The last exec turns the shell into sleep,
    // which inherits the open descriptor; a sleep started as a child would keep the file open
    // after the shell was killed.
    process.start("sh", {"-c", command + "; echo ready; exec sleep 60", "sh", path});
    ASSERT_TRUE(process.waitForReadyRead());
}

TEST_F(Files, OneThatAnotherProgramHoldsOpenIsNoticed)
{
    const QString path = Write_File("note.txt", "x");
    Set_Read_Only(path, true);
    EXPECT_FALSE(Is_File_Opened(path));

    QProcess reader;
    Start_Until_Ready(reader, R"(exec 3<"$1")", path);
    EXPECT_TRUE(Is_File_Opened(path));
    reader.kill();
    reader.waitForFinished();
    EXPECT_FALSE(Is_File_Opened(path));

    // A missing file counts as opened, and asking must not create it.
    EXPECT_TRUE(Is_File_Opened(folder.filePath("missing")));
    EXPECT_FALSE(QFile::exists(folder.filePath("missing")));
}

TEST_F(Files, TheInstanceLockDiesWithItsProcess)
{
    QProcess first;
    // The lock belongs to the open descriptor 3, which the shell keeps after the flock command has
    // ended.
    Start_Until_Ready(first, R"(exec 3<"$1"; flock 3)", Application_Folder);
    EXPECT_TRUE(SingleInstance(Application_Folder).Is_Another_Running());
    first.kill();
    first.waitForFinished();

    // A named object holds the lock until the test ends, so the temporary one below finds it
    // taken, even within one process.
    const SingleInstance second(Application_Folder);
    EXPECT_FALSE(second.Is_Another_Running());
    EXPECT_TRUE(SingleInstance(Application_Folder).Is_Another_Running());
}

TEST_F(Files, AFailedReplacementLeavesTheOldFileAndNothingElse)
{
    const QString path = Write_File("kept.txt", "old");
    // The draft is already filled when the error comes, so there is something to clean up.
    const auto fail_half_way = [](const QString& draft) {
        Copy_Into_Draft(Year_Database_Path, draft);
        throw Error(1, "check failed");
    };
    EXPECT_THROW(Replace_File(path, fail_half_way), Error);
    EXPECT_THROW(Copy_File(Year_Database_Path, path), Error);
    EXPECT_EQ(Read_File(path), "old");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre("kept.txt"));
}

TEST_F(Files, AFileSavedOverKeepsItsPermissionsAndANewOneIsPrivate)
{
    const QString path = folder.filePath("Bills.pdf");
    for (const std::optional<mode_t> before : {std::optional<mode_t>(), std::optional<mode_t>(0644),
                                               std::optional<mode_t>(0640), std::optional<mode_t>(0600)}) {
        Delete_File(path);
        if (before) {
            Create_Private_File(path, "old");
            // Set by chmod, since a mode given at creation is narrowed by the umask.
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), *before), 0);
        }
        Replace_File(path, [](const QString& draft) { Copy_Into_Draft(Year_Database_Path, draft); });
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, before.value_or(0600));
    }
}

// The draft beside the chosen file is the program's own affair.
TEST_F(Files, AFailedReplacementNamesTheChosenFile)
{
    // Work that does not fail gives "none", which matches no expected message.
    const auto failure_of = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& error) {
            return error.Description();
        }
        return QString("none");
    };
    const QString chosen = Write_File("full.BTB", "old");
    On_Full_Disk([&] {
        EXPECT_EQ(failure_of([&] { Copy_Database(Year_Database_Path, chosen, Database_Password); }),
                  "Cannot write " + chosen + ": File too large.");
    });
    const QString unplugged = folder.filePath("unplugged/Bills.pdf");
    EXPECT_EQ(failure_of([&] { Replace_File(unplugged, [](const QString&) {}); }),
              "Cannot create " + unplugged + ": No such file or directory.");
    // The notes of the drafts cannot be written.
    Note_Drafts_In(chosen + "/Drafts");
    // A folder for the notes cannot exist below a plain file, hence "Not a directory"; the message
    // still names the chosen file and not the notes.
    EXPECT_EQ(failure_of([&] { Replace_File(chosen, [](const QString&) {}); }),
              "Cannot create " + chosen + ": Not a directory.");
    EXPECT_EQ(Read_File(chosen), "old");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre("full.BTB"));
}

TEST(FileDialog, GetsItsFiltersInQtsForm)
{
    // The pattern *.* becomes *, which in Qt also matches names without a dot. The patterns in the
    // description give way to the real ones, and the bar at the end adds no filter.
    EXPECT_THAT(Name_Filters("All Types of Files|*.*|Excel Files(*.xls)|*.xls;*.xlsx|"),
                ElementsAre("All Types of Files (*)", "Excel Files (*.xls *.xlsx)"));
}

} // namespace
} // namespace corvanel
