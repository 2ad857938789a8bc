#include "platform/written_values.h"

#include "platform/sql_syntax.h"

#include <functional>

namespace corvanel {
namespace {

// Where the value of an expression goes: into no column, into one of the statement's, or where it cannot be
// told.
struct Flow {
    enum class To : quint8 { Nowhere, Column, Untold };
    To to = To::Nowhere;
    int column = 0; // of the statement's list, or of the table for an INSERT without one

    // Of an operand in this role.
    Flow Through(SqlRole role) const
    {
        if (role == SqlRole::Consumed || to == To::Nowhere)
            return {};
        return role == SqlRole::Kept ? *this : Flow{To::Untold};
    }
    // Of a mark that goes both ways.
    Flow And(Flow other) const
    {
        if (to == To::Nowhere || (other.to == To::Column && to == To::Column && column == other.column))
            return other;
        return other.to == To::Nowhere ? *this : Flow{To::Untold};
    }
};

class Flows {
public:
    explicit Flows(int marks) : marks(marks) {}

    void Of(const SqlExpression& expression, Flow flow)
    {
        if (expression.form == SqlExpression::Form::Mark) {
            Flow& mark = marks[expression.number];
            mark = mark.And(flow);
        } else if (expression.form == SqlExpression::Form::Subquery) {
            const Flow elsewhere{flow.to == Flow::To::Nowhere ? Flow::To::Nowhere : Flow::To::Untold};
            const auto into = [&](int column) { return column == expression.number ? flow : Flow(); };
            Of(*expression.select, into, elsewhere);
        }
        for (const auto& [role, operand] : expression.operands)
            Of(operand, flow.Through(role));
    }

    // `into` gives the flow of each column of the result; `elsewhere` that of what the select reads from,
    // whose values may reach any of them.
    void Of(const SqlSelect& select, const std::function<Flow(int column)>& into, Flow elsewhere)
    {
        Of(select.common_tables, elsewhere);
        const auto anywhere = [&](int) { return elsewhere; };
        for (const SqlCore& core : select.cores) {
            for (const SqlSource& source : core.sources)
                if (source.select)
                    Of(*source.select, anywhere, elsewhere);
            for (const SqlExpression& condition : core.conditions)
                Of(condition, {});
            // After a star, the place of a column is not told.
            bool after_star = false;
            for (int column = 0; const SqlItem& item : core.items) {
                after_star |= item.star;
                if (!item.star)
                    Of(item.expression, after_star ? elsewhere : into(column));
                ++column;
            }
        }
        for (const SqlExpression& condition : select.conditions)
            Of(condition, {});
    }

    void Of(const SqlCommonTables& tables, Flow elsewhere)
    {
        const auto anywhere = [&](int) { return elsewhere; };
        for (const SqlCommonTable& table : tables)
            Of(*table.select, anywhere, elsewhere);
    }

    std::vector<Flow> marks;
};

} // namespace

std::optional<WrittenValues> Written_Values(QStringView sql)
{
    const std::optional<SqlStatement> statement = Read_Sql(sql);
    if (!statement || statement->kind == SqlStatement::Kind::Other)
        return {};
    using Kind = SqlStatement::Kind;
    WrittenValues written{
        .schema = statement->schema, .table = statement->table, .columns = statement->columns};
    // Of a SELECT and a DELETE, which write no value, each value is only compared.
    Flows flows(statement->marks);
    const Flow untold{Flow::To::Untold};
    const auto into = [](int column) { return Flow{Flow::To::Column, column}; };
    if (statement->kind == Kind::Insert) {
        written.kind = WrittenValues::Kind::Inserts;
        flows.Of(statement->common_tables, untold);
        if (statement->rows)
            flows.Of(*statement->rows, into, untold);
    } else if (statement->kind == Kind::Update) {
        written.kind = WrittenValues::Kind::Updates;
        flows.Of(statement->common_tables, untold);
        for (int column = 0; const SqlExpression& value : statement->values)
            flows.Of(value, into(column++));
    } else if (statement->kind == Kind::Delete) {
        written.kind = WrittenValues::Kind::Deletes;
    }

    using Use = Destination::Use;
    for (const Flow& flow : flows.marks) {
        Destination& mark = written.marks.emplace_back();
        if (flow.to == Flow::To::Untold || (flow.to == Flow::To::Column && !written.columns.isEmpty() &&
                                            flow.column >= written.columns.size()))
            mark.use = Use::Untold;
        else if (flow.to == Flow::To::Column)
            mark = written.columns.isEmpty() ? Destination{Use::Written, {}, flow.column}
                                             : Destination{Use::Written, written.columns[flow.column]};
    }
    return written;
}

} // namespace corvanel
