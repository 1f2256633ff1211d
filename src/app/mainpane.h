// SPDX-License-Identifier: MIT
// The main window's furniture: where its controls are made, its colours,
// fonts and the three status-bar parts (the document path, the item's
// title and the text size).
#pragma once

#include "widgets/pane.h"

#include <QSize>

namespace qv::app {

// The client area the window opens with; the window adds the menu bar.
inline constexpr QSize kClientSize{640, 400};

// The status bar's parts: the document's path, the item's place in the
// outline, the size of its stored text.
enum class StatusPart { Path = 0, Item = 1, Size = 2 };

// The pane of the main window, with its text box.
widgets::PaneSetup MainPaneSetup();

} // namespace qv::app
