#pragma once

#include <QWidget>

namespace corvanel {

class Toolbar;
class Workspace;

class frmMain : public QWidget {
    Q_OBJECT

public:
    // Upgrades the databases and loads the general settings.
    frmMain();

    // Shows the window and runs the login over it; a cancelled login closes it again.
    void Start();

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
