#pragma once

#include "common/edit_form.h"
#include "data/procedures.h"
#include "platform/grid/grid.h"

#include <set>

namespace corvanel {

// The kilometres, rates and return amounts of all routes in one grid.
class frmSettings_Batch_Edit_Route_Rate_Per_Km : public EditForm {
public:
    frmSettings_Batch_Edit_Route_Rate_Per_Km();

private:
    void FillFields() override;
    bool Is_Valid() override;
    void SaveFields() override;
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;
    std::vector<Values> Stored_State() const override;

    Database database = Open_Database();
    Grid* sprRoute;
    // Only these are written: the grid rounds what it shows, and the route window may have saved meanwhile.
    std::set<std::pair<int, int>> changed_cells;
};

} // namespace corvanel
