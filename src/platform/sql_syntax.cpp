/*
 * Reads SQL text by recursive descent into a tree of statements, selects and expressions. The text
 * is cut into tokens once, and one position moves over them, never back. Each expression method
 * calls the one for the next tighter operators, down to Primary, which calls back up for
 * parentheses, arguments and subqueries. An operand is stored with a role that tells what becomes
 * of it in the computed value. A form that does not fit throws Unknown_Form, which Read_Sql turns
 * into an empty result, so that no partial tree gets out.
 */
#include "platform/sql_syntax.h"

#include "platform/sql_tokens.h"
#include "platform/text.h"

#include <QSet>

#include <algorithm>

namespace corvanel {
namespace {

using Form = SqlExpression::Form;
using Kind = SqlToken::Kind;

// Thrown at a form that the reading does not know.
struct Unknown_Form {};

// The functions whose value is one of their arguments, or a sum of them.
SqlRole Role_Of_Argument(const QString& function, int argument)
{
    static const QSet<QString> keeping_all = {"ABS", "AVG", "COALESCE", "IFNULL",   "LIKELY",       "MAX",
                                              "MIN", "SUM", "TOTAL",    "UNLIKELY", "ROUNDED_UNITS"};
    static const QSet<QString> keeping_first = {"LIKELIHOOD", "NULLIF", "ROUND"};
    static const QSet<QString> consuming = {"COUNT", "LENGTH", "TYPEOF"};
    // A function in none of the sets falls to Changed. The later arguments of the second set only
    // steer the result: in ROUND(x, 2), x is Kept and 2 is Consumed.
    if (keeping_all.contains(function) || (argument == 0 && keeping_first.contains(function)))
        return SqlRole::Kept;
    return keeping_first.contains(function) || consuming.contains(function) ? SqlRole::Consumed
                                                                            : SqlRole::Changed;
}

SqlExpression Computed(const QString& text, std::vector<SqlExpression::Operand> operands)
{
    return {.form = Form::Computed, .text = text, .operands = std::move(operands)};
}

// Moved in, as a braced list would copy each operand.
SqlExpression Computed(const QString& text, SqlRole role, SqlExpression operand)
{
    std::vector<SqlExpression::Operand> operands;
    operands.push_back({role, std::move(operand)});
    return Computed(text, std::move(operands));
}

SqlExpression Computed(const QString& text, SqlRole role, SqlExpression left, SqlExpression right)
{
    std::vector<SqlExpression::Operand> operands;
    operands.reserve(2);
    operands.push_back({role, std::move(left)});
    operands.push_back({role, std::move(right)});
    return Computed(text, std::move(operands));
}

SqlExpression Subquery(SqlSelect select)
{
    return {.form = Form::Subquery, .select = std::make_shared<const SqlSelect>(std::move(select))};
}

// Words after which a name is no alias.
bool Ends_Item(const SqlToken& token)
{
    static const QSet<QString> words = {
        "FROM",   "WHERE",   "GROUP",   "HAVING", "ORDER", "LIMIT",  "UNION",  "INTERSECT", "EXCEPT",
        "WINDOW", "ON",      "USING",   "JOIN",   "LEFT",  "RIGHT",  "FULL",   "INNER",     "OUTER",
        "CROSS",  "NATURAL", "INDEXED", "NOT",    "SET",   "VALUES", "SELECT", "OFFSET"};
    // A quoted name is not a Word, so "order" in quotes can still be an alias. Primary uses the
    // same list to refuse a keyword where an operand should begin.
    return token.kind == Kind::Word && words.contains(token.word);
}

// Reads one statement from one text. The methods share `next` and `marks`, so each must leave
// `next` just behind what it has read, and the order of the calls is the order of the text.
class Reader {
public:
    explicit Reader(QStringView sql) : tokens(Sql_Tokens(sql)) {}

