#pragma once

#include "platform/grid/cell.h"

#include <QComboBox>

namespace corvanel {

class TextBox;

// The editor of a cell with a list. Typing is completed in the box itself, also while the list is open.
// The open list hands Tab, Enter and Esc back to the grid; Tab picks only an item that the user has gone to.
class ListEditor : public QComboBox {
    Q_OBJECT

public:
    ListEditor(const Cell& cell, QWidget* parent);

    bool Is_Modified() const { return modified; }
    // Whether the list supplied the text: by the arrow keys, from the open list or by completion.
    bool Is_Picked() const { return picked; }

signals:
    void Picked_By_Mouse();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Complete();
    void Pick(int index);

    TextBox* box;
    bool modified = false;
    bool picked = false;
    bool browsed = false;
    bool in_key_press = false;
};

} // namespace corvanel
