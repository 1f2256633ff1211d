// SPDX-License-Identifier: MIT
// Fonts by the names the windows ask for, with sans-serif stand-ins where the
// system lacks them.
#pragma once

#include <QFont>
#include <QString>

namespace qv::widgets {

// A regular font of family at points size. When the family is missing, the
// metric-compatible or nearest sans-serif faces of this system stand in
// ("Arial" and "MS Sans Serif" both fall back to Liberation Sans, then
// DejaVu Sans), never a monospaced face.
QFont UiFont(const QString &family, int points);

} // namespace qv::widgets
