#pragma once

#include <QString>

// The per-user store of window positions and other conveniences.
namespace corvanel {

QString Get_Setting(const QString& section, const QString& key, const QString& fallback = {});
void Save_Setting(const QString& section, const QString& key, const QString& value);

} // namespace corvanel
