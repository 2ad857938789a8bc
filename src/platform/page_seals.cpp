#include "platform/page_seals.h"

#include "platform/error.h"

#include <QFile>
#include <QScopeGuard>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace corvanel {
namespace {

// The page format that the engine's cipher uses for every file of the program (its version 3). A page of
// 1,024 bytes ends in a reserve of 48 that holds the page's initialisation vector and, behind it, an
// HMAC-SHA1 over the encrypted content, the vector and the page's number. The first page begins with the
// file's salt, which lies outside the seal.
constexpr qint64 page_size = 1024;
constexpr qsizetype salt_size = 16;
constexpr qsizetype reserve_size = 48;
constexpr qsizetype vector_size = 16;
constexpr qsizetype seal_size = 20;
constexpr int key_size = 32;
constexpr int key_rounds = 64000;
constexpr int seal_key_rounds = 2;
constexpr unsigned char seal_salt_mask = 0x3a;
constexpr qint64 pages_a_read = 1024;

struct Free_Mac {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
};

Error Unreadable(const QString& path, int reason = errno)
{
    return {error_number::file + reason,
            "Cannot read " + path + ": " + QString::fromLocal8Bit(std::strerror(reason)) + "."};
}

Error Cannot_Compute()
{
    return {error_number::unexpected, "The seals of the database's pages cannot be computed."};
}

// Computes the seals with the key that the cipher derives from the password and the salt: first the page key,
// and from that the key of the seals.
class Sealer {
public:
    Sealer(const QString& password, const unsigned char* salt)
        : mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr)), context(EVP_MAC_CTX_new(mac.get()))
    {
        const QByteArray secret = password.toUtf8();
        std::array<unsigned char, key_size> page_key{};
        std::array<unsigned char, key_size> seal_key{};
        const auto forget = qScopeGuard([&] {
            OPENSSL_cleanse(page_key.data(), page_key.size());
            OPENSSL_cleanse(seal_key.data(), seal_key.size());
        });
        std::array<unsigned char, salt_size> seal_salt{};
        for (qsizetype at = 0; at < salt_size; ++at)
            seal_salt[at] = salt[at] ^ seal_salt_mask;
        char digest[] = "SHA1";
        const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                         OSSL_PARAM_construct_end()};
        if (!context ||
            PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), static_cast<int>(secret.size()), salt, salt_size,
                                   key_rounds, key_size, page_key.data()) != 1 ||
            PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(page_key.data()), key_size, seal_salt.data(),
                                   salt_size, seal_key_rounds, key_size, seal_key.data()) != 1 ||
            EVP_MAC_init(context.get(), seal_key.data(), seal_key.size(), parameters) != 1)
            throw Cannot_Compute();
    }

    bool Holds(const unsigned char* page, quint32 number)
    {
        const unsigned char* sealed = number == 1 ? page + salt_size : page;
        const qsizetype covered = page + page_size - reserve_size + vector_size - sealed;
        std::array<unsigned char, EVP_MAX_MD_SIZE> seal{};
        size_t length = 0;
        // The engine writes the number in the machine's own byte order. Without a key, the one given stays.
        if (EVP_MAC_init(context.get(), nullptr, 0, nullptr) != 1 ||
            EVP_MAC_update(context.get(), sealed, covered) != 1 ||
            EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(&number), sizeof number) !=
                1 ||
            EVP_MAC_final(context.get(), seal.data(), &length, seal.size()) != 1 || length != seal_size)
            throw Cannot_Compute();
        // The cipher itself lets a page of nothing but zeros pass, as one that was never written.
        return CRYPTO_memcmp(seal.data(), sealed + covered, seal_size) == 0 ||
               std::all_of(page, page + page_size, [](unsigned char byte) { return byte == 0; });
    }

private:
    std::unique_ptr<EVP_MAC, Free_Mac> mac;
    std::unique_ptr<EVP_MAC_CTX, Free_Mac> context;
};

} // namespace

Seals Check_Page_Seals(const QString& path, const QString& password, qint64 size,
                       const std::atomic<qint64>& written, const std::atomic<bool>& stop)
{
    if (size == 0 || size % page_size != 0)
        return Seals::Broken;
    QByteArray pages(static_cast<qsizetype>(pages_a_read * page_size), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<const unsigned char*>(pages.constData());
    QFile file(path);
    std::optional<Sealer> sealer;
    for (qint64 checked = 0; checked < size;) {
        const qint64 wanted = std::min<qint64>(pages.size(), size - checked);
        if (stop)
            return Seals::Stopped;
        if (written < checked + wanted) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!file.isOpen() && !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw Unreadable(path);
        const qint64 read = file.read(pages.data(), wanted);
        if (read < 0)
            throw Unreadable(path, EIO);
        if (read != wanted)
            return Seals::Broken;
        if (!sealer)
            sealer.emplace(password, bytes);
        for (qint64 at = 0; at < read; at += page_size)
            if (!sealer->Holds(bytes + at, static_cast<quint32>((checked + at) / page_size + 1)))
                return Seals::Broken;
        checked += read;
    }
    return Seals::Whole;
}

} // namespace corvanel
