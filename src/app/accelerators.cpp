// SPDX-License-Identifier: MIT
#include "accelerators.h"

#include "app/commandids.h"

namespace qv::app {

namespace {

// Lists which key combination sends which command, in two tables handed out by reference: the
// general shortcuts and, apart from them, the undo and redo keys. Both are built through this
// helper, which casts the scoped CommandId to the plain int an AcceleratorKey is given.
widgets::AcceleratorKey Key(QKeyCombination key, CommandId command)
{
    return {key, static_cast<int>(command)};
}

} // namespace

const std::vector<widgets::AcceleratorKey> &AcceleratorTable()
{
    using enum CommandId;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<widgets::AcceleratorKey> table{
        Key(QKeyCombination(Qt::Key_F1), IDM_HELPAPP),
        Key(QKeyCombination(Qt::Key_F2), IDM_SWITCHFOCUS),
        Key(QKeyCombination(Qt::Key_F3), IDM_FINDNEXT),
        Key(QKeyCombination(Qt::ShiftModifier, Qt::Key_F3), IDM_FINDPREV),
        Key(QKeyCombination(Qt::ControlModifier, Qt::Key_F), IDM_FIND),
        Key(QKeyCombination(Qt::Key_Tab), IDM_TAB),
        Key(QKeyCombination(Qt::ControlModifier, Qt::Key_A), IDM_SELECTALL),
        Key(QKeyCombination(Qt::Key_F5), IDM_RUNHELP),
        Key(QKeyCombination(Qt::Key_Escape), IDM_FINDCANCEL),
    };
    return table;
}

const std::vector<widgets::AcceleratorKey> &HistoryKeys()
{
    using enum CommandId;
    static const std::vector<widgets::AcceleratorKey> keys{
        Key(QKeyCombination(Qt::AltModifier, Qt::Key_Backspace), IDM_UNDOSTEP),
        Key(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Backspace), IDM_REDOSTEP),
    };
    return keys;
}

} // namespace qv::app
