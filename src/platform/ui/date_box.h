#pragma once

#include "platform/typed_date.h"

#include <QDateEdit>

#include <optional>

namespace corvanel {

// A date picker that Tab enters and leaves in one step, and that takes a whole date typed from the left or
// pasted.
class DateBox : public QDateEdit {
public:
    DateBox();

    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Show_Calendar();
    void Show_Typed(const TypedDate& typed);
    void Show_Unread(const QString& text, int selection_start, int selection_length);
    // False when what was typed is no date, which is then refused.
    bool End_Typing();
    void Paste(const QString& pasted);
    void Refuse(const QString& typed);

    std::optional<TypedDate> typing;
    QString refused; // as the box shows it
    // While the box's menu is open.
    struct MenuCommand {
        QString shown;
        mutable std::optional<QString> left; // the first text that it left, if it changed any
    };
    std::optional<MenuCommand> menu;
};

} // namespace corvanel
