// SPDX-License-Identifier: MIT
#include "viewertopics.h"

#include "viewercommands.h"
#include "viewertextbox.h"

#include "core/outlinefill.h"
#include "widgets/outlineview.h"
#include "widgets/pane.h"
#include "widgets/statusbar.h"

#include <QLabel>
#include <QTextCharFormat>

namespace qv::viewer {

// From here on a change of the outline's caret reaches caretChanged, which loads the item; the
// other methods move the selection and leave the loading to it. The services are held by reference
// and must outlive this object.
ViewerTopics::ViewerTopics(const Services &services)
    : m_outline(services.outline)
    , m_content(services.content)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_titleLabel(services.titleLabel)
    , m_statusBar(services.statusBar)
{
    m_outline.addObserver(this);
}

ViewerTopics::~ViewerTopics()
{
    m_outline.removeObserver(this);
}

void ViewerTopics::FillTree()
{
    // Forgotten before the outline is cleared, since these handles belong to the old nodes and
    // showSelectedItem would try to unbold one.
    m_selectedNode = m_boldNode = nullptr;
    m_shownItem = 0;
    m_textHasFocus = false;

    m_outline.clear();
    const ViewerDocument &doc = m_content.doc;
    m_nodes = core::AppendItems(
        m_outline, doc.count(), [&doc](int i) { return doc.level(i); },
        // A title is made when it is read, as the tree draws its row.
        [this](int i) {
            // Runs later than the fill, when a row is drawn, so the item is checked against the
            // content at that time; one it doesn't hold gets an empty title.
            return m_content.holds(i) ? core::DisplayText(m_content.doc.title(i), *m_content.codePage) : QString();
        });
    m_outline.setAllExpanded(true);
}

core::NodeHandle ViewerTopics::nodeAt(int position) const
{
    // Positions count from 1 and the vector from 0: position 1 is element 0. Before the first fill
    // the vector is empty and each position gives null.
    if (position < 1 || position > static_cast<int>(m_nodes.size()))
        return nullptr;
    return m_nodes[static_cast<size_t>(position - 1)];
}

void ViewerTopics::caretChanged(core::NodeHandle, core::NodeHandle)
{
    showSelectedItem();
}

void ViewerTopics::showSelectedItem()
{
    // Unbolds the item left behind while m_boldNode still names it. The new item is noted there
    // without being made bold yet; textFocusGained does that.
    setNodeBold(m_boldNode, false);
    m_selectedNode = m_outline.caret();
    m_boldNode = m_selectedNode;
    // Without a selection the text, title and m_shownItem stay as they were. showMatch relies on
    // this when it takes the selection off a match.
    if (m_selectedNode == nullptr)
        return;
    m_shownItem = static_cast<int>(m_outline.value(m_selectedNode));
    showText(m_shownItem);
    const QString title = m_outline.title(m_selectedNode);
    m_titleLabel.setText(widgets::TitleLabelText(title));
    m_statusBar.setText(ViewerStatusPart::Item, widgets::ItemPathText(m_outline, m_selectedNode, title));
    // Called last, when the new text and its positions are in place, so that a listener can
    // already mark hits in it.
    if (m_shownListener)
        m_shownListener(m_shownItem);
}

void ViewerTopics::showText(int item)
{
    if (!m_content.holds(item))
        return;
    // The byte positions are built with the very string the text box gets. Selections and hit
    // marks convert through them, so the two must be replaced together.
    m_positions = core::TextPositions(m_content.doc.text(item), *m_content.codePage);
    // The old marks hold cursors into the text about to be replaced.
    m_textBox.setMarks(ViewerTextBox::MarkSet::SearchHits, {});
    m_textBox.setPlainText(m_positions.display());
}

// --- opening at an item --------------------------------------------------

core::NodeHandle ViewerTopics::findTopic(const HelpTopic &topic) const
{
    const std::vector<core::NodeHandle> nodes = m_outline.preOrder();
    if (!topic.title.isEmpty()) {
        // The first in outline order: a topic before its notes.
        for (const core::NodeHandle node : nodes) {
            if (m_outline.title(node) == topic.title)
                return node;
        }
        // A title that matches nothing ends the search; the item number is not tried as well.
        return nullptr;
    }
    for (const core::NodeHandle node : nodes) {
        if (m_outline.value(node) == topic.itemNumber)
            return node;
    }
    return nullptr;
}

void ViewerTopics::showTopic(const HelpTopic &topic)
{
    core::NodeHandle node = findTopic(topic);
    // An unknown topic falls back to the first item, whereas showItem reports failure and moves
    // nothing.
    if (node == nullptr)
        node = m_outline.root();
    showNode(node);
}

bool ViewerTopics::showItem(int item)
{
    const core::NodeHandle node = nodeAt(item);
    if (node == nullptr)
        return false;
    showNode(node);
    return true;
}

void ViewerTopics::showNode(core::NodeHandle node)
{
    if (node == nullptr)
        return;
    // The tree takes the focus first: leaving the text box selects the item
    // it showed again, which must not undo the move.
    if (m_textHasFocus)
        m_tree.setFocus();
    if (const core::NodeHandle parent = m_outline.parent(node))
        m_outline.setExpanded(parent, true);
    m_outline.select(node);
    m_tree.scrollTo(m_tree.outlineModel()->indexOf(node));
}

HelpTopic ViewerTopics::shownTopic() const
{
    // After a find the tree has no selection, but the match's item is shown.
    const core::NodeHandle node = m_selectedNode != nullptr ? m_selectedNode : findTopic({QString(), m_shownItem});
    return {node != nullptr ? m_outline.title(node) : QString(), m_shownItem};
}

// --- focus and the bold mark ---------------------------------------------

void ViewerTopics::expandAll(bool expand)
{
    m_outline.setAllExpanded(expand);
}

void ViewerTopics::SwitchFocus()
{
    if (!m_textHasFocus) {
        m_textBox.setFocus(Qt::TabFocusReason);
        textFocusGained();
        return;
    }
    // The way back to the tree. After a match m_selectedNode is null and just m_boldNode still
    // names the item, so that is the node to select.
    removeTextSelection();
    const core::NodeHandle node = m_boldNode;
    // Selected before the focus moves: textFocusLost selects m_selectedNode again, and after a
    // match that would be null until this call sets it.
    m_outline.select(node);
    setNodeBold(m_boldNode, false);
    m_tree.setFocus(Qt::TabFocusReason);
    // When the focus event has already run this, the m_textHasFocus test makes the second call do
    // nothing.
    textFocusLost();
    m_textHasFocus = false;
}

void ViewerTopics::textFocusGained()
{
    if (m_textHasFocus)
        return;
    // Set before the rest, so that a second call for the same change, from the focus event or from
    // the code that moved the focus, returns at once.
    m_textHasFocus = true;
    removeTextSelection();
    // While the text box has the focus, the bold item tells whose text it is.
    setNodeBold(m_selectedNode, true);
    removeTextSelection();
    m_textBox.ensureCursorVisible();
}

void ViewerTopics::textFocusLost()
{
    if (!m_textHasFocus)
        return;
    m_textHasFocus = false;
    setNodeBold(m_selectedNode, false);
    // Puts the tree's selection back on the item whose text was shown; after a match
    // m_selectedNode is null, so no item gets selected.
    m_outline.select(m_selectedNode);
}

void ViewerTopics::selectFromMenu(core::NodeHandle node)
{
    m_outline.select(node);
    m_shownItem = static_cast<int>(m_outline.value(node));
}

void ViewerTopics::setNodeBold(core::NodeHandle node, bool bold)
{
    if (node != nullptr)
        m_outline.setBold(node, bold);
}

// --- matches of the search -----------------------------------------------

void ViewerTopics::showMatch(core::NodeHandle node, int start, int end, bool takeFocus)
{
    // Selecting the node loads its text through caretChanged; selecting null next clears
    // m_selectedNode and m_boldNode but leaves that text in the box.
    m_outline.select(node);
    // No tree selection after a match: the bold label marks the item.
    m_outline.select(nullptr);
    // Comes after both selections, as showSelectedItem unbolds the item it leaves.
    setNodeBold(node, true);
    // The focus moves before selectBytes, because textFocusGained removes the text selection and
    // would wipe out the match.
    if (takeFocus) {
        m_textBox.setFocus(Qt::OtherFocusReason);
        textFocusGained();
    }
    // Restored by hand, since clearing the selection set it to null; SwitchFocus needs it to find
    // the way back to this item.
    m_boldNode = node;
    selectBytes(start, end);
    if (takeFocus)
        m_textHasFocus = true;
}

void ViewerTopics::returnToTree()
{
    m_tree.setFocus(Qt::OtherFocusReason);
    textFocusLost();
    // Found by number, because after a match no node is selected and textFocusLost had nothing to
    // put back.
    if (const core::NodeHandle node = nodeAt(m_shownItem))
        m_outline.select(node);
}

core::ByteSelection ViewerTopics::textSelection() const
{
    // Start is not above end, whichever way the text was selected; with no selection both are the
    // caret's place.
    const QTextCursor cursor = m_textBox.textCursor();
    return {m_positions.toBytes(cursor.selectionStart()), m_positions.toBytes(cursor.selectionEnd())};
}

void ViewerTopics::removeTextSelection()
{
    QTextCursor cursor = m_textBox.textCursor();
    // Drops the anchor and leaves the caret where it is. textCursor() returns a copy, so the
    // change takes effect with setTextCursor.
    cursor.clearSelection();
    m_textBox.setTextCursor(cursor);
}

// The hits must be byte ranges of the text now shown: they convert through m_positions, and
// showText clears the marks, so call this after the item is loaded.
void ViewerTopics::setHitMarks(const std::vector<core::WordHit> &hits)
{
    // Dark text on amber, readable whatever the palette.
    QTextCharFormat format;
    format.setBackground(QColor(255, 200, 60));
    format.setForeground(Qt::black);
    QList<QTextEdit::ExtraSelection> marks;
    marks.reserve(static_cast<qsizetype>(hits.size()));
    for (const core::WordHit &hit : hits) {
        QTextCursor cursor(m_textBox.document());
        cursor.setPosition(m_positions.toDisplay(hit.start));
        // The end is exclusive: with one byte to a character, a hit from 4 to 7 marks characters
        // 4, 5 and 6.
        cursor.setPosition(m_positions.toDisplay(hit.end), QTextCursor::KeepAnchor);
        marks.append({cursor, format});
    }
    m_textBox.setMarks(ViewerTextBox::MarkSet::SearchHits, marks);
}

// Selects the bytes start..end (0-based, end exclusive) of the shown text;
// a start of -1 only removes the selection.
void ViewerTopics::selectBytes(int start, int end)
{
    if (start < 0) {
        removeTextSelection();
        return;
    }
    QTextCursor cursor = m_textBox.textCursor();
    cursor.setPosition(m_positions.toDisplay(start));
    // The anchor stays at the start and the caret lands at the end, so it is the end of the match
    // that ensureCursorVisible scrolls to.
    cursor.setPosition(m_positions.toDisplay(end), QTextCursor::KeepAnchor);
    m_textBox.setTextCursor(cursor);
    m_textBox.ensureCursorVisible();
}

} // namespace qv::viewer
