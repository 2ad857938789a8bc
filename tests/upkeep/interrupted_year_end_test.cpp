/*
 * Kills a process at chosen points of the year-end carry and of a backup, then checks that
 * Clear_Interrupted_Work brings the files back to a whole state. For the carry, SQLite's file
 * layer is hooked: Open gives each file a copy of its method table that routes writes through
 * Write, and Open, Write and Delete consult the shared state in dying to decide when to die. Files
 * opened before Kill_At would keep the engine's own methods, so it has to come first.
 */
#include "data/attachment_store.h"
#include "data/interrupted_work.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "support/data_test.h"
#include "support/killed_process.h"
#include "upkeep/attachments_beside.h"
#include "upkeep/year_end.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <csignal>
#include <map>

#include <sqlite3.h>
#include <sys/resource.h>

namespace corvanel {
namespace {

// The year-end writes the next year with the working year attached, and the engine commits a change to two
// files through a super-journal: it is made and written, the next year's journal then names it and the next
// year's file is written, and deleting it commits the change.
enum class Moment {
    // No file hook acts on this moment; the progress callback in the test does the killing, at its
    // fifth call.
    Between_Steps,
    Super_Journal_Made,
    Super_Journal_Written,
    Next_Year_Written,
    Super_Journal_Deleted
};

// The engine's own file layer, but for the kill at the chosen moment.
struct DyingFiles {
    Moment moment = Moment::Between_Steps;
    QByteArray next_year;
    sqlite3_vfs* engine = nullptr;
    // Open overwrites pMethods, so the engine's own table is kept here for Write to pass the data
    // on.
    std::map<sqlite3_file*, const sqlite3_io_methods*> own_methods;
    // Keyed by the engine's table, so files that share one also share its copy. Map nodes do not
    // move, so the addresses handed to the engine stay valid as entries are added.
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> dying_methods;
    sqlite3_file* super_journal = nullptr;
    sqlite3_file* next_year_file = nullptr;
    // Writes to the next year's file before the super-journal exists do not count as
    // Next_Year_Written.
    bool super_journal_made = false;
};
DyingFiles dying;

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    // The data is written before the kill, so the first matching write is already in the file when
    // the process ends.
    const int written = dying.own_methods.at(file)->xWrite(file, data, amount, offset);
    if ((file == dying.super_journal && dying.moment == Moment::Super_Journal_Written) ||
        (file == dying.next_year_file && dying.super_journal_made &&
         dying.moment == Moment::Next_Year_Written))
        Die();
    return written;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags)
{
    // The engine's layer gets itself as the first argument, not the watching one, because its
    // methods read their own data from it.
    const int opened = dying.engine->xOpen(dying.engine, name, file, flags, out_flags);
    if (opened != SQLITE_OK || !file->pMethods)
        return opened;
    dying.own_methods[file] = file->pMethods;
    auto& methods = dying.dying_methods.try_emplace(file->pMethods, *file->pMethods).first->second;
    methods.xWrite = Write;
    file->pMethods = &methods;
    const bool super_journal = (flags & SQLITE_OPEN_MASTER_JOURNAL) != 0;
    // Files are known by address, and the engine may reuse one. If the address that held the
    // super-journal is opened for another file, the pointer is cleared, or writes to that file
    // would be taken for the super-journal's. The next year's pointer follows the same rule.
    dying.super_journal = super_journal ? file : dying.super_journal == file ? nullptr : dying.super_journal;
    // The name is null for temporary files. Matching the end of the name leaves out the journal,
    // whose name goes on with "-journal".
    const bool next_year = name && QByteArray(name).endsWith(dying.next_year);
    dying.next_year_file = next_year ? file : dying.next_year_file == file ? nullptr : dying.next_year_file;
    if (super_journal) {
        dying.super_journal_made = true;
        // The file exists by now but has had no write, which is why the test finds it with size 0.
        if (dying.moment == Moment::Super_Journal_Made)
            Die();
    }
    return opened;
}

int Delete(sqlite3_vfs*, const char* name, int sync)
{
    // Deleting comes before dying, so the commit has taken place although the engine never learns
    // of it.
    const int deleted = dying.engine->xDelete(dying.engine, name, sync);
    if (dying.moment == Moment::Super_Journal_Deleted && QByteArray(name).contains("-mj"))
        Die();
    return deleted;
}

// In the process that is to be killed, before it opens a database.
void Kill_At(Moment moment, const QString& next_year)
{
    dying.moment = moment;
    dying.next_year = QFile::encodeName(next_year);
    dying.engine = Watch_Engine_Files(Open, Delete);
}

class InterruptedYearEnd : public DataTest {
protected:
    InterruptedYearEnd()
    {
        QStringList bills;
        // 400 bills with 300 characters each make 120,000 characters of remarks, so the carry has
        // many pages to change.
        for (int code = 1; code <= 400; ++code)
            bills << QString("%1|%2").arg(code).arg(QString(300, 'x'));
        Add_Rows("Bill", "Code, Remarks", bills);
        Open_Database().Execute("UPDATE Bill SET Cancelled = 0");
        // The copy is made before the remarks are changed, so the two years hold the same bills
        // and differ in Remarks.
        Copy_Database(Year_Database_Path, next_year, Database_Password);
        Open_Database(next_year).Execute("UPDATE Bill SET Remarks = 'entered in 2025'");
    }

    // The names of the files in Data, a super-journal's without its random part.
    static QStringList Data_Files()
    {
        QStringList names =
            QDir(In_Application_Folder("Data")).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // The random part is nine hexadecimal digits: "Corvanel2025.MDB-mj0A1B2C3D4" becomes
        // "Corvanel2025.MDB-mj", which a fixed list can name.
        names.replaceInStrings(QRegularExpression("-mj[0-9A-F]{9}$"), "-mj");
        names.sort();
        return names;
    }

