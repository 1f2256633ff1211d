// SPDX-License-Identifier: MIT
// Editing an item's title in place in the tree: when an edit may start, how
// it ends, and the dialog's Enter and Esc commands that end it.
#include "app/mainwindow.h"
#include "app/editoraids.h"
#include "app/itemoperations.h"
#include "app/menus.h"
#include "widgets/statusbar.h"
#include "app/titleeditdelegate.h"
#include "widgets/outlineview.h"

#include <QApplication>
#include <QLineEdit>

namespace qv::app {

bool MainWindow::BeginTitleEdit()
{
    m_state.currentNode = m_outline.caret();
    // Only Rename and the adding of an item edit a title; a click on the
    // selected title never starts an edit by itself.
    return m_state.labelEditMode != 0;
}

void MainWindow::EndTitleEdit(const std::optional<QString> &edited)
{
    m_tree->setFocus(Qt::OtherFocusReason);

    document::HelpDocument &d = document();
    const bool isItem = d.isItem(d.currentItem);
    const QString old = isItem ? m_session->toUnicode(d.titles[static_cast<size_t>(d.currentItem)]) : QString();
    QString title = edited.value_or(QString());
    // An empty title is never taken; a cancelled edit keeps the stored one.
    if (title.isEmpty())
        title = old;

    if (m_state.currentNode != nullptr) {
        m_outline.setTitle(m_state.currentNode, title);
        m_outline.select(m_state.currentNode);
    }
    showTitleLabel(QString::fromLatin1(kTitlePrefix) + title);
    if (isItem)
        d.titles[static_cast<size_t>(d.currentItem)] = m_session->fromUnicode(title);

    m_menus->setItemMenuEnabled(true);
    m_statusBar->setText(1, title);
    m_state.labelEditMode = 0;
    MarkChanged();
}

QWidget *MainWindow::titleEditor() const
{
    return m_titleEdit->editor();
}

void MainWindow::EndTitleEditNow()
{
    m_titleEdit->endEditNow(false);
}

bool MainWindow::isTitleEditFocused() const
{
    const QWidget *editor = m_titleEdit->editor();
    return editor != nullptr && QApplication::focusWidget() == editor;
}

void MainWindow::DialogOk(CommandOrigin origin)
{
    if (origin != CommandOrigin::Shortcut && isTitleEditFocused())
        m_titleEdit->endEditNow(false);
}

void MainWindow::DialogCancel(CommandOrigin origin)
{
    if (origin == CommandOrigin::Shortcut || !isTitleEditFocused()) {
        m_editorAids->CancelSearchResult();
        return;
    }
    if (m_state.labelEditMode == 2 && m_state.currentNode != nullptr) {
        // The item being added goes again, and its edit with it; the node
        // next to it becomes current.
        m_titleEdit->forgetEditor();
        m_itemOperations->RemoveNode(m_state.currentNode);
        m_state.labelEditMode = 0;
        m_tree->setFocus(Qt::OtherFocusReason);
        m_menus->setItemMenuEnabled(true);
    } else if (m_state.labelEditMode != 0) {
        m_titleEdit->endEditNow(true);
    }
}

} // namespace qv::app
