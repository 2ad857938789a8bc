#pragma once

#include "platform/desktop.h"

#include <QHash>
#include <QScopeGuard>
#include <QStringList>

#include <deque>
#include <vector>

namespace corvanel {

// Stands in for the message boxes, the file dialogs, other programs and the print service.
class ScriptedDesktop : public Desktop {
public:
    bool Show(const Message& message) override
    {
        messages.push_back(message);
        return message.kind == MessageKind::Question && Next(answers, true);
    }

    std::optional<QString> Choose(const FileRequest& request) override
    {
        requests.push_back(request);
        return Next(paths, {});
    }

    bool Launch(const QString& path) override
    {
        launched << path;
        return has_program;
    }

    QStringList Printers() override { return printers; }
    std::optional<QString> Printer_Refusal(const QString& printer) override
    {
        return refusing.contains(printer) ? refusing[printer] : std::optional<QString>();
    }
    std::optional<QString> Printer_Stop(const QString& printer) override
    {
        return stopped.contains(printer) ? stopped[printer] : std::optional<QString>();
    }
    std::optional<QString> Job_Refusal() override { return job_refusal; }
    void Withdraw_Job(const QString& printer) override { withdrawn << printer; }

    std::deque<bool> answers;                 // Yes when none is left
    std::deque<std::optional<QString>> paths; // Cancel when none is left
    bool has_program = true;
    QStringList printers;             // none is set up
    QHash<QString, QString> refusing; // the printers that take no jobs, and why
    QHash<QString, QString> stopped;  // the printers that hold their jobs, and why
    std::optional<QString> job_refusal;
    QStringList withdrawn; // the printers whose last job was taken back

    std::vector<Message> messages;
    std::vector<FileRequest> requests;
    QStringList launched;

private:
    template <class Answer>
    static Answer Next(std::deque<Answer>& queue, Answer otherwise)
    {
        if (queue.empty())
            return otherwise;
        const auto pop = qScopeGuard([&] { queue.pop_front(); });
        return queue.front();
    }
};

} // namespace corvanel
