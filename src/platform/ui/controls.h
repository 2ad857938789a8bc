#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace corvanel {

// Makes a control that belongs to `owner` and bears `name`.
template <class Control, class... Arguments>
Control* Named(QWidget* owner, const QString& name, Arguments&&... arguments)
{
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setParent(owner);
    control->setObjectName(name);
    return control;
}

// Acts at once on its Alt+letter, so that the keys typed next arrive after it; Enter presses it too.
class Button : public QPushButton {
public:
    explicit Button(const QString& caption, const QString& tool_tip = {});

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows its text as it is, never as markup.
class Label : public QLabel {
public:
    explicit Label(const QString& text = {});
};

// A bordered label that shows a value.
class ValueLabel : public Label {
public:
    explicit ValueLabel(Qt::Alignment alignment = Qt::AlignLeft);
};

// Holds a record's key out of sight.
class CodeLabel : public Label {
public:
    CodeLabel();

    qint64 Code() const { return text().toLongLong(); }
    void Set_Code(qint64 code) { setText(QString::number(code)); }
};

// Shows one of the program's pictures, in its own colours also while it is disabled.
class PictureBox : public QWidget {
public:
    PictureBox(const QString& picture_name, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
};

// A panel whose fields are enabled and disabled together.
class Frame : public QFrame {
public:
    Frame();
};

// A drop-down list whose entries may carry a record's code.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(const QStringList& entries = {});

    void Add(const QString& text, qint64 code);
    // Nothing when no entry is chosen, or the chosen one has no code.
    std::optional<qint64> Code() const;
    // Chooses no entry when none has the code.
    void Select_Code(qint64 code);
};

// The position of the first entry that equals `text` without regard to case.
std::optional<int> Find_In_List(const QComboBox* list, const QString& text);

// The hourglass pointer, for as long as the object lives.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// The same, with the button that started the work disabled meanwhile. The button may go first.
class BusyButton : BusyPointer {
public:
    explicit BusyButton(QAbstractButton* button);
    ~BusyButton();

private:
    QPointer<QAbstractButton> button;
    bool had_focus;
};

// F4 or Alt+Down.
bool Opens_List(const QKeyEvent* event);
bool Is_Enter(const QKeyEvent* event);

} // namespace corvanel