    SqlStatement Statement()
    {
        SqlStatement statement;
        // A WITH may lead any of the four kinds of statement, so it has to be read before the kind
        // is known.
        if (Is("WITH"))
            statement.common_tables = Common_Tables();
        if (Is("SELECT") || Is("VALUES")) {
            statement.kind = SqlStatement::Kind::Select;
            auto rows = std::make_shared<SqlSelect>(Select());
            // Select reads a WITH only where it stands at one, and this one is already behind
            // `next`. The tables are therefore moved into the select that they serve; the other
            // kinds keep them on the statement.
            rows->common_tables = std::exchange(statement.common_tables, {});
            statement.rows = std::move(rows);
        } else if (Take("INSERT") || Take("REPLACE")) {
            statement.kind = SqlStatement::Kind::Insert;
            Conflict_Clause();
            Expect("INTO");
            Table(statement);
            if (Take_Symbol(u"(")) {
                do
                    statement.columns << Name();
                while (Take_Symbol(u","));
                Expect_Symbol(u")");
            }
            // With DEFAULT VALUES, `rows` stays null, so whoever uses an Insert must be ready for
            // that.
            if (Take("DEFAULT"))
                Expect("VALUES");
            else
                statement.rows = std::make_shared<SqlSelect>(Select());
        } else if (Take("UPDATE")) {
            statement.kind = SqlStatement::Kind::Update;
            Conflict_Clause();
            Table(statement);
            Indexing();
            Expect("SET");
            do
                Assignment(statement);
            while (Take_Symbol(u","));
            Conditions(statement.conditions);
        } else if (Take("DELETE")) {
            statement.kind = SqlStatement::Kind::Delete;
            Expect("FROM");
            Table(statement);
            Indexing();
            Conditions(statement.conditions);
        } else if (!statement.common_tables.empty()) {
            // After a WITH something has already been read, so an unfamiliar word is an unknown
            // form here. Without one, the branch below returns the statement as it was
            // constructed, with no token read and its marks not counted.
            throw Unknown_Form();
        } else {
            return statement;
        }
        // A mark passed over would give the marks after it the wrong numbers.
        if (Peek().kind != Kind::End ||
            std::ranges::count(tokens, Kind::Mark, &SqlToken::kind) != static_cast<qsizetype>(marks))
            throw Unknown_Form();
        statement.marks = marks;
        return statement;
    }

private:
    const SqlToken& Peek(int ahead = 0) const
    {
        // Past the last token a shared default token stands in, so that looking ahead needs no
        // bounds check by the callers.
        static const SqlToken end;
        return next + ahead < std::ssize(tokens) ? tokens[next + ahead] : end;
    }
    bool Is(const char* word, int ahead = 0) const
    {
        // Only a bare word can match; a quoted name that spells a keyword remains a name.
        const SqlToken& token = Peek(ahead);
        return token.kind == Kind::Word && token.word == QLatin1StringView(word);
    }
    bool Is_Symbol(QStringView symbol, int ahead = 0) const
    {
        const SqlToken& token = Peek(ahead);
        return token.kind == Kind::Symbol && token.text == symbol;
    }
    bool Take(const char* word)
    {
        // The position moves only on a match, so calls can be chained with || to try one word
        // after another.
        const bool taken = Is(word);
        next += taken ? 1 : 0;
        return taken;
    }
    bool Take_Symbol(QStringView symbol)
    {
        const bool taken = Is_Symbol(symbol);
        next += taken ? 1 : 0;
        return taken;
    }
    void Expect(const char* word)
    {
        if (!Take(word))
            throw Unknown_Form();
    }
    void Expect_Symbol(QStringView symbol)
    {
        if (!Take_Symbol(symbol))
            throw Unknown_Form();
    }
    bool Is_Name(int ahead = 0) const
    {
        // Any bare word passes, keywords included. A caller must test for the keywords that may
        // stand here before it takes a name.
        const Kind kind = Peek(ahead).kind;
        return kind == Kind::Word || kind == Kind::QuotedName;
    }
    QString Name()
    {
        if (!Is_Name())
            throw Unknown_Form();
        return tokens[next++].text;
    }
    // An alias, after AS or standing alone.
    QString Alias()
    {
        if (Take("AS"))
            return Peek().kind == Kind::Text ? tokens[next++].text : Name();
        // Without AS, a word that opens the next clause must stay unread: in "SELECT a total FROM
        // t" the alias is total, while in "SELECT a FROM t" there is none and FROM is left for
        // Core.
        if ((Is_Name() && !Ends_Item(Peek())) || Peek().kind == Kind::Text)
            return tokens[next++].text;
        return {};
    }
    bool Is_Select() const { return Is("SELECT") || Is("VALUES") || Is("WITH"); }

