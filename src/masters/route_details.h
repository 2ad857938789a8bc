#pragma once

#include "common/master_combo.h"
#include "masters/master_form.h"
#include "masters/route_tollgates.h"

#include <QRadioButton>

namespace corvanel {

class frmRouteDetails : public MasterForm {
public:
    frmRouteDetails();

private:
    void Lay_Out();

    void Clear_Details() override;
    void Fill_Details(const Row& record) override;
    void Fill_Tollgates(qint64 route_code);
    Fields Details() const override;
    RouteRecord Shown_Route() const;
    bool Is_Valid() override;
    void SaveFields() override;
    void Delete_Record() override;
    void Begin_Entry() override;
    void After_Save() override { Show_Record(); }
    void Set_Edit_Mode() override;
    void Set_View_Mode() override;

    TextBox* txtReturnRoute = Entry_Box("txtReturnRoute", {.max_length = name_length});
    TextBox* txtTotalKms = Entry_Box("txtTotalKms", InputRule::Number(9'999'999));
    TextBox* txtRatePerKM = Entry_Box("txtRatePerKM", InputRule::Number(99'999, 2));
    TextBox* txtRatePerKG = Entry_Box("txtRatePerKG", InputRule::Number(99'999, 2));
    TextBox* txtReturnAmount = Entry_Box("txtReturnAmount", InputRule::Number(9'999'999, 2));
    QRadioButton* optRatePerKM = Named<QRadioButton>(this, "optRatePerKM", "Rate Per KM");
    QRadioButton* optRatePerKG = Named<QRadioButton>(this, "optRatePerKG", "Rate Per Kg");
    MasterCombo* cboDestination = Named<MasterCombo>(this, "cboDestination", Source(), "DestinationDetails");
    RouteTollgateGrid* sprTollgate = Named<RouteTollgateGrid>(this, "sprTollgate", Source());
    Button* cmdMove_Up = Named<Button>(this, "cmdMove_Up", "", "Select");
    Button* cmdMove_Down = Named<Button>(this, "cmdMove_Down", "", "Cancel selection");
    Label* lblKeys = Named<Label>(this, "lblKeys", "F6: from the tollgates to the move buttons");
};

} // namespace corvanel
