/*
 * Trims, shortens and quotes text, and matches it against the database's wildcard patterns.
 * Prefix_Pattern() writes a typed `[` as `[[]`, which Match_One() reads back as one literal
 * character.
 */
#include "platform/text.h"

namespace corvanel {
namespace {

// How many characters at the start of `pattern` match `character`; 0 when they do not.
qsizetype Match_One(QChar character, QStringView pattern)
{
    if (pattern.isEmpty())
        return 0;
    if (pattern.startsWith(u"[[]"))
        return character == u'[' ? 3 : 0;
    const QChar wanted = pattern.front();
    if (wanted == u'#')
        return Is_Digit(character) ? 1 : 0;
    return wanted == u'?' || wanted.toCaseFolded() == character.toCaseFolded() ? 1 : 0;
}

} // namespace

QString Trim(const QString& text)
{
    QStringView rest = text;
    while (rest.startsWith(u' '))
        rest = rest.mid(1);
    while (rest.endsWith(u' '))
        rest.chop(1);
    return rest.toString();
}

QString In_Brief(const QString& text)
{
    constexpr qsizetype longest = 40;
    const QString line = text.section(u'\n', 0, 0);
    // Text after the first line also brings the ellipsis, even when that line is short.
    return line.size() > longest || line.size() < text.size() ? line.left(longest) + u'\u2026' : line;
}

QString Fix_Quotes(const QString& text, QChar quote)
{
    return QString(text).replace(quote, QString(2, quote));
}

QString Prefix_Pattern(const QString& text)
{
    return QString(text).replace("[", "[[]") + '*';
}

bool Matches_Pattern(QStringView text, QStringView pattern)
{
    qsizetype in_text = 0;
    qsizetype in_pattern = 0;
    qsizetype after_star = -1;
    qsizetype star_covers_to = 0;
    while (in_text < text.size()) {
        // On a mismatch only the latest star is widened, by one character. For `abcbd` and `a*bd`
        // the star first covers nothing, and `b` fits but `c` is not `d`; once it covers `bc`, the
        // rest fits `bd`.
        if (pattern.mid(in_pattern).startsWith(u'*')) {
            after_star = ++in_pattern;
            star_covers_to = in_text;
        } else if (const qsizetype used = Match_One(text[in_text], pattern.mid(in_pattern))) {
            in_pattern += used;
            ++in_text;
        } else if (after_star >= 0) {
            in_pattern = after_star;
            in_text = ++star_covers_to;
        } else {
            return false;
        }
    }
    // With the text used up, what is left of the pattern must be stars alone, or nothing.
    return pattern.mid(in_pattern).count(u'*') == pattern.size() - in_pattern;
}

} // namespace corvanel