    void Conflict_Clause()
    {
        // The action, as in OR IGNORE, is read past and not kept.
        if (Take("OR"))
            Name();
    }
    void Indexing()
    {
        if (Take("INDEXED")) {
            Expect("BY");
            Name();
        } else if (Take("NOT")) {
            Expect("INDEXED");
        }
    }
    void Table(SqlStatement& statement)
    {
        statement.table = Name();
        if (Take_Symbol(u".")) {
            // The first name was taken for the table until the dot showed otherwise. For main.t,
            // the exchange puts "t" into the table and hands the former "main" to the schema.
            statement.schema = std::exchange(statement.table, Name());
        }
    }

    void Assignment(SqlStatement& statement)
    {
        if (!Take_Symbol(u"(")) {
            statement.columns << Name();
            Expect_Symbol(u"=");
            statement.values.push_back(Expression());
            return;
        }
        // Earlier assignments may have filled `columns`, so the position within this group is
        // counted from here. In "z = 1, (a, b) = (SELECT x, y FROM t)", `first` is 1, and a and b
        // get the result columns 0 and 1 of one shared select.
        const qsizetype first = statement.columns.size();
        do
            statement.columns << Name();
        while (Take_Symbol(u","));
        Expect_Symbol(u")");
        Expect_Symbol(u"=");
        Expect_Symbol(u"(");
        if (Is_Select()) {
            const auto select = std::make_shared<const SqlSelect>(Select());
            for (qsizetype column = first; column < statement.columns.size(); ++column)
                statement.values.push_back(
                    {.form = Form::Subquery, .number = static_cast<int>(column - first), .select = select});
        } else {
            do
                statement.values.push_back(Expression());
            while (Take_Symbol(u","));
        }
        Expect_Symbol(u")");
    }

    // WHERE, ORDER BY and LIMIT, of a statement or of a SELECT.
    void Conditions(std::vector<SqlExpression>& conditions)
    {
        // The expressions go into one list in the order of the text, with nothing to tell which
        // clause each came from.
        if (Take("WHERE"))
            conditions.push_back(Expression());
        if (Take("ORDER")) {
            Expect("BY");
            do {
                conditions.push_back(Expression());
                if (!Take("ASC"))
                    Take("DESC");
            } while (Take_Symbol(u","));
        }
        if (Take("LIMIT")) {
            conditions.push_back(Expression());
            // Both "LIMIT 5 OFFSET 10" and "LIMIT 10, 5" are accepted and stored as written, so
            // the place in the list does not tell the count from the offset.
            if (Take("OFFSET") || Take_Symbol(u","))
                conditions.push_back(Expression());
        }
    }

    SqlCommonTables Common_Tables()
    {
        Expect("WITH");
        Take("RECURSIVE");
        SqlCommonTables tables;
        do {
            SqlCommonTable& table = tables.emplace_back();
            table.name = Name();
            if (Take_Symbol(u"(")) {
                do
                    table.columns << Name();
                while (Take_Symbol(u","));
                Expect_Symbol(u")");
            }
            Expect("AS");
            Expect_Symbol(u"(");
            // The body is a full Select, so it may have a WITH and a compound of its own.
            table.select = std::make_shared<const SqlSelect>(Select());
            Expect_Symbol(u")");
        } while (Take_Symbol(u","));
        return tables;
    }

