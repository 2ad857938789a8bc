#include "platform/remedy.h"

#include <QDir>
#include <QHash>

namespace corvanel {
namespace {

QHash<QString, QString>& Remedies()
{
    static QHash<QString, QString> remedies;
    return remedies;
}

QString Key_Of(const QString& path)
{
    return QDir::cleanPath(QDir().absoluteFilePath(path));
}

} // namespace

void Set_Remedy(const QString& path, const QString& remedy)
{
    Remedies().insert(Key_Of(path), remedy);
}

QString Remedy_For(const QString& path)
{
    return Remedies().value(Key_Of(path), "Please restore it from a backup.");
}

} // namespace corvanel
