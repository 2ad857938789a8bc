#pragma once

#include <QWidget>

// Where the frames of the child windows stand. Positions are kept in twips, under the window's caption.
namespace corvanel {

void Load_Form_Position(QWidget* frame, const QString& caption);
void Save_Form_Position(const QWidget* frame, const QString& caption);
void Fit_Form_In_Main(QWidget* frame, QSize client_area);

} // namespace corvanel