    SqlSelect Select()
    {
        SqlSelect select;
        if (Is("WITH"))
            select.common_tables = Common_Tables();
        do
            Core(select);
        while (Compound_Operator());
        // A SELECT's WHERE has been taken by Core, so that what normally remains is the ORDER BY
        // and LIMIT, which belong to the whole compound and not to its last core.
        Conditions(select.conditions);
        return select;
    }
    bool Compound_Operator()
    {
        // The operator itself is not recorded: the cores of a UNION, an INTERSECT and an EXCEPT
        // are listed alike.
        if (Take("UNION")) {
            Take("ALL");
            return true;
        }
        return Take("INTERSECT") || Take("EXCEPT");
    }

    void Core(SqlSelect& select)
    {
        if (Take("VALUES")) {
            do {
                // Each row becomes a core, as if the rows were joined by UNION ALL: VALUES (1, 2),
                // (3, 4) gives two cores of two items.
                SqlCore& row = select.cores.emplace_back();
                Expect_Symbol(u"(");
                do
                    row.items.push_back({Expression()});
                while (Take_Symbol(u","));
                Expect_Symbol(u")");
            } while (Take_Symbol(u","));
            return;
        }
        Expect("SELECT");
        if (!Take("DISTINCT"))
            Take("ALL");
        // The reference stays valid while the core is read, because a nested SELECT fills an
        // SqlSelect of its own and nothing else is added to these cores meanwhile.
        SqlCore& core = select.cores.emplace_back();
        do
            core.items.push_back(Item());
        while (Take_Symbol(u","));
        if (Take("FROM"))
            Sources(core);
        if (Take("WHERE"))
            core.conditions.push_back(Expression());
        if (Take("GROUP")) {
            Expect("BY");
            do
                core.conditions.push_back(Expression());
            while (Take_Symbol(u","));
            if (Take("HAVING"))
                core.conditions.push_back(Expression());
        }
    }

    SqlItem Item()
    {
        if (Take_Symbol(u"*"))
            return {.star = true};
        // Two tokens of lookahead are needed, since t.* and t.a begin alike and the position
        // cannot be set back.
        if (Is_Name() && Is_Symbol(u".", 1) && Is_Symbol(u"*", 2)) {
            SqlItem item{.expression = {.table = Name()}, .star = true};
            // Name has passed the table; this passes the dot and the star.
            next += 2;
            return item;
        }
        SqlItem item{Expression()};
        item.alias = Alias();
        return item;
    }

    // A join of tables and subqueries, as after FROM.
    void Sources(SqlCore& core)
    {
        for (;;) {
            Source(core);
            if (Take("ON")) {
                core.conditions.push_back(Expression());
            } else if (Take("USING")) {
                // The shared columns are plain names, so they are read past and add no condition.
                Expect_Symbol(u"(");
                do
                    Name();
                while (Take_Symbol(u","));
                Expect_Symbol(u")");
            }
            if (Take_Symbol(u","))
                continue;
            // The kind of join is not kept. These words are still unread at this point because
            // Ends_Item stops Alias from taking them as the name of the table before.
            Take("NATURAL");
            if (Take("LEFT") || Take("RIGHT") || Take("FULL"))
                Take("OUTER");
            else if (!Take("INNER"))
                Take("CROSS");
            if (!Take("JOIN"))
                return;
        }
    }

    void Source(SqlCore& core)
    {
        if (Take_Symbol(u"(")) {
            if (Is_Select()) {
                SqlSource& source = core.sources.emplace_back();
                source.select = std::make_shared<const SqlSelect>(Select());
                Expect_Symbol(u")");
                source.alias = Alias();
            } else {
                // The sources of a join in parentheses are added to the same core, as if the
                // parentheses were absent, and the alias of the group is dropped.
                Sources(core);
                Expect_Symbol(u")");
                Alias();
            }
            return;
        }
        SqlSource& source = core.sources.emplace_back();
        source.table = Name();
        if (Take_Symbol(u"."))
            source.schema = std::exchange(source.table, Name());
        if (Is_Symbol(u"("))
            throw Unknown_Form(); // a table-valued function
        source.alias = Alias();
        Indexing();
    }

