#include "common/form_position.h"

#include "platform/settings_store.h"
#include "platform/ui/look.h"

#include <algorithm>

namespace corvanel {

void Load_Form_Position(QWidget* frame, const QString& caption)
{
    const auto edge = [&](const char* name) {
        return Get_Setting("WinPosition", caption + name, "200").toInt() / twips_per_pixel;
    };
    frame->move(edge(" Left"), edge(" Top"));
}

void Save_Form_Position(const QWidget* frame, const QString& caption)
{
    Save_Setting("WinPosition", caption + " Left", QString::number(frame->x() * twips_per_pixel));
    Save_Setting("WinPosition", caption + " Top", QString::number(frame->y() * twips_per_pixel));
}

// A window larger than the area stands at its top left corner, and the area scrolls to the rest.
void Fit_Form_In_Main(QWidget* frame, QSize client_area)
{
    frame->move(std::max(std::min(frame->x(), client_area.width() - frame->width()), 0),
                std::max(std::min(frame->y(), client_area.height() - frame->height()), 0));
}

} // namespace corvanel
