#include "platform/written_values.h"

#include "platform/text.h"

#include <QStringList>

#include <map>

namespace corvanel {
namespace {

struct Token {
    enum class Kind : quint8 { Word, QuotedName, Mark, Symbol, Literal };
    Kind kind;
    QString text; // a quoted name without its quotes
};
using Tokens = std::vector<Token>;

// The first statement of `sql`, as the engine prepares it.
Tokens Tokens_Of(QStringView sql)
{
    Tokens tokens;
    const auto at = [&](qsizetype place) { return place < sql.size() ? sql[place] : QChar(); };
    const auto is_word = [](QChar character) {
        return character.isLetterOrNumber() || character == u'_' || character == u'$';
    };
    for (qsizetype place = 0; place < sql.size();) {
        const QChar character = sql[place];
        const qsizetype start = place;
        if (character.isSpace()) {
            ++place;
        } else if (character == u'-' && at(place + 1) == u'-') {
            while (place < sql.size() && sql[place] != u'\n')
                ++place;
        } else if (character == u'/' && at(place + 1) == u'*') {
            const qsizetype end = sql.indexOf(u"*/", place + 2);
            place = end < 0 ? sql.size() : end + 2;
        } else if (character == u'\'' || character == u'"' || character == u'`' || character == u'[') {
            const QChar closing = character == u'[' ? u']' : character;
            QString text;
            for (++place; place < sql.size(); ++place) {
                if (sql[place] == closing && (closing == u']' || at(++place) != closing))
                    break;
                text += sql[place];
            }
            place += closing == u']' ? 1 : 0;
            tokens.push_back({character == u'\'' ? Token::Kind::Literal : Token::Kind::QuotedName, text});
        } else if (character == u'?') {
            for (++place; Is_Digit(at(place));)
                ++place;
            tokens.push_back({Token::Kind::Mark, sql.sliced(start, place - start).toString()});
        } else if (is_word(character)) {
            while (is_word(at(place)))
                ++place;
            tokens.push_back({Is_Digit(character) ? Token::Kind::Literal : Token::Kind::Word,
                              sql.sliced(start, place - start).toString()});
        } else if (character == u';') {
            break;
        } else {
            tokens.push_back({Token::Kind::Symbol, QString(character)});
            ++place;
        }
    }
    return tokens;
}

class Reader {
public:
    explicit Reader(QStringView sql) : tokens(Tokens_Of(sql))
    {
        for (int place = 0; place < std::ssize(tokens); ++place) {
            if (tokens[place].kind == Token::Kind::Mark) {
                mark_numbers[place] = static_cast<int>(std::ssize(written.marks));
                written.marks.emplace_back();
            }
        }
    }

    std::optional<WrittenValues> Read()
    {
        Skip_With();
        if (Take("INSERT") || Take("REPLACE")) {
            Skip_Conflict_Clause();
            if (!Take("INTO") || !Take_Table())
                return {};
            Read_Insert();
        } else if (Take("UPDATE")) {
            Skip_Conflict_Clause();
            if (!Take_Table())
                return {};
            Read_Update();
        } else if (!Is("SELECT") && !Is("VALUES") && !Is("DELETE")) {
            return {};
        }
        return written;
    }

private:
    using Items = std::vector<std::pair<int, int>>; // each from its first token to past its last

    bool Is(const char* word, int at = -1) const
    {
        const int place = at < 0 ? next : at;
        return place < std::ssize(tokens) && tokens[place].kind == Token::Kind::Word &&
               tokens[place].text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
    }
    bool Is_Symbol(QChar symbol, int at) const
    {
        return at < std::ssize(tokens) && tokens[at].kind == Token::Kind::Symbol && tokens[at].text == symbol;
    }
    bool Take(const char* word)
    {
        if (!Is(word))
            return false;
        ++next;
        return true;
    }
    bool Is_Name(int at) const
    {
        return at < std::ssize(tokens) &&
               (tokens[at].kind == Token::Kind::Word || tokens[at].kind == Token::Kind::QuotedName);
    }

    // Past the parenthesis that closes the one at `open`.
    int Past_Group(int open) const
    {
        int depth = 0;
        for (int place = open; place < std::ssize(tokens); ++place) {
            depth += Is_Symbol(u'(', place) ? 1 : Is_Symbol(u')', place) ? -1 : 0;
            if (depth == 0)
                return place + 1;
        }
        return static_cast<int>(std::ssize(tokens));
    }

    // The items from `from`, parted by commas outside parentheses, up to a closing parenthesis or one of
    // `ends` outside them; `next` moves past them.
    Items Items_From(int from, std::initializer_list<const char*> ends = {})
    {
        Items items;
        int start = from;
        int place = from;
        while (place < std::ssize(tokens) && !Is_Symbol(u')', place) &&
               std::ranges::none_of(ends, [&](const char* end) { return Is(end, place); })) {
            if (Is_Symbol(u'(', place)) {
                place = Past_Group(place);
                continue;
            }
            if (Is_Symbol(u',', place)) {
                items.emplace_back(start, place);
                start = place + 1;
            }
            ++place;
        }
        if (place > start)
            items.emplace_back(start, place);
        next = place;
        return items;
    }

