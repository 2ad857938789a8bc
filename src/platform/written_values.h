#pragma once

#include <QStringList>

#include <optional>
#include <vector>

namespace corvanel {

// What a statement does with the value of one "?" mark.
struct Destination {
    enum class Use : quint8 {
        Compared, // compared, tested or counted, or in a statement that writes no row: no column gets it
        Written,  // written into a column as it stands, or added to or taken from what is
        Untold,   // it may reach a column, as through a common table or a product, but which is not told
    };
    Use use = Use::Compared;
    QString column;    // into which it is written, by name, or
    int position = -1; // by position, for an INSERT without a list of columns
};

struct WrittenValues {
    enum class Kind : quint8 { Reads, Inserts, Updates, Deletes };
    Kind kind = Kind::Reads;
    QString schema;      // "" for the one that the engine finds
    QString table;       // that an INSERT, UPDATE or DELETE names
    QStringList columns; // that an INSERT lists or an UPDATE sets
    std::vector<Destination> marks;
};

// Where a statement writes the values bound to its marks; none for a kind of statement other than
// SELECT, VALUES, INSERT, REPLACE, UPDATE and DELETE, or for a form of them that the reading does not know.
std::optional<WrittenValues> Written_Values(QStringView sql);

} // namespace corvanel
