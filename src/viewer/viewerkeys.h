// SPDX-License-Identifier: MIT
// The viewer's accelerator table. While a viewer window is open its keys
// apply to every window of the application (the caller's too), before the
// caller's own shortcuts, which do not fire meanwhile; a modal dialog or an
// open menu keeps its own keys.
#pragma once

#include "widgets/accelerators.h"

#include <vector>

namespace qv::viewer {

const std::vector<widgets::AcceleratorKey> &ViewerKeyTable();

} // namespace qv::viewer
