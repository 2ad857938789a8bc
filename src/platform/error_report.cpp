/*
 * Turns exceptions into message boxes: `Guarded` runs the work, and what it throws is shaped by
 * `Error::From` and shown by `Show_Error_Message`.
 */
#include "platform/error_report.h"

#include "platform/database.h"
#include "platform/desktop.h"

namespace corvanel {

void Show_Error_Message(const QString& object_name, const QString& procedure, const Error& error,
                        const QString& query)
{
    if (error.Number() == error_number::refused) {
        Show_Critical(error.Description());
        return;
    }
    // One `arg` call fills all four places, so a "%1" inside a description stays as it is.
    QString text = QString("%1: Error in %2().\nDescription: %3(%4)")
                       .arg(object_name, procedure, error.Description(), QString::number(error.Number()));
    if (!query.isEmpty())
        text += "\nQuery: " + query;
    Show_Critical(text);
}

bool Guarded(const QString& object_name, const QString& procedure, const std::function<void()>& work,
             Query query)
{
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        // What is thrown while showing, as by `Show_Critical` without a desktop, leaves `Guarded`.
        Show_Error_Message(object_name, procedure, Error::From(failure),
                           query == Query::Shown ? Current_SQL() : QString());
        return false;
    }
}

} // namespace corvanel
