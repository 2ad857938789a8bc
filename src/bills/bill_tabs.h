#pragma once

#include "bills/attachment_grid.h"
#include "bills/halting_grid.h"
#include "bills/tollgate_grid.h"
#include "bills/trip_grid.h"
#include "platform/ui/controls.h"

#include <QTabWidget>

namespace corvanel {

// The five grids of a bill, and the ways in which rows reach the one that is showing.
class BillTabs : public QTabWidget {
    Q_OBJECT

public:
    BillTabs(Database year, BillContext* context);

    BillTab Showing() const { return static_cast<BillTab>(currentIndex()); }
    BillGrid* Grid_Of(BillTab tab) const;
    void Select(BillTab tab) { setCurrentIndex(static_cast<int>(tab)); }

    BillRows Rows_Shown() const;
    void Show(const BillRows& rows, qint64 bill_code);
    void Set_Locked(bool locked);
    void Commit_Edits();

    void Add_From_Route(const Route& route, bool as_return);
    void Copy_ALL_From_Bill(bool on_new_bill);
    void Copy_SELECTED_From_Bill(bool on_new_bill);

    // Shows the first fault of a row or an attached file.
    bool Is_Valid(const BillHeader& header);

    AttachmentGrid* Attachment_Grid() const { return sprAttach; }

signals:
    void Amounts_Changed(corvanel::BillTab tab);

private:
    void Add_Trip(TripGrid* grid, const Route& route, bool as_return);
    void Copy(const QString& procedure, const std::vector<Trip>& trips,
              const std::function<void(const Trip&)>& add_tolls, bool on_new_bill);
    void Report_Amounts(BillTab tab);

    Database year;
    BillContext* context;
    TripGrid* sprBill = Named<TripGrid>(this, "sprBill", BillTab::Trips, context);
    TollgateGrid* sprTollgate = Named<TollgateGrid>(this, "sprTollgate", All_Tollgates(year), context);
    HaltingGrid* sprHalting = Named<HaltingGrid>(this, "sprHalting", context);
    TripGrid* sprOther = Named<TripGrid>(this, "sprOther", BillTab::OtherTrips, context);
    AttachmentGrid* sprAttach = Named<AttachmentGrid>(this, "sprAttach", year);
};

} // namespace corvanel
