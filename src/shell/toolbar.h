#pragma once

#include <QToolBar>

class QToolButton;

namespace corvanel {

// The main window's toolbar. By keyboard: the arrow keys, Home and End move, Enter or Space presses a
// button or opens its menu, and Esc leaves. Every button stays in view however narrow the window.
class Toolbar : public QToolBar {
    Q_OBJECT

public:
    Toolbar();

    void Take_Focus();
    void Hide_Item(const QString& caption);

signals:
    void Command(const QString& caption);
    void Left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Add_Button(const QString& caption, const QString& picture, const QStringList& items = {});
    void Fit_Width(int width);

    QList<QToolButton*> buttons;
    QAction* keys_hint = nullptr;
};

} // namespace corvanel
