// SPDX-License-Identifier: MIT
// The commands of the Item menu and the tree's context menu that change the
// outline: adding, renaming, re-levelling, moving, deleting, expanding and
// collapsing items. The outline's order is the document's order: these
// handlers change tree nodes and touch the document arrays only where an
// item's own data changes.
#pragma once

#include "core/dialogs.h"
#include "core/outline.h"

#include <QString>

namespace qv::app {

class MainWindow;

class ItemOperations final : private core::OutlineObserver
{
public:
    explicit ItemOperations(MainWindow &window);
    ~ItemOperations() override;
    ItemOperations(const ItemOperations &) = delete;
    ItemOperations &operator=(const ItemOperations &) = delete;

    // A new item in a new slot, its title edited in place at once.
    void AddTopic();
    void AddNote();
    void Rename();
    // A topic with its notes becomes notes of the topic before it; a note
    // becomes a topic right after its own topic.
    void ChangeLevel();
    // The first step of a move, or the cancel of the pending one.
    void Move();
    // The second step: the pending item goes to the current node.
    void MoveTo();
    void DeleteItem();
    // NOT BUILT YET: printing an item arrives with the print layout; until
    // then the command only checks that there is an item to print.
    void PrintItem();
    void ExpandAll();
    void CollapseAll();

    // Removes node (a topic with its notes) and selects the node that takes
    // its place: its next sibling, else its previous one, else its topic.
    // When the tree is left empty the document has no items any more.
    void RemoveNode(core::NodeHandle node);

    // The pending move: 0 none, -1 a topic, 1 a note.
    int moveMode() const { return m_moveMode; }
    core::NodeHandle moveNode() const { return m_moveNode; }

private:
    void AddItem(bool topic);
    void ExpandOrCollapseAll(bool expand);
    void EndOpenTitleEdit();
    // Ends the pending move without moving: menus back to "move".
    void CancelMove();
    core::MessageAnswer Ask(const QString &text, const QString &caption, bool exclamation);
    int itemOf(core::NodeHandle node) const;

    // A pending move must never outlive the nodes it names.
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void outlineAboutToBeCleared() override;

    MainWindow &m_window;
    int m_moveMode = 0;
    core::NodeHandle m_moveNode = nullptr;
    QString m_moveTitle;
    int m_moveItemNumber = 0;
    // Set while Move to replaces the nodes of the move itself.
    bool m_moving = false;
};

} // namespace qv::app
