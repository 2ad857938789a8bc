#pragma once

#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace corvanel {

class frmSplash : public QLabel {
public:
    frmSplash();

    // Shows the splash until its time is up, Enter is pressed or it is double-clicked.
    void Run();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer Timer1;
    QEventLoop loop;
};

} // namespace corvanel
