// SPDX-License-Identifier: MIT
// The viewer's two context menus, the tree's and the text box's, both
// opening with the find commands: shown on a right click, and by F10 for
// the control that has the focus. A chosen entry's command runs once the
// menu has closed.
#pragma once

#include "viewercommands.h"

#include <functional>

class QMenu;
class QPoint;
class QWidget;

namespace qv::widgets {
class OutlineView;
}

namespace qv::viewer {

class ViewerTextBox;
class ViewerTopics;

class ViewerMenus final
{
public:
    struct Services
    {
        // Owns the menus; F10 places them from its frame.
        QWidget &window;
        widgets::OutlineView &tree;
        ViewerTextBox &textBox;
        ViewerTopics &topics;
        std::function<void(ViewerCommand)> run;
    };

    explicit ViewerMenus(const Services &services);

    QMenu *treeMenu() const { return m_treeMenu; }
    QMenu *textMenu() const { return m_textMenu; }

    // F10: the menu of the control that has the focus.
    void ShowMenuFromKey();
    // A right click in the tree at viewportPos selects the item there and
    // opens the tree's menu; a click beside every item does nothing.
    void TreeContextMenu(const QPoint &viewportPos, const QPoint &globalPos);
    void TextContextMenu(const QPoint &globalPos);

private:
    QWidget &m_window;
    widgets::OutlineView &m_tree;
    ViewerTextBox &m_textBox;
    ViewerTopics &m_topics;
    QMenu *m_treeMenu = nullptr;
    QMenu *m_textMenu = nullptr;
};

} // namespace qv::viewer
