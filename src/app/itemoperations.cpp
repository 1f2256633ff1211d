// SPDX-License-Identifier: MIT
// Adding, renaming, re-levelling, deleting, expanding and collapsing items
// (moving is in itemmove.cpp).
#include "itemoperations.h"

#include "app/search.h"
#include "app/menus.h"
#include "app/selection.h"
#include "app/titleediting.h"
#include "document/documentsession.h"
#include "print/printerdevice.h"
#include "viewer/printlayout.h"

#include <QCoreApplication>

namespace qv::app {

using core::MessageAnswer;
using core::NodeHandle;
using core::Outline;

ItemOperations::ItemOperations(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_view(services.view)
    , m_selection(services.selection)
    , m_titleEditing(services.titleEditing)
    , m_menus(services.menus)
    , m_search(services.search)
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
    m_search.CancelSearchResult();
    using Kind = document::DocumentSession::ItemKind;
    // The new item's first title, stored in the document until the user
    // types another.
    //: The title a new topic gets until the user types one.
    const QString title = topic ? QCoreApplication::translate("ItemOperations", "Add Topic")
                                //: The title a new note gets until the user types one.
                                : QCoreApplication::translate("ItemOperations", "Add Note");
    const NodeHandle node = m_session.AddItem(topic ? Kind::Topic : Kind::Note, title);
    m_selection.setCurrentNode(node);
    m_titleEditing.setLabelEditMode(LabelEditMode::AddedItem);
    m_outline.select(node);
    m_outline.editTitle(node);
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
    const document::HelpDocument &d = m_session.document();
    if (m_selection.currentNode() == nullptr || m_selection.currentNode() == outline.root())
        return;
    EndOpenTitleEdit();
    const NodeHandle node = m_selection.currentNode();
    const int item = itemOf(node);
    if (!d.isItem(item))
        return;
    const auto slot = static_cast<size_t>(item);
    const QString caption = outline.title(node);

    if (d.levels[slot] == 0) {
        // A topic with all its notes becomes notes of the topic before it.
        const NodeHandle q = outline.previous(node);
        if (q == nullptr || outline.parent(node) != nullptr)
            return;
        //: %1 is the title of the topic before it.
        const QString text =
            QCoreApplication::translate("ItemOperations",
                                        "Change this topic with all of its notes \nto notes under the topic '%1'?")
                .arg(outline.title(q));
        if (Ask(text, caption, false) != MessageAnswer::Yes)
            return;
        m_search.CancelSearchResult();
        m_selection.setCurrentNode(m_session.ChangeLevel(node));
    } else {
        // A note becomes a topic right after its own topic; the notes that
        // followed it stay with that topic. A note at the root has no topic
        // to follow and stays as it is.
        const NodeHandle p = outline.parent(node);
        if (p == nullptr)
            return;
        //: %1 is the title of the note's topic.
        const QString text =
            QCoreApplication::translate("ItemOperations", "Change this item to a topic following '%1'?")
                .arg(outline.title(p));
        if (Ask(text, caption, false) != MessageAnswer::Yes)
            return;
        m_search.CancelSearchResult();
        m_selection.setCurrentNode(m_session.ChangeLevel(node));
    }
}

void ItemOperations::DeleteItem()
{
    Outline &outline = m_outline;
    const document::HelpDocument &d = m_session.document();
    const NodeHandle node = m_selection.currentNode();
    // Without a current node there is nothing to delete; in particular the
    // whole tree never goes.
    if (node == nullptr)
        return;
    EndOpenTitleEdit();
    const int item = itemOf(node);
    const bool isItem = d.isItem(item);
    const bool note = isItem ? d.levels[static_cast<size_t>(item)] != 0 : outline.parent(node) != nullptr;
    const QString text =
        note ? QCoreApplication::translate("ItemOperations", "Ok to delete this note?")
             : QCoreApplication::translate("ItemOperations", "Ok to delete this topic and all of its notes?");
    const QString caption = isItem ? m_session.toUnicode(d.titles[static_cast<size_t>(item)]) : QString();
    if (Ask(text, caption, false) != MessageAnswer::Yes)
        return;
    m_search.CancelSearchResult();
    m_session.RemoveNode(node);
    m_session.MarkChanged();
}

void ItemOperations::UndoStep()
{
    StepThroughHistory(true);
}

void ItemOperations::RedoStep()
{
    StepThroughHistory(false);
}

void ItemOperations::StepThroughHistory(bool back)
{
    // A title being edited ends first, and typing still pending is stored:
    // each is the step undone next. With no step to go to nothing happens;
    // otherwise a shown match and a pending move, which name nodes the step
    // may replace, end.
    EndOpenTitleEdit();
    m_session.StorePendingText();
    if (!(back ? m_session.CanUndo() : m_session.CanRedo()))
        return;
    m_search.CancelSearchResult();
    if (m_moveMode != MoveMode::None)
        CancelMove();
    if (back)
        m_session.Undo();
    else
        m_session.Redo();
}

void ItemOperations::PrintItem()
{
    const NodeHandle node = m_selection.currentNode();
    if (node == nullptr)
        return;
    const document::HelpDocument &d = m_session.document();
    // The printout shows the text as the user sees it: an edit still
    // pending in the text box is stored first.
    m_session.StorePendingText();
    const int item = itemOf(node);
    m_session.MakeCurrent(item);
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
    m_search.CancelSearchResult();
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

    const document::HelpDocument &d = m_session.document();
    const int item = itemOf(current);
    m_session.MakeCurrent(item);
    if (d.isItem(item)) {
        m_session.StorePendingText();
        const auto slot = static_cast<size_t>(item);
        m_session.ShowItemText(item);
        // Here the label shows the bare title, without the usual indent.
        m_view.showTitleLabel(m_session.toUnicode(d.titles[slot]));
    }
    outline.scrollToTop(current);
}

} // namespace qv::app
