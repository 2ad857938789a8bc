#pragma once

#include "platform/report/document.h"
#include "platform/report/formula.h"
#include "platform/report/report_engine.h"

namespace corvanel {

// Made by the main window's load.
inline std::optional<ReportEngine> Report_Engine;
// A report that is prepared and that the viewer has not yet taken.
inline std::shared_ptr<const Document> Current_Report;

struct PictureSetting {
    QString name;
    bool suppressed;
};

struct ReportRequest {
    QString file_name; // in "Reports"
    QString table;     // pointed at the working year's database
    QString title;
    QString saved_name;                  // what a copy in a file is called; the title when empty
    std::vector<ReportFormula> formulas; // {"Sub_Title", Formula_Literal(text)}
    QString record_selection;
    std::vector<PictureSetting> pictures;
};

// Opens and prepares the report, reads its rows there and then, and shows it in the viewer. When the file is
// missing or malformed, or lacks something that is asked for, this throws and the viewer stays as it was; so
// it does, without a word, when the reading is cancelled in its progress dialog.
void Show_Report(const ReportRequest& request);

// The same in two steps. What the tables hold by the second no longer matters. A cancelled reading gives no
// report, which the second step leaves unshown.
std::shared_ptr<const Document> Read_Report(const ReportRequest& request);
void Show_Report(std::shared_ptr<const Document> report);

} // namespace corvanel
