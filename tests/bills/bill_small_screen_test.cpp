#include "bill_window_fixture.h"

#include <QScrollBar>

namespace corvanel {
namespace {

// The main area that a 1024 x 768 screen leaves, and a smaller one still.
class SmallScreen : public BillWindow {
protected:
    void Reopen_In(QSize area)
    {
        ASSERT_TRUE(workspace.Close_All());
        workspace.setGeometry({{0, 0}, area});
        Settle();
        workspace.Show<frmBill>();
        Settle();
    }

    QRect In_View(const QWidget* control) const
    {
        return {control->mapTo(workspace.viewport(), QPoint()), control->size()};
    }

    // Every visible control, named, at its place in the view.
    QStringList Controls_Left_Of_Or_Above_The_View() const
    {
        QStringList outside;
        for (const QWidget* control : workspace.Front_Form()->findChildren<QWidget*>())
            if (control->isVisible() && !control->objectName().isEmpty() &&
                (In_View(control).left() < 0 || In_View(control).top() < 0))
                outside << control->objectName();
        return outside;
    }

    void Expect_Focus_In_View() const
    {
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(workspace.viewport()->rect().contains(In_View(focus))) << Focused().toStdString();
    }
};

TEST_F(SmallScreen, TheBillWindowOpensWholeAndTheWorkspaceScrollsToTheFocusedField)
{
    for (const QSize area : {QSize(1024, 650), QSize(800, 480)}) {
        Reopen_In(area);
        EXPECT_THAT(Controls_Left_Of_Or_Above_The_View(), IsEmpty()) << area.width();
        EXPECT_GT(workspace.horizontalScrollBar()->maximum(), 0);

        Type("{Alt+N}");
        EXPECT_EQ(Focused(), "txtBillNo");
        Expect_Focus_In_View();
        for (int step = 0; step < 8 && Focused() != "txtSearch"; ++step) {
            Type("{Tab}");
            Expect_Focus_In_View();
        }
        EXPECT_EQ(Focused(), "txtSearch");
        Control("txtBillNo")->setFocus();
        Expect_Focus_In_View();
        Type("{Alt+C}");
        Expect_Focus_In_View();
    }
}

TEST_F(SmallScreen, TheWorkspaceFollowsTheActiveCellAlongATrip)
{
    Reopen_In({800, 480});
    Begin_Bill();
    // The route list stands beyond the view until the keyboard brings it.
    Type("{F7}");
    Add_Route(anekal);
    auto* grid = Control<Grid>("sprBill");
    grid->setFocus();
    grid->Set_Active_Cell(trip::tick, 1);
    QStringList visited;
    while (Focused() == "sprBill" && visited.size() < 20) {
        const QRect cell = grid->visualRect(grid->currentIndex());
        visited << QString::number(grid->Active_Column());
        EXPECT_TRUE(workspace.viewport()->rect().contains(
            {grid->viewport()->mapTo(workspace.viewport(), cell.topLeft()), cell.size()}))
            << visited.last().toStdString();
        Type("{Tab}");
    }
    EXPECT_THAT(visited, testing::Contains(QString::number(trip::toll)));
}

} // namespace
} // namespace corvanel
