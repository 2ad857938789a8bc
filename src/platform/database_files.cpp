#include "platform/database_files.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QFile>
#include <QScopeGuard>

namespace corvanel {
namespace {

QString Journal_Of(const QString& path)
{
    return path + "-journal";
}

// Reads every page in use, and so has the cipher verify each.
void Check_Integrity(const Database& database)
{
    if (database.Select_Value("PRAGMA quick_check(1)").Text() != "ok")
        throw Error(error_number::database_damaged, "The database file " + database.Path() + " is damaged.");
}

// A write that was cut off left its journal beside the source. The copy gets it too, and opening the copy
// takes that write back.
Database Checked_Copy(const QString& source, const QString& draft, const QString& password,
                      const Progress& progress)
{
    Delete_File(Journal_Of(draft));
    Copy_File(source, draft, progress);
    if (QFile::exists(Journal_Of(source)))
        Copy_File(Journal_Of(source), Journal_Of(draft));
    try {
        Database copy(draft, password);
        Check_Integrity(copy);
        return copy;
    } catch (const Error& error) {
        throw Error(error.Number(), error.Description().replace(draft, source));
    }
}

void Let_Go_Of(const QString& path)
{
    Database::Close(path);
    if (QFile::exists(path) && Is_File_Opened(path))
        throw Error(error_number::file_held_open,
                    "The file " + path + " is held open by another program, or cannot be read.");
}

// A journal must never be played into another file than its own. Opening the old file plays it there first,
// so that the old file is whole should it have to stay.
void Clear_The_Way(const QString& target, const QString& password)
{
    Database::Close(target);
    try {
        Database(target, password).Transaction([] {});
    } catch (const Error& error) {
        // A file that is missing or beyond repair is no obstacle.
        if (error.Number() == error_number::database_held_elsewhere)
            throw;
    }
    Let_Go_Of(target);
    Delete_File(Journal_Of(target));
}

} // namespace

void Copy_Database(const QString& source, const QString& target, const QString& password,
                   const std::function<void(const Database& copy)>& adjust, const Progress& progress)
{
    Replace_File(target, [&](const QString& draft) {
        const auto close_draft = qScopeGuard([&] {
            Database::Close(draft);
            QFile::remove(Journal_Of(draft));
        });
        const Database copy = Checked_Copy(source, draft, password, progress);
        if (adjust) {
            adjust(copy);
            Check_Integrity(copy);
        }
        Clear_The_Way(target, password);
    });
}

void Delete_Database(const QString& path)
{
    Let_Go_Of(path);
    Delete_File(path);
    QFile::remove(Journal_Of(path));
}

} // namespace corvanel
