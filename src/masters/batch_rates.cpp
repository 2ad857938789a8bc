/*
 * Shows the routes in a grid and writes back only the cells that were changed. Each change is
 * noted by row and column, and saving turns it into an update of one field, found by the route
 * code in the row's first cell. The notes hold only for the rows as last filled, so filling the
 * grid drops them.
 */
#include "masters/batch_rates.h"

#include "platform/formats.h"

#include <algorithm>

namespace corvanel {
namespace {

// Numbered from 1 in the order of the cells in Route_Row and of the grid's columns; the three must
// change together.
enum RouteColumn { Id = 1, Name, Kms, RatePerKm, RatePerKg, ReturnAmount };

GridRow Route_Row(const Row& route)
{
    return {{Cell::Static(route["Code"].Text()), Cell::Static(route["Name"].Text()),
             Cell::Number(QString::number(route["TotalKms"].Whole()), 99'999),
             Cell::Number(Format_Amount(route["RatePerKM"].Money()), 9'999'999, 2),
             Cell::Number(Format_Amount(route["RatePerKG"].Money()), 9'999'999, 2),
             Cell::Number(Format_Amount(route["ReturnAmount"].Money(), 0), 99'999)}};
}

Field Field_Of(int column, const QString& text)
{
    switch (column) {
    case Kms:
        return {"TotalKms", Read_Whole(text)};
    case RatePerKm:
        return {"RatePerKm", Read_Amount(text)};
    case RatePerKg:
        return {"RatePerKG", Read_Amount(text)};
    // Any column without a case above is written as the return amount, so a new editable column
    // needs its own case.
    default:
        return {"ReturnAmount", Read_Amount(text)};
    }
}

} // namespace

frmSettings_Batch_Edit_Route_Rate_Per_Km::frmSettings_Batch_Edit_Route_Rate_Per_Km()
    : EditForm("frmSettings_Batch_Edit_Route_Rate_Per_Km", "Settings: Batch Edit-Route Rate Per KM/KG",
               "Save Settings: Batch Edit-Route Rate Per KM/KG?"),
      sprRoute(Named<Grid>(this, "sprRoute",
                           std::vector<GridColumn>{{"ID"},
                                                   {"Name", 280, true},
                                                   {"Tot.KMs", 75},
                                                   {"Rate/KM", 85},
                                                   {"Rate/KG", 85},
                                                   {"Ret.Amt.", 75}}))
{
    sprRoute->setMinimumHeight(sprRoute->Height_For_Rows(15));
    setLayout(Stack({Line({Stretch, cmdEditSave, cmdCloseCancel, Stretch}), sprRoute}));
    // The signal gives column then row, but the set is keyed by row first. A cell changed twice is
    // kept once, and its text is read only when saving.
    On(sprRoute, &Grid::Cell_Changed, [this](int column, int row) { changed_cells.insert({row, column}); });
    Show_Stored();
}

void frmSettings_Batch_Edit_Route_Rate_Per_Km::FillFields()
{
    sprRoute->Clear();
    // Row numbers from before may point at other routes after the new read.
    changed_cells.clear();
    std::vector<GridRow> rows;
    for (const Row& route : database.Select("SELECT R.* FROM RouteDetails R  ORDER BY R.Name"))
        rows.push_back(Route_Row(route));
    sprRoute->Set_Rows(std::move(rows));
}

bool frmSettings_Batch_Edit_Route_Rate_Per_Km::Is_Valid()
{
    // Brings a cell still being edited into the grid, so that SaveFields sees its text.
    sprRoute->Commit_Edit();
    return true;
}

void frmSettings_Batch_Edit_Route_Rate_Per_Km::SaveFields()
{
    // All changes are stored or none. An entry {3, 4} writes RatePerKm for the route whose code
    // stands in row 3.
    database.Transaction([this] {
        for (const auto& [row, column] : changed_cells)
            database.Update("RouteDetails", {Field_Of(column, sprRoute->Text(column, row))},
                            {"Code", Read_Whole(sprRoute->Text(Id, row))});
    });
}

void frmSettings_Batch_Edit_Route_Rate_Per_Km::Set_Edit_Mode()
{
    // The position is taken before FillFields clears the grid, and kept off the ID and name
    // columns and above row 0.
    const int column = std::max<int>(Kms, sprRoute->Active_Column());
    const int row = std::max(1, sprRoute->Active_Row());
    // A listed route may have been deleted meanwhile, and its code given to another.
    FillFields();
    EditForm::Set_Edit_Mode();
    sprRoute->Set_Locked(false);
    sprRoute->Set_Active_Cell(column, row);
    sprRoute->setFocus(Qt::TabFocusReason);
}

std::vector<Values> frmSettings_Batch_Edit_Route_Rate_Per_Km::Stored_State() const
{
    std::vector<Values> routes;
    // Sorted by code, not by name, so that renaming a route does not change the order.
    for (const Row& route : database.Select(
             "SELECT Code, TotalKms, RatePerKM, RatePerKG, ReturnAmount FROM RouteDetails ORDER BY Code"))
        routes.push_back(route.All());
    return routes;
}

void frmSettings_Batch_Edit_Route_Rate_Per_Km::Set_View_Mode()
{
    EditForm::Set_View_Mode();
    sprRoute->Set_Locked(true);
}

} // namespace corvanel
