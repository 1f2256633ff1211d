// SPDX-License-Identifier: MIT
// The viewer's outline and the item it shows: filling the tree, showing the
// selected item's title, text and place, the bold mark of the item whose
// text has the focus, the focus trade between the tree and the text box,
// and opening at a given item for a host's context-sensitive help.
#pragma once

#include "viewercontent.h"
#include "quorvel/viewer.h"

#include "core/displaytext.h"
#include "core/outline.h"
#include "core/textsearch.h"
#include "core/wordsearch.h"

#include <functional>
#include <vector>

class QLabel;

namespace qv::widgets {
class OutlineView;
class StatusBar;
} // namespace qv::widgets

namespace qv::viewer {

class ViewerTextBox;

class ViewerTopics final : private core::OutlineObserver
{
public:
    struct Services
    {
        core::Outline &outline;
        const ViewerContent &content;
        widgets::OutlineView &tree;
        ViewerTextBox &textBox;
        QLabel &titleLabel;
        widgets::StatusBar &statusBar;
    };

    explicit ViewerTopics(const Services &services);
    ~ViewerTopics() override;
    ViewerTopics(const ViewerTopics &) = delete;
    ViewerTopics &operator=(const ViewerTopics &) = delete;

    // Fills the tree with the content's items, in file order, all expanded;
    // a fresh file starts with nothing shown.
    void FillTree();

    // The item shown in the text box (0 before the first), the tree's
    // selection, the item marked bold, and whether the text box has the focus.
    int shownItem() const { return m_shownItem; }
    core::NodeHandle selectedNode() const { return m_selectedNode; }
    core::NodeHandle boldNode() const { return m_boldNode; }
    bool textHasFocus() const { return m_textHasFocus; }
    // The tree item at display position p (1-based), the same as item p:
    // the tree is never reordered.
    core::NodeHandle nodeAt(int position) const;

    // Selects the item topic names (the first item when there is none such),
    // with its topic expanded and the item scrolled into view.
    void showTopic(const HelpTopic &topic);
    // The shown item's title, as the tree shows it, and number.
    HelpTopic shownTopic() const;
    // Selects item (1-based) as showTopic does; false when there is none such.
    bool showItem(int item);
    // Called with the item number whenever an item is shown in the text box.
    void setShownListener(std::function<void(int item)> listener) { m_shownListener = std::move(listener); }

    // Expand topics, Collapse topics.
    void expandAll(bool expand);
    // F2: from the tree to the text box and back.
    void SwitchFocus();
    // The text box got or lost the focus. Each runs once per change: a
    // caller that moves the focus itself calls it too, in case the window is
    // not active and Qt holds the focus event back.
    void textFocusGained();
    void textFocusLost();
    // A right click on node in the tree: it becomes the selected, shown item.
    void selectFromMenu(core::NodeHandle node);

    // A match of the search at node, bytes start..end of its text: shown in
    // the text box with the item bold and no tree selection; takeFocus moves
    // the focus to the text box first.
    void showMatch(core::NodeHandle node, int start, int end, bool takeFocus);
    // The search found nothing: the tree takes the focus and selects the
    // shown item again.
    void returnToTree();

    // The text box selection in bytes of the shown item's text.
    core::ByteSelection textSelection() const;
    void removeTextSelection();
    void setNodeBold(core::NodeHandle node, bool bold);
    // Marks the byte ranges of the shown text as hits of a search; they go
    // when another text is shown.
    void setHitMarks(const std::vector<core::WordHit> &hits);

private:
    void caretChanged(core::NodeHandle previous, core::NodeHandle current) override;
    void showSelectedItem();
    void showText(int item);
    void selectBytes(int start, int end);
    core::NodeHandle findTopic(const HelpTopic &topic) const;
    void showNode(core::NodeHandle node);

    core::Outline &m_outline;
    const ViewerContent &m_content;
    widgets::OutlineView &m_tree;
    ViewerTextBox &m_textBox;
    QLabel &m_titleLabel;
    widgets::StatusBar &m_statusBar;

    // Tree items by display position (1-based: element p - 1).
    std::vector<core::NodeHandle> m_nodes;
    core::TextPositions m_positions; // the shown text as the text box holds it
    int m_shownItem = 0;
    core::NodeHandle m_selectedNode = nullptr;
    core::NodeHandle m_boldNode = nullptr;
    bool m_textHasFocus = false;
    std::function<void(int)> m_shownListener;
};

} // namespace qv::viewer
