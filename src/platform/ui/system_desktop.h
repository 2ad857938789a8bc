#pragma once

#include "platform/desktop.h"

#include <QStringList>

namespace corvanel {

// The user's real desktop.
class SystemDesktop : public Desktop {
public:
    bool Show(const Message& message) override;
    void Prepare() override;
    std::optional<QString> Choose(const FileRequest& request) override;
    bool Launch(const QString& path) override;
    QStringList Printers() override;
    std::optional<QString> Printer_Refusal(const QString& printer) override;
    std::optional<QString> Printer_Stop(const QString& printer) override;
    std::optional<QString> Job_Refusal() override;
    void Withdraw_Job(const QString& printer) override;
};

// "Pictures(*.jpg)|*.jpg;*.png" as Qt's file dialog wants it: "Pictures (*.jpg *.png)".
QStringList Name_Filters(const QString& filter);

} // namespace corvanel
