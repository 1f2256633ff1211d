// SPDX-License-Identifier: MIT
// The viewer's commands, context menus and focus marking.
#include "viewerwindow.h"

#include "helpviewer.h"
#include "printlayout.h"
#include "viewertextbox.h"

#include "core/codepage.h"
#include "print/printdevice.h"
#include "widgets/outlineview.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

namespace qv::viewer {

void ViewerWindow::runCommand(ViewerCommand command)
{
    using enum ViewerCommand;
    switch (command) {
    case IDV_FIND: findText(); break;
    case IDV_NEXT: search(core::SearchDirection::Forward); break;
    case IDV_PREV: search(core::SearchDirection::Backward); break;
    case IDV_PRINT: printShownItem(); break;
    case IDV_EXPAND: expandAll(true); break;
    case IDV_COLLAPSE: expandAll(false); break;
    case IDV_MENUKEY: showMenuFromKey(); break;
    case IDV_SWITCHFOCUS: switchFocus(); break;
    case IDV_FINDCANCEL: findCancel(); break;
    }
}

void ViewerWindow::expandAll(bool expand)
{
    m_outline->setAllExpanded(expand);
}

void ViewerWindow::showMenuFromKey()
{
    QMenu *menu = m_textHasFocus ? m_textMenu : m_treeMenu;
    const QPoint control = m_textHasFocus ? m_text->pos() : m_tree->pos();
    const QPoint window = frameGeometry().topLeft();
    menu->popup(control + window + QPoint(40, 50));
}

void ViewerWindow::switchFocus()
{
    if (!m_textHasFocus) {
        m_text->setFocus(Qt::TabFocusReason);
        onTextFocusGained();
        return;
    }
    removeTextSelection();
    const core::NodeHandle node = m_boldNode;
    m_outline->select(node);
    setNodeBold(m_boldNode, false);
    m_tree->setFocus(Qt::TabFocusReason);
    onTextFocusLost();
    m_textHasFocus = false;
}

void ViewerWindow::findCancel()
{
    if (!m_search.searchText.empty()) {
        removeTextSelection();
        m_search.searchText.clear();
        return;
    }
    close();
}

void ViewerWindow::printShownItem()
{
    if (m_shownItem < 1 || m_shownItem > m_doc.count() || m_doc.text(m_shownItem).empty())
        return;
    // The shown item, not the tree's selection: after a match the tree has none.
    const core::NodeHandle node = m_viewerNodes[static_cast<size_t>(m_shownItem - 1)];
    const QString title = m_outline->title(node).left(255);
    const QString text = m_codePage->toUnicode(m_doc.text(m_shownItem));
    // The print dialog runs a loop of its own.
    DialogScope scope(*this);
    const std::unique_ptr<print::PrintDevice> device = MakePrintDevice(m_dialogs, this);
    PrintHelpItem(*device, m_dialogs, ViewerPrintStyle(), title, text);
}

// The text box got the focus. Runs once per change: a caller that moves the
// focus itself calls it too, in case the window is not active and Qt holds
// the focus event back.
void ViewerWindow::onTextFocusGained()
{
    if (m_textHasFocus)
        return;
    m_textHasFocus = true;
    removeTextSelection();
    // While the text box has the focus, the bold item tells whose text it is.
    setNodeBold(m_selectedNode, true);
    removeTextSelection();
    m_text->ensureCursorVisible();
}

void ViewerWindow::onTextFocusLost()
{
    if (!m_textHasFocus)
        return;
    m_textHasFocus = false;
    setNodeBold(m_selectedNode, false);
    m_outline->select(m_selectedNode);
}

bool ViewerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && (watched == m_tree || watched == m_tree->viewport())) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // A request from the keyboard points at no item and shows nothing.
        if (menuEvent->reason() == QContextMenuEvent::Mouse)
            treeContextMenu(m_tree->viewport()->mapFromGlobal(menuEvent->globalPos()), menuEvent->globalPos());
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::treeContextMenu(const QPoint &viewportPos, const QPoint &globalPos)
{
    const core::NodeHandle node = m_tree->nodeAt(viewportPos);
    if (node == nullptr)
        return;
    m_outline->select(node);
    m_shownItem = static_cast<int>(m_outline->value(node));
    m_treeMenu->popup(globalPos);
}

void ViewerWindow::removeTextSelection()
{
    QTextCursor cursor = m_text->textCursor();
    cursor.clearSelection();
    m_text->setTextCursor(cursor);
}

// Selects the bytes start..end (0-based, end exclusive) of the shown text;
// a start of -1 only removes the selection.
void ViewerWindow::selectBytes(int start, int end)
{
    if (start < 0) {
        removeTextSelection();
        return;
    }
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(m_positions.toDisplay(start));
    cursor.setPosition(m_positions.toDisplay(end), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
    m_text->ensureCursorVisible();
}

void ViewerWindow::setNodeBold(core::NodeHandle node, bool bold)
{
    if (node != nullptr)
        m_outline->setBold(node, bold);
}

} // namespace qv::viewer
