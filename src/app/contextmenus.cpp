// SPDX-License-Identifier: MIT
// The tree's events the window handles (focus, context menu) and the two
// context menus.
#include "app/mainwindow.h"
#include "app/menus.h"
#include "app/selection.h"
#include "app/spelling.h"
#include "app/textbox.h"
#include "app/titleediting.h"
#include "widgets/outlineview.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include <utility>

namespace qv::app {

using core::NodeHandle;

bool MainWindow::handleTreeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // A menu opening, or the menu bar in keyboard mode after a menu was
        // closed with Esc, takes the keyboard for a while; the tree keeps
        // the focus, and gets nothing new when the keyboard comes back.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The focus the tree has when the window opens leaves the menus in
        // their start-up states.
        const bool opening = std::exchange(m_firstTreeFocus, false) && reason == Qt::ActiveWindowFocusReason;
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason && !opening)
            m_selection->TreeGotFocus();
        return false;
    }
    case QEvent::ContextMenu: {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        TreeContextMenu(menuEvent->globalPos(), menuEvent->reason() == QContextMenuEvent::Keyboard);
        return true;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Inside an open title editor the key belongs to the editor; an
        // unused key bubbles up from it to the tree, which must not take it.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier && m_titleEditing->editor() == nullptr) {
            TreeContextMenu({}, true);
            return true;
        }
        return false;
    }
    default: return false;
    }
}

void MainWindow::TreeContextMenu(const QPoint &globalPos, bool fromKeyboard)
{
    QPoint at = globalPos;
    if (fromKeyboard) {
        // The menu key and Shift+F10 open it at the middle of the title.
        const NodeHandle node = m_selection->currentNode();
        if (node == nullptr)
            return;
        const QRect row = m_tree->nodeRect(node);
        QFont font = m_tree->font();
        font.setBold(m_outline.isBold(node));
        const int margin = m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
        const int width = QFontMetrics(font).horizontalAdvance(m_outline.fullTitle(node)) + 2 * margin;
        // A title wider than the tree counts with its visible part only.
        const QRect text = QRect(row.left(), row.top(), std::min(width, row.width()), row.height())
                               .intersected(m_tree->viewport()->rect());
        const QPoint topLeft = m_tree->viewport()->mapToGlobal(text.topLeft());
        const QPoint bottomRight = topLeft + QPoint(text.width(), text.height());
        at = QPoint((topLeft.x() + bottomRight.x()) / 2, (topLeft.y() + bottomRight.y()) / 2);
    } else {
        // A right click opens it on the item under the mouse, never on empty space.
        const NodeHandle hit = m_tree->nodeAt(m_tree->viewport()->mapFromGlobal(globalPos));
        if (hit == nullptr)
            return;
        m_selection->setCurrentNode(hit);
        m_outline.select(hit);
    }
    const NodeHandle current = m_selection->currentNode();
    if (current == nullptr)
        return;
    m_session->MakeCurrent(static_cast<int>(m_outline.value(current)));
    m_menus->treeMenu()->exec(at);
}

void MainWindow::TextContextMenu(const QPoint &globalPos)
{
    QMenu &menu = *m_menus->textMenu();
    m_spelling->addMenuEntries(menu, m_textBox->menuPosition());
    menu.exec(globalPos);
    m_spelling->removeMenuEntries(menu);
}

} // namespace qv::app
