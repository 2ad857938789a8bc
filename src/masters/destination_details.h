#pragma once

#include "masters/master_form.h"

namespace corvanel {

class frmDestinationDetails : public MasterForm {
public:
    frmDestinationDetails();

private:
    void Clear_Details() override;
    void Fill_Details(const Row& record) override;
    Fields Details() const override;
    bool Is_Valid() override;

    TextBox* txtCustomerName =
        Entry_Box("txtCustomerName", {.max_length = name_length, .keys = Keys::NoApostrophe});
    MemoBox* txtCustomerAddress = Named<MemoBox>(this, "txtCustomerAddress", InputRule{.max_length = 248}, 5);
    TextBox* txtPlace = Named<TextBox>(this, "txtPlace", InputRule{.max_length = name_length});
};

} // namespace corvanel
