// SPDX-License-Identifier: MIT
// Not built yet: each item operation is an empty handler (see the header).
#include "itemoperations.h"

namespace qv::app {

ItemOperations::ItemOperations(MainWindow &window)
    : m_window(window)
{
}

void ItemOperations::AddTopic() {}
void ItemOperations::AddNote() {}
void ItemOperations::Rename() {}
void ItemOperations::ChangeLevel() {}
void ItemOperations::Move() {}
void ItemOperations::MoveTo() {}
void ItemOperations::DeleteItem() {}
void ItemOperations::PrintItem() {}
void ItemOperations::ExpandAll() {}
void ItemOperations::CollapseAll() {}

} // namespace qv::app