    // The expression that begins at `next`, as the engine binds its operators, from the loosest.
    SqlExpression Expression()
    {
        // Reading the tighter level first gives the grouping: in "a OR b AND c", Conjunction
        // returns a, then b AND c as one operand. The loops here and below fold to the left, so a
        // - b - c becomes (a - b) - c.
        SqlExpression left = Conjunction();
        while (Take("OR"))
            left = Computed("OR", SqlRole::Consumed, std::move(left), Conjunction());
        return left;
    }
    SqlExpression Conjunction()
    {
        SqlExpression left = Negation();
        while (Take("AND"))
            left = Computed("AND", SqlRole::Consumed, std::move(left), Negation());
        return left;
    }
    SqlExpression Negation()
    {
        // NOT binds looser than the tests, so "NOT a = b" negates the whole of a = b.
        if (Take("NOT"))
            return Computed("NOT", SqlRole::Consumed, Negation());
        return Equality();
    }
    // =, IS, IN, LIKE, BETWEEN and the tests for Null: each gives a truth value.
    SqlExpression Equality()
    {
        static const QSet<QString> tests = {"IS",     "IN",      "LIKE",   "GLOB",    "MATCH",
                                            "REGEXP", "BETWEEN", "ISNULL", "NOTNULL", "NOT"};
        static const QSet<QString> equalities = {"=", "==", "!=", "<>"};
        SqlExpression left = Comparison();
        for (;;) {
            const SqlToken& token = Peek();
            if (!(token.kind == Kind::Word && tests.contains(token.word)) &&
                !(token.kind == Kind::Symbol && equalities.contains(token.text)))
                return left;
            std::vector<SqlExpression::Operand> operands;
            operands.push_back({SqlRole::Consumed, std::move(left)});
            const auto operand = [&](SqlExpression expression) {
                operands.push_back({SqlRole::Consumed, std::move(expression)});
            };
            // A NOT is taken here only together with the test behind it. The result is a TEST
            // either way, so the negation itself is not recorded.
            const bool negated =
                Is("NOT") && (Is("IN", 1) || Is("LIKE", 1) || Is("GLOB", 1) || Is("MATCH", 1) ||
                              Is("REGEXP", 1) || Is("BETWEEN", 1) || Is("NULL", 1));
            next += negated ? 1 : 0;
            if (Take("ISNULL") || Take("NOTNULL") || (negated && Take("NULL"))) {
            } else if (Take("IS")) {
                Take("NOT");
                operand(Comparison());
            } else if (Take("IN")) {
                In(operand);
            } else if (Take("LIKE") || Take("GLOB") || Take("MATCH") || Take("REGEXP")) {
                operand(Comparison());
                if (Take("ESCAPE"))
                    operand(Comparison());
            } else if (Take("BETWEEN")) {
                // The bounds are read by Comparison, which stops at AND. Reading them with
                // Expression would swallow the AND between them: "a BETWEEN 1 AND 2 AND b" must
                // leave the second AND to Conjunction.
                operand(Comparison());
                Expect("AND");
                operand(Comparison());
            } else if (Take_Symbol(u"=") || Take_Symbol(u"==") || Take_Symbol(u"!=") || Take_Symbol(u"<>")) {
                operand(Comparison());
            } else {
                if (negated)
                    throw Unknown_Form();
                // A NOT with none of these tests behind it ends the expression. `left` has been
                // moved into the operands by now, so it is given back from there.
                return std::move(operands.front().expression);
            }
            left = Computed("TEST", std::move(operands));
        }
    }
    template <typename Operand>
    void In(const Operand& operand)
    {
        if (!Take_Symbol(u"(")) {
            // The table's name adds no operand, so the test then holds its left side alone.
            Name(); // a table
            if (Take_Symbol(u"."))
                Name();
            return;
        }
        if (Is_Select()) {
            operand(Subquery(Select()));
        } else if (!Is_Symbol(u")")) {
            do
                operand(Expression());
            while (Take_Symbol(u","));
        }
        Expect_Symbol(u")");
    }
    SqlExpression Comparison()
    {
        SqlExpression left = Bitwise();
        // These bind tighter than the equalities, so "a = b < c" compares a with the truth value
        // of b < c.
        while (Take_Symbol(u"<") || Take_Symbol(u"<=") || Take_Symbol(u">") || Take_Symbol(u">="))
            left = Computed("TEST", SqlRole::Consumed, std::move(left), Bitwise());
        return left;
    }
    SqlExpression Bitwise()
    {
        SqlExpression left = Sum();
        while (Is_Symbol(u"&") || Is_Symbol(u"|") || Is_Symbol(u"<<") || Is_Symbol(u">>")) {
            const QString symbol = tokens[next++].text;
            left = Computed(symbol, SqlRole::Changed, std::move(left), Sum());
        }
        return left;
    }
    SqlExpression Sum()
    {
        SqlExpression left = Product();
        while (Is_Symbol(u"+") || Is_Symbol(u"-")) {
            const QString symbol = tokens[next++].text;
            // A sum or difference of amounts is again an amount, hence Kept for both sides.
            left = Computed(symbol, SqlRole::Kept, std::move(left), Product());
        }
        return left;
    }
    SqlExpression Product()
    {
        SqlExpression left = Concatenation();
        while (Is_Symbol(u"*") || Is_Symbol(u"/") || Is_Symbol(u"%")) {
            const QString symbol = tokens[next++].text;
            // A role apart from Kept, because a product of two amounts is no amount, unlike their
            // sum.
            left = Computed(symbol, SqlRole::Scaled, std::move(left), Concatenation());
        }
        return left;
    }
    SqlExpression Concatenation()
    {
        SqlExpression left = Unary();
        while (Take_Symbol(u"||"))
            left = Computed("||", SqlRole::Changed, std::move(left), Unary());
        return left;
    }
    SqlExpression Unary()
    {
        // "SIGN" keeps a leading sign distinct from the "-" and "+" that Sum stores with two
        // operands.
        if (Take_Symbol(u"-") || Take_Symbol(u"+"))
            return Computed("SIGN", SqlRole::Kept, Unary());
        if (Take_Symbol(u"~"))
            return Computed("~", SqlRole::Changed, Unary());
        SqlExpression expression = Primary();
        while (Take("COLLATE")) {
            Name();
            expression = Computed("COLLATE", SqlRole::Kept, std::move(expression));
        }
        return expression;
    }

