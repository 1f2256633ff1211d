// SPDX-License-Identifier: MIT
// Fixed colours on a control: a text colour always comes with the background
// it is drawn on, so the text stays readable whatever the system's palette.
#pragma once

#include <QColor>

class QWidget;

namespace qv::widgets {

// A control's text colour and the background it is drawn on. The two are
// fixed together: a fixed background under the system's text colour (or a
// fixed text colour on the system's background) is unreadable under some
// palette, as light grey under a dark scheme's near-white text.
struct Colours
{
    QColor text;
    QColor background;
};

// Gives widget, and the children that take their colours from it, the text
// colour and the background in every colour group, and has it fill its
// background.
void SetColours(QWidget *widget, const Colours &colours);

} // namespace qv::widgets
