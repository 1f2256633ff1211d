// SPDX-License-Identifier: MIT
// The main window's menu bar, its two context menus and the rules that
// enable, check and relabel their items. Every item carries its command
// identifier; choosing one emits command().
#pragma once

#include "app/commandids.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace qv::app {

// The text of recent-file entry n (1..4): "&n name", where name is the file
// name alone when the file lies directly in appDataFolder (letter case
// ignored) and the whole path otherwise.
QString RecentEntryText(int n, const QString &path, const QString &appDataFolder);

class Menus final : public QObject
{
    Q_OBJECT

public:
    // BuildMenus: creates every menu with its initial states and the recent
    // entries of recentFiles, and puts the bar on window.
    Menus(QWidget *window, QMenuBar *bar, const std::array<QString, 4> &recentFiles, const QString &appDataFolder);
    ~Menus() override;
    Q_DISABLE_COPY_MOVE(Menus)

    QMenuBar *menuBar() const { return m_bar; }
    QMenu *fileMenu() const { return m_file; }
    QMenu *itemMenu() const { return m_item; }
    QMenu *editMenu() const { return m_edit; }
    QMenu *searchMenu() const { return m_search; }
    QMenu *helpMenu() const { return m_help; }
    QMenu *treeMenu() const { return m_treeMenu; }
    QMenu *textMenu() const { return m_textMenu; }

    // The first menu-bar item with this command (bar order), or nullptr.
    QAction *barAction(CommandId id) const;
    // The item with this command in a context menu, or nullptr.
    QAction *treeMenuAction(CommandId id) const;
    QAction *textMenuAction(CommandId id) const;
    // False when the menu bar's item for id cannot be chosen; a shortcut of
    // such an item does nothing. Commands without an item are always on.
    bool isCommandEnabled(CommandId id) const;

    // The Item and Edit menus of the bar.
    void setItemMenuEnabled(bool enabled);
    void setEditMenuEnabled(bool enabled);
    bool isItemMenuEnabled() const;
    bool isEditMenuEnabled() const;
    // Find next and Find prev.
    void setFindEnabled(bool enabled);
    void setWordWrapChecked(bool checked);
    // File > Unicode (UTF-8): checked while the document is in UTF-8.
    void setUnicodeChecked(bool checked);
    // Move: "Cancel move" with Move to on while a move is pending; "move"
    // with Move to grayed once it has ended. Both menus follow.
    void showMovePending();
    void showMoveEnded();
    // The Item menu's Undo and Redo: each names its step ("Undo Delete
    // 'Installing'") and is enabled while there is one; an empty text
    // leaves the bare "Undo" or "Redo", disabled.
    void setHistorySteps(const QString &undoStep, const QString &redoStep);

    // Replaces the recent-file entries at the end of the File menu.
    void setRecentFiles(const std::array<QString, 4> &recentFiles, const QString &appDataFolder);
    const std::vector<QAction *> &recentActions() const { return m_recent; }

signals:
    void command(qv::app::CommandId id, qv::app::CommandOrigin origin);

private:
    QAction *addItem(QMenu *menu, const QString &text, CommandId id, CommandOrigin origin);
    void addItemOperations(QMenu *menu, bool withCollapseAll, CommandOrigin origin);
    static QAction *findIn(const QMenu *menu, CommandId id);

    QMenuBar *m_bar = nullptr;
    QMenu *m_file = nullptr;
    QMenu *m_item = nullptr;
    QMenu *m_edit = nullptr;
    QMenu *m_search = nullptr;
    QMenu *m_help = nullptr;
    QMenu *m_treeMenu = nullptr;
    QMenu *m_textMenu = nullptr;
    std::vector<QAction *> m_recent;
};

} // namespace qv::app
