/*
 * Asks CUPS about a queue or the last job and turns its answers into optional texts, where no
 * value means nothing to report. The queue questions look the printer up afresh at each call and
 * read its options.
 */
#include "platform/ui/print_service.h"

#include <QScopeGuard>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <span>

#include <cups/cups.h>

namespace corvanel {

namespace {

using Queue = std::unique_ptr<cups_dest_t, decltype([](cups_dest_t* queue) { cupsFreeDests(1, queue); })>;

Queue Queue_Of(const QString& printer)
{
    // "office/duplex" gives the queue "office" and the instance "duplex"; without a "/" the
    // instance is empty and passed as null.
    const QByteArray name = printer.section('/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section('/', 1).toLocal8Bit();
    return Queue(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                  instance.isEmpty() ? nullptr : instance.constData()));
}

QString Option(const Queue& queue, const char* name)
{
    // A missing option reads as an empty string, so it counts neither as a refusal nor as a stop.
    return QString::fromUtf8(cupsGetOption(name, queue->num_options, queue->options));
}

} // namespace

std::optional<QString> Refusal_Of_Printer(const QString& printer)
{
    const Queue queue = Queue_Of(printer);
    if (!queue)
        return "The print service does not know it: " + QString::fromLocal8Bit(cupsLastErrorString());
    if (Option(queue, "printer-is-accepting-jobs") == "false")
        return "It does not accept jobs.";
    return {};
}

std::optional<QString> Stop_Of_Printer(const QString& printer)
{
    constexpr int stopped = 5;
    const Queue queue = Queue_Of(printer);
    if (!queue || Option(queue, "printer-state").toInt() != stopped)
        return {};
    if (const QString message = Option(queue, "printer-state-message"); !message.isEmpty())
        return message;
    QStringList reasons = Option(queue, "printer-state-reasons").split(',', Qt::SkipEmptyParts);
    reasons.removeAll("none");
    // "none" alone leaves an empty text, which still means stopped, so callers must test for a
    // value and not for emptiness.
    return reasons.join(", ");
}

// Qt's printer hands its file to the print service with `cupsPrintFile` and does not look at the answer,
// which the library keeps for the thread.
std::optional<QString> Refusal_Of_Last_Job()
{
    // Success codes end here, and higher ones are errors. Ask before any other CUPS call on this
    // thread, which may replace the answer.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    return QString::fromLocal8Bit(cupsLastErrorString());
}

void Withdraw_Last_Job(const QString& printer)
{
    const QByteArray name = printer.section('/', 0, 0).toLocal8Bit();
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    const auto release = qScopeGuard([&] { cupsFreeJobs(count, jobs); });
    // A failed query returns -1, taken here as no jobs.
    const std::span mine(jobs, std::max(count, 0));
    // Job numbers rise, so of 41, 44 and 43 it cancels 44; with no active job it does nothing.
    if (const auto newest = std::ranges::max_element(mine, {}, &cups_job_t::id); newest != mine.end())
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), newest->id, 0);
}

} // namespace corvanel
