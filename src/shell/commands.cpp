#include "shell/commands.h"

#include "bills/bill_window.h"
#include "common/workspace.h"
#include "data/state.h"
#include "data/working_year.h"
#include "masters/batch_rates.h"
#include "masters/destination_details.h"
#include "masters/route_details.h"
#include "masters/tollgate_names.h"
#include "masters/vehicle_reg_no.h"
#include "masters/vehicle_types.h"
#include "payments/pay_mode.h"
#include "payments/receipt.h"
#include "platform/ui/progress_dialog.h"
#include "reports/bill_details.h"
#include "reports/billing_status.h"
#include "reports/pay_mode_details.h"
#include "reports/vehiclewise_bill_details.h"
#include "shell/about.h"
#include "shell/financial_year_entry.h"
#include "shell/financial_year_view.h"
#include "shell/password_prompt.h"
#include "upkeep/alert_message.h"
#include "upkeep/alert_settings.h"
#include "upkeep/backup_restore.h"
#include "upkeep/general_options.h"
#include "upkeep/user_profiles.h"
#include "upkeep/year_end_process.h"
#include "upkeep/your_profile.h"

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

template <class Window>
void Modal_After_Password()
{
    if (Is_Database_Password_Entered())
        Modal<Window>();
}

template <void (*operation)()>
void With_Year_At_Rest()
{
    if (Is_All_Forms_Closed() && Is_Financial_Year_Set())
        operation();
}

void Exit()
{
    Workspace::Current().window()->close();
}

const std::map<QString, void (*)()> commands = {
    {"Bill", Child<frmBill>},
    {"Receipt", Child<frmReceipt>},
    {"Pay-Mode", Child<frmPayMode>},

    {"Bill Details", Child<frmReportBillDetails>},
    {"Billing Status", Child<frmReportBillingStatus>},
    {"Pay-Mode Details", Child<frmReportPayMode>},
    {"Vehiclewise Bill Details", Child<frmReportVehilewiseBillDetails>},

    {"Route Details", Child<frmRouteDetails>},
    {"Vehicle Types", Child<frmVehicleTypes>},
    {"Destination Details", Child<frmDestinationDetails>},
    {"Vehicle Reg. No.", Child<frmVehicleRegNo>},
    {"Tollgate Names", Child<frmTollgateNames>},
    {"Settings: Batch Edit-Route Rate Per KM/KG", Child<frmSettings_Batch_Edit_Route_Rate_Per_Km>},

    {"Alert Message", Child<frmAlertMessage>},
    {"Alert Settings", Child<frmAlertSettings>},
    {"General Options", Child<frmGeneralOptions>},

    {"Backup", With_Year_At_Rest<Backup_Data>},
    {"Restore", With_Year_At_Rest<Restore_Data>},
    {"Your Profile", Child<frmYourProfile>},
    {"User Profiles", Child<frmUserProfiles>},
    {"Financial Year - View", Modal<frmFinancialYearView>},
    {"Financial Year - Edit", Modal_After_Password<frmFinancialYearEntry>},
    {"Year End Process", Modal_After_Password<frmYearEndProcess>},

    {"About Software", Modal<frmAbout>},
    {"Exit", Exit},
};

} // namespace

void Run_Toolbar_Command(const QString& caption)
{
    const auto command = commands.find(caption);
    if (command != commands.end() && (Is_Admin_User || caption != administrator_command) &&
        !Is_Long_Work_Running())
        Guarded(caption, "Run_Toolbar_Command", command->second);
}

} // namespace corvanel
