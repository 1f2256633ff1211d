// SPDX-License-Identifier: MIT
// The viewer's commands, from its context menus and keys, and the parts of
// its status bar.
#pragma once

#include <QtGlobal>

namespace qv::viewer {

enum class ViewerCommand : int {
    IDV_FIND = 121,
    IDV_NEXT = 122,
    IDV_PREV = 123,
    IDV_PRINT = 124,
    IDV_EXPAND = 125,
    IDV_COLLAPSE = 126,
    IDV_MENUKEY = 130,
    IDV_SWITCHFOCUS = 131,
    IDV_FINDCANCEL = 132,
    // The reader's commands beyond the written ones.
    IDV_RESULTS = 140,
    IDV_BACK = 141,
    IDV_FORWARD = 142,
    IDV_ZOOMIN = 143,
    IDV_ZOOMOUT = 144,
    IDV_ZOOMRESET = 145,
};

// The status bar's parts: the hint, and the shown item's place in the outline.
enum class ViewerStatusPart { Hint = 0, Item = 1 };

// The hint in the first part of the status bar.
//: The viewer's status bar; keep the two leading blanks.
inline constexpr auto kStatusHint = QT_TRANSLATE_NOOP("ViewerWindow", "  Right click mouse (or F10) for menu options");

} // namespace qv::viewer
