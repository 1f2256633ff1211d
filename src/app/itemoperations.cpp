// SPDX-License-Identifier: MIT
// Adding, renaming, re-levelling, deleting, expanding and collapsing items
// (moving is in itemmove.cpp).
#include "itemoperations.h"

#include "app/editoraids.h"
#include "app/menus.h"
#include "app/selection.h"
#include "app/titleediting.h"
#include "document/documentsession.h"
#include "print/printerdevice.h"
#include "viewer/printlayout.h"

namespace qv::app {

using core::MessageAnswer;
using core::NodeHandle;
using core::Outline;
using document::ChangeState;

ItemOperations::ItemOperations(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_view(services.view)
    , m_selection(services.selection)
    , m_titleEditing(services.titleEditing)
    , m_menus(services.menus)
    , m_editorAids(services.editorAids)
    , m_dialogs(services.dialogs)
    , m_window(services.window)
    , m_printDevices(services.printDevices)
{
    m_outline.addObserver(this);
}

ItemOperations::~ItemOperations()
{
    m_outline.removeObserver(this);
}

int ItemOperations::itemOf(NodeHandle node) const
{
    return node != nullptr ? static_cast<int>(m_outline.value(node)) : 0;
}

void ItemOperations::EndOpenTitleEdit()
{
    // A title edit still open ends on its own item, keeping its text, before
    // the operation reads titles or changes nodes; a question box taking the
    // focus would end it the same way.
    if (m_titleEditing.editor() != nullptr)
        m_titleEditing.EndNow();
}

MessageAnswer ItemOperations::Ask(const QString &text, const QString &caption, bool exclamation)
{
    core::MessageRequest request;
    request.text = text;
    request.caption = caption;
    request.buttons = core::MessageButtons::YesNo;
    request.icon = exclamation ? core::MessageIcon::Warning : core::MessageIcon::Question;
    request.owner = &m_window;
    return m_dialogs.message(request);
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
    m_editorAids.CancelSearchResult();
    document::HelpDocument &d = m_session.document();
    Outline &outline = m_outline;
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
    m_selection.setCurrentNode(node);

    d.titles[slot] = m_session.fromUnicode(title);
    d.texts[slot].clear(); // also when an earlier document used the slot
    d.formats[slot] = {8, 1};

    // A pending text edit belongs to the item being left.
    m_session.MarkChanged();
    m_titleEditing.setLabelEditMode(LabelEditMode::AddedItem);
    outline.select(node);
    outline.editTitle(node);
    d.treeOrderChanged = true;
}

void ItemOperations::Rename()
{
    const NodeHandle node = m_selection.currentNode();
    if (node == nullptr)
        return;
    EndOpenTitleEdit();
    m_titleEditing.setLabelEditMode(LabelEditMode::Rename);
    m_outline.editTitle(node);
}

void ItemOperations::ChangeLevel()
{
    Outline &outline = m_outline;
    document::HelpDocument &d = m_session.document();
    if (m_selection.currentNode() == nullptr || m_selection.currentNode() == outline.root())
        return;
    EndOpenTitleEdit();
    const NodeHandle node = m_selection.currentNode();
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
        m_editorAids.CancelSearchResult();
        std::vector<NodeHandle> notes;
        for (NodeHandle note = outline.firstChild(node); note != nullptr; note = outline.next(note))
            notes.push_back(note);
        d.levels[slot] = 1;
        const NodeHandle moved = outline.insert(q, Outline::Place::Last, title, item);
        m_selection.setCurrentNode(moved);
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
        m_editorAids.CancelSearchResult();
        const NodeHandle moved = outline.insertAfter(p, title, item);
        m_selection.setCurrentNode(moved);
        d.levels[slot] = 0;
        outline.select(moved);
        outline.remove(node);
    }
    m_session.MarkChanged();
    d.treeOrderChanged = true;
}

void ItemOperations::DeleteItem()
{
    Outline &outline = m_outline;
    document::HelpDocument &d = m_session.document();
    const NodeHandle node = m_selection.currentNode();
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
    const QString caption = isItem ? m_session.toUnicode(d.titles[static_cast<size_t>(item)]) : QString();
    if (Ask(text, caption, false) != MessageAnswer::Yes)
        return;
    m_editorAids.CancelSearchResult();
    m_session.RemoveNode(node);
    d.treeOrderChanged = true;
    m_session.MarkChanged();
}

void ItemOperations::PrintItem()
{
    const NodeHandle node = m_selection.currentNode();
    if (node == nullptr)
        return;
    document::HelpDocument &d = m_session.document();
    // The printout shows the text as the user sees it: an edit still
    // pending in the text box is stored first.
    if (d.modified == ChangeState::TextPending)
        m_session.StoreCurrentText();
    const int item = itemOf(node);
    d.currentItem = item;
    const QString title = m_outline.title(node);
    const QString text = d.isItem(item) ? m_session.toUnicode(d.texts[static_cast<size_t>(item)]) : QString();
    const std::unique_ptr<print::PrintDevice> device =
        m_printDevices ? m_printDevices(m_dialogs, &m_window) : print::MakePrinterDevice(m_dialogs, &m_window);
    viewer::PrintHelpItem(*device, m_dialogs, viewer::MainWindowPrintStyle(), title, text);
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
    // A title edit in progress ends keeping its text, as before every other
    // item operation (an item being added stays); a shown search match is
    // hidden.
    EndOpenTitleEdit();
    m_editorAids.CancelSearchResult();
    Outline &outline = m_outline;
    // Every topic in one step: the tree lays its rows out once, not once per
    // topic.
    outline.setAllExpanded(expand);

    m_selection.FocusTree();
    m_selection.setCurrentNode(outline.caret());
    if (const NodeHandle node = m_selection.currentNode();
        !expand && node != nullptr && outline.parent(node) != nullptr) {
        // A hidden note cannot stay current: its topic takes its place.
        m_selection.setCurrentNode(outline.parent(node));
        outline.select(m_selection.currentNode());
    }
    const NodeHandle current = m_selection.currentNode();
    if (current == nullptr)
        return;

    document::HelpDocument &d = m_session.document();
    const int item = itemOf(current);
    d.currentItem = item;
    if (d.isItem(item)) {
        if (d.modified == ChangeState::TextPending)
            m_session.MarkChanged();
        const auto slot = static_cast<size_t>(item);
        m_session.ShowItemText(item);
        // Here the label shows the bare title, without the usual indent.
        m_view.showTitleLabel(m_session.toUnicode(d.titles[slot]));
    }
    outline.scrollToTop(current);
}

} // namespace qv::app