    SqlExpression Primary()
    {
        const SqlToken& token = Peek();
        if (token.kind == Kind::Mark) {
            ++next;
            // Marks are numbered from 0 as they are met, those in subqueries included. This
            // matches the order of the text only because each token is read once and in turn.
            return {.form = Form::Mark, .number = marks++};
        }
        if (token.kind == Kind::Number || token.kind == Kind::Text) {
            ++next;
            // A constant becomes a default expression; its value is not kept, as for NULL and
            // CURRENT_DATE below.
            return {};
        }
        if (Take_Symbol(u"(")) {
            if (Is_Select()) {
                SqlExpression subquery = Subquery(Select());
                Expect_Symbol(u")");
                return subquery;
            }
            std::vector<SqlExpression::Operand> row;
            do
                row.push_back({SqlRole::Kept, Expression()});
            while (Take_Symbol(u","));
            Expect_Symbol(u")");
            // Parentheses around one expression leave no trace in the tree, so (a) reads as a; (a,
            // b) becomes a ROW of two operands.
            return row.size() == 1 ? std::move(row.front().expression) : Computed("ROW", std::move(row));
        }
        if (!Is_Name())
            throw Unknown_Form();
        if (token.kind == Kind::Word) {
            if (Take("NULL") || Take("CURRENT_DATE") || Take("CURRENT_TIME") || Take("CURRENT_TIMESTAMP"))
                return {};
            if (Take("CASE"))
                return Case();
            if (Take("CAST")) {
                Expect_Symbol(u"(");
                SqlExpression cast = Computed("CAST", SqlRole::Kept, Expression());
                Expect("AS");
                // A type may have several words and a size, as in DOUBLE PRECISION or DECIMAL(10,
                // 2). It is passed over, and the test for the end below stops the loop on a text
                // that breaks off inside the parentheses.
                while (Is_Name())
                    ++next;
                if (Take_Symbol(u"(")) {
                    while (!Take_Symbol(u")") && Peek().kind != Kind::End)
                        ++next;
                }
                Expect_Symbol(u")");
                return cast;
            }
            if (Take("EXISTS")) {
                Expect_Symbol(u"(");
                SqlExpression exists = Computed("EXISTS", SqlRole::Consumed, Subquery(Select()));
                Expect_Symbol(u")");
                return exists;
            }
            // Without this, "SELECT a, FROM t" would read FROM as a column.
            if (Is("RAISE") || Is("SELECT") || Is("VALUES") || Ends_Item(token))
                throw Unknown_Form();
        }
        if (Is_Symbol(u"(", 1))
            return Function();
        SqlExpression column{.form = Form::Column, .text = Name()};
        if (Take_Symbol(u".")) {
            // Names shift along as dots appear. For main.t.a, the text is first main; the first
            // dot makes main the table and t the text; the second makes main the schema, t the
            // table and a the text.
            column.table = std::exchange(column.text, Name());
            if (Take_Symbol(u".")) {
                column.schema = std::exchange(column.table, column.text);
                column.text = Name();
            }
        }
        return column;
    }

