// SPDX-License-Identifier: MIT
// The commands of the Item menu and the tree's context menu that change the
// outline: adding, renaming, re-levelling, moving, deleting, expanding and
// collapsing items. The outline's order is the document's order: these
// handlers change tree nodes and touch the document arrays only where an
// item's own data changes.
#pragma once

#include "core/dialogs.h"
#include "core/outline.h"
#include "print/printdevice.h"

#include <QString>

class QWidget;

namespace qv::document {
class DocumentSession;
class DocumentView;
} // namespace qv::document

namespace qv::app {

class Search;
class Menus;
class Selection;
class TitleEditing;

// The pending move.
enum class MoveMode {
    None = 0,
    Topic = -1, // a topic waits to be moved
    Note = 1,   // a note waits to be moved
};

class ItemOperations final : private core::OutlineObserver
{
public:
    struct Services
    {
        core::Outline &outline;
        document::DocumentSession &session;
        // The title label and the text box.
        document::DocumentView &view;
        Selection &selection;
        TitleEditing &titleEditing;
        // The Move and Move to items.
        Menus &menus;
        // Every change of the outline hides a shown match.
        Search &search;
        core::Dialogs &dialogs;
        // The owner of the questions.
        QWidget &window;
        // What Print item prints on (empty: Qt's printing).
        print::PrintDeviceFactory printDevices = {};
    };

    explicit ItemOperations(const Services &services);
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
    // Prints the selected item's title and text, as the text box shows it.
    void PrintItem();
    void ExpandAll();
    void CollapseAll();
    // Ends the pending move without moving: menus back to "move".
    void CancelMove();
    // The document's history: the last step taken back, or made again.
    void UndoStep();
    void RedoStep();

    MoveMode moveMode() const { return m_moveMode; }
    core::NodeHandle moveNode() const { return m_moveNode; }

private:
    void AddItem(bool topic);
    void ExpandOrCollapseAll(bool expand);
    void StepThroughHistory(bool back);
    void EndOpenTitleEdit();
    core::MessageAnswer Ask(const QString &text, const QString &caption, bool exclamation);
    int itemOf(core::NodeHandle node) const;

    // A pending move must never outlive the nodes it names.
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void nodesAboutToBeMoved(core::NodeHandle fromParent, int first, int last, core::NodeHandle toParent,
                             int toRow) override;
    void outlineAboutToBeCleared() override;
    // Whether a change to node leaves the pending move naming a node that
    // is not where Move found it.
    bool touchesMove(core::NodeHandle node) const;

    core::Outline &m_outline;
    document::DocumentSession &m_session;
    document::DocumentView &m_view;
    Selection &m_selection;
    TitleEditing &m_titleEditing;
    Menus &m_menus;
    Search &m_search;
    core::Dialogs &m_dialogs;
    QWidget &m_window;
    print::PrintDeviceFactory m_printDevices;

    MoveMode m_moveMode = MoveMode::None;
    core::NodeHandle m_moveNode = nullptr;
    QString m_moveTitle;
    int m_moveItemNumber = 0;
    // Set while Move to moves the nodes of the move itself.
    bool m_moving = false;
};

} // namespace qv::app
