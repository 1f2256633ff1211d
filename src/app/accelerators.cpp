// SPDX-License-Identifier: MIT
#include "accelerators.h"

#include "app/commandids.h"

namespace qv::app {

const std::vector<widgets::AcceleratorKey> &AcceleratorTable()
{
    static const std::vector<widgets::AcceleratorKey> table{
        {QKeyCombination(Qt::Key_F1), IDM_HELPAPP},
        {QKeyCombination(Qt::Key_F2), IDM_SWITCHFOCUS},
        {QKeyCombination(Qt::Key_F3), IDM_FINDNEXT},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), IDM_FINDPREV},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F), IDM_FIND},
        {QKeyCombination(Qt::Key_Tab), IDM_TAB},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_A), IDM_SELECTALL},
        {QKeyCombination(Qt::Key_F5), IDM_RUNHELP},
        {QKeyCombination(Qt::Key_Escape), IDM_FINDCANCEL},
    };
    return table;
}

} // namespace qv::app
