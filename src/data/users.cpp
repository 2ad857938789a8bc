/*
 * Stores text reversibly by moving each character three places along a 256-character code page,
 * and reads it by moving back. Password checks go by the form of the stored value: a hash goes to
 * the hash check, other text is decoded and compared.
 */
#include "data/users.h"

#include "data/state.h"
#include "platform/password.h"
#include "platform/text.h"

namespace corvanel {
namespace {

constexpr int shift = 3;

// The single-byte Western code page is Latin-1 but for the codes 128 to 159.
QString Code_Page()
{
    QString characters;
    for (char16_t code = 0; code < 256; ++code)
        characters += QChar(code);
    return characters.replace(128, 32,
                              QStringLiteral("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"));
}

QString Shifted(const QString& text, int by)
{
    static const QString code_page = Code_Page();
    QString shifted;
    for (const QChar character : Trim(text)) {
        const qsizetype code = code_page.indexOf(character);
        // Stored with a shift of 3, "A" (65) becomes "D" (68); a code that would leave 0 to 255 is
        // dropped.
        if (code >= 0 && code + by >= 0 && code + by < code_page.size())
            shifted += code_page[code + by];
    }
    return shifted;
}

} // namespace

QString Encode_Text(const QString& text)
{
    return Shifted(text, shift);
}

QString Decode_Text(const QString& text)
{
    return Shifted(text, -shift);
}

bool Password_Accepts(const QString& stored, const QString& typed)
{
    // An empty entry is refused whatever is stored.
    if (typed.isEmpty())
        return false;
    return Is_Password_Hash(stored) ? Hash_Accepts(stored, typed) : Decode_Text(stored) == typed;
}

bool Is_Admin_Name(const QString& user_name)
{
    return Same_Text(user_name, Admin_User_Name);
}

} // namespace corvanel
