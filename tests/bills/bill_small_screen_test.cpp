/*
 * Opens the bill window in a workspace smaller than itself and checks that scrolling keeps what
 * the clerk is using in sight. The fixture reopens the window at a given size and turns widget
 * positions into viewport coordinates, against which the focused control, a caption or the active
 * grid cell is measured. Events are settled after resizing and showing, because layout and scroll
 * ranges are read right afterwards.
 */
#include "bill_window_fixture.h"

#include <QScrollBar>
#include <QStyle>

namespace corvanel {
namespace {

// The main area that a 1024 x 768 screen leaves, and a smaller one still.
class SmallScreen : public BillWindow {
protected:
    void Reopen_In(QSize area)
    {
        // Closed first, so that the new window is laid out for a size already set.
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

    // The visible controls that stand left of or above the workspace, however it is scrolled.
    QStringList Controls_Left_Of_Or_Above_The_Workspace() const
    {
        // Adding the scroll offset turns view positions into workspace positions, so a control
        // merely scrolled out of sight is not reported.
        const QPoint scrolled(workspace.horizontalScrollBar()->value(),
                              workspace.verticalScrollBar()->value());
        QStringList outside;
        for (const QWidget* control : workspace.Front_Form()->findChildren<QWidget*>()) {
            const QPoint place = In_View(control).topLeft() + scrolled;
            if (control->isVisible() && !control->objectName().isEmpty() && (place.x() < 0 || place.y() < 0))
                outside << control->objectName();
        }
        return outside;
    }

    void Expect_Focus_In_View() const
    {
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(workspace.viewport()->rect().contains(In_View(focus))) << Focused().toStdString();
    }

    bool Caption_In_View(const QString& caption) const
    {
        for (const QLabel* label : workspace.Front_Form()->findChildren<QLabel*>())
            if (label->text() == caption)
                return workspace.viewport()->rect().contains(In_View(label));
        return false;
    }
};

TEST_F(SmallScreen, TheBillWindowOpensWholeAndTheWorkspaceScrollsToTheFocusedField)
{
    for (const QSize area : {QSize(1024, 650), QSize(800, 480)}) {
        Reopen_In(area);
        EXPECT_THAT(Controls_Left_Of_Or_Above_The_Workspace(), IsEmpty()) << area.width();
        // Shows that the window really is wider than the area, without which the checks below
        // would prove little.
        EXPECT_GT(workspace.horizontalScrollBar()->maximum(), 0);

        Type("{Alt+N}");
        EXPECT_EQ(Focused(), "txtBillNo");
        Expect_Focus_In_View();
        EXPECT_TRUE(Caption_In_View("Bill No.")) << area.width();
        // The limit of eight ends the loop if the focus does not reach the search box.
        for (int step = 0; step < 8 && Focused() != "txtSearch"; ++step) {
            Type("{Tab}");
            Expect_Focus_In_View();
        }
        EXPECT_EQ(Focused(), "txtSearch");
        Control("txtBillNo")->setFocus();
        Settle();
        Expect_Focus_In_View();
        Type("{Alt+C}");
        Expect_Focus_In_View();
    }
}

TEST_F(SmallScreen, AWindowWiderThanTheWorkspaceLeavesRoomInItsHeightForTheScrollBar)
{
    Reopen_In({800, 2000});
    const int least_height = workspace.Front_Form()->parentWidget()->minimumSizeHint().height();
    const int bar_width = workspace.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &workspace);
    // With no spare height the window and the bar just fit; a vertical range here would mean that
    // the horizontal bar had taken height that the window needs.
    for (const int spare : {0, 20}) {
        Reopen_In({800, least_height + bar_width + spare});
        EXPECT_GT(workspace.horizontalScrollBar()->maximum(), 0) << spare;
        EXPECT_EQ(workspace.verticalScrollBar()->maximum(), 0) << spare;
        EXPECT_THAT(Controls_Left_Of_Or_Above_The_Workspace(), IsEmpty()) << spare;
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
    Settle();
    QStringList visited;
    while (Focused() == "sprBill" && visited.size() < 20) {
        // This rectangle is relative to the grid's own viewport and must be mapped to the
        // workspace's before comparing.
        const QRect cell = grid->visualRect(grid->currentIndex());
        visited << QString::number(grid->Active_Column());
        EXPECT_TRUE(workspace.viewport()->rect().contains(
            {grid->viewport()->mapTo(workspace.viewport(), cell.topLeft()), cell.size()}))
            << visited.last().toStdString();
        Type("{Tab}");
    }
    // Proves that the walk got as far as the toll column and did not end after a few cells.
    EXPECT_THAT(visited, testing::Contains(QString::number(trip::toll)));
}

} // namespace
} // namespace corvanel
