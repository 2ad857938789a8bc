#pragma once

#include "common/form.h"

#include <QMdiArea>
#include <QPointer>

#include <memory>

namespace corvanel {

// The area of the main window in which the child windows open. There is one at a time.
class Workspace : public QMdiArea {
    Q_OBJECT

public:
    Workspace();
    ~Workspace() override;

    static bool Exists();
    static Workspace& Current();

    // Opens the window, or brings it to the front when it is open.
    template <class Window>
    Window* Show()
    {
        Window* window = Find<Window>();
        if (!window)
            window = static_cast<Window*>(Adopt(std::make_unique<Window>()));
        Bring_To_Front(window);
        return window;
    }

    template <class Window>
    Window* Find() const
    {
        for (Form* form : Forms())
            if (auto* window = dynamic_cast<Window*>(form))
                return window;
        return nullptr;
    }

    // The open child windows, oldest first.
    QList<Form*> Forms() const { return forms; }
    Form* Front_Form() const;
    // Without running the window's activate guard: two guards could send the user back and forth for ever.
    void Send_User_To(Form* form);
    // Runs the window's activate guard now if it is still due, and tells whether that sent the user
    // elsewhere. A tap on a window at the back presses its button before the event loop has reached the
    // guard.
    bool Turns_User_Away(const Form* form);
    // Asks every window first, and closes none when one refuses.
    bool Close_All();
    // Called by a window as it closes: its position is saved and its frame goes.
    void Release(Form* form);

    void Set_Background(const QPixmap& picture);

signals:
    void Emptied();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form* Adopt(std::unique_ptr<Form> form);
    QSize Room_Left_By(QSize window) const;
    void Bring_To_Front(Form* form);
    void Notice_Activation();
    // Keeps the focused control of a window, or the active cell of a grid, in view.
    void Follow_Focus(QWidget* focus);
    void Scroll_To(const QWidget* control);

    QList<Form*> forms;
    QPointer<Form> last_activated;
    QMetaObject::Connection following_cell;
    QPixmap background;
    QPixmap scaled_background;
};

// Shows "Please Close ..." when a child window is open.
bool Is_All_Forms_Closed();

// The activate guard: when another window is being edited, says so and returns it.
Form* Report_Other_Edited_Form(const Form* asking);

} // namespace corvanel
