#pragma once

#include <QString>

#include <vector>

namespace corvanel {

// One token of a statement in the engine's dialect.
struct SqlToken {
    enum class Kind : quint8 { Word, QuotedName, Mark, Number, Text, Symbol, End };
    Kind kind = Kind::End;
    QString text; // a quoted name or a text without its quotes; a symbol of one or two characters
    QString word; // in capitals, of a word
};
using SqlTokens = std::vector<SqlToken>;

// The tokens of the first statement in `sql`, the one that the engine prepares, without its comments.
SqlTokens Sql_Tokens(QStringView sql);

} // namespace corvanel