    // The mark that is the whole of an item, less parentheses and a name given to it.
    std::optional<int> Bare_Mark(std::pair<int, int> item) const
    {
        auto [first, last] = item;
        if (last - first >= 2 && Is_Name(last - 1) && tokens[last - 2].kind == Token::Kind::Mark)
            --last;
        else if (last - first >= 3 && Is_Name(last - 1) && Is("AS", last - 2))
            last -= 2;
        while (last - first >= 3 && Is_Symbol(u'(', first) && Past_Group(first) == last)
            ++first, --last;
        if (last - first == 1 && tokens[first].kind == Token::Kind::Mark)
            return mark_numbers.at(first);
        return {};
    }

    void Write_Into(const Items& items, const QStringList& columns)
    {
        for (int position = 0; position < std::ssize(items); ++position)
            if (const std::optional<int> mark = Bare_Mark(items[position]))
                written.marks[*mark] = position < columns.size() ? Destination{columns[position]}
                                       : columns.isEmpty()       ? Destination{{}, position}
                                                                 : Destination{};
    }

    void Skip_With()
    {
        if (!Take("WITH"))
            return;
        Take("RECURSIVE");
        do {
            next += 1;
            if (Is_Symbol(u'(', next))
                next = Past_Group(next);
            if (Take("AS") && Is_Symbol(u'(', next))
                next = Past_Group(next);
        } while (Is_Symbol(u',', next++));
        --next;
    }

    void Skip_Conflict_Clause()
    {
        if (Take("OR"))
            ++next;
    }

    bool Take_Table()
    {
        if (!Is_Name(next))
            return false;
        written.table = tokens[next++].text;
        if (Is_Symbol(u'.', next) && Is_Name(next + 1)) {
            written.schema = std::exchange(written.table, tokens[next + 1].text);
            next += 2;
        }
        return true;
    }

    void Read_Insert()
    {
        QStringList columns;
        if (Is_Symbol(u'(', next)) {
            for (const auto& [first, last] : Items_From(next + 1))
                columns << (last - first == 1 ? tokens[first].text : QString());
            ++next;
        }
        Skip_With();
        Read_Rows(columns);
    }

    // A SELECT or VALUES, and those joined to it by UNION, INTERSECT or EXCEPT.
    void Read_Rows(const QStringList& columns)
    {
        for (;;) {
            if (Take("VALUES")) {
                while (Is_Symbol(u'(', next)) {
                    Write_Into(Items_From(next + 1), columns);
                    if (!Is_Symbol(u',', ++next))
                        break;
                    ++next;
                }
            } else if (Take("SELECT")) {
                if (!Take("DISTINCT"))
                    Take("ALL");
                Write_Into(Items_From(next, {"FROM", "WHERE", "GROUP", "HAVING", "WINDOW", "ORDER", "LIMIT",
                                             "UNION", "INTERSECT", "EXCEPT"}),
                           columns);
                while (next < std::ssize(tokens) && !Is("UNION") && !Is("INTERSECT") && !Is("EXCEPT"))
                    next = Is_Symbol(u'(', next) ? Past_Group(next) : next + 1;
            }
            if (!Take("UNION") && !Take("INTERSECT") && !Take("EXCEPT"))
                return;
            Take("ALL");
        }
    }

    void Read_Update()
    {
        if (Take("INDEXED"))
            next += 2;
        else if (Take("NOT"))
            next += 1;
        if (!Take("SET"))
            return;
        for (const auto& [first, last] : Items_From(next, {"FROM", "WHERE", "ORDER", "LIMIT"})) {
            if (last - first < 3 || !Is_Symbol(u'=', first + 1)) {
                // (A, B) = (?, ?)
                const int equals = Past_Group(first);
                if (!Is_Symbol(u'(', first) || !Is_Symbol(u'=', equals) || !Is_Symbol(u'(', equals + 1))
                    continue;
                QStringList columns;
                for (const auto& [name, past_name] : Items_From(first + 1))
                    columns << (past_name - name == 1 ? tokens[name].text : QString());
                if (!Is("SELECT", equals + 2))
                    Write_Into(Items_From(equals + 2), columns);
                continue;
            }
            if (const std::optional<int> mark = Bare_Mark({first + 2, last}))
                written.marks[*mark] = {tokens[first].text};
        }
    }

    Tokens tokens;
    std::map<int, int> mark_numbers; // by the place of its token
    WrittenValues written;
    int next = 0;
};

} // namespace

std::optional<WrittenValues> Written_Values(QStringView sql)
{
    return Reader(sql).Read();
}

} // namespace corvanel
