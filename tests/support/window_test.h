#pragma once

#include "common/report_hand_off.h"
#include "common/workspace.h"
#include "support/clerk.h"
#include "support/data_test.h"

namespace corvanel {

// An installation with an empty main area of the size that a 1366 x 768 screen leaves for child windows.
class WindowTest : public DataTest {
protected:
    WindowTest()
    {
        Report_Engine.emplace(In_Application_Folder("Reports"));
        workspace.setObjectName("workspace");
        workspace.setGeometry(0, 0, 1366, 680);
        workspace.show();
        workspace.activateWindow();
        Settle();
    }

    ~WindowTest() override { EXPECT_THAT(Take_Missed_Dialogs(), IsEmpty()); }

    template <class Window>
    Window* Open()
    {
        auto* window = workspace.Show<Window>();
        Settle();
        EXPECT_TRUE(workspace.rect().contains(window->parentWidget()->geometry()))
            << "The window does not fit.";
        return window;
    }

    Workspace workspace;
};

} // namespace corvanel
