/*
 * Tells for each column of a SQL result whether it holds an amount of money, by following its
 * expression back to the declared types of the table columns. Result_Holdings reads the statement
 * and fits its items to the result's places; Reading then goes down through operands, subqueries
 * and common tables, and looks names up outwards through a chain of Scopes. Nothing is the neutral
 * answer, as for a constant, and Untold means that the holding cannot be settled. Where even the
 * places are unclear, no answer is given at all.
 */
#include "platform/result_amounts.h"

#include "platform/sql_syntax.h"
#include "platform/text.h"

#include <algorithm>
#include <map>

namespace corvanel {
namespace {

// Of a value that may be either.
Holding Either(Holding one, Holding other)
{
    // Nothing gives way to the other side, so an amount or a constant 0 is an Amount. An amount or
    // a plain number is Untold.
    if (one == other || other == Holding::Nothing)
        return one;
    return one == Holding::Nothing ? other : Holding::Untold;
}

// A product holds an amount when one factor does, a quotient when its dividend does; one amount divided by
// another is a plain ratio.
Holding Scaled(const QString& symbol, Holding left, Holding right)
{
    if (left == Holding::Untold || right == Holding::Untold)
        return Holding::Untold;
    // An amount times a constant 2 is an Amount, but an amount times an amount is no longer money
    // and is Untold.
    if (symbol == u"*")
        return left == Holding::Amount && right == Holding::Amount   ? Holding::Untold
               : left == Holding::Amount || right == Holding::Amount ? Holding::Amount
                                                                     : Either(left, right);
    // The right side is the divisor here. For a symbol other than "/", two amounts give an amount,
    // as the remainder of 1000 by 300 is still 100 of money.
    if (right == Holding::Amount)
        return left != Holding::Amount ? Holding::Untold : symbol == u"/" ? Holding::Plain : Holding::Amount;
    return left == Holding::Amount ? Holding::Amount : Either(left, right);
}

// Of an operand made into another value, as by || or printf.
Holding Changed(Holding held)
{
    return held == Holding::Amount ? Holding::Untold : held;
}

// Where a name is looked for: the sources of a SELECT, then the common tables of its statement, then
// the query that holds it.
struct Scope {
    // Null in a scope that only carries common tables. A SELECT thus takes two links: its own
    // sources, then the common tables of its statement, whose `outer` is the query around it.
    const SqlCore* core = nullptr;
    const SqlCommonTables* common_tables = nullptr;
    const Scope* outer = nullptr;
};

// Follows expressions for one statement. The guesses and the depth are shared by all its calls,
// which lead into one another. Scopes live on the stack of the call that made them, so no pointer
// to one may be kept after it returns.
class Reading {
public:
    explicit Reading(const DeclaredTypes& type) : type(type) {}

    Holding Of(const SqlExpression& expression, const Scope& scope)
    {
        switch (expression.form) {
        case SqlExpression::Form::Constant:
        case SqlExpression::Form::Mark:
            return Holding::Nothing;
        case SqlExpression::Form::Column:
            // A name that is found nowhere is in doubt, not plain.
            return Named(expression, scope).value_or(Holding::Untold);
        case SqlExpression::Form::Subquery:
            return Column_At(*expression.select, expression.number, &scope);
        case SqlExpression::Form::Computed:
            break;
        }
        // The program's own function gives a plain count of whole units.
        if (expression.text == u"WHOLE_UNITS")
            return Holding::Plain;
        const auto& operands = expression.operands;
        // Multiplied or divided operands do not simply mix, so they are settled by Scaled before
        // the general rule below.
        if (operands.size() == 2 && operands[0].role == SqlRole::Scaled)
            return Scaled(expression.text, Of(operands[0].expression, scope),
                          Of(operands[1].expression, scope));
        // A truth value or a count.
        if (!operands.empty() && std::ranges::all_of(operands, [](const SqlExpression::Operand& operand) {
                return operand.role == SqlRole::Consumed;
            }))
            return Holding::Plain;
        // Operands in other roles than these two add nothing to the answer.
        Holding held = Holding::Nothing;
        for (const auto& [role, operand] : operands) {
            if (role == SqlRole::Kept)
                held = Either(held, Of(operand, scope));
            else if (role == SqlRole::Changed)
                held = Either(held, Changed(Of(operand, scope)));
        }
        return held;
    }

