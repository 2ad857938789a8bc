#include "upkeep/year_end_process.h"

#include "data/financial_years.h"
#include "data/procedures.h"
#include "data/state.h"
#include "platform/desktop.h"
#include "platform/formats.h"
#include "upkeep/year_end.h"

namespace corvanel {
namespace {

void Update()
{
    const qint64 next_year = Read_Whole(Current_Opening_Year) + 1;
    if (!Is_Financial_Year_Entered(next_year)) {
        Show_Critical("Create Next Financial Year");
        return;
    }
    if (!Is_Year_Database_Present(next_year))
        return;
    const Database working = Open_Database();
    const Database next = Open_Database(Path_Of_Year_Database(next_year));
    if (!Ask("This process will delete existing data present in next year.\nDo you like to continue?"))
        return;

    const BusyPointer busy;
    Carry_Into_Next_Year(working, next);
    Show_Information("Year End Process Completed Successfully");
}

} // namespace

frmYearEndProcess::frmYearEndProcess() : Form("frmYearEndProcess", "Year End Process")
{
    auto* cmdUpdate = Named<Button>(this, "cmdUpdate", "&Update");
    setLayout(Line({cmdUpdate, Close_Button()}));
    layout()->setContentsMargins(32, 24, 32, 24);
    layout()->setSpacing(16);
    setMinimumWidth(320);
    On_Click(cmdUpdate, Update);
}

} // namespace corvanel
