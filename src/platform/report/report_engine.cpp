/*
 * Builds a Report from its file in one pass from top to bottom. Read_Statements hands over one
 * statement at a time, and its keyword picks the member that takes its words and adds to the
 * report. Order in the file matters: a query goes to the latest table, an object to the latest
 * section, and sizes, paddings and columns act on the statements below them. Cells become ordinary
 * boxes and texts during the reading, while the columns they come from stay behind in the reader.
 */
#include "platform/report/report_engine.h"

#include "platform/report/malformed.h"
#include "platform/report/statement.h"

#include <QHash>

#include <algorithm>

namespace corvanel {
namespace {

using ObjectKind = ReportObject::Kind;

// One `column` statement, kept until a `cells` statement lays out one of its parts.
struct TableColumn {
    QHash<QString, Wording> parts; // heading, value, subtotal, total
    std::optional<double> width;   // none: a share of what the others leave
    Qt::Alignment alignment;
    bool figure;
};

// A const QHash answers a missing key with a default value, so the key is checked first: a
// misspelt word is refused instead of being taken for that default.
template <class Choice>
Choice One_Of(const QHash<QString, Choice>& choices, const QString& word)
{
    if (!choices.contains(word))
        throw Malformed(word + " is not understood.");
    return choices[word];
}

// An absent option is an empty string, so the entry for "" carries what the caller wants when the
// statement is silent.
Qt::Alignment Read_Alignment(Statement& statement, Qt::Alignment otherwise)
{
    return One_Of<Qt::Alignment>(
        {{"", otherwise}, {"left", Qt::AlignLeft}, {"centre", Qt::AlignHCenter}, {"right", Qt::AlignRight}},
        statement.Option("align"));
}

// Builds a report statement by statement.
class ReportReader {
public:
    explicit ReportReader(const QDir& folder) : folder(folder) {}

    Report Read(const QString& file_name);

private:
    using Reader = void (ReportReader::*)(Statement&);

    void Read_Page(Statement& statement);
    void Read_Size(Statement& statement);
    void Read_Padding(Statement& statement);
    void Read_Table(Statement& statement);
    void Read_Query(Statement& statement);
    void Read_Formula(Statement& statement);
    void Read_Group(Statement& statement);
    void Read_Column(Statement& statement);
    void Read_Section(Statement& statement);
    void Read_Text(Statement& statement);
    void Read_Line(Statement& statement);
    void Read_Box(Statement& statement);
    void Read_Picture(Statement& statement);
    void Read_Cells(Statement& statement);

    std::vector<ReportObject>& Objects();
    ReportObject& Add_Object(ObjectKind kind, Statement& statement);
    TextStyle Read_Font(Statement& statement) const;
    double Spare_Column_Width() const;

