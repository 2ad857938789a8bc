#include "platform/database_files.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/data_test.h"

#include <QFile>

namespace corvanel {
namespace {

using DatabaseFiles = DataTest;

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

} // namespace
} // namespace corvanel
