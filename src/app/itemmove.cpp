// SPDX-License-Identifier: MIT
// Moving an item in two commands: Move names the item, Move to puts it at
// the current node. A pending move names live nodes only: it is cancelled
// when its node or one of its notes goes away.
#include "itemoperations.h"

#include "app/search.h"
#include "app/menus.h"
#include "app/selection.h"
#include "document/documentsession.h"

#include <QCoreApplication>

namespace qv::app {

using core::MessageAnswer;
using core::NodeHandle;
using core::Outline;

void ItemOperations::Move()
{
    if (m_moveMode != MoveMode::None) {
        // Cancel move.
        CancelMove();
        return;
    }
    Outline &outline = m_outline;
    if (outline.caret() == nullptr || m_selection.currentNode() == nullptr)
        return;
    EndOpenTitleEdit();
    const NodeHandle node = outline.caret();
    m_moveNode = node;
    m_moveTitle = outline.title(node);

    core::MessageRequest request;
    //: 'MoveTo' names the Move to menu entry.
    request.text = QCoreApplication::translate(
        "ItemOperations", "Select where this item is to be moved\nand click the 'MoveTo' menu item");
    request.caption = m_moveTitle;
    request.buttons = core::MessageButtons::Ok;
    request.icon = core::MessageIcon::Information;
    request.owner = &m_window;
    m_dialogs.message(request);

    const document::HelpDocument &d = m_session.document();
    m_moveItemNumber = itemOf(node);
    m_session.MakeCurrent(m_moveItemNumber);
    const bool topic = d.isItem(m_moveItemNumber) && d.levels[static_cast<size_t>(m_moveItemNumber)] == 0;
    m_moveMode = topic ? MoveMode::Topic : MoveMode::Note;
    m_menus.showMovePending();
}

void ItemOperations::MoveTo()
{
    if (m_moveMode == MoveMode::None || m_moveNode == nullptr)
        return;
    Outline &outline = m_outline;
    EndOpenTitleEdit();
    const NodeHandle moveNode = m_moveNode;
    // The title as the node has it now: a Rename may have changed it since
    // Move.
    m_moveTitle = outline.title(moveNode);

    if (Ask(QCoreApplication::translate("ItemOperations", "Move item now?"), m_moveTitle, true) != MessageAnswer::Yes) {
        CancelMove();
        outline.select(moveNode);
        return;
    }
    m_search.CancelSearchResult();

    const NodeHandle t = m_selection.currentNode();
    if (t == nullptr)
        return;
    m_moving = true;
    const NodeHandle node = m_session.MoveItem(moveNode, t, m_moveItemNumber, m_moveMode == MoveMode::Topic);
    m_moving = false;

    m_selection.setCurrentNode(node);
    m_menus.showMoveEnded();
    m_moveMode = MoveMode::None;
    m_moveNode = nullptr;
}

void ItemOperations::CancelMove()
{
    m_menus.showMoveEnded();
    m_moveMode = MoveMode::None;
    m_moveNode = nullptr;
}

bool ItemOperations::touchesMove(NodeHandle node) const
{
    if (m_moveMode == MoveMode::None || m_moving)
        return false;
    const Outline &outline = m_outline;
    // The moving node itself, its topic (which takes it along) or one of
    // its notes.
    return node == m_moveNode || outline.parent(m_moveNode) == node || outline.parent(node) == m_moveNode;
}

void ItemOperations::nodeAboutToBeRemoved(NodeHandle node)
{
    if (touchesMove(node))
        CancelMove();
}

void ItemOperations::nodesAboutToBeMoved(NodeHandle fromParent, int first, int last, NodeHandle, int)
{
    // Another command moving the nodes of a pending move (Change Level)
    // ends it, as removing them does.
    for (int row = first; row <= last && m_moveMode != MoveMode::None; ++row) {
        if (touchesMove(m_outline.child(fromParent, row)))
            CancelMove();
    }
}

void ItemOperations::outlineAboutToBeCleared()
{
    if (m_moveMode != MoveMode::None)
        CancelMove();
}

} // namespace qv::app
