// SPDX-License-Identifier: MIT
// Opening the viewer at a given item: a host's context-sensitive help names
// the item by its title or its number.
#include "viewerwindow.h"

#include "widgets/outlineview.h"

namespace qv::viewer {

core::NodeHandle ViewerWindow::findTopic(const HelpTopic &topic) const
{
    const std::vector<core::NodeHandle> nodes = m_outline->preOrder();
    if (!topic.title.isEmpty()) {
        // The first in outline order: a topic before its notes.
        for (const core::NodeHandle node : nodes) {
            if (m_outline->title(node) == topic.title)
                return node;
        }
        return nullptr;
    }
    for (const core::NodeHandle node : nodes) {
        if (m_outline->value(node) == topic.itemNumber)
            return node;
    }
    return nullptr;
}

void ViewerWindow::showTopic(const HelpTopic &topic)
{
    core::NodeHandle node = findTopic(topic);
    if (node == nullptr)
        node = m_outline->root();
    if (node == nullptr)
        return;
    // The tree takes the focus first: leaving the text box selects the item
    // it showed again, which must not undo the move.
    if (m_textHasFocus)
        m_tree->setFocus();
    if (const core::NodeHandle parent = m_outline->parent(node))
        m_outline->setExpanded(parent, true);
    m_outline->select(node);
    m_tree->scrollTo(m_tree->outlineModel()->indexOf(node));
}

HelpTopic ViewerWindow::shownTopic() const
{
    // After a find the tree has no selection, but the match's item is shown.
    const core::NodeHandle node = m_selectedNode != nullptr ? m_selectedNode : findTopic({QString(), m_shownItem});
    return {node != nullptr ? m_outline->title(node) : QString(), m_shownItem};
}

} // namespace qv::viewer
