// SPDX-License-Identifier: MIT
#include "viewerkeys.h"

#include "viewerwindow.h"

namespace qv::viewer {

// Maps the viewer's key combinations to the IDV_ command numbers that ViewerWindow::runCommand
// dispatches on.
const std::vector<widgets::AcceleratorKey> &ViewerKeyTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<widgets::AcceleratorKey> table{
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F), IDV_FIND},
        {QKeyCombination(Qt::Key_F2), IDV_SWITCHFOCUS},
        {QKeyCombination(Qt::Key_F3), IDV_NEXT},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), IDV_PREV},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), IDV_PRINT},
        {QKeyCombination(Qt::Key_F10), IDV_MENUKEY},
        {QKeyCombination(Qt::Key_Escape), IDV_FINDCANCEL},
    };
    return table;
}

} // namespace qv::viewer