    SqlExpression Function()
    {
        // In capitals, as the sets in Role_Of_Argument spell them; a name in any case must find
        // its role.
        const QString function = Name().toUpper();
        Expect_Symbol(u"(");
        std::vector<SqlExpression::Operand> arguments;
        // COUNT(*) and a call with empty parentheses both end up without operands.
        if (!Take_Symbol(u"*") && !Is_Symbol(u")")) {
            if (!Take("DISTINCT"))
                Take("ALL");
            do {
                // Counted before the argument is added, so the first one is 0, the position that
                // Role_Of_Argument singles out.
                const auto argument = static_cast<int>(arguments.size());
                arguments.push_back({Role_Of_Argument(function, argument), Expression()});
            } while (Take_Symbol(u","));
        }
        Expect_Symbol(u")");
        return Computed(function, std::move(arguments));
    }

    SqlExpression Case()
    {
        std::vector<SqlExpression::Operand> operands;
        // Only THEN and ELSE supply the value. "CASE k WHEN 1 THEN a ELSE b END" gives k and 1 as
        // Consumed, a and b as Kept.
        if (!Is("WHEN"))
            operands.push_back({SqlRole::Consumed, Expression()});
        while (Take("WHEN")) {
            operands.push_back({SqlRole::Consumed, Expression()});
            Expect("THEN");
            operands.push_back({SqlRole::Kept, Expression()});
        }
        if (Take("ELSE"))
            operands.push_back({SqlRole::Kept, Expression()});
        Expect("END");
        return Computed("CASE", std::move(operands));
    }

    SqlTokens tokens;
    // The position of the first token not yet read.
    int next = 0;
    // How many marks have been numbered so far, which is also the number of the next one.
    int marks = 0;
};

} // namespace

std::optional<SqlStatement> Read_Sql(QStringView sql)
{
    try {
        return Reader(sql).Statement();
    } catch (const Unknown_Form&) {
        return {};
    }
}

} // namespace corvanel
