// SPDX-License-Identifier: MIT
#include "viewermenus.h"

#include "viewertextbox.h"
#include "viewertopics.h"

#include "widgets/outlineview.h"

#include <QCoreApplication>
#include <QMenu>

namespace qv::viewer {

// Builds both menus once; later calls only pop them up. Each entry carries its command as a number
// in the action's data, and one handler per menu turns that back into a ViewerCommand.
ViewerMenus::ViewerMenus(const Services &services)
    : m_window(services.window)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_topics(services.topics)
{
    using enum ViewerCommand;
    // QT_TRANSLATE_NOOP only marks a text for extraction and the lookup happens here, so the
    // context "ViewerMenus" must be the same in both places.
    auto add = [](QMenu *menu, const char *text, ViewerCommand command) {
        QAction *action = menu->addAction(QCoreApplication::translate("ViewerMenus", text));
        action->setData(static_cast<int>(command));
    };
    // Both menus open with the find commands.
    auto findEntries = [&](QMenu *menu) {
        //: The text after the tab is the key shown at the entry's right.
        add(menu, QT_TRANSLATE_NOOP("ViewerMenus", "Find text\tCTRL+F"), IDV_FIND);
        //: Find the next occurrence.
        add(menu, QT_TRANSLATE_NOOP("ViewerMenus", "Next\tF3"), IDV_NEXT);
        //: Find the previous occurrence; the key is Shift+F3.
        add(menu, QT_TRANSLATE_NOOP("ViewerMenus", "Prev\tSHFT+F3"), IDV_PREV);
        add(menu, QT_TRANSLATE_NOOP("ViewerMenus", "Find cancel\tEscape"), IDV_FINDCANCEL);
        menu->addSeparator();
    };
    m_treeMenu = new QMenu(&m_window);
    findEntries(m_treeMenu);
    add(m_treeMenu, QT_TRANSLATE_NOOP("ViewerMenus", "Expand topics"), IDV_EXPAND);
    add(m_treeMenu, QT_TRANSLATE_NOOP("ViewerMenus", "Collapse topics"), IDV_COLLAPSE);
    m_treeMenu->addSeparator();
    add(m_treeMenu, QT_TRANSLATE_NOOP("ViewerMenus", "Print text\tCTRL+P"), IDV_PRINT);

    m_textMenu = new QMenu(&m_window);
    findEntries(m_textMenu);
    add(m_textMenu, QT_TRANSLATE_NOOP("ViewerMenus", "Print item\tCTRL+P"), IDV_PRINT);

    // The reader's own commands follow the written entries.
    for (QMenu *menu : {m_treeMenu, m_textMenu}) {
        menu->addSeparator();
        // These texts belong to another translation context, "qv::viewer::ViewerMenus", which is
        // why they are not added through add().
        QAction *results =
            menu->addAction(QCoreApplication::translate("qv::viewer::ViewerMenus", "Search results\tCTRL+SHIFT+F"));
        results->setData(static_cast<int>(IDV_RESULTS));
        QAction *back = menu->addAction(QCoreApplication::translate("qv::viewer::ViewerMenus", "Back\tALT+LEFT"));
        back->setData(static_cast<int>(IDV_BACK));
        QAction *forward =
            menu->addAction(QCoreApplication::translate("qv::viewer::ViewerMenus", "Forward\tALT+RIGHT"));
        forward->setData(static_cast<int>(IDV_FORWARD));
    }

    // The chosen command runs once the menu has closed.
    for (QMenu *menu : {m_treeMenu, m_textMenu}) {
        // The queued connection defers the call to the event loop. Each handler holds its own copy
        // of run, so the Services object need not outlive the constructor.
        QObject::connect(
            menu, &QMenu::triggered, menu,
            [run = services.run](QAction *action) { run(static_cast<ViewerCommand>(action->data().toInt())); },
            Qt::QueuedConnection);
    }
}

void ViewerMenus::ShowMenuFromKey()
{
    // Without focus in the text, the tree's menu is the one shown, even if the tree lacks the
    // focus too.
    const bool text = m_topics.textHasFocus();
    QMenu *menu = text ? m_textMenu : m_treeMenu;
    const QPoint control = text ? m_textBox.pos() : m_tree.pos();
    const QPoint window = m_window.frameGeometry().topLeft();
    // A window frame at (200, 100) and a control at (180, 30) put the menu at (420, 180). popup()
    // returns at once, without waiting for a choice.
    menu->popup(control + window + QPoint(40, 50));
}

void ViewerMenus::TreeContextMenu(const QPoint &viewportPos, const QPoint &globalPos)
{
    const core::NodeHandle node = m_tree.nodeAt(viewportPos);
    if (node == nullptr)
        return;
    // The item is selected before the menu opens, so a chosen command finds the selection already
    // moved to the clicked item.
    m_topics.selectFromMenu(node);
    m_treeMenu->popup(globalPos);
}

void ViewerMenus::TextContextMenu(const QPoint &globalPos)
{
    m_textMenu->popup(globalPos);
}

} // namespace qv::viewer
