/*
 * Keeps one check of the working year's file, with its verdict, its fault and whether that was
 * told. The end of the check is posted to the event loop, where Take_Verdict records the result
 * unless a waiting writer has taken it first. A failed read at the start can also record a fault,
 * with or without a check running. Lookups compare the path, so a file that `checked` is not about
 * counts as sound. This state has no lock and belongs to the event loop's thread.
 */
#include "data/year_verdict.h"

#include "data/state.h"
#include "platform/database_files.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/remedy.h"

#include <QFileInfo>
#include <QObject>

namespace corvanel {
namespace {

struct YearCheck {
    // The name is fixed here, so a later change of working year does not alter it: 2023 and
    // 31/03/2024 give "financial year 2023 - 2024".
    explicit YearCheck(const QString& path)
        : path(path), year(QString("financial year %1 - %2").arg(Current_Opening_Year, Closing_Date.right(4)))
    {
    }

    QString Told() const { return "The data of " + year + " cannot be opened.\n" + fault; }

    const QString path;
    const QString year;
    Verdict verdict = Verdict::Pending;
    QString fault;
    bool told = false;
    // Lives on the one thread, where the check's end is taken through it; a notice for a check that has been
    // forgotten goes with it.
    QObject notices;
    // Last, so that it is stopped and waited for before the rest goes.
    std::unique_ptr<DatabaseCheck> running;
};

// Only the working year's file at start is checked.
std::unique_ptr<YearCheck> checked;
// Writes that wait for the verdict tell it themselves, when they are refused.
int writers_waiting = 0;
bool telling_held = false;

YearCheck* Check_Of(const QString& path)
{
    return checked && checked->path == path ? checked.get() : nullptr;
}

void Tell(YearCheck& year)
{
    // Marked before the message, so that whatever runs during it finds the fault told already.
    year.told = true;
    Show_Critical(year.Told());
}

void Found_Damaged(YearCheck& year, const QString& fault)
{
    year.running.reset();
    year.verdict = Verdict::Damaged;
    year.fault = fault;
    if (!year.told && writers_waiting == 0 && !telling_held)
        Tell(year);
}

void Take_Verdict()
{
    YearCheck* year = checked.get();
    // A queued notice may arrive after a waiting writer has taken the verdict, when `running` is
    // already null.
    if (!year || !year->running || !year->running->Finished(std::chrono::milliseconds(0)))
        return;
    try {
        if (!year->running->Sound()) {
            Found_Damaged(*year, "The database file " + year->path + " is damaged. " +
                                     Remedy_For(year->path, Fault::Damaged));
            return;
        }
    } catch (const std::exception& failure) {
        // A check that ends in an exception counts as damage too, with the exception's description
        // as the fault.
        Found_Damaged(*year, Error::From(failure).Description());
        return;
    }
    year->running.reset();
    year->verdict = Verdict::Sound;
}

bool Is_Fault_Of_The_File(const Error& error)
{
    return error.Number() == error_number::file_not_found ||
           error.Number() == error_number::database_damaged ||
           error.Number() == error_number::database_unreadable;
}

} // namespace

void Check_Working_Year(const std::function<void()>& before_reading)
{
    if (Year_Database_Path.isEmpty() || Check_Of(Year_Database_Path))
        return;
    checked = std::make_unique<YearCheck>(Year_Database_Path);
    QObject* notices = &checked->notices;
    checked->running =
        std::make_unique<DatabaseCheck>(Year_Database_Path, Database_Password, before_reading, [notices] {
            // Queued, so that Take_Verdict runs from the event loop and not inside the check's own
            // callback: it resets `running`, which would destroy the check from within.
            QMetaObject::invokeMethod(notices, &Take_Verdict, Qt::QueuedConnection);
        });
}

void Hold_Telling(bool held)
{
    telling_held = held;
    if (!held && checked && checked->verdict == Verdict::Damaged && !checked->told)
        Tell(*checked);
}

Verdict Verdict_Of(const QString& path)
{
    const YearCheck* year = Check_Of(path);
    return year ? year->verdict : Verdict::Sound;
}

QString Fault_Of(const QString& path)
{
    const YearCheck* year = Check_Of(path);
    return year && year->verdict == Verdict::Damaged ? year->fault : QString();
}

void Read_At_Start(const std::function<void()>& read)
{
    try {
        read();
    } catch (const Error& error) {
        if (!Is_Fault_Of_The_File(error))
            throw;
        if (!Check_Of(Year_Database_Path))
            checked = std::make_unique<YearCheck>(Year_Database_Path);
        Found_Damaged(*checked, error.Description());
    }
}

bool Is_Working_Year_Usable()
{
    YearCheck* year = Check_Of(Year_Database_Path);
    if (!year || year->verdict != Verdict::Damaged)
        return true;
    // Told on each call, whether or not it was told before.
    Tell(*year);
    return false;
}

void Wait_Until_Writable(const QString& path, const Progress& progress)
{
    const auto pending = [&] {
        const YearCheck* year = Check_Of(path);
        // A stopped check stays pending but has no `running`; without this test the loop would go
        // through a null pointer.
        return year && year->verdict == Verdict::Pending && year->running;
    };
    if (pending()) {
        // At least 1, so that a file of 700 KB does not give a total of 0; half of a 50 MB file is
        // reported as 25 of 50.
        const int megabytes = std::max(1, static_cast<int>(QFileInfo(path).size() >> 20));
        ++writers_waiting;
        try {
            while (pending())
                if (checked->running->Finished(std::chrono::milliseconds(10)))
                    Take_Verdict();
                else
                    progress(static_cast<int>(checked->running->Share_Read() * megabytes), megabytes);
        } catch (...) {
            // An exception from `progress` must lower the count too, or Found_Damaged would keep
            // later faults untold.
            --writers_waiting;
            throw;
        }
        --writers_waiting;
    }
    if (YearCheck* year = Check_Of(path); year && year->verdict == Verdict::Damaged) {
        // The exception carries the fault, so the end of a hold need not tell it again.
        year->told = true;
        throw Error(error_number::refused,
                    "Nothing was written into the data of " + year->year + ".\n" + year->fault);
    }
}

void Forget_Verdict(const QString& path)
{
    if (Check_Of(path))
        checked.reset();
}

void Stop_Year_Check()
{
    if (checked)
        checked->running.reset();
}

void Forget_Verdicts()
{
    checked.reset();
}

} // namespace corvanel
