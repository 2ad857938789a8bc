#include "shell/commands.h"

#include "bills/bill_window.h"
#include "common/workspace.h"
#include "data/state.h"
#include "data/working_year.h"
#include "data/year_verdict.h"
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

// A window on a year found damaged would write into it, or fail at every step: one message tells the cure.
template <void (*command)()>
void On_Usable_Year()
{
    if (Is_Working_Year_Usable())
        command();
}

void Exit()
{
    Workspace::Current().window()->close();
}

const std::map<QString, void (*)()> commands = {
    {"Bill", On_Usable_Year<Child<frmBill>>},
    {"Receipt", On_Usable_Year<Child<frmReceipt>>},
    {"Pay-Mode", On_Usable_Year<Child<frmPayMode>>},

    {"Bill Details", On_Usable_Year<Child<frmReportBillDetails>>},
    {"Billing Status", On_Usable_Year<Child<frmReportBillingStatus>>},
    {"Pay-Mode Details", On_Usable_Year<Child<frmReportPayMode>>},
    {"Vehiclewise Bill Details", On_Usable_Year<Child<frmReportVehilewiseBillDetails>>},

    {"Route Details", On_Usable_Year<Child<frmRouteDetails>>},
    {"Vehicle Types", On_Usable_Year<Child<frmVehicleTypes>>},
    {"Destination Details", On_Usable_Year<Child<frmDestinationDetails>>},
    {"Vehicle Reg. No.", On_Usable_Year<Child<frmVehicleRegNo>>},
    {"Tollgate Names", On_Usable_Year<Child<frmTollgateNames>>},
    {"Settings: Batch Edit-Route Rate Per KM/KG",
     On_Usable_Year<Child<frmSettings_Batch_Edit_Route_Rate_Per_Km>>},

    {"Alert Message", On_Usable_Year<Child<frmAlertMessage>>},
    {"Alert Settings", On_Usable_Year<Child<frmAlertSettings>>},
    {"General Options", Child<frmGeneralOptions>},

    {"Backup", With_Year_At_Rest<Backup_Data>},
    {"Restore", With_Year_At_Rest<Restore_Data>},
    {"Your Profile", On_Usable_Year<Child<frmYourProfile>>},
    {"User Profiles", Child<frmUserProfiles>},
    {"Financial Year - View", Modal<frmFinancialYearView>},
    {"Financial Year - Edit", On_Usable_Year<Modal_After_Password<frmFinancialYearEntry>>},
    {"Year End Process", On_Usable_Year<Modal_After_Password<frmYearEndProcess>>},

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
