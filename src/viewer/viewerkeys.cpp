// SPDX-License-Identifier: MIT
#include "viewerkeys.h"

#include "viewercommands.h"

namespace qv::viewer {

// Several combinations may lead to one command, as Alt+Left and the Back key do, but a combination
// stands in the table once. The menu entries in viewermenus.cpp spell their keys out as plain
// text, so a key changed here has to be changed there too, or the menu shows the old one.
const std::vector<widgets::AcceleratorKey> &ViewerKeyTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one table. Commands are stored as plain int; whoever receives one
    // casts it back to ViewerCommand.
    static const std::vector<widgets::AcceleratorKey> table{
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F), static_cast<int>(ViewerCommand::IDV_FIND)},
        {QKeyCombination(Qt::Key_F2), static_cast<int>(ViewerCommand::IDV_SWITCHFOCUS)},
        {QKeyCombination(Qt::Key_F3), static_cast<int>(ViewerCommand::IDV_NEXT)},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), static_cast<int>(ViewerCommand::IDV_PREV)},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), static_cast<int>(ViewerCommand::IDV_PRINT)},
        {QKeyCombination(Qt::Key_F10), static_cast<int>(ViewerCommand::IDV_MENUKEY)},
        {QKeyCombination(Qt::Key_Escape), static_cast<int>(ViewerCommand::IDV_FINDCANCEL)},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F),
         static_cast<int>(ViewerCommand::IDV_RESULTS)},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Left), static_cast<int>(ViewerCommand::IDV_BACK)},
        {QKeyCombination(Qt::AltModifier, Qt::Key_Right), static_cast<int>(ViewerCommand::IDV_FORWARD)},
        {QKeyCombination(Qt::Key_Back), static_cast<int>(ViewerCommand::IDV_BACK)},
        {QKeyCombination(Qt::Key_Forward), static_cast<int>(ViewerCommand::IDV_FORWARD)},
        // Ctrl++ is Ctrl+Shift+= on many keyboards, Ctrl+= on others.
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), static_cast<int>(ViewerCommand::IDV_ZOOMIN)},
        {QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Plus),
         static_cast<int>(ViewerCommand::IDV_ZOOMIN)},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Equal), static_cast<int>(ViewerCommand::IDV_ZOOMIN)},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_Minus), static_cast<int>(ViewerCommand::IDV_ZOOMOUT)},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_0), static_cast<int>(ViewerCommand::IDV_ZOOMRESET)},
    };
    return table;
}

} // namespace qv::viewer
