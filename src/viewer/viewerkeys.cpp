// SPDX-License-Identifier: MIT
#include "viewerkeys.h"

#include "viewerwindow.h"

namespace qv::viewer {

const std::vector<widgets::AcceleratorKey> &ViewerKeyTable()
{
    static const std::vector<widgets::AcceleratorKey> table{
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F), static_cast<int>(ViewerCommand::IDV_FIND)},
        {QKeyCombination(Qt::Key_F2), static_cast<int>(ViewerCommand::IDV_SWITCHFOCUS)},
        {QKeyCombination(Qt::Key_F3), static_cast<int>(ViewerCommand::IDV_NEXT)},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), static_cast<int>(ViewerCommand::IDV_PREV)},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_P), static_cast<int>(ViewerCommand::IDV_PRINT)},
        {QKeyCombination(Qt::Key_F10), static_cast<int>(ViewerCommand::IDV_MENUKEY)},
        {QKeyCombination(Qt::Key_Escape), static_cast<int>(ViewerCommand::IDV_FINDCANCEL)},
    };
    return table;
}

} // namespace qv::viewer
