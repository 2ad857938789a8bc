#pragma once

#include <QString>

#include <optional>

// What the system's print service says of a queue and of the job sent last. Qt's print dialog lists the
// queues, but neither it nor Qt's printer tells when one takes no jobs.
namespace corvanel {

// `printer` as Qt names it, with any instance after a "/".
std::optional<QString> Refusal_Of_Printer(const QString& printer);
// What the queue says of its stop, perhaps nothing; no value while it prints.
std::optional<QString> Stop_Of_Printer(const QString& printer);
// Of the job that Qt's printer sent last on this thread.
std::optional<QString> Refusal_Of_Last_Job();
// Cancels the newest of the program's jobs that the printer has not finished.
void Withdraw_Last_Job(const QString& printer);

} // namespace corvanel
