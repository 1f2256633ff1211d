// SPDX-License-Identifier: MIT
// The commands of the Item menu and the tree's context menu that change the
// outline: adding, renaming, re-levelling, moving, deleting, printing,
// expanding and collapsing items.
//
// NOT BUILT YET: every handler below is empty. The commands reach them
// through MainWindow::Command and do nothing until the item operations are
// written here.
#pragma once

namespace qv::app {

class MainWindow;

class ItemOperations final
{
public:
    explicit ItemOperations(MainWindow &window);
    ItemOperations(const ItemOperations &) = delete;
    ItemOperations &operator=(const ItemOperations &) = delete;

    void AddTopic();
    void AddNote();
    void Rename();
    void ChangeLevel();
    // Move, or cancel the pending move.
    void Move();
    void MoveTo();
    void DeleteItem();
    void PrintItem();
    void ExpandAll();
    void CollapseAll();

private:
    [[maybe_unused]] MainWindow &m_window;
};

} // namespace qv::app
