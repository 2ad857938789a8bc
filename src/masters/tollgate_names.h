#pragma once

#include "masters/master_form.h"

namespace corvanel {

class frmTollgateNames : public MasterForm {
public:
    frmTollgateNames();

private:
    void Clear_Details() override;
    void Fill_Details(const Row& record) override;
    Fields Details() const override;

    TextBox* txtAmount = Entry_Box("txtAmount", {.max_length = 8, .keys = Keys::Digits});
};

} // namespace corvanel
