#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace corvanel {

// The column into which the value of one "?" mark is written as it stands: by name, or for an INSERT
// without a list of columns by position. Neither for a value that is compared, or that the engine computes
// from.
struct Destination {
    QString column;
    int position = -1;
};

struct WrittenValues {
    QString schema; // "" for the main file
    QString table;  // "" when the statement writes no row
    std::vector<Destination> marks;
};

// Where a statement writes the values bound to its marks; none for a kind of statement other than
// SELECT, VALUES, INSERT, REPLACE, UPDATE and DELETE.
std::optional<WrittenValues> Written_Values(QStringView sql);

} // namespace corvanel
