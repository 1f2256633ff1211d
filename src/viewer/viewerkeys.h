// SPDX-License-Identifier: MIT
// The viewer's accelerator table. Its keys act on keys typed into the viewer
// window, before any shortcut of the program the viewer runs in; the
// program's own windows keep all their keys, and the viewer's dialogs and
// menus theirs.
#pragma once

#include "widgets/accelerators.h"

#include <vector>

namespace qv::viewer {

const std::vector<widgets::AcceleratorKey> &ViewerKeyTable();

} // namespace qv::viewer
