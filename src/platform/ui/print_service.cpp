#include "platform/ui/print_service.h"

#include <QScopeGuard>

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

} // namespace corvanel
