// SPDX-License-Identifier: MIT
#include "menus.h"

#include <QCoreApplication>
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
    // Starts from the widget's own palette, so only the disabled text colours change and the rest
    // of the look stays as the style set it.
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    widget->setPalette(palette);
}

} // namespace

using enum CommandId;

// The folder test compares the path up to and including its last separator, so appDataFolder must
// end in a separator to match. With n = 2, path "C:\Data\a.hlp" and folder "C:\data\", the text is
// "&2 a.hlp"; "C:\Data\Sub\a.hlp" is compared as "C:\Data\Sub\" and stays whole.
QString RecentEntryText(int n, const QString &path, const QString &appDataFolder)
{
    QString name = path;
    // The rightmost of the three separators ends the folder part. The colon covers a path such as
    // "C:a.hlp", where cut is 1; a bare file name has none of them, cut is -1 and the name stays
    // as it is.
    const qsizetype cut = std::max(
        {path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char(':'))});
    if (path.size() <= kMaxShortenedPath && cut >= 0 && path.left(cut + 1).toUpper() == appDataFolder.toUpper())
        name = path.mid(cut + 1);
    // The path goes in last, so a "%1" inside a file name is not taken for a place marker. The
    // ampersand makes the digit the entry's access key.
    return QStringLiteral("&%1 %2").arg(n).arg(name);
}

