#include "shell/commands.h"

#include "common/workspace.h"
#include "data/state.h"
#include "masters/batch_rates.h"
#include "masters/destination_details.h"
#include "masters/route_details.h"
#include "masters/tollgate_names.h"
#include "masters/vehicle_reg_no.h"
#include "masters/vehicle_types.h"
#include "payments/pay_mode.h"
#include "payments/receipt.h"
#include "shell/about.h"

#include <map>

namespace corvanel {
namespace {

template <class Window>
void Child()
{
    Workspace::Current().Show<Window>();
}

template <class Window>
void Modal()
{
    Window window;
    window.Show_Modal();
}

void Exit()
{
    Workspace::Current().window()->close();
}

const std::map<QString, void (*)()> commands = {
    {"Receipt", Child<frmReceipt>},
    {"Pay-Mode", Child<frmPayMode>},

    {"Route Details", Child<frmRouteDetails>},
    {"Vehicle Types", Child<frmVehicleTypes>},
    {"Destination Details", Child<frmDestinationDetails>},
    {"Vehicle Reg. No.", Child<frmVehicleRegNo>},
    {"Tollgate Names", Child<frmTollgateNames>},
    {"Settings: Batch Edit-Route Rate Per KM/KG", Child<frmSettings_Batch_Edit_Route_Rate_Per_Km>},

    {"About Software", Modal<frmAbout>},
    {"Exit", Exit},
};

} // namespace

void Run_Toolbar_Command(const QString& caption)
{
    const auto command = commands.find(caption);
    if (command != commands.end() && (Is_Admin_User || caption != administrator_command))
        Guarded(caption, "Run_Toolbar_Command", command->second);
}

} // namespace corvanel
