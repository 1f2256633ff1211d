// SPDX-License-Identifier: MIT
// The selection change, the change mark and the focus rules of the main
// window: how the tree and the text box trade the item being edited.
#include "app/mainwindow.h"
#include "app/menus.h"
#include "widgets/statusbar.h"
#include "app/textbox.h"
#include "widgets/outlineview.h"

#include <QLabel>

namespace qv::app {

using core::NodeHandle;

void MainWindow::caretChanged(NodeHandle, NodeHandle)
{
    SelectionChanged();
}

void MainWindow::nodeAboutToBeRemoved(NodeHandle node)
{
    // A removed node's handle must not be used again: forget it, and a note
    // goes with its topic.
    const auto gone = [&](NodeHandle held) {
        return held != nullptr && (held == node || m_outline.parent(held) == node);
    };
    if (gone(m_state.currentNode))
        m_state.currentNode = nullptr;
    if (gone(m_state.lastSelectedNode))
        m_state.lastSelectedNode = nullptr;
}

void MainWindow::outlineAboutToBeCleared()
{
    m_state.currentNode = nullptr;
    m_state.lastSelectedNode = nullptr;
}

void MainWindow::SelectionChanged()
{
    document::HelpDocument &d = document();
    if (d.fillingTree)
        return;
    if (m_state.lastSelectedNode != nullptr)
        m_outline.setBold(m_state.lastSelectedNode, false);

    const NodeHandle node = m_outline.caret();
    m_state.currentNode = node;
    m_state.lastSelectedNode = node;
    if (node == nullptr)
        return;
    m_outline.setBold(node, false);

    // The text typed into the item being left becomes its text.
    const int previous = d.currentItem;
    if (d.modified == document::TextPending && d.isItem(previous)) {
        d.texts[static_cast<size_t>(previous)] = m_session->fromUnicode(m_textBox->storedText());
        d.modified = document::Changed;
    }

    const int item = static_cast<int>(m_outline.value(node));
    d.currentItem = item;
    const bool isItem = d.isItem(item);
    const std::string &text = isItem ? d.texts[static_cast<size_t>(item)] : std::string();
    showText(m_session->toUnicode(text));

    const QString title = m_outline.title(node);
    showTitleLabel(QString::fromLatin1(kTitlePrefix) + title);

    const core::ItemFormat format = isItem ? d.formats[static_cast<size_t>(item)] : core::ItemFormat{};
    // Any value but 1 means no wrapping.
    if ((format.wordWrap == 1) != m_textBox->wraps())
        ToggleWordWrap();
    m_textBox->applyTabStops(format.tabSpaces);

    showItemInStatusBar(node, title);
    m_statusBar->setText(2, QStringLiteral("Size:  %1").arg(text.size()));
}

void MainWindow::showItemInStatusBar(NodeHandle node, const QString &title)
{
    const NodeHandle topic = m_outline.parent(node);
    m_statusBar->setText(1, topic != nullptr ? m_outline.title(topic) + QStringLiteral(" : ") + title : title);
}

void MainWindow::MarkChanged()
{
    document::HelpDocument &d = document();
    if (d.modified == document::TextPending)
        m_session->StoreCurrentText();
    d.modified = document::Changed;
}

void MainWindow::ToggleWordWrap()
{
    m_textBox->setWraps(!m_textBox->wraps());
    m_menus->setWordWrapChecked(m_textBox->wraps());
}

void MainWindow::TreeGotFocus()
{
    m_menus->setItemMenuEnabled(true);
    m_menus->setEditMenuEnabled(false);
}

void MainWindow::TextBoxGotFocus()
{
    m_state.textBoxFocused = true;
    if (document().itemCount == 0) {
        // The text box cannot be used without an item.
        m_titleLabel->setFocus();
        return;
    }
    m_menus->setItemMenuEnabled(false);
    m_menus->setEditMenuEnabled(true);
    // The tree shows which item is being edited.
    if (m_state.currentNode != nullptr)
        m_outline.setBold(m_state.currentNode, true);
    m_textBox->removeSelection();
    m_textBox->ensureCursorVisible();
}

void MainWindow::TextBoxLostFocus()
{
    m_state.textBoxFocused = false;
    m_menus->setItemMenuEnabled(true);
    m_menus->setEditMenuEnabled(false);
}

void MainWindow::SwitchFocus()
{
    if (!m_state.textBoxFocused) {
        m_textBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_textBox->removeSelection();
    const NodeHandle node = m_state.lastSelectedNode;
    m_outline.select(node);
    if (node != nullptr)
        m_outline.setBold(node, false);
    m_tree->setFocus(Qt::OtherFocusReason);
    m_state.textBoxFocused = false;
}

} // namespace qv::app