    static QString Bills_Of(const Database& year)
    {
        return Lines("SELECT Code, Remarks FROM Bill ORDER BY Code", year).join('\n');
    }

    const QString next_year = Path_Of_Year_Database(2025);
    const QStringList data_files = {"Corvanel2024.MDB", "Corvanel2025.MDB", "General.mdb"};
};

TEST_F(InterruptedYearEnd, LeavesTheNextYearAsItWasOrAsCarriedAndNothingBesideIt)
{
    const QString before = Bills_Of(Open_Database(next_year));
    const QString carried = Bills_Of(Open_Database());
    // If both states were equal, the rounds could not tell a rollback from a commit.
    ASSERT_NE(before, carried);
    const QByteArray prepared = [&] {
        // With the connections closed the file can be read as plain bytes, and every round starts
        // from these same bytes.
        Database::Close_All();
        return Read_File(next_year);
    }();
    const QString journal = "Corvanel2025.MDB-journal";
    const QString super_journal = "Corvanel2025.MDB-mj";
    const struct {
        Moment moment;
        bool committed;
        // Files expected in Data after the kill, besides the three databases. While the
        // super-journal exists, the journal naming it is still good for a rollback; once it is
        // gone, the same journal is stale and the change stands.
        QStringList left;
    } kills[] = {
        {Moment::Between_Steps, false, {journal}},
        {Moment::Super_Journal_Made, false, {journal, super_journal}},
        {Moment::Super_Journal_Written, false, {journal, super_journal}},
        {Moment::Next_Year_Written, false, {journal, super_journal}},
        {Moment::Super_Journal_Deleted, true, {journal}},
    };
    for (const auto& kill : kills) {
        const Moment moment = kill.moment;
        const auto which = testing::Message() << "killed at moment " << int(moment);
        Database::Close_All();
        Delete_File(next_year);
        Create_Private_File(next_year, prepared);
        In_A_Killed_Process([&] {
            Kill_At(moment, next_year);
            int steps = 0;
            Carry_Into_Next_Year(Open_Database(), Open_Database(next_year), [&](int, int) {
                if (moment == Moment::Between_Steps && ++steps == 5)
                    Die();
                return true;
            });
        });
        QStringList expected_left = data_files + kill.left;
        expected_left.sort();
        // Shows that the kill struck where intended. Without it, a round that died elsewhere could
        // still pass the checks after the clean-up.
        ASSERT_EQ(Data_Files(), expected_left) << which;
        // Super_Journal_Made and Super_Journal_Written leave the same names, so only the size
        // tells them apart.
        if (moment == Moment::Super_Journal_Made) {
            EXPECT_EQ(
                QDir(In_Application_Folder("Data")).entryInfoList({super_journal + '*'}).value(0).size(), 0);
        }

        Clear_Interrupted_Work();
        EXPECT_THAT(Messages(), IsEmpty()) << which;
        // Listed before the next year is opened below, since opening it could make SQLite deal
        // with a leftover journal itself and hide that it was there.
        EXPECT_EQ(Data_Files(), data_files) << which;
        EXPECT_EQ(Bills_Of(Open_Database(next_year)), kill.committed ? carried : before) << which;
        EXPECT_TRUE(Is_Database_Sound(next_year, Database_Password, No_Progress)) << which;
    }
}

// The system ends a process when a file grows beyond its limit: here while the bills' files are copied.
TEST_F(InterruptedYearEnd, ABackupBeforeAYearEndThatWasKilledLeavesNothingWhereverItLies)
{
    // The scan has 1 << 16 = 65,536 bytes, four times the limit of 1 << 14 = 16,384 set below, so
    // copying it cannot finish.
    AttachmentStore(Open_Database(next_year))
        .Replace({{1,
                   {{Write_File("slip", "slip"), "1_1.txt"},
                    {Write_File("scan", QByteArray(1 << 16, 's')), "1_2.png"}}}},
                 [] {});
    const QString name = "/Corvanel2025_before_year_end_20240415_143500.BTB";
    for (const QString& backup :
         {In_Application_Folder("Backup") + name, In_Application_Folder("Backup/2025-2026") + name,
          folder.filePath("Elsewhere") + name}) {
        const QString place = QFileInfo(backup).absolutePath();
        Make_Folder(place);
        const auto everything = [&] {
            QStringList entries;
            for (QDirIterator entry(place,
                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDirIterator::Subdirectories);
                 entry.hasNext();)
                entries << entry.next();
            return entries;
        };
        const QStringList before = everything();
        Database::Close_All();
        In_A_Killed_Process([&] {
            // If the signal were ignored or handled, the write would merely fail and the process
            // would live on.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            // The limits are read first so that the hard limit is passed back unchanged and only
            // the soft one is lowered.
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1 << 14;
            setrlimit(RLIMIT_FSIZE, &limit);
            Back_Up_With_Attachments(Open_Database(next_year), backup, [](const Progress&) {});
        });
        // The killed backup must have left something behind, or finding the folder as before would
        // prove nothing.
        ASSERT_NE(everything(), before) << backup.toStdString();

        Clear_Interrupted_Work();
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(everything(), before) << backup.toStdString();
        // The listing above covers only the folder of the backup, so the drafts are checked on
        // their own.
        EXPECT_THAT(
            QDir(In_Application_Folder("Data/Drafts")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            IsEmpty());
    }
}

} // namespace
} // namespace corvanel
