#pragma once

#include "platform/report/report_data.h"
#include "platform/report/typesetter.h"

namespace corvanel {

// One printing of a section.
struct Band {
    const ReportSection* section;
    RowRange rows;
    double height;
    double top = 0; // from the paper's edge
};
using Bands = std::vector<Band>;

// The bands of each page; there is always a page.
std::vector<Bands> Paginate(const Report& report, const ReportData& data, const Typesetter& typesetter);

} // namespace corvanel
