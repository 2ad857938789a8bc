#include "shell/commands.h"
#include "support/window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>

namespace corvanel {
namespace {

// A control by the name of the nearest of its own: a grid for its cell's editor, a tab widget for its bar, a
// date box for its text.
QString Name_Of(const QWidget* control)
{
    for (const QWidget* widget = control; widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            return widget->objectName();
    return {};
}

QString Focused_Control()
{
    return Name_Of(QApplication::focusWidget());
}

// The controls of the front window that can take the focus just now, in no order. Of options that exclude
// each other Tab visits the one chosen.
QStringList Tab_Takers()
{
    QStringList names;
    for (const QWidget* widget : Front_Window()->findChildren<QWidget*>()) {
        const auto* option = qobject_cast<const QAbstractButton*>(widget);
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !(option && option->autoExclusive() && !option->isChecked()) && !names.contains(Name_Of(widget)))
            names << Name_Of(widget);
    }
    names.sort();
    return names;
}

// Where the focus is, down to the cell of a grid.
QString Focus_Place()
{
    const auto* grid = qobject_cast<const QAbstractItemView*>(QApplication::focusWidget());
    const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
    return QString("%1 %2,%3").arg(Focused_Control()).arg(cell.row()).arg(cell.column());
}

// The controls that `key` visits from the focused one until it is back there, each named once however many
// cells of a grid it steps through; nothing when it never comes back.
std::optional<QStringList> Walk(const QString& key)
{
    const QString start = Focus_Place();
    QStringList visited{Focused_Control()};
    for (int press = 0; press < 400; ++press) {
        Type(key);
        if (Focus_Place() == start)
            return visited;
        if (Focused_Control() != visited.back())
            visited << Focused_Control();
    }
    return {};
}

// Every window opened from the toolbar, as it opens and as it is being edited.
struct Opening {
    const char* command;
    const char* keys = "";        // typed once the command has run
    const char* dialog = nullptr; // the modal window to walk, in place of the child window
    bool after_password = false;
};

void PrintTo(const Opening& opening, std::ostream* out)
{
    *out << opening.command << ' ' << opening.keys << ' ' << (opening.dialog ? opening.dialog : "");
}

class TabRing : public WindowTest, public testing::WithParamInterface<Opening> {
protected:
    TabRing()
    {
        Add_Rows("VehicleTypes", "Code, Name, ExcessMilk", {"1|Tanker|1"});
        Add_Rows("VehicleRegNo", "Code, Name", {"1|KA-01"});
        Add_Rows("DestinationDetails", "Code, Name", {"1|Hosur Dairy"});
        Add_Rows(
            "Bill",
            "Code, BillNo, PeriodFrom, PeriodTo, Periods, VehicleRegNoCode, DestinationCode, VehicleTypeCode, "
            "TotalKms, TotalAmount, Total_Bill_Tollgate_Amount, Total_Bill_BillTollgate_Amount, "
            "TotalAmount_Tollgate, TotalAmount_Halting, TotalAmount_Other, IsBillAmountCleared, "
            "IsTollgateAmountCleared, IsHaltingAmountCleared, IsOtherAmountCleared, GrandTotal, Remarks, "
            "Cancelled",
            {"1|1|2024-04-01|2024-04-30|April|1|1|1|0|0|0|0|0|0|0|0|0|0|0|0||0"});
    }

    // From where the focus is, once round each way, past every control that can take the focus.
    static void Expect_One_Ring()
    {
        const QStringList takers = Tab_Takers();
        const std::string first = Focused_Control().toStdString();
        const auto forward = Walk("{Tab}");
        auto backward = Walk("{Shift+Tab}");
        ASSERT_TRUE(forward) << "Tab never comes back to " << first;
        ASSERT_TRUE(backward) << "Shift+Tab never comes back to " << first;
        std::reverse(backward->begin() + 1, backward->end());
        EXPECT_EQ(*backward, *forward);
        QStringList visited = *forward;
        visited.sort();
        EXPECT_EQ(visited, takers);
    }
};

TEST_P(TabRing, TabGoesRoundOneRingAndShiftTabGoesRoundItBackwards)
{
    const auto& [command, keys, dialog, after_password] = GetParam();
    if (after_password)
        In_Dialog("frmPassword", [] {
            Expect_One_Ring();
            Type(Database_Password + "{Enter}");
        });
    if (dialog)
        In_Dialog(dialog, [] { Expect_One_Ring(); });
    Run_Toolbar_Command(command);
    Settle();
    Type(keys);
    Settle();
    if (!dialog)
        Expect_One_Ring();
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, TabRing,
    testing::Values(Opening{"Bill"}, Opening{"Bill", "{Alt+N}"}, Opening{"Bill", "{Alt+E}"},
                    Opening{"Receipt"}, Opening{"Receipt", "{Alt+N}"}, Opening{"Pay-Mode"},
                    Opening{"Pay-Mode", "{Alt+N}"}, Opening{"Bill Details"}, Opening{"Billing Status"},
                    Opening{"Pay-Mode Details"}, Opening{"Vehiclewise Bill Details"},
                    Opening{"Route Details"}, Opening{"Route Details", "{Alt+N}"}, Opening{"Vehicle Types"},
                    Opening{"Vehicle Types", "{Alt+N}"}, Opening{"Vehicle Types", "{Alt+L}", "frmList"},
                    Opening{"Destination Details", "{Alt+N}"}, Opening{"Vehicle Reg. No.", "{Alt+N}"},
                    Opening{"Tollgate Names", "{Alt+N}"},
                    Opening{"Settings: Batch Edit-Route Rate Per KM/KG"}, Opening{"Alert Message"},
                    Opening{"Alert Settings"}, Opening{"Alert Settings", "{Alt+N}"},
                    Opening{"General Options"}, Opening{"Your Profile"}, Opening{"User Profiles"},
                    Opening{"User Profiles", "{Alt+N}"},
                    Opening{"Financial Year - View", "", "frmFinancialYearView"},
                    Opening{"Financial Year - Edit", "", "frmFinancialYearEntry", true},
                    Opening{"Year End Process", "", "frmYearEndProcess", true},
                    Opening{"About Software", "", "frmAbout"}));

} // namespace
} // namespace corvanel
