#include "data/attachment_store.h"
#include "data/interrupted_work.h"
#include "platform/database_files.h"
#include "platform/files.h"
#include "support/data_test.h"
#include "support/killed_process.h"
#include "upkeep/attachments_beside.h"

#include <QDir>
#include <QDirIterator>

#include <csignal>

#include <sys/resource.h>

namespace corvanel {
namespace {

class InterruptedYearEnd : public DataTest {
protected:
    InterruptedYearEnd()
    {
        QStringList bills;
        for (int code = 1; code <= 400; ++code)
            bills << QString("%1|%2").arg(code).arg(QString(300, 'x'));
        Add_Rows("Bill", "Code, Remarks", bills);
        Open_Database().Execute("UPDATE Bill SET Cancelled = 0");
        Copy_Database(Year_Database_Path, next_year, Database_Password);
        Open_Database(next_year).Execute("UPDATE Bill SET Remarks = 'entered in 2025'");
    }

    const QString next_year = Path_Of_Year_Database(2025);
};

// The system ends a process when a file grows beyond its limit: here while the bills' files are copied.
TEST_F(InterruptedYearEnd, ABackupBeforeAYearEndThatWasKilledLeavesNothingWhereverItLies)
{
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
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 1 << 14;
            setrlimit(RLIMIT_FSIZE, &limit);
            Back_Up_With_Attachments(Open_Database(next_year), backup, [] {});
        });
        ASSERT_NE(everything(), before) << backup.toStdString();

        Clear_Interrupted_Work();
        EXPECT_THAT(Messages(), IsEmpty());
        EXPECT_EQ(everything(), before) << backup.toStdString();
        EXPECT_THAT(
            QDir(In_Application_Folder("Data/Drafts")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            IsEmpty());
    }
}

} // namespace
} // namespace corvanel
