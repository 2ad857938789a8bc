#pragma once

#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// The keyboard conventions of the entry windows. Each call gives them to fields for good.
namespace corvanel {

void On_Enter(QWidget* field, const std::function<void()>& handler);
// `handler` is told whether the field has got or lost the focus.
void On_Focus(QWidget* field, const std::function<void(bool)>& handler);

// Enter moves to the next field.
void Enter_To_Tab(std::initializer_list<QWidget*> fields);
// The whole text is selected when the field gets the focus.
void Select_All_On_Focus(std::initializer_list<QWidget*> fields);

// Gives a keystroke straight to a field.
void Send_Keys(QWidget* field, QKeyCombination key);

// Keys typed before the window that they are meant for was up, in the order typed.
using TypedKeys = std::vector<std::unique_ptr<QKeyEvent>>;
// Gives them to `window`, a modal one, as the system gives keys, each to the control that has the focus by
// then, while the window is the one in front; those left wait until it is again.
void Type_Into(QWidget& window, TypedKeys& keys);

} // namespace corvanel
