#pragma once

#include "common/keyboard.h"

#include <QWidget>

namespace corvanel {

class Toolbar;
class Workspace;

class frmMain : public QWidget {
    Q_OBJECT

public:
    // Upgrades the databases and loads the general settings. While it lives, a write into the working year
    // waits for the verdict of its check.
    frmMain();
    ~frmMain() override;

    // Shows the window and runs the login over it, which takes the keys typed ahead; a cancelled login closes
    // the window again.
    void Start(TypedKeys typed_ahead = {});

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show_Background();
    void Return_To_Child();

    Toolbar* Toolbar1;
    Workspace* workspace;
};

// After a financial year has been created, or the working year switched.
void Show_Working_Year_In_Caption();

} // namespace corvanel