    // The column at `position` of the result of `select`, over each of its parts.
    Holding Column_At(const SqlSelect& select, int position, const Scope* outer)
    {
        // Entered for each nested SELECT and left on every return, so `depth` counts the SELECTs
        // now open, not those seen.
        const Deeper deeper(depth);
        if (depth > deepest)
            return Holding::Untold;
        const Scope common{.common_tables = &select.common_tables, .outer = outer};
        Holding held = Holding::Nothing;
        for (const SqlCore& core : select.cores) {
            // A star stands for an unknown number of columns, so places from it onwards cannot be
            // matched to items. In `SELECT Amount, *` place 0 can be told, while in `SELECT *,
            // Amount` neither can.
            const auto star = std::ranges::find(core.items, true, &SqlItem::star);
            if (position >= std::ssize(core.items) || star - core.items.begin() <= position)
                return Holding::Untold;
            // The parts of a UNION fill the same column, so their answers are combined.
            held = Either(held, Of(core.items[position].expression, {.core = &core, .outer = &common}));
        }
        return held;
    }

private:
    // Deep nesting is not followed.
    struct Deeper {
        explicit Deeper(int& depth) : depth(++depth) {}
        ~Deeper() { --depth; }
        // A copy would lower the depth twice.
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        int& depth;
    };

    std::optional<Holding> Named(const SqlExpression& column, const Scope& scope)
    {
        // The nearest SELECT that has the name wins, as SQL lets an inner name hide an outer one.
        for (const Scope* level = &scope; level; level = level->outer) {
            if (!level->core)
                continue;
            std::optional<Holding> found;
            for (const SqlSource& source : level->core->sources) {
                if (column.table.isEmpty()) {
                    // An unqualified name may be in several sources of a join. Their answers are
                    // combined, so Amount in one and Plain in another give Untold.
                    if (const std::optional<Holding> held = In_Source(source, column.text, *level))
                        found = found ? Either(*found, *held) : *held;
                } else if (source.alias.isEmpty()
                               ? Same_Text(source.table, column.table) &&
                                     (column.schema.isEmpty() || Same_Text(source.schema, column.schema))
                               : Same_Text(source.alias, column.table) && column.schema.isEmpty()) {
                    // A qualified name is settled by the first source it fits, even when that has
                    // no such column; no outer query is tried. A source with an alias answers to
                    // the alias alone.
                    return In_Source(source, column.text, *level);
                }
            }
            if (found)
                return found;
        }
        return {};
    }

    // `scope` is that of the SELECT whose source it is.
    std::optional<Holding> In_Source(const SqlSource& source, const QString& name, const Scope& scope)
    {
        // A subquery among the sources starts from `scope.outer`: it sees the common tables and
        // the outer queries, but not the sources beside it.
        if (source.select)
            return Output(*source.select, {}, name, scope.outer);
        // A name with a schema cannot mean a common table. Of several with one name the nearest is
        // used, and it is read from the level that declares it, not from where it is used.
        if (source.schema.isEmpty())
            for (const Scope* level = &scope; level; level = level->outer)
                if (level->common_tables)
                    for (const SqlCommonTable& table : *level->common_tables)
                        if (Same_Text(table.name, source.table))
                            return Common_Column(table, name, level);
        // No type means no such column, so the caller looks further. A column that has a type is
        // Plain unless that is CURRENCY.
        const std::optional<QString> declared = type(source.schema, source.table, name);
        if (!declared)
            return {};
        return *declared == u"CURRENCY" ? Holding::Amount : Holding::Plain;
    }

    // A common table may read itself: what its columns hold is found again until it no longer grows.
    std::optional<Holding> Common_Column(const SqlCommonTable& table, const QString& name, const Scope* scope)
    {
        // The name is put in capitals so that one column written in two ways shares one guess.
        const std::pair key(&table, name.toUpper());
        // The table is being read further up, so this is the column reading itself. The guess ends
        // the recursion, and the counter tells the outer round that its result rests on one.
        if (const auto guess = guesses.find(key); guess != guesses.end()) {
            ++guesses_read;
            return guess->second;
        }
        guesses[key] = Holding::Nothing;
        std::optional<Holding> held;
        // Say the first part of `total` is a currency column and the second reads `total` itself.
        // Round one takes Nothing for the latter and finds Amount; round two takes Amount, finds
        // it again and stops.
        for (int round = 0; round < 4; ++round) {
            const int read_before = guesses_read;
            held = Output(*table.select, table.columns, name, scope);
            // A missing column, a result that used no guess and one that bears out its guess are
            // all final.
            if (!held || guesses_read == read_before || *held == guesses[key])
                break;
            guesses[key] = *held;
        }
        // A guess holds only while its table is being read. Left behind, it would be taken for the
        // answer at the next use.
        guesses.erase(key);
        return held;
    }

