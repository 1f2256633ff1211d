// SPDX-License-Identifier: MIT
#include "menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

namespace qv::app {

namespace {

// A path is shown in full when it is longer than a path buffer holds.
constexpr int kMaxShortenedPath = 260;

// Menus whose disabled items cannot be chosen but are not grayed: their
// disabled text keeps the normal colours. The menu bar (Item, Edit) and the
// Search menu (Find next, Find prev) only ever disable items this way; the
// Item menu grays Move to and keeps the style's gray.
void ShowDisabledAsNormal(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

} // namespace

using enum CommandId;

QString RecentEntryText(int n, const QString &path, const QString &appDataFolder)
{
    QString name = path;
    const qsizetype cut = std::max(
        {path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':'))});
    if (path.size() <= kMaxShortenedPath && cut >= 0 && path.left(cut + 1).toUpper() == appDataFolder.toUpper())
        name = path.mid(cut + 1);
    return QStringLiteral("&%1 %2").arg(n).arg(name);
}

Menus::Menus(QWidget *window, QMenuBar *bar, const std::array<QString, 4> &recentFiles, const QString &appDataFolder)
    : QObject(window)
    , m_bar(bar)
{
    const auto Bar = CommandOrigin::Menu;
    m_file = m_bar->addMenu(QStringLiteral("File"));
    // The separator after Exit shows even when no recent entry follows it.
    m_file->setSeparatorsCollapsible(false);
    addItem(m_file, QStringLiteral("New"), IDM_NEW, Bar);
    addItem(m_file, QStringLiteral("Open"), IDM_OPEN, Bar);
    addItem(m_file, QStringLiteral("Save"), IDM_SAVE, Bar);
    addItem(m_file, QStringLiteral("SaveAs"), IDM_SAVEAS, Bar);
    m_file->addSeparator();
    addItem(m_file, QStringLiteral("Help title"), IDM_HELPTITLE, Bar);
    //: the document's encoding, checked when it is UTF-8
    addItem(m_file, tr("Unicode (UTF-8)"), IDM_UNICODE, Bar)->setCheckable(true);
    m_file->addSeparator();
    addItem(m_file, QStringLiteral("Exit"), IDM_EXIT, Bar);
    // Present even when the recent-file list is empty.
    m_file->addSeparator();

    m_item = m_bar->addMenu(QStringLiteral("Item"));
    addItemOperations(m_item, true, Bar);
    m_item->addSeparator();
    addItem(m_item, QString(), IDM_UNDOSTEP, Bar);
    addItem(m_item, QString(), IDM_REDOSTEP, Bar);
    setHistorySteps(QString(), QString());

    m_edit = m_bar->addMenu(QStringLiteral("Edit"));
    addItem(m_edit, QStringLiteral("Undo\tCTRL+Z"), IDM_UNDO, Bar);
    addItem(m_edit, QStringLiteral("Cut\tCTRL+X"), IDM_CUT, Bar);
    addItem(m_edit, QStringLiteral("Copy\tCTRL+C"), IDM_COPY, Bar);
    addItem(m_edit, QStringLiteral("Paste\tCTRL+V"), IDM_PASTE, Bar);
    addItem(m_edit, QStringLiteral("Select all\tCTRL+A"), IDM_SELECTALL, Bar);
    m_edit->addSeparator();
    addItem(m_edit, QStringLiteral("Tab Spaces"), IDM_TABSPACES, Bar);
    QAction *wrap = addItem(m_edit, QStringLiteral("Word wrap"), IDM_WORDWRAP, Bar);
    wrap->setCheckable(true);
    wrap->setChecked(true);

    m_search = m_bar->addMenu(QStringLiteral("Search"));
    addItem(m_search, QStringLiteral("Find\tCTRL+F"), IDM_FIND, Bar);
    addItem(m_search, QStringLiteral("Find next\tF3"), IDM_FINDNEXT, Bar)->setEnabled(false);
    addItem(m_search, QStringLiteral("Find prev\tSHFT+F3"), IDM_FINDPREV, Bar)->setEnabled(false);
    addItem(m_search, QStringLiteral("Find cancel\tEscape"), IDCANCEL, Bar);
    ShowDisabledAsNormal(m_search);

    m_help = m_bar->addMenu(QStringLiteral("Help"));
    addItem(m_help, QStringLiteral("Help for this App\tF1"), IDM_HELPAPP, Bar);
    addItem(m_help, QStringLiteral("Run created Help\tF5"), IDM_RUNHELP, Bar);
    addItem(m_help, QStringLiteral("About"), IDM_ABOUT, Bar);

    m_item->menuAction()->setEnabled(false);
    m_edit->menuAction()->setEnabled(false);
    ShowDisabledAsNormal(m_bar);

    m_treeMenu = new QMenu(window);
    addItemOperations(m_treeMenu, false, CommandOrigin::ContextMenu);

    const auto Context = CommandOrigin::ContextMenu;
    m_textMenu = new QMenu(window);
    addItem(m_textMenu, QStringLiteral("Undo"), IDM_UNDO, Context);
    addItem(m_textMenu, QStringLiteral("Cut"), IDM_CUT, Context);
    addItem(m_textMenu, QStringLiteral("Copy"), IDM_COPY, Context);
    addItem(m_textMenu, QStringLiteral("Paste"), IDM_PASTE, Context);
    addItem(m_textMenu, QStringLiteral("Delete"), IDM_DELETE, Context);
    m_textMenu->addSeparator();
    addItem(m_textMenu, QStringLiteral("Select All"), IDM_SELECTALL, Context);

    setRecentFiles(recentFiles, appDataFolder);

    // F10 opens the bar's first menu, from where the arrow keys reach every
    // other one (a tap of Alt puts the bar in keyboard mode).
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
    connect(menuKey, &QShortcut::activated, this, [this] { m_bar->setActiveAction(m_file->menuAction()); });
}

