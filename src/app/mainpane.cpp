// SPDX-License-Identifier: MIT
#include "mainpane.h"

#include "app/textbox.h"
#include "widgets/fonts.h"

namespace qv::app {

widgets::PaneSetup MainPaneSetup()
{
    widgets::PaneSetup setup;
    widgets::PaneGeometry &geometry = setup.geometry;
    geometry.tree = {10, 5, 235, 330};
    geometry.titleLabel = {250, 5, 370, 23};
    geometry.band = {250, 28, 370, 12};
    geometry.textBox = {250, 40, 370, 290};
    geometry.splitter = {246, 5, 3, 325};
    geometry.labelShortOfText = 16;
    geometry.sizesStopAtZero = true;
    geometry.dragWithinPane = false;
    // The labels let the mouse through: over their edge the splitter strip
    // underneath still answers.
    geometry.labelsPassMouse = true;

    setup.makeTextBox = [](QWidget *parent) { return new TextBox(parent); };

    // The client area carries the window's own font, Arial 10 points; the
    // menu bar keeps the system's menu font.
    setup.font = widgets::UiFont(QStringLiteral("Arial"), 10);
    setup.treeFont = widgets::UiFont(QStringLiteral("MS Sans Serif"), 10);
    setup.textFont = setup.treeFont;
    setup.titleFont = widgets::UiFont(QStringLiteral("MS Sans Serif"), 12);

    setup.titleColours = {Qt::black, QColor(211, 211, 211)};
    // The band shows no text; what the style may draw on it is dark.
    setup.bandColours = {Qt::black, Qt::white};
    setup.textColours = widgets::Colours{Qt::black, Qt::white};
    // Without the focus the tree shows its selection in gray, so the
    // selected item is seen at start-up, when no control has the focus.
    setup.inactiveSelection = widgets::Colours{Qt::black, QColor(217, 217, 217)};
    setup.titleWraps = true;

    // 56 % of the width for the path, 32 % for the title, the rest for the size.
    setup.statusShares = {0.56f, 0.32f};
    setup.statusStyle = {2, 0};
    return setup;
}

} // namespace qv::app
