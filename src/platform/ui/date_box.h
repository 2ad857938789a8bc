#pragma once

#include "platform/typed_date.h"

#include <QDateEdit>

#include <optional>

namespace corvanel {

// A date picker that Tab enters and leaves in one step, and that takes a whole date typed from the left.
class DateBox : public QDateEdit {
public:
    DateBox();

    QValidator::State validate(QString& input, int& position) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Show_Calendar();
    void Show_Typed(const TypedDate& typed);
    void Show_Unread(const QString& text, int selection_start, int selection_length);
    // False when what was typed is no date, which is then refused.
    bool End_Typing();
    void Refuse(const QString& typed);

    std::optional<TypedDate> typing;
};

} // namespace corvanel
