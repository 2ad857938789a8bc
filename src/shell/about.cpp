#include "shell/about.h"

#include "platform/ui/look.h"

namespace corvanel {

frmAbout::frmAbout() : Form("frmAbout", "About Software")
{
    auto* picAbout = Named<QLabel>(this, "picAbout");
    picAbout->setPixmap(Picture("about_box"));
    setLayout(Stack({picAbout, Line({Stretch, Close_Button()})}));
}

} // namespace corvanel
