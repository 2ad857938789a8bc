#include "platform/ui/print_service.h"

#include <QScopeGuard>

#include <algorithm>
#include <span>

#include <cups/cups.h>

namespace corvanel {

std::optional<QString> Refusal_Of_Printer(const QString& printer)
{
    const QByteArray name = printer.section('/', 0, 0).toLocal8Bit();
    const QByteArray instance = printer.section('/', 1).toLocal8Bit();
    cups_dest_t* queue = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                          instance.isEmpty() ? nullptr : instance.constData());
    if (!queue)
        return "The print service does not know it: " + QString::fromLocal8Bit(cupsLastErrorString());
    const auto release = qScopeGuard([&] { cupsFreeDests(1, queue); });

    const char* accepting = cupsGetOption("printer-is-accepting-jobs", queue->num_options, queue->options);
    if (accepting && qstrcmp(accepting, "false") == 0)
        return "It does not accept jobs.";
    return {};
}

// Qt's printer hands its file to the print service with `cupsPrintFile` and does not look at the answer,
// which the library keeps for the thread.
std::optional<QString> Refusal_Of_Last_Job()
{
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
    const std::span mine(jobs, std::max(count, 0));
    if (const auto newest = std::ranges::max_element(mine, {}, &cups_job_t::id); newest != mine.end())
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), newest->id, 0);
}

} // namespace corvanel