Menus::~Menus() = default;

QAction *Menus::addItem(QMenu *menu, const QString &text, CommandId id, CommandOrigin origin)
{
    QAction *action = menu->addAction(text);
    action->setData(static_cast<int>(id));
    connect(action, &QAction::triggered, this, [this, id, origin] { emit command(id, origin); });
    return action;
}

void Menus::addItemOperations(QMenu *menu, bool withCollapseAll, CommandOrigin origin)
{
    addItem(menu, QStringLiteral("Add Topic"), IDM_ADDTOPIC, origin);
    addItem(menu, QStringLiteral("Add Note"), IDM_ADDNOTE, origin);
    addItem(menu, QStringLiteral("Change Level"), IDM_CHANGELEVEL, origin);
    addItem(menu, QStringLiteral("Move"), IDM_MOVE, origin);
    addItem(menu, QStringLiteral("Move to"), IDM_MOVETO, origin)->setEnabled(false);
    menu->addSeparator();
    addItem(menu, QStringLiteral("Rename"), IDM_RENAME, origin);
    addItem(menu, QStringLiteral("Delete item"), IDM_DELETEITEM, origin);
    addItem(menu, QStringLiteral("Print item"), IDM_PRINTITEM, origin);
    addItem(menu, QStringLiteral("Expand all"), IDM_EXPANDALL, origin);
    if (withCollapseAll)
        addItem(menu, QStringLiteral("Collapse all"), IDM_COLLAPSEALL, origin);
}

QAction *Menus::findIn(const QMenu *menu, CommandId id)
{
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->data().toInt() == static_cast<int>(id))
            return action;
    }
    return nullptr;
}

QAction *Menus::barAction(CommandId id) const
{
    for (const QMenu *menu : {m_file, m_item, m_edit, m_search, m_help}) {
        if (QAction *action = findIn(menu, id))
            return action;
    }
    return nullptr;
}

QAction *Menus::treeMenuAction(CommandId id) const
{
    return findIn(m_treeMenu, id);
}

QAction *Menus::textMenuAction(CommandId id) const
{
    return findIn(m_textMenu, id);
}

bool Menus::isCommandEnabled(CommandId id) const
{
    // Only the item's own state counts: an item inside a disabled menu of the
    // bar still lets its shortcut through.
    const QAction *action = barAction(id);
    return action == nullptr || action->isEnabled();
}

void Menus::setItemMenuEnabled(bool enabled)
{
    m_item->menuAction()->setEnabled(enabled);
}

void Menus::setEditMenuEnabled(bool enabled)
{
    m_edit->menuAction()->setEnabled(enabled);
}

bool Menus::isItemMenuEnabled() const
{
    return m_item->menuAction()->isEnabled();
}

bool Menus::isEditMenuEnabled() const
{
    return m_edit->menuAction()->isEnabled();
}

void Menus::setFindEnabled(bool enabled)
{
    findIn(m_search, IDM_FINDNEXT)->setEnabled(enabled);
    findIn(m_search, IDM_FINDPREV)->setEnabled(enabled);
}

void Menus::setWordWrapChecked(bool checked)
{
    findIn(m_edit, IDM_WORDWRAP)->setChecked(checked);
}

void Menus::setUnicodeChecked(bool checked)
{
    findIn(m_file, IDM_UNICODE)->setChecked(checked);
}

void Menus::showMovePending()
{
    for (const QMenu *menu : {m_item, m_treeMenu}) {
        findIn(menu, IDM_MOVE)->setText(QStringLiteral("Cancel move"));
        findIn(menu, IDM_MOVETO)->setEnabled(true);
    }
}

void Menus::showMoveEnded()
{
    for (const QMenu *menu : {m_item, m_treeMenu}) {
        QAction *move = findIn(menu, IDM_MOVE);
        move->setText(QStringLiteral("move"));
        move->setEnabled(true);
        findIn(menu, IDM_MOVETO)->setEnabled(false);
    }
}

void Menus::setHistorySteps(const QString &undoStep, const QString &redoStep)
{
    QAction *undo = findIn(m_item, IDM_UNDOSTEP);
    QAction *redo = findIn(m_item, IDM_REDOSTEP);
    //: The Item menu's undo of the document's last step; %1 names the step, e.g. "Delete 'Installing'".
    undo->setText((undoStep.isEmpty() ? tr("Undo") : tr("Undo %1").arg(undoStep)) + QStringLiteral("\tALT+BKSP"));
    //: The Item menu's redo of the step undone last; %1 names the step.
    redo->setText((redoStep.isEmpty() ? tr("Redo") : tr("Redo %1").arg(redoStep)) + QStringLiteral("\tSHFT+ALT+BKSP"));
    undo->setEnabled(!undoStep.isEmpty());
    redo->setEnabled(!redoStep.isEmpty());
}

void Menus::setRecentFiles(const std::array<QString, 4> &recentFiles, const QString &appDataFolder)
{
    for (QAction *action : m_recent) {
        m_file->removeAction(action);
        action->deleteLater();
    }
    m_recent.clear();
    for (int n = 1; n <= static_cast<int>(recentFiles.size()); ++n) {
        const QString &path = recentFiles[static_cast<size_t>(n - 1)];
        if (path.isEmpty())
            break;
        m_recent.push_back(
            addItem(m_file, RecentEntryText(n, path, appDataFolder), RecentFileCommand(n), CommandOrigin::Menu));
    }
}

} // namespace qv::app
