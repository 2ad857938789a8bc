#pragma once

#include <QString>

namespace corvanel {

inline bool Is_Digit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// Equal without regard to letter case.
inline bool Same_Text(QStringView one, QStringView other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

// Without leading and trailing spaces; line breaks stay.
QString Trim(const QString& text);

// A text that the user gave, as a message quotes it: its first line, cut short.
QString In_Brief(const QString& text);

// The text with every `quote` doubled, to stand between two of them.
QString Fix_Quotes(const QString& text, QChar quote = u'\'');

// The LIKE pattern for "begins with `text`". A typed "[" is taken literally; "*", "?" and "#" stay wild.
QString Prefix_Pattern(const QString& text);

// LIKE as the database applies it, without regard to case: "*" is any run of characters, "?" any one
// character, "#" one digit and "[[]" a "[".
bool Matches_Pattern(QStringView text, QStringView pattern);

} // namespace corvanel
