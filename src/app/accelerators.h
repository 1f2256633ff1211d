// SPDX-License-Identifier: MIT
// The main window's accelerator table. The keys are looked at before any
// widget of the window sees them (an open title editor included) and become
// commands; the key of a disabled menu item does nothing and goes on to the
// focused widget. Enter outside a multi-line text box is the dialog's OK
// command (IDOK).
#pragma once

#include "widgets/accelerators.h"

#include <vector>

namespace qv::app {

// The table, in its order.
const std::vector<widgets::AcceleratorKey> &AcceleratorTable();
// The keys of the Item menu's Undo and Redo, which no key of the table
// uses: Alt+Backspace and Shift+Alt+Backspace (Ctrl+Z stays the text box's).
const std::vector<widgets::AcceleratorKey> &HistoryKeys();

} // namespace qv::app
