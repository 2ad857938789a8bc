/*
 * Cuts the first statement of an SQL text into tokens in one pass from left to right. Each turn of
 * the loop looks at the character at `place`, picks the branch for what begins there and moves
 * `place` past it; spaces and comments leave no token. The order of the branches matters: marks
 * and numbers are tried before words, because `$` and digits also count as word characters.
 */
#include "platform/sql_tokens.h"

#include "platform/text.h"

#include <QStringList>

namespace corvanel {

SqlTokens Sql_Tokens(QStringView sql)
{
    SqlTokens tokens;
    // Past the end this gives a null character, which equals none of those looked for, so the
    // branches can look ahead without checking the length.
    const auto at = [&](qsizetype place) { return place < sql.size() ? sql[place] : QChar(); };
    // As the engine reads them: any character beyond ASCII belongs to a name, and only ASCII spaces part
    // tokens.
    const auto is_word = [](QChar character) {
        const char16_t code = character.unicode();
        return code > 0x7f || (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
               Is_Digit(character) || code == u'_' || code == u'$';
    };
    const auto is_space = [](QChar character) {
        return character == u' ' || (character >= u'\t' && character <= u'\r');
    };
    const auto take_digits = [&](qsizetype& place) {
        while (Is_Digit(at(place)))
            ++place;
    };
    for (qsizetype place = 0; place < sql.size();) {
        const QChar character = sql[place];
        const qsizetype start = place;
        const auto token = [&](SqlToken::Kind kind) {
            tokens.push_back({kind, sql.sliced(start, place - start).toString()});
        };
        if (is_space(character)) {
            ++place;
        } else if (character == u'-' && at(place + 1) == u'-') {
            while (place < sql.size() && sql[place] != u'\n')
                ++place;
        } else if (character == u'/' && at(place + 1) == u'*') {
            const qsizetype end = sql.indexOf(u"*/", place + 2);
            place = end < 0 ? sql.size() : end + 2;
        } else if (character == u'\'' || character == u'"' || character == u'`' || character == u'[' ||
                   ((character == u'x' || character == u'X') && at(place + 1) == u'\'')) {
            const bool blob = character != u'\'' && at(place + 1) == u'\'';
            place += blob ? 1 : 0;
            const QChar opening = sql[place];
            const QChar closing = opening == u'[' ? u']' : opening;
            QString text;
            for (++place; place < sql.size(); ++place) {
                // A closing quote followed by another stands for one quote: `'it''s'` gives
                // `it's`. The test itself steps past the quote, whereas `]` has no doubled form
                // and is stepped over after the loop.
                if (sql[place] == closing && (closing == u']' || at(++place) != closing))
                    break;
                text += sql[place];
            }
            place += closing == u']' ? 1 : 0;
            tokens.push_back({opening == u'\'' ? SqlToken::Kind::Text : SqlToken::Kind::QuotedName, text});
        } else if (character == u'?' || ((character == u':' || character == u'@' || character == u'$') &&
                                         is_word(at(place + 1)))) {
            ++place;
            if (character == u'?')
                take_digits(place);
            else
                while (is_word(at(place)))
                    ++place;
            token(SqlToken::Kind::Mark);
        } else if (Is_Digit(character) || (character == u'.' && Is_Digit(at(place + 1)))) {
            if (character == u'0' && (at(place + 1) == u'x' || at(place + 1) == u'X')) {
                for (place += 2; is_word(at(place));)
                    ++place;
            } else {
                take_digits(place);
                if (at(place) == u'.') {
                    ++place;
                    take_digits(place);
                }
                // An exponent counts only when digits follow, so `1e` is the number `1` and the
                // word `e`. In `1.5e-3` the two places skipped are `e` and `-`; in `1e5` they are
                // `e` and the first digit.
                if ((at(place) == u'e' || at(place) == u'E') &&
                    (Is_Digit(at(place + 1)) ||
                     ((at(place + 1) == u'+' || at(place + 1) == u'-') && Is_Digit(at(place + 2))))) {
                    place += 2;
                    take_digits(place);
                }
            }
            token(SqlToken::Kind::Number);
        } else if (is_word(character)) {
            while (is_word(at(place)))
                ++place;
            token(SqlToken::Kind::Word);
            // Only bare words get `word`, so a quoted name such as `"select"` cannot be taken for
            // a keyword through it.
            tokens.back().word = tokens.back().text.toUpper();
        } else if (character == u';') {
            break;
        } else {
            static const QStringList pairs = {"||", "<=", ">=", "<>", "!=", "==", "<<", ">>"};
            place += pairs.contains(sql.sliced(place, std::min<qsizetype>(2, sql.size() - place))) ? 2 : 1;
            token(SqlToken::Kind::Symbol);
        }
    }
    return tokens;
}

} // namespace corvanel
