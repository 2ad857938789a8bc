#pragma once

#include "data/procedures.h"
#include "data/state.h"
#include "support/printers.h"
#include "support/scripted_desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace corvanel {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P(Has, piece, "holds \"" + QString(piece).toStdString() + '"')
{
    return arg.contains(piece);
}

inline Currency Rs(const QString& amount)
{
    return Read_Amount(amount);
}

// A second name of the file at `target`.
inline bool Make_Hard_Link(const QString& target, const QString& link)
{
    std::error_code failure;
    std::filesystem::create_hard_link(QFile::encodeName(target).toStdString(),
                                      QFile::encodeName(link).toStdString(), failure);
    return !failure;
}

// As a full disk would: no file can grow beyond a few pages while `work` runs.
void On_Full_Disk(const std::function<void()>& work);

inline const QString admin_password = "tanker 42";

// A fresh installation in a temporary folder, started on Monday 15 April 2024 at 14:35, with the
// administrator logged in. A test fails when it leaves a critical message unread.
class DataTest : public testing::Test {
protected:
    DataTest();
    ~DataTest() override;

    // The texts of the messages shown since the last call.
    QStringList Messages();

    // Each row as its values joined by "|", money as a plain amount: "1|Hosur|35.5".
    static QStringList Lines(const QString& sql, const Database& database = Open_Database());
    static QString Line_Of(const QString& sql, const Database& database = Open_Database());
    // Adds rows written the same way, under columns named "Code, Name, Amount".
    static void Add_Rows(const QString& table, const QString& columns, const QStringList& lines,
                         const Database& database = Open_Database());
    // From now on such a statement ("INSERT ON Bill") fails, until `Stop_Failing`.
    static void Fail_On(const QString& event, const Database& database = Open_Database());
    static void Stop_Failing(const Database& database = Open_Database());

    // A file outside the application folder; returns its path.
    QString Write_File(const QString& name, const QByteArray& content) const;

    QTemporaryDir folder;
    ScriptedDesktop desktop;
};

} // namespace corvanel