Menus::Menus(QWidget *window, QMenuBar *bar, const std::array<QString, 4> &recentFiles, const QString &appDataFolder)
    : QObject(window)
    , m_bar(bar)
{
    const auto Bar = CommandOrigin::Menu;
    m_file = m_bar->addMenu(QCoreApplication::translate("Menus", "File"));
    // The separator after Exit shows even when no recent entry follows it.
    m_file->setSeparatorsCollapsible(false);
    addItem(m_file, QCoreApplication::translate("Menus", "New"), IDM_NEW, Bar);
    addItem(m_file, QCoreApplication::translate("Menus", "Open"), IDM_OPEN, Bar);
    addItem(m_file, QCoreApplication::translate("Menus", "Save"), IDM_SAVE, Bar);
    //: File menu: save under another name.
    addItem(m_file, QCoreApplication::translate("Menus", "SaveAs"), IDM_SAVEAS, Bar);
    m_file->addSeparator();
    //: File menu: asks for the title of the help file being written.
    addItem(m_file, QCoreApplication::translate("Menus", "Help title"), IDM_HELPTITLE, Bar);
    //: the document's encoding, checked when it is UTF-8
    addItem(m_file, tr("Unicode (UTF-8)"), IDM_UNICODE, Bar)->setCheckable(true);
    m_file->addSeparator();
    addItem(m_file, QCoreApplication::translate("Menus", "Exit"), IDM_EXIT, Bar);
    // Present even when the recent-file list is empty.
    m_file->addSeparator();

    m_item = m_bar->addMenu(QCoreApplication::translate("Menus", "Item"));
    addItemOperations(m_item, true, Bar);
    m_item->addSeparator();
    addItem(m_item, QString(), IDM_UNDOSTEP, Bar);
    addItem(m_item, QString(), IDM_REDOSTEP, Bar);
    setHistorySteps(QString(), QString());

    m_edit = m_bar->addMenu(QCoreApplication::translate("Menus", "Edit"));
    //: The text after the tab is the key shown at the entry's right.
    addItem(m_edit, QCoreApplication::translate("Menus", "Undo\tCTRL+Z"), IDM_UNDO, Bar);
    addItem(m_edit, QCoreApplication::translate("Menus", "Cut\tCTRL+X"), IDM_CUT, Bar);
    addItem(m_edit, QCoreApplication::translate("Menus", "Copy\tCTRL+C"), IDM_COPY, Bar);
    addItem(m_edit, QCoreApplication::translate("Menus", "Paste\tCTRL+V"), IDM_PASTE, Bar);
    addItem(m_edit, QCoreApplication::translate("Menus", "Select all\tCTRL+A"), IDM_SELECTALL, Bar);
    m_edit->addSeparator();
    addItem(m_edit, QCoreApplication::translate("Menus", "Tab Spaces"), IDM_TABSPACES, Bar);
    QAction *wrap = addItem(m_edit, QCoreApplication::translate("Menus", "Word wrap"), IDM_WORDWRAP, Bar);
    wrap->setCheckable(true);
    wrap->setChecked(true);

    m_search = m_bar->addMenu(QCoreApplication::translate("Menus", "Search"));
    addItem(m_search, QCoreApplication::translate("Menus", "Find\tCTRL+F"), IDM_FIND, Bar);
    addItem(m_search, QCoreApplication::translate("Menus", "Find next\tF3"), IDM_FINDNEXT, Bar)->setEnabled(false);
    //: Find the previous occurrence; the key is Shift+F3.
    addItem(m_search, QCoreApplication::translate("Menus", "Find prev\tSHFT+F3"), IDM_FINDPREV, Bar)->setEnabled(false);
    addItem(m_search, QCoreApplication::translate("Menus", "Find cancel\tEscape"), IDCANCEL, Bar);
    ShowDisabledAsNormal(m_search);

    m_help = m_bar->addMenu(QCoreApplication::translate("Menus", "Help"));
    //: Opens the program's own help.
    addItem(m_help, QCoreApplication::translate("Menus", "Help for this App\tF1"), IDM_HELPAPP, Bar);
    //: Shows the help file being written in the help viewer.
    addItem(m_help, QCoreApplication::translate("Menus", "Run created Help\tF5"), IDM_RUNHELP, Bar);
    addItem(m_help, QCoreApplication::translate("Menus", "About"), IDM_ABOUT, Bar);

    m_item->menuAction()->setEnabled(false);
    m_edit->menuAction()->setEnabled(false);
    ShowDisabledAsNormal(m_bar);

    m_treeMenu = new QMenu(window);
    addItemOperations(m_treeMenu, false, CommandOrigin::ContextMenu);

    const auto Context = CommandOrigin::ContextMenu;
    m_textMenu = new QMenu(window);
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Undo"), IDM_UNDO, Context);
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Cut"), IDM_CUT, Context);
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Copy"), IDM_COPY, Context);
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Paste"), IDM_PASTE, Context);
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Delete"), IDM_DELETE, Context);
    m_textMenu->addSeparator();
    addItem(m_textMenu, QCoreApplication::translate("Menus", "Select All"), IDM_SELECTALL, Context);

    setRecentFiles(recentFiles, appDataFolder);

    // F10 opens the bar's first menu, from where the arrow keys reach every
    // other one (a tap of Alt puts the bar in keyboard mode).
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), window);
    connect(menuKey, &QShortcut::activated, this, [this] { m_bar->setActiveAction(m_file->menuAction()); });
}

Menus::~Menus() = default;

// The identifier is kept twice: as the action's data, by which findIn() finds the item later, and
// in the lambda that emits it. The connection is to triggered, so setting a check mark from the
// program sends no command.
QAction *Menus::addItem(QMenu *menu, const QString &text, CommandId id, CommandOrigin origin)
{
    QAction *action = menu->addAction(text);
    action->setData(static_cast<int>(id));
    connect(action, &QAction::triggered, this, [this, id, origin] { emit command(id, origin); });
    return action;
}

