// SPDX-License-Identifier: MIT
// The program's icon, built into the widgets library for every program.
#pragma once

#include <QIcon>

namespace qv::widgets {

// The icon of the Quorvel programs; a null icon when the image cannot be
// read (a window then keeps its default icon).
QIcon ProgramIcon();

} // namespace qv::widgets
