// SPDX-License-Identifier: MIT
#include "selection.h"

#include "app/mainpane.h"
#include "app/menus.h"
#include "widgets/pane.h"
#include "widgets/statusbar.h"
#include "app/textbox.h"
#include "document/documentsession.h"
#include "widgets/outlineview.h"

#include <QCoreApplication>

namespace qv::app {

using core::NodeHandle;

Selection::Selection(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_view(services.view)
    , m_menus(services.menus)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_titleLabel(services.titleLabel)
    , m_statusBar(services.statusBar)
{
    m_outline.addObserver(this);
}

Selection::~Selection()
{
    m_outline.removeObserver(this);
}

// The handles passed in are not needed: SelectionChanged reads the caret from the outline and
// keeps its own record of the node seen last.
void Selection::caretChanged(NodeHandle, NodeHandle)
{
    SelectionChanged();
}

void Selection::nodeAboutToBeRemoved(NodeHandle node)
{
    // A removed node's handle must not be used again: forget it, and a note
    // goes with its topic.
    const auto gone = [&](NodeHandle held) {
        return held != nullptr && (held == node || m_outline.parent(held) == node);
    };
    if (gone(m_currentNode))
        m_currentNode = nullptr;
    if (gone(m_lastSelectedNode))
        m_lastSelectedNode = nullptr;
}

void Selection::outlineAboutToBeCleared()
{
    m_currentNode = nullptr;
    m_lastSelectedNode = nullptr;
}

void Selection::SelectionChanged()
{
    const document::HelpDocument &d = m_session.document();
    // While the tree is being filled, caret changes leave the handles, the marks and the text box
    // as they are.
    if (d.fillingTree)
        return;
    if (m_lastSelectedNode != nullptr)
        m_outline.setBold(m_lastSelectedNode, false);

    const NodeHandle node = m_outline.caret();
    m_currentNode = node;
    m_lastSelectedNode = node;
    // With no caret both handles are now null, but the text box and status bar keep the last item.
    // Search relies on this when it selects a match's node and then nullptr.
    if (node == nullptr)
        return;
    m_outline.setBold(node, false);

    const int item = static_cast<int>(m_outline.value(node));
    // Comes before the item's text and format are read below, as the session handles the change of
    // item first.
    m_session.ItemSelected(item);
    const bool isItem = d.isItem(item);
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // function. A node that is no item gets an empty text and so the size 0.
    const std::string &text = isItem ? d.texts[static_cast<size_t>(item)] : std::string();

    const QString title = m_outline.title(node);
    m_view.showTitleLabel(widgets::TitleLabelText(title));

    const core::ItemFormat format = isItem ? d.formats[static_cast<size_t>(item)] : core::ItemFormat{};
    // Any value but 1 means no wrapping.
    if ((format.wordWrap == 1) != m_textBox.wraps())
        ToggleWordWrap();
    // Applied after the wrapping, because switching that builds the text box anew.
    m_textBox.applyTabStops(format.tabSpaces);

    showItemInStatusBar(node, title);
    m_statusBar.setText(StatusPart::Size,
                        //: The status bar's size of the item's text in bytes; two blanks before the number.
                        QCoreApplication::translate("Selection", "Size:  %1").arg(text.size()));
}

void Selection::showItemInStatusBar(NodeHandle node, const QString &title)
{
    m_statusBar.setText(StatusPart::Item, widgets::ItemPathText(m_outline, node, title));
}

// The menu's check is read back from the text box, so the two agree after each switch.
void Selection::ToggleWordWrap()
{
    m_textBox.setWraps(!m_textBox.wraps());
    m_menus.setWordWrapChecked(m_textBox.wraps());
}

void Selection::TreeGotFocus()
{
    m_menus.setItemMenuEnabled(true);
    m_menus.setEditMenuEnabled(false);
}

void Selection::TextBoxGotFocus()
{
    m_textBoxFocused = true;
    if (m_session.document().itemCount == 0) {
        // The text box cannot be used without an item.
        m_titleLabel.setFocus();
        return;
    }
    m_menus.setItemMenuEnabled(false);
    m_menus.setEditMenuEnabled(true);
    // The tree shows which item is being edited.
    if (m_currentNode != nullptr)
        m_outline.setBold(m_currentNode, true);
    // This would also remove a match selected before the focus arrived, which is why Search
    // selects its match again afterwards.
    m_textBox.removeSelection();
    m_textBox.ensureCursorVisible();
}

// The bold mark stays, so the tree still shows which item was being edited.
void Selection::TextBoxLostFocus()
{
    m_textBoxFocused = false;
    m_menus.setItemMenuEnabled(true);
    m_menus.setEditMenuEnabled(false);
}

// Decides by the recorded flag and not by the widget's real focus, so it also works while a menu
// holds the keyboard or a search shows its match.
void Selection::SwitchFocus()
{
    if (!m_textBoxFocused) {
        m_textBox.setFocus(Qt::OtherFocusReason);
        return;
    }
    m_textBox.removeSelection();
    // Copied first, because selecting a node can run SelectionChanged, which overwrites the
    // member. After a search this is the match's node, although the tree itself has no selection.
    const NodeHandle node = m_lastSelectedNode;
    m_outline.select(node);
    if (node != nullptr)
        m_outline.setBold(node, false);
    m_tree.setFocus(Qt::OtherFocusReason);
    m_textBoxFocused = false;
}

void Selection::FocusTree()
{
    m_tree.setFocus(Qt::OtherFocusReason);
}

} // namespace qv::app
