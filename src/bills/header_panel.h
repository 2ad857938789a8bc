#pragma once

#include "bills/bill_grid.h"
#include "bills/route_grid.h"
#include "common/master_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/text_box.h"

namespace corvanel {

// The head of a bill: its number, period, vehicle, destination and type, and the destination's routes.
// It keeps `context` in step with what is chosen.
class HeaderPanel : public QWidget {
    Q_OBJECT

public:
    HeaderPanel(Database year, BillContext* context);

    BillHeader Header() const;
    void Show(const BillHeader& header);
    void Clear();
    void Show_First_Choices();
    void Propose_Bill_No(qint64 bill_no);
    void Show_Cancelled(bool cancelled) { picCancel->setVisible(cancelled); }
    bool Shows_Cancelled() const { return !picCancel->isHidden(); }

    // Shows the first fault. `bill_code` is the bill whose own number does not count as used.
    bool Is_Valid(qint64 bill_code);

    void Focus_Bill_No() { txtBillNo->setFocus(); }
    void Focus_Routes() { sprRoute->setFocus(Qt::TabFocusReason); }
    // Lists the routes again when one that the list shows has changed since.
    void Refresh_Routes();

signals:
    void Route_Added(const corvanel::Route& route, bool as_return);
    void Copy_All_Clicked();
    void Copy_Selected_Clicked();

private:
    void Lay_Out();
    void Take_Vehicle();
    void Take_Vehicle_Type();
    void Fill_Route_List();
    std::vector<Route> Routes_Listed_Now() const;
    void Add_Route(int row);

    Database year;
    BillContext* context;
    static constexpr int bill_no_digits = 8;
    TextBox* txtBillNo =
        Named<TextBox>(this, "txtBillNo", InputRule{.max_length = bill_no_digits, .keys = Keys::Digits});
    DateBox* dtpFromPeriod = Named<DateBox>(this, "dtpFromPeriod");
    DateBox* dtpToPeriod = Named<DateBox>(this, "dtpToPeriod");
    MasterCombo* cboVehicleRegNo = Named<MasterCombo>(this, "cboVehicleRegNo", year, "VehicleRegNo");
    MasterCombo* cboDestination = Named<MasterCombo>(this, "cboDestination", year, "DestinationDetails");
    MasterCombo* cboVehicleType = Named<MasterCombo>(this, "cboVehicleType", year, "VehicleTypes");
    Label* lblExcessMilk = Named<Label>(this, "lblExcessMilk");
    PictureBox* picCancel = Named<PictureBox>(this, "picCancel", "cancelled", 46);
    TextBox* txtSearch = Named<TextBox>(this, "txtSearch");
    RouteGrid* sprRoute = Named<RouteGrid>(this, "sprRoute");
    Button* cmdCopy_All =
        Named<Button>(this, "cmdCopy_All", "Copy All", "Copy All Items from Bill Details to Selected ");
    Button* cmdCopy_Selected =
        Named<Button>(this, "cmdCopy_Selected", "Copy Selected", "Copy the ticked items from Bill Details");
};

} // namespace corvanel