    QDir folder;
    Report report;
    // The size for texts that give none of their own. A `size` statement changes it for the
    // statements below, not for those already read.
    double points = TextStyle().points;
    double padding = 1; // between a cell's text and the sides of its box
    // From left to right, as declared. Nothing clears them, so a later `cells` statement sets out
    // the earlier columns too.
    std::vector<TableColumn> columns;
};

// The report is moved out at the end, which leaves the reader spent; Open therefore makes a new
// one for each file.
Report ReportReader::Read(const QString& file_name)
{
    static const QHash<QString, Reader> readers{
        {"page", &ReportReader::Read_Page},       {"size", &ReportReader::Read_Size},
        {"padding", &ReportReader::Read_Padding}, {"table", &ReportReader::Read_Table},
        {"query", &ReportReader::Read_Query},     {"formula", &ReportReader::Read_Formula},
        {"group", &ReportReader::Read_Group},     {"column", &ReportReader::Read_Column},
        {"section", &ReportReader::Read_Section}, {"text", &ReportReader::Read_Text},
        {"line", &ReportReader::Read_Line},       {"box", &ReportReader::Read_Box},
        {"picture", &ReportReader::Read_Picture}, {"cells", &ReportReader::Read_Cells}};

    report.file_name = file_name;
    // Statements of an included file reach this same reader, so a size or a column set there still
    // holds after the `include`. Words that the chosen member leaves untaken are refused once it
    // returns.
    Read_Statements(folder.filePath(file_name), [this](Statement& statement) {
        const Reader reader = One_Of(readers, statement.Keyword());
        (this->*reader)(statement);
    });
    return std::move(report);
}

// Objects get their places from report.Width() as they are read. A page changed after that would
// leave the earlier ones placed for the old width.
void ReportReader::Read_Page(Statement& statement)
{
    if (!report.sections.empty())
        throw Malformed("The page must be given before the first section.");
    // The default paper is turned, not the current one, so a second landscape statement does not
    // turn it back.
    if (One_Of<bool>({{"portrait", false}, {"landscape", true}}, statement.Argument()))
        report.paper = Report().paper.transposed();
    report.margin = statement.Number("margin").value_or(report.margin);
}

void ReportReader::Read_Size(Statement& statement)
{
    points = Read_Number(statement.Argument());
}

void ReportReader::Read_Padding(Statement& statement)
{
    padding = Read_Number(statement.Argument());
}

void ReportReader::Read_Table(Statement& statement)
{
    report.tables.push_back({.name = statement.Argument()});
}

// The query joins the latest table, with the indented lines that were gathered below it. A query
// without them is refused here, where its line can still be named.
void ReportReader::Read_Query(Statement& statement)
{
    if (report.tables.empty() || statement.Sql().isEmpty())
        throw Malformed("A query needs a table above it and its SQL below.");
    report.tables.back().queries.push_back({statement.Argument(), statement.Sql()});
}

void ReportReader::Read_Formula(Statement& statement)
{
    report.formulas.push_back({.name = statement.Argument()});
}

// There is one group, so a second statement replaces the first. The argument is taken before the
// flag: in `group one_line` the word is the column, and the flag is not set.
void ReportReader::Read_Group(Statement& statement)
{
    report.group = {statement.Argument(), statement.Flag("one_line")};
}

void ReportReader::Read_Column(Statement& statement)
{
    TableColumn& column = columns.emplace_back();
    // Both are required, in this order: `column Bill "{BillNo}"` has the heading Bill and the
    // value {BillNo}.
    for (const char* part : {"heading", "value"})
        column.parts[part] = Read_Wording(statement.Argument());
    // An absent option gives a wording without lines, so `cells total` still makes a box for a
    // column that has no total.
    for (const char* part : {"subtotal", "total"})
        column.parts[part] = Read_Wording(statement.Option(part));
    column.width = statement.Number("width");
    column.figure = statement.Flag("figure");
    // The flag has to be known by now, since figures go to the right unless `align` says
    // otherwise.
    column.alignment = Read_Alignment(statement, column.figure ? Qt::AlignRight : Qt::AlignLeft);
}

// Objects below this statement belong to the section until the next one begins.
void ReportReader::Read_Section(Statement& statement)
{
    using enum ReportSection::Kind;
    static const QHash<QString, ReportSection::Kind> kinds{{"page_header", PageHeader},
                                                           {"report_header", ReportHeader},
                                                           {"headings", Headings},
                                                           {"group_header", GroupHeader},
                                                           {"detail", Detail},
                                                           {"group_footer", GroupFooter},
                                                           {"no_rows", NoRows},
                                                           {"totals", Totals},
                                                           {"report_footer", ReportFooter},
                                                           {"page_footer", PageFooter},
                                                           {"stamp", Stamp}};

    report.sections.push_back({.kind = One_Of(kinds, statement.Argument()),
                               .least_height = statement.Number("height").value_or(0),
                               .space_below = statement.Number("below").value_or(0),
                               .blank_with = statement.Option("blank_with")});
}

void ReportReader::Read_Text(Statement& statement)
{
    ReportObject& text = Add_Object(ObjectKind::Text, statement);
    // Taken before the flags, so that a text that reads just "bold" is printed and not mistaken
    // for the flag.
    text.wording = Read_Wording(statement.Argument());
    text.condition = Read_Wording(statement.Option("when"));
    text.colour = statement.Colour("colour", Qt::black);
    // This replaces the whole style, so it has to come before the settings below, which it would
    // wipe out.
    text.style = Read_Font(statement);
    text.style.figure = statement.Flag("figure");
    text.style.alignment = Read_Alignment(statement, text.style.figure ? Qt::AlignRight : Qt::AlignLeft);
    // A fraction is rounded to a whole number of lines; without the option the style's default
    // stays.
    text.style.most_lines = qRound(statement.Number("lines").value_or(text.style.most_lines));
}

void ReportReader::Read_Line(Statement& statement)
{
    ReportObject& line = Add_Object(ObjectKind::Line, statement);
    line.height = statement.Number("height").value_or(0.2);
    line.colour = statement.Colour("colour", Qt::black);
}

void ReportReader::Read_Box(Statement& statement)
{
    ReportObject& box = Add_Object(ObjectKind::Box, statement);
    box.colour = statement.Colour("border");
    box.fill = statement.Colour("fill");
}

void ReportReader::Read_Picture(Statement& statement)
{
    ReportObject& picture = Add_Object(ObjectKind::Picture, statement);
    // The path starts from the folder of the report, even when the statement stands in a file
    // included from another folder.
    picture.picture_path = QDir::cleanPath(folder.filePath(statement.Argument()));
    // Without a height of its own the picture is as high as it is wide: width=25 gives 25 by 25.
    picture.height = statement.Number("height").value_or(picture.width);
    picture.opacity = statement.Number("opacity").value_or(1);
}

// A box and a text for each column.
void ReportReader::Read_Cells(Statement& statement)
{
    const QString part = statement.Argument();
    ReportObject box{
        .kind = ObjectKind::Box, .colour = statement.Colour("border"), .fill = statement.Colour("fill")};
    ReportObject text{.top = statement.Number("top").value_or(0),
                      .style = Read_Font(statement),
                      .colour = statement.Colour("colour", Qt::black)};
    // Needed even when each column has a width of its own, because the call also refuses a row
    // that has no columns or does not fit the page.
    const double spare_width = Spare_Column_Width();
    for (const TableColumn& column : columns) {
        // Each box begins where the one before it ends. After a column of 30, one of 50 begins 30
        // further right, and with a padding of 1 its text is set in by 1 and is 48 wide.
        box.left += box.width;
        box.width = column.width.value_or(spare_width);
        text.left = box.left + padding;
        text.width = box.width - 2 * padding;
        // This also catches a column without a width when the others have used up the page and its
        // share is 0.
        if (text.width <= 0)
            throw Malformed("A column is too narrow for its padding.");
        text.wording = One_Of(column.parts, part);
        text.style.alignment = column.alignment;
        text.style.figure = column.figure;
        // Copies go in, so the same two objects can be changed for the next column.
        Objects().insert(Objects().end(), {box, text});
    }
}

// The reference is for use at once, because adding a section may move the sections in memory.
std::vector<ReportObject>& ReportReader::Objects()
{
    if (report.sections.empty())
        throw Malformed("An object needs a section above it.");
    return report.sections.back().objects;
}

// Any two of left, width and right place an object; it otherwise reaches to the margins.
ReportObject& ReportReader::Add_Object(ObjectKind kind, Statement& statement)
{
    // On a width of 190, left=10 and right=20 give an object 160 wide, while right=20 and width=50
    // put its left at 120. When all three are given, `right` has no effect.
    const auto left = statement.Number("left");
    const auto right = statement.Number("right");
    const double width =
        statement.Number("width").value_or(report.Width() - left.value_or(0) - right.value_or(0));
    // The caller fills in the rest through this reference, and must do so before another object is
    // added, which may move this one.
    return Objects().emplace_back(
        ReportObject{.kind = kind,
                     .name = statement.Option("name"),
                     .left = left.value_or(right ? report.Width() - *right - width : 0),
                     .top = statement.Number("top").value_or(0),
                     .width = width});
}

TextStyle ReportReader::Read_Font(Statement& statement) const
{
    return {.points = statement.Number("size").value_or(points), .bold = statement.Flag("bold")};
}

// Shares what is left of the page equally among the columns without a width. On 190, columns of 30
// and 40 leave 120, so two others get 60 each. When no column is without one, the 0 returned is
// not used.
double ReportReader::Spare_Column_Width() const
{
    double spare = report.Width();
    for (const TableColumn& column : columns)
        spare -= column.width.value_or(0);
    if (columns.empty() || spare < 0)
        throw Malformed("Cells need columns above them that fit the page.");
    const auto sharing = std::ranges::count(columns, std::optional<double>(), &TableColumn::width);
    return sharing > 0 ? spare / static_cast<double>(sharing) : 0;
}

} // namespace

Report ReportEngine::Open(const QString& file_name) const
{
    return ReportReader(folder).Read(file_name);
}

} // namespace corvanel