void Menus::addItemOperations(QMenu *menu, bool withCollapseAll, CommandOrigin origin)
{
    addItem(menu, QCoreApplication::translate("Menus", "Add Topic"), IDM_ADDTOPIC, origin);
    addItem(menu, QCoreApplication::translate("Menus", "Add Note"), IDM_ADDNOTE, origin);
    //: Turns a topic into a note or a note into a topic.
    addItem(menu, QCoreApplication::translate("Menus", "Change Level"), IDM_CHANGELEVEL, origin);
    //: First step of moving an item: marks the item to move.
    addItem(menu, QCoreApplication::translate("Menus", "Move"), IDM_MOVE, origin);
    //: Second step of moving an item: moves it after the selected one.
    addItem(menu, QCoreApplication::translate("Menus", "Move to"), IDM_MOVETO, origin)->setEnabled(false);
    menu->addSeparator();
    addItem(menu, QCoreApplication::translate("Menus", "Rename"), IDM_RENAME, origin);
    addItem(menu, QCoreApplication::translate("Menus", "Delete item"), IDM_DELETEITEM, origin);
    addItem(menu, QCoreApplication::translate("Menus", "Print item"), IDM_PRINTITEM, origin);
    addItem(menu, QCoreApplication::translate("Menus", "Expand all"), IDM_EXPANDALL, origin);
    if (withCollapseAll)
        addItem(menu, QCoreApplication::translate("Menus", "Collapse all"), IDM_COLLAPSEALL, origin);
}

// Looks through the menu's direct entries in order and returns the first match, so an identifier
// should occur once in a menu.
QAction *Menus::findIn(const QMenu *menu, CommandId id)
{
    for (QAction *action : menu->actions()) {
        // A separator has no data, which reads as 0, so it must be skipped or it would match an
        // identifier of that value.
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
    // IDM_DELETE, for one, is added only to the text menu: barAction() finds nothing and the
    // command counts as enabled.
    return action == nullptr || action->isEnabled();
}

void Menus::setItemMenuEnabled(bool enabled)
{
    // Acts on the title in the bar; the items keep their own states, so Move to is still disabled
    // after the menu is enabled again.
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
    // The result is used without a null check because the constructor adds both items and nothing
    // here removes them. The same holds for the other direct uses of findIn().
    findIn(m_search, IDM_FINDNEXT)->setEnabled(enabled);
    findIn(m_search, IDM_FINDPREV)->setEnabled(enabled);
}

void Menus::setWordWrapChecked(bool checked)
{
    // setChecked() does not emit triggered, so this cannot start another word wrap command.
    findIn(m_edit, IDM_WORDWRAP)->setChecked(checked);
}

void Menus::setUnicodeChecked(bool checked)
{
    findIn(m_file, IDM_UNICODE)->setChecked(checked);
}

void Menus::showMovePending()
{
    for (const QMenu *menu : {m_item, m_treeMenu}) {
        findIn(menu, IDM_MOVE)->setText(QCoreApplication::translate("Menus", "Cancel move"));
        findIn(menu, IDM_MOVETO)->setEnabled(true);
    }
}

void Menus::showMoveEnded()
{
    for (const QMenu *menu : {m_item, m_treeMenu}) {
        QAction *move = findIn(menu, IDM_MOVE);
        //: The Move entry again once a move has ended (written in lower case in English).
        move->setText(QCoreApplication::translate("Menus", "move"));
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

// Rebuilds the entries from scratch. The fixed items are untouched, because only the actions
// remembered in m_recent are removed.
void Menus::setRecentFiles(const std::array<QString, 4> &recentFiles, const QString &appDataFolder)
{
    for (QAction *action : m_recent) {
        m_file->removeAction(action);
        // The call may come from the handler of the very entry being removed, while its triggered
        // signal is still running, so deletion waits for the event loop.
        action->deleteLater();
    }
    // Forgets the actions awaiting deletion, so recentActions() never returns them.
    m_recent.clear();
    // Entries count from 1 while the array counts from 0. The first empty path ends the list: "a",
    // "", "b", "" gives the single entry "&1 a".
    for (int n = 1; n <= static_cast<int>(recentFiles.size()); ++n) {
        const QString &path = recentFiles[static_cast<size_t>(n - 1)];
        if (path.isEmpty())
            break;
        m_recent.push_back(
            addItem(m_file, RecentEntryText(n, path, appDataFolder), RecentFileCommand(n), CommandOrigin::Menu));
    }
}

} // namespace qv::app
