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

// Every page carries the cipher's seal over its content and its number. A copy is refused as soon as one page
// has lost it, even a page that the engine itself would never read again.
TEST_F(DatabaseFiles, ACopyIsRefusedWhenAnyPageHasLostItsSeal)
{
    const Database year = Open_Database();
    year.Execute_Script("CREATE TABLE Filler (Text TEXT)");
    // Rows longer than a page, which run on over pages of their own; the last are freed again.
    year.Transaction([&] {
        for (int row = 0; row < 200; ++row)
            year.Execute("INSERT INTO Filler VALUES (?)", {QString(1500, QChar('a' + row % 26))});
    });
    year.Execute("DELETE FROM Filler WHERE rowid > 190");
    Database::Close(Year_Database_Path);
    const QByteArray sound = Read_File(Year_Database_Path);
    constexpr qsizetype page = 1024;
    const auto flipped = [&](qsizetype at) {
        QByteArray damaged = sound;
        damaged[at] = static_cast<char>(~damaged[at]);
        return damaged;
    };
    QByteArray swapped = sound;
    swapped.replace(3 * page, page, sound.mid(4 * page, page))
        .replace(4 * page, page, sound.mid(3 * page, page));
    Add_Rows("TollgateNames", "Code", {"1"});
    QByteArray foreign = sound;
    foreign.replace(5 * page, page, Read_File(General_Database_Path).mid(page, page));

    const struct {
        const char* damage;
        QByteArray file;
    } cases[] = {
        {"a byte of the first page behind the salt", flipped(40)},
        {"a byte in the middle", flipped(sound.size() / 2 + 17)},
        {"a byte of the last page, which is free", flipped(sound.size() - 300)},
        {"a byte of a seal", flipped(7 * page + 1000)},
        {"two pages in each other's place", swapped},
        {"a page of another file", foreign},
        {"half a page more", sound + QByteArray(page / 2, '\0')},
    };
    const QString target = Write_File("copy.BTB", "earlier");
    for (const auto& [damage, file] : cases) {
        const QString source = Write_File("source.MDB", file);
        try {
            Copy_Database(source, target, Database_Password);
            ADD_FAILURE() << damage;
        } catch (const Error& error) {
            EXPECT_THAT(error.Description(), AllOf(Has("The database file " + source), Has("damaged")))
                << damage;
        }
        EXPECT_EQ(Read_File(target), "earlier") << damage;
        QFile::remove(source);
    }

    Copy_Database(Write_File("source.MDB", sound), target, Database_Password);
    EXPECT_EQ(Read_File(target), sound);
}

} // namespace
} // namespace corvanel
