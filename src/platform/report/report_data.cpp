/*
 * Reads the queries of a report into memory once, then fills its wordings from those rows as often
 * as pages are measured or painted. The constructor evaluates the formulas first, then reads the
 * record selection and runs the queries table by table, so a bad formula throws before a database
 * is opened. Afterwards a text passes from its condition to its lines and from there to the value
 * of each field, which may come from a row, a sum, a formula, the printing itself or another
 * query.
 */
#include "platform/report/report_data.h"

#include "platform/database.h"
#include "platform/formats.h"
#include "platform/report/formula.h"
#include "platform/report/malformed.h"

namespace corvanel {
namespace {

ReportRows Run(const ReportQuery& query, const Database& database, const RecordSelection& selection)
{
    const QString mark = "{selection}";
    Values values;
    // The condition replaces every mark, so its values are needed once for each: with two marks
    // and a selection of 12, 12 is bound twice. A query without the mark gets no values.
    for (auto uses = query.sql.count(mark); uses > 0; --uses)
        values.insert(values.end(), selection.values.begin(), selection.values.end());
    try {
        ReportRows rows;
        // The select is an argument and so runs first; the rows are already added when Lay_Out is
        // called with its result.
        rows.Lay_Out(database.Select_Reading_Only(QString(query.sql).replace(mark, selection.condition),
                                                  values, [&](const Row& row) { rows.Add(row); }));
        return rows;
    } catch (const Error& error) {
        // The number is kept, so that callers can still tell one kind of failure from another.
        throw Error(error.Number(), "The query " + query.name + " failed. " + error.Description());
    }
}

QString Formatted(const Value& value, ReportField::Format format)
{
    // Null and empty text come out alike, and Filled takes both for no value.
    if (value.Is_Null())
        return {};
    switch (format) {
    case ReportField::Format::Money:
        return Format_Amount(value.Money());
    case ReportField::Format::Rupees:
        return Format_Amount(value.Money(), 0);
    case ReportField::Format::Paise: {
        // An amount ending in 00 gives an empty text, which Filled counts as no value.
        const QString paise = Format_Amount(value.Money()).right(2);
        return paise == "00" ? QString() : paise;
    }
    case ReportField::Format::Date: {
        // A text column may hold its date day first, as that of a cheque does.
        const QDate date = value.Date();
        return Format_Date(date.isValid() ? date : Read_Date(value.Text()), "dd-MM-yyyy");
    }
    case ReportField::Format::Plain:
        break;
    }
    return value.Text();
}

template <class Entry>
const Entry& Look_Up(const QHash<QString, Entry>& entries, const QString& kind, const QString& name)
{
    // A plain lookup by [] would give an empty entry for an unknown name; this one throws. The
    // reference returned holds only while the hash is unchanged.
    const auto found = entries.constFind(name);
    if (found == entries.cend())
        throw Malformed("The " + kind + ' ' + name + " is missing.");
    return *found;
}

} // namespace

ReportData::ReportData(const Report& report, const Progress& progress) : title(report.title)
{
    for (const ReportFormula& formula : report.formulas)
        formulas[formula.name] = Evaluate_Formula(formula.text);

    const RecordSelection selection = Read_Record_Selection(report.record_selection);
    int done = 0;
    int total = 0;
    // Counted before anything runs, so that progress has the same total from its first call to its
    // last.
    for (const ReportTable& table : report.tables)
        total += static_cast<int>(table.queries.size());
    for (const ReportTable& table : report.tables) {
        const Database database(table.location, table.password);
        for (const ReportQuery& query : table.queries) {
            // While a query runs, `done` is the number finished before it: the second of three
            // reports 1 of 3.
            database.Watched([&] { return progress(done, total); },
                             [&] {
                                 (query.name == "Rows" ? rows : other_queries[query.name]) =
                                     Run(query, database, selection);
                             });
            ++done;
        }
    }
}

std::vector<RowRange> ReportData::Groups(const QString& column) const
{
    std::vector<RowRange> groups;
    // With no rows the column is not looked up, and the 0 is never used.
    const int position = rows.Count() > 0 ? rows.Column_Of(column) : 0;
    for (int index = 0; index < rows.Count(); ++index) {
        // A null stays in the group before it, and a row is compared only with the first of the
        // current group, so equal values must lie together: A, null, A, B, A makes groups of 3, 1
        // and 1.
        if (groups.empty() ||
            (!rows.At(index, position).Is_Null() && !rows.Same(index, groups.back().first, position)))
            groups.push_back({index, 0});
        ++groups.back().count;
    }
    return groups;
}

QStringList ReportData::Lines(const ReportObject& text, RowRange range, PageNumber number) const
{
    // The condition is met when filling it gives at least one line; what the line says does not
    // matter.
    const bool wanted = text.condition.empty() || !Filled(text.condition, range, number).isEmpty();
    return wanted ? Filled(text.wording, range, number) : QStringList();
}

QStringList ReportData::Filled(const Wording& wording, RowRange range, PageNumber number) const
{
    QStringList lines;
    for (const WordingLine& line : wording) {
        QString text;
        bool has_field = false;
        bool has_value = false;
        for (const auto& piece : line) {
            if (const auto* field = std::get_if<ReportField>(&piece)) {
                const QString value = Formatted(Value_Of(*field, range, number), field->format);
                has_field = true;
                has_value |= !value.isEmpty();
                text += value;
            } else {
                text += std::get<QString>(piece);
            }
        }
        // A line whose fields are all empty is dropped along with its fixed words, so a label does
        // not stand without its value. Breaks inside a value make further lines, and since empty
        // parts are skipped, a carriage return with a line feed counts as one break.
        if (has_value || !has_field)
            lines += text.replace('\r', '\n').replace('\t', ' ').split('\n', Qt::SkipEmptyParts);
    }
    return lines;
}

Value ReportData::Value_Of(const ReportField& field, RowRange range, PageNumber number) const
{
    // For a range of several rows, as in a group's header, the first row speaks for all; an empty
    // range gives null.
    if (field.source.isEmpty())
        return range.count > 0 ? rows.At(range.first, rows.Column_Of(field.name)) : Value();
    if (field.source == u"Sum")
        return Sum(field.name, range);
    if (field.source == u"Formula")
        return Look_Up(formulas, "formula", field.name);
    // Pagination asks for lines without a page number, so heights are measured with the default
    // one and not with the page finally printed.
    if (field.source == u"Report") {
        const std::pair<QStringView, Value> facts[] = {{u"Title", title},
                                                       {u"Page", number.page},
                                                       {u"Pages", number.pages},
                                                       {u"Row", range.first + 1},
                                                       {u"Count", range.count}};
        for (const auto& [name, value] : facts)
            if (name == field.name)
                return value;
        throw Malformed("The field " + field.name + " is missing.");
    }
    const ReportRows& result = Look_Up(other_queries, "query", field.source);
    // Only the first row of another query is ever read.
    return result.Count() == 0 ? Value() : result.At(0, result.Column_Of(field.name));
}

// Sums are asked for again and again, as the pages are measured and drawn, and for the whole year's rows: a
// range's sum is the difference of two running totals. It is money or a count as its column is declared,
// and one of an expression of no amount reads either way.
Value ReportData::Sum(const QString& column, RowRange range) const
{
    const int position = rows.Column_Of(column);
    Currency sum;
    if (range.count > 0) {
        const std::vector<Currency>& totals = Running_Totals(position);
        // The totals begin with a zero and have one entry more than there are rows. Rows of 5, 7
        // and 9 give 0, 5, 12, 21, and the last two sum to 21 - 5 = 16.
        sum = totals[range.first + range.count] - totals[range.first];
    }
    return Value::From_Column(sum.Raw(), rows.Layout()[position]);
}

// Whole numbers and money are both stored as integers; `Currency` adds either without wrapping.
const std::vector<Currency>& ReportData::Running_Totals(int column) const
{
    // Each column is added up once, at its first use. The totals hold for the rows as they were
    // then, so the rows must not change afterwards.
    if (const auto found = running_totals.find(column); found != running_totals.end())
        return found->second;
    std::vector<Currency> totals{Currency()};
    totals.reserve(rows.Count() + 1);
    const auto addend = [&](int row) {
        if (const std::optional<qint64> whole = rows.Whole_At(row, column))
            return Currency::From_Raw(*whole);
        const Value value = rows.At(row, column);
        // What is not money enters by its whole number as raw units: a count of 3 is added as raw
        // 3, and Sum hands the raw total back under the column's own type.
        return value.Holds_Money() ? value.Money() : Currency::From_Raw(value.Whole());
    };
    for (int row = 0; row < rows.Count(); ++row)
        totals.push_back(totals.back() + addend(row));
    return running_totals.emplace(column, std::move(totals)).first->second;
}

} // namespace corvanel