    // The column `name` of the result of `select`, whose columns are called `columns` or else as it
    // calls them.
    std::optional<Holding> Output(const SqlSelect& select, const QStringList& columns, const QString& name,
                                  const Scope* outer)
    {
        const Deeper deeper(depth);
        if (depth > deepest)
            return Holding::Untold;
        // Names listed for the table replace those of the SELECT, so the name gives a place and
        // the place gives the column.
        if (!columns.isEmpty()) {
            const auto named =
                std::ranges::find_if(columns, [&](const QString& column) { return Same_Text(column, name); });
            return named == columns.end()
                       ? std::nullopt
                       : std::optional(Column_At(select, static_cast<int>(named - columns.begin()), outer));
        }
        const Scope common{.common_tables = &select.common_tables, .outer = outer};
        // A compound SELECT takes its column names from its first part; the place found there then
        // serves for the other parts.
        const SqlCore& first = select.cores.front();
        const Scope scope{.core = &first, .outer = &common};
        const bool compound = select.cores.size() > 1;
        for (int position = 0; const SqlItem& item : first.items) {
            const SqlExpression& expression = item.expression;
            // A computed item without an alias has no name to be found by, so an empty one stands
            // in for it.
            if (!item.star &&
                Same_Text(name, !item.alias.isEmpty()                            ? item.alias
                                : expression.form == SqlExpression::Form::Column ? expression.text
                                                                                 : QString()))
                return compound ? Column_At(select, position, outer) : Of(expression, scope);
            ++position;
        }
        // Stars are tried after the named items. `t.*` opens only the source called t, and a plain
        // star opens each in turn until one has the column.
        for (const SqlItem& item : first.items) {
            if (!item.star)
                continue;
            for (const SqlSource& source : first.sources) {
                if (!item.expression.table.isEmpty() &&
                    !Same_Text(source.alias.isEmpty() ? source.table : source.alias, item.expression.table))
                    continue;
                // In a compound the column's place behind the star is unknown, so the other parts
                // cannot be compared.
                if (const std::optional<Holding> held = In_Source(source, name, scope))
                    return compound ? Holding::Untold : *held;
            }
        }
        return {};
    }

    // Also ends chains of common tables and subqueries that no guess would stop in time.
    static constexpr int deepest = 64;

    const DeclaredTypes& type;
    std::map<std::pair<const SqlCommonTable*, QString>, Holding> guesses;
    int guesses_read = 0;
    int depth = 0;
};

} // namespace

std::optional<std::vector<Holding>> Result_Holdings(QStringView sql, int count, const DeclaredTypes& type)
{
    const std::optional<SqlStatement> statement = Read_Sql(sql);
    if (!statement)
        return {};
    std::vector<Holding> held(count, Holding::Nothing);
    // A statement that is not a SELECT leaves each place at Nothing.
    if (statement->kind != SqlStatement::Kind::Select)
        return held;
    const SqlSelect& select = *statement->rows;
    const Scope common{.common_tables = &select.common_tables};
    Reading reading(type);
    for (const SqlCore& core : select.cores) {
        const std::vector<SqlItem>& items = core.items;
        const auto stars = std::ranges::count(items, true, &SqlItem::star);
        // Without a star the items must match `count` exactly; with one they may be fewer, and the
        // star takes the rest. A star in a compound is refused, because the places of its parts
        // could not be lined up.
        if ((stars > 0 && select.cores.size() > 1) || std::ssize(items) - stars > count ||
            (stars == 0 && std::ssize(items) != count))
            return {};
        // A star's columns fill the places that the others leave; between two stars they are not told.
        const auto first_star = std::ranges::find(items, true, &SqlItem::star) - items.begin();
        // The place of the last star counted from the front, or -1 when there is none, which the
        // tests on `stars` keep from being used.
        const auto last_star =
            items.rend() - std::ranges::find(items.rbegin(), items.rend(), true, &SqlItem::star) - 1;
        for (qsizetype place = 0; place < std::ssize(items); ++place) {
            if (items[place].star)
                continue;
            const Holding of_item = reading.Of(items[place].expression, {.core = &core, .outer = &common});
            qsizetype position = place;
            if (stars > 0 && place > last_star) {
                // Counted from the end: in `SELECT *, Amount` with 5 columns, item 1 of 2 gets
                // place 5 - (2 - 1) = 4, the last.
                position = count - (std::ssize(items) - place);
            } else if (stars > 0 && place > first_star) {
                // An amount at an unknown place would make the whole answer misleading, so none is
                // given. A plain item there can be left out, and its place stays Nothing like
                // those of the stars.
                if (of_item == Holding::Amount || of_item == Holding::Untold)
                    return {};
                continue;
            }
            // Each part of a UNION adds to the same places: an amount above a constant stays
            // Amount, above a plain number it becomes Untold.
            held[position] = Either(held[position], of_item);
        }
    }
    return held;
}

} // namespace corvanel
