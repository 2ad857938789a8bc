#pragma once

#include "platform/input_rule.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace corvanel {

// A one-line box. Typing and pasting obey its rule, and a paste that it refuses is told; `setText` shows any
// text whole.
class TextBox : public QLineEdit {
public:
    explicit TextBox(const InputRule& rule = {});

    void setText(const QString& text);
    // Removes the leading and trailing spaces, and returns what is left.
    QString Trim_Text();
    // Shows every character as `mask`.
    void Mask_With(QChar mask);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class Validator;
    Validator* validator;
    bool whole_number;
    bool after_refused_point = false;
};

// A box of several lines, under a rule in the same way. Tab leaves it.
class MemoBox : public QPlainTextEdit {
public:
    MemoBox(const InputRule& rule, int visible_lines);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    QString Trim_Text();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    QString Admit(const QString& typed) const;

    InputRule rule;
};

} // namespace corvanel
