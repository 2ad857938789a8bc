#pragma once

#include <QString>

#include <optional>

namespace corvanel {

// Argon2id with a fresh salt, in a text form that carries its own parameters.
QString Hash_Password(const QString& password);
bool Is_Password_Hash(const QString& stored);
bool Hash_Accepts(const QString& hash, const QString& password);

QString Generate_Password(int length);
// Asks at the terminal without echo; nothing when there is no terminal to ask at.
std::optional<QString> Read_Password_At_Terminal(const QString& prompt);

} // namespace corvanel
