/*
 * Declares a form window that adds only a constructor to Form.
 */
#pragma once

#include "common/form.h"

namespace corvanel {

class frmYearEndProcess : public Form {
public:
    frmYearEndProcess();
};

} // namespace corvanel
