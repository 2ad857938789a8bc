#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace corvanel {

// The widest text that a figure of up to `digits` digits before the point and `decimals` after it can be in
// this font: the digits of a font need not all be equally wide.
QString Widest_Figure(const QFontMetrics& metrics, int digits, int decimals = 0);

// A width or height in pixels measured in the look's font, grown in proportion with a wider font; a
// narrower one leaves it as it is.
int Scaled_To(const QFont& font, int pixels);

// Widens a fixed-size box until its text shows whole; it never narrows.
void Widen_To_Text(QLabel* box);
// Gives an entry box the width in which `text` shows whole.
void Fit_Width_To(QLineEdit* box, const QString& text);

} // namespace corvanel
