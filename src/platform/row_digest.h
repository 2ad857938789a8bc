#pragma once

#include <QByteArray>

#include <array>

struct sqlite3_stmt;

namespace corvanel {

// Digests of whole rows, for comparing many of them: two different rows do not share one. A 128-bit hash that
// is not a cryptographic one suffices, since the rows are the clerk's, not an adversary's; on a large year it
// costs a tenth of MD5.
class RowDigest {
public:
    // The digest of the stored values, and their types, of the first `columns` columns of the row at which
    // `statement` stands. It lasts until the next call.
    QByteArrayView Of(sqlite3_stmt* statement, int columns);

private:
    QByteArray bytes; // each row's bytes, gathered first and hashed in one call
    std::array<char, 16> digest{};
};

} // namespace corvanel
