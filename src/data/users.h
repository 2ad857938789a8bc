#pragma once

#include <QString>

namespace corvanel {

// What the login, the user-profile window and the password prompt take.
inline constexpr int credential_length = 23;
inline constexpr int database_password_length = 48;

// The reversible form in which user names are stored. A character that it cannot hold is left out.
QString Encode_Text(const QString& text);
QString Decode_Text(const QString& text);

// A stored password is a salted hash or, in older files, an encoded text.
bool Password_Accepts(const QString& stored, const QString& typed);

bool Is_Admin_Name(const QString& user_name);

} // namespace corvanel
