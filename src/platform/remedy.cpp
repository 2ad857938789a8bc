/*
 * Keeps the advice for each file and fault in one map shared by all threads, behind a lock.
 */
#include "platform/remedy.h"

#include <QDir>

#include <map>
#include <mutex>

namespace corvanel {
namespace {

// A check beside the one thread reads them for its report.
std::mutex guard;

// To be used only with `guard` held.
std::map<std::pair<QString, Fault>, QString>& Remedies()
{
    static std::map<std::pair<QString, Fault>, QString> remedies;
    return remedies;
}

std::pair<QString, Fault> Key_Of(const QString& path, Fault fault)
{
    // Different spellings of a path meet in one key: in the folder /a, both "x.db" and "b/../x.db"
    // become "/a/x.db". Links are not followed.
    return {QDir::cleanPath(QDir().absoluteFilePath(path)), fault};
}

} // namespace

void Set_Remedy(const QString& path, const QString& remedy)
{
    // Takes no lock itself, since the call below does and the mutex cannot be locked twice by one
    // thread.
    for (const Fault fault : {Fault::Missing, Fault::Damaged})
        Set_Remedy(path, fault, remedy);
}

void Set_Remedy(const QString& path, Fault fault, const QString& remedy)
{
    const std::lock_guard lock(guard);
    Remedies()[Key_Of(path, fault)] = remedy;
}

QString Remedy_For(const QString& path, Fault fault)
{
    const std::lock_guard lock(guard);
    const auto known = Remedies().find(Key_Of(path, fault));
    return known == Remedies().end() ? "Please restore it from a backup." : known->second;
}

} // namespace corvanel
