// SPDX-License-Identifier: MIT
#include "colours.h"

#include <QPalette>
#include <QWidget>

namespace qv::widgets {

void SetColours(QWidget *widget, const Colours &colours)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Labels usually paint with WindowText and Window, text boxes and item views with Text and
        // Base; setting both pairs serves either kind.
        palette.setColor(group, QPalette::WindowText, colours.text);
        palette.setColor(group, QPalette::Text, colours.text);
        palette.setColor(group, QPalette::Window, colours.background);
        palette.setColor(group, QPalette::Base, colours.background);
    }
    widget->setPalette(palette);
    // Without this a plain child widget leaves its Window colour unpainted.
    widget->setAutoFillBackground(true);
}

} // namespace qv::widgets
