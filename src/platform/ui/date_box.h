#pragma once

#include "platform/typed_date.h"

#include <QDateEdit>

#include <optional>

namespace corvanel {

// A date picker that Tab enters and leaves in one step, and that takes a whole date typed from the left.
class DateBox : public QDateEdit {
public:
    DateBox();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Show_Calendar();
    void Show_Typed(const TypedDate& typed);
    void End_Typing();

    std::optional<TypedDate> typing;
};

} // namespace corvanel
