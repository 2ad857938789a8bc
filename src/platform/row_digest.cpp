/*
 * Writes a row's values into one buffer, each led by its type, and hashes the buffer into 16
 * bytes. The buffer and the digest belong to the object, and the next call overwrites both.
 */
#include "platform/row_digest.h"

#include <sqlite3.h>
#include <xxhash.h>

#include <cstring>

namespace corvanel {

QByteArrayView RowDigest::Of(sqlite3_stmt* statement, int columns)
{
    const auto add = [&](const void* data, qsizetype size) {
        bytes.append(static_cast<const char*>(data), size);
    };
    bytes.resize(0);
    for (int column = 0; column < columns; ++column) {
        sqlite3_value* stored = sqlite3_column_value(statement, column);
        const auto type = static_cast<char>(sqlite3_value_type(stored));
        // Without the type, an integer and a real with the same eight bytes would look alike.
        add(&type, sizeof type);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 whole = sqlite3_value_int64(stored);
            add(&whole, sizeof whole);
        } else if (type == SQLITE_FLOAT) {
            const double number = sqlite3_value_double(stored);
            add(&number, sizeof number);
        } else if (type != SQLITE_NULL) {
            const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(stored))
                                                   : sqlite3_value_blob(stored);
            const int size = sqlite3_value_bytes(stored);
            // The length goes ahead of the data, so that the texts "ab", "c" and "a", "bc" give
            // different bytes.
            add(&size, sizeof size);
            add(data, size);
        }
    }
    const XXH128_hash_t hash = XXH3_128bits(bytes.constData(), bytes.size());
    static_assert(sizeof hash == sizeof digest);
    std::memcpy(digest.data(), &hash, sizeof hash);
    return {digest.data(), static_cast<qsizetype>(digest.size())};
}

} // namespace corvanel
