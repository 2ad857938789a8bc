/*
 * Keeps settings as text in a per-user INI file, opened anew for each call and addressed as
 * section/key.
 */
#include "platform/settings_store.h"

#include "platform/desktop.h"

#include <QSettings>

namespace corvanel {
namespace {

QSettings Store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, Application_Title, Application_Title);
}

} // namespace

QString Get_Setting(const QString& section, const QString& key, const QString& fallback)
{
    return Store().value(section + '/' + key, fallback).toString();
}

void Save_Setting(const QString& section, const QString& key, const QString& value)
{
    // The temporary QSettings writes its pending change when it is destroyed, at the end of this
    // statement.
    Store().setValue(section + '/' + key, value);
}

} // namespace corvanel
