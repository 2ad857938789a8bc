#pragma once

#include "platform/report/wording.h"

#include <QColor>
#include <QSizeF>

#include <optional>

// An opened report file, as docs/report-files.md describes it. Lengths are millimetres.
namespace corvanel {

struct TextStyle {
    double points = 9;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool figure = false; // shrinks to its width where another text would wrap
    int most_lines = 20; // a text with more line breaks than this is run together
};

struct ReportObject {
    enum class Kind { Text = 2, Line = 3, Box = 4, Picture = 6 };

    Kind kind = Kind::Text;
    QString name;
    bool suppressed = false;

    double left = 0; // from the left margin
    double top = 0;  // from the top of the section
    double width = 0;
    double height = 0; // of a picture; a text grows, and a box is as high as its section

    Wording wording;
    Wording condition; // when there is one, the text is printed only if this has something to say
    TextStyle style;
    QColor colour; // of a text, a line or the border of a box
    QColor fill;
    QString picture_path;
    double opacity = 1;
};

struct ReportSection {
    enum class Kind {
        PageHeader,
        ReportHeader,
        Headings,
        GroupHeader,
        Detail,
        GroupFooter,
        NoRows,
        Totals,
        ReportFooter,
        PageFooter,
        Stamp
    };

    Kind kind = Kind::Detail;
    double least_height = 0;
    double space_below = 0;
    QString blank_with; // while the object of this name is suppressed, the section is empty space
    std::vector<ReportObject> objects;
};

struct ReportQuery {
    QString name;
    QString sql;
};

struct ReportTable {
    QString name;
    QString location; // the database file
    QString password;
    std::vector<ReportQuery> queries;
};

struct ReportFormula {
    QString name;
    QString text;
};

struct ReportGroup {
    QString column;
    bool one_line = false; // a group is printed as a single detail line
};

struct Report {
    QString file_name;
    QString title;
    QString saved_name; // proposed for a copy in a file, and given to a print job
    QString record_selection;
    std::vector<ReportTable> tables;
    std::vector<ReportFormula> formulas;
    std::vector<ReportSection> sections;
    std::optional<ReportGroup> group;

    QSizeF paper{210, 297};
    double margin = 10;

    double Width() const { return paper.width() - 2 * margin; }
};

} // namespace corvanel
