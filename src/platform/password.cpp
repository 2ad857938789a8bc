/*
 * Hashes passwords for storage with libsodium, checks typed ones against a stored hash, makes
 * random ones and asks for one at the terminal. The salt and the costs travel inside the hash
 * text, so checking needs only that text and the password. Each function that uses the library
 * starts it first, so callers need no set-up call.
 */
#include "platform/password.h"

#include "platform/error.h"

#include <iostream>

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

namespace corvanel {
namespace {

constexpr unsigned passes = 4;
// 19 × 1,048,576 = 19,922,944 bytes. A change of either cost reaches new hashes alone, since a
// stored one is checked with the costs written in it.
constexpr std::size_t memory_bytes = std::size_t{19} << 20;

void Start_Library()
{
    // A repeated start answers 1, which is no failure.
    if (sodium_init() < 0)
        throw Error(error_number::unexpected, "The password library could not be started.");
}

} // namespace

QString Hash_Password(const QString& password)
{
    Start_Library();
    const QByteArray text = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, text, text.size(), passes, memory_bytes, crypto_pwhash_ALG_ARGON2ID13) !=
        0)
        throw Error(error_number::unexpected, "There is not enough memory to protect the password.");
    return QString::fromLatin1(hash);
}

bool Is_Password_Hash(const QString& stored)
{
    return stored.startsWith("$argon2id$v=");
}

bool Hash_Accepts(const QString& hash, const QString& password)
{
    Start_Library();
    const QByteArray text = password.toUtf8();
    // Filled up with zeros to the size of the buffer that hashing writes, so that the check can
    // read that whole length.
    const QByteArray stored = hash.toLatin1().leftJustified(crypto_pwhash_STRBYTES, '\0');
    return crypto_pwhash_str_verify(stored.constData(), text, text.size()) == 0;
}

QString Generate_Password(int length)
{
    Start_Library();
    // Without the characters that are mistaken for one another when copied by hand.
    constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ23456789";
    QString password;
    while (password.size() < length)
        password += alphabet[randombytes_uniform(alphabet.size())];
    return password;
}

std::optional<QString> Read_Password_At_Terminal(const QString& prompt)
{
    termios echoing{};
    if (::tcgetattr(STDIN_FILENO, &echoing) != 0)
        return {};
    termios silent = echoing;
    silent.c_lflag &= ~ECHO;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    std::cerr << prompt.toStdString() << std::flush;
    std::string line;
    // The echo comes back before the answer is judged, so that an end of input does not leave the
    // terminal silent.
    const bool answered = static_cast<bool>(std::getline(std::cin, line));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &echoing);
    std::cerr << '\n';
    if (!answered)
        throw Error(error_number::invalid_value, "No password was given.");
    return QString::fromLocal8Bit(line);
}

} // namespace corvanel
