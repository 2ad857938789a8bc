#pragma once

#include "common/form.h"

namespace corvanel {

class frmAbout : public Form {
public:
    frmAbout();
};

} // namespace corvanel
