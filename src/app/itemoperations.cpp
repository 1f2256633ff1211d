// SPDX-License-Identifier: MIT
// Adding, renaming, re-levelling, deleting, expanding and collapsing items
// (moving is in itemmove.cpp).
#include "itemoperations.h"

#include "app/editoraids.h"
#include "app/mainwindow.h"
#include "app/menus.h"
#include "widgets/outlineview.h"

namespace qv::app {

using core::MessageAnswer;
using core::NodeHandle;
using core::Outline;

ItemOperations::ItemOperations(MainWindow &window)
    : m_window(window)
{
    m_window.outline().addObserver(this);
}

ItemOperations::~ItemOperations()
{
    m_window.outline().removeObserver(this);
}

int ItemOperations::itemOf(NodeHandle node) const
{
    return node != nullptr ? static_cast<int>(m_window.outline().value(node)) : 0;
}

void ItemOperations::EndOpenTitleEdit()
{
    // A title edit still open ends on its own item, keeping its text, before
    // the operation reads titles or changes nodes; a question box taking the
    // focus would end it the same way.
    if (m_window.titleEditor() != nullptr)
        m_window.EndTitleEditNow();
}

MessageAnswer ItemOperations::Ask(const QString &text, const QString &caption, bool exclamation)
{
    core::MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = core::MessageButtons::YesNo;
    request.icon = exclamation ? core::MessageIcon::Warning : core::MessageIcon::Question;
    request.owner = &m_window;
    return m_window.dialogs().message(request);
}

void ItemOperations::AddTopic()
{
    AddItem(true);
}

void ItemOperations::AddNote()
{
    AddItem(false);
}

void ItemOperations::AddItem(bool topic)
{
    // Otherwise the open edit's end would land on the new item.
    EndOpenTitleEdit();
    m_window.editorAids().CancelSearchResult();
    document::HelpDocument &d = m_window.document();
    Outline &outline = m_window.outline();
    // Deleted items keep their slots: the new item always gets a new one.
    const int n = d.appendSlot();
    const auto slot = static_cast<size_t>(n);

    const NodeHandle c = outline.caret();
    const NodeHandle p = outline.parent(c);
    const QString title = topic ? QStringLiteral("Add Topic") : QStringLiteral("Add Note");
    NodeHandle node = nullptr;
    if (topic)
        // After the caret's topic and all its notes; without a caret, last.
        node = outline.insertAfter(p != nullptr ? p : c, title, n);
    else if (p == nullptr)
        // The first note of the caret topic; without a caret (an empty tree)
        // there is no topic to go under, and the note goes first at the root.
        node = outline.insert(c, Outline::Place::First, title, n);
    else
        node = outline.insertAfter(c, title, n);
    d.levels[slot] = topic ? 0 : 1;
    m_window.state().currentNode = node;

    d.titles[slot] = m_window.session().fromUnicode(title);
    d.texts[slot].clear(); // also when an earlier document used the slot
    d.formats[slot] = {8, 1};

    // A pending text edit belongs to the item being left.
    m_window.MarkChanged();
    m_window.state().labelEditMode = 2;
    outline.select(node);
    outline.editTitle(node);
    d.treeOrderChanged = true;
}

void ItemOperations::Rename()
{
    const NodeHandle node = m_window.state().currentNode;
    if (node == nullptr)
        return;
    EndOpenTitleEdit();
    m_window.state().labelEditMode = 1;
    m_window.outline().editTitle(node);
}

void ItemOperations::ChangeLevel()
{
    Outline &outline = m_window.outline();
    document::HelpDocument &d = m_window.document();
    WindowState &state = m_window.state();
    if (state.currentNode == nullptr || state.currentNode == outline.root())
        return;
    EndOpenTitleEdit();
    const NodeHandle node = state.currentNode;
    const int item = itemOf(node);
    if (!d.isItem(item))
        return;
    const auto slot = static_cast<size_t>(item);
    const QString caption = outline.title(node);
    // The whole title goes with the node, not only what a reader sees.
    const QString title = outline.fullTitle(node);

    if (d.levels[slot] == 0) {
        // A topic with all its notes becomes notes of the topic before it.
        const NodeHandle q = outline.previous(node);
        if (q == nullptr || outline.parent(node) != nullptr)
            return;
        const QString text = QStringLiteral("Change this topic with all of its notes \nto notes under the topic '") +
                             outline.title(q) + QStringLiteral("'?");
        if (Ask(text, caption, false) != MessageAnswer::Yes)
            return;
        m_window.editorAids().CancelSearchResult();
        std::vector<NodeHandle> notes;
        for (NodeHandle note = outline.firstChild(node); note != nullptr; note = outline.next(note))
            notes.push_back(note);
        d.levels[slot] = 1;
        const NodeHandle moved = outline.insert(q, Outline::Place::Last, title, item);
        state.currentNode = moved;
        outline.select(moved);
        // The notes keep their item numbers and levels.
        for (const NodeHandle note : notes) {
            outline.insert(q, Outline::Place::Last, outline.fullTitle(note), outline.value(note));
            outline.remove(note);
        }
        outline.remove(node);
    } else {
        // A note becomes a topic right after its own topic; the notes that
        // followed it stay with that topic. A note at the root has no topic
        // to follow and stays as it is.
        const NodeHandle p = outline.parent(node);
        if (p == nullptr)
            return;
        const QString text =
            QStringLiteral("Change this item to a topic following '") + outline.title(p) + QStringLiteral("'?");
        if (Ask(text, caption, false) != MessageAnswer::Yes)
            return;
        m_window.editorAids().CancelSearchResult();
        const NodeHandle moved = outline.insertAfter(p, title, item);
        state.currentNode = moved;
        d.levels[slot] = 0;
        outline.select(moved);
        outline.remove(node);
    }
    m_window.MarkChanged();
    d.treeOrderChanged = true;
}

void ItemOperations::DeleteItem()
{
    Outline &outline = m_window.outline();
    document::HelpDocument &d = m_window.document();
    const NodeHandle node = m_window.state().currentNode;
    // Without a current node there is nothing to delete; in particular the
    // whole tree never goes.
    if (node == nullptr)
        return;
    EndOpenTitleEdit();
    const int item = itemOf(node);
    const bool isItem = d.isItem(item);
    const bool note = isItem ? d.levels[static_cast<size_t>(item)] != 0 : outline.parent(node) != nullptr;
    const QString text = note ? QStringLiteral("Ok to delete this note?")
                              : QStringLiteral("Ok to delete this topic and all of its notes?");
    const QString caption = isItem ? m_window.session().toUnicode(d.titles[static_cast<size_t>(item)]) : QString();
    if (Ask(text, caption, false) != MessageAnswer::Yes)
        return;
    m_window.editorAids().CancelSearchResult();
    RemoveNode(node);
    d.treeOrderChanged = true;
    m_window.MarkChanged();
}

void ItemOperations::RemoveNode(NodeHandle node)
{
    Outline &outline = m_window.outline();
    if (node == nullptr)
        return;
    NodeHandle follower = outline.next(node);
    if (follower == nullptr)
        follower = outline.previous(node);
    if (follower == nullptr)
        follower = outline.parent(node);

    // The slots of deleted items stay in the arrays; only the nodes go.
    while (const NodeHandle note = outline.firstChild(node))
        outline.remove(note);
    outline.remove(node);

    if (follower != nullptr) {
        outline.select(follower);
        return;
    }
    if (outline.count() != 0)
        return;
    // The tree is empty: the document has no items, and the next Add starts
    // again at slot 1.
    document::HelpDocument &d = m_window.document();
    d.recreate(0);
    d.currentItem = 0;
    m_window.showTitleLabel(QString());
    m_window.showText(QString());
    m_window.menus().setItemMenuEnabled(true);
    m_window.menus().setEditMenuEnabled(false);
}

void ItemOperations::PrintItem()
{
    const NodeHandle node = m_window.state().currentNode;
    if (node == nullptr)
        return;
    m_window.document().currentItem = itemOf(node);
    // Printing the current item's stored text under its title comes with the
    // print layout; until then Print item stops here.
}

void ItemOperations::ExpandAll()
{
    ExpandOrCollapseAll(true);
}

void ItemOperations::CollapseAll()
{
    ExpandOrCollapseAll(false);
}

void ItemOperations::ExpandOrCollapseAll(bool expand)
{
    // A title edit in progress ends, a shown search match is hidden.
    m_window.Command(CommandId::IDCANCEL);
    Outline &outline = m_window.outline();
    for (NodeHandle topic = outline.root(); topic != nullptr; topic = outline.next(topic))
        outline.setExpanded(topic, expand);

    m_window.tree()->setFocus(Qt::OtherFocusReason);
    WindowState &state = m_window.state();
    state.currentNode = outline.caret();
    if (!expand && state.currentNode != nullptr && outline.parent(state.currentNode) != nullptr) {
        // A hidden note cannot stay current: its topic takes its place.
        state.currentNode = outline.parent(state.currentNode);
        outline.select(state.currentNode);
    }
    if (state.currentNode == nullptr)
        return;

    document::HelpDocument &d = m_window.document();
    const int item = itemOf(state.currentNode);
    d.currentItem = item;
    if (d.isItem(item)) {
        if (d.modified == document::ChangeState::TextPending)
            m_window.MarkChanged();
        const auto slot = static_cast<size_t>(item);
        m_window.showText(m_window.session().toUnicode(d.texts[slot]));
        // Here the label shows the bare title, without the usual indent.
        m_window.showTitleLabel(m_window.session().toUnicode(d.titles[slot]));
    }
    outline.scrollToTop(state.currentNode);
}

} // namespace qv::app
