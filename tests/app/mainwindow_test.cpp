// SPDX-License-Identifier: MIT
// The main window as it starts: its geometry and layout, the splitter drag,
// the start-up document, the menus and their shortcuts.
#include "windowfixture.h"

#include "app/accelerators.h"
#include "widgets/pane.h"
#include "viewer/helpviewer.h"

#include <QMenuBar>
#include <QScrollBar>
#include <QScreen>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;

class MainWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void creation();
    void layoutAfterResize_data();
    void layoutAfterResize();
    void splitterDrag();
    void startupDocument();
    void treeHasTheFocusAtStartUp();
    void recentEntryText_data();
    void recentEntryText();
    void menuTextsAndStates();
    void shortcuts();
    void menuKeyOpensTheMenuBar();
};

namespace {

// The rectangle is relative to the widget's parent, not to the screen, so the expected values hold
// wherever the window stands.
QRect Geometry(const QWidget *w)
{
    return w->geometry();
}

// Resizes the window so that its client area gets the given size.
void ResizeClient(MainWindow &window, int width, int height)
{
    // The space taken by the menu bar and other surroundings is measured, not assumed: whatever
    // the window has beyond its client now is added to the wanted size.
    const QSize extra = window.size() - window.client()->size();
    window.resize(width + extra.width(), height + extra.height());
    // Layout may follow only once events are processed, so this retries while running the event
    // loop. The geometry checks of the callers rely on the size having arrived.
    QTRY_COMPARE(window.client()->size(), QSize(width, height));
}

// Separators appear as "-", so their places are checked too. The positions used with mid() on this
// list count them.
QStringList Texts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Separators are skipped, so an index here can differ from the index in Texts(): in the Item menu,
// Rename is entry 6 there but entry 5 here.
QList<int> Ids(const QMenu *menu)
{
    QList<int> ids;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            ids << a->data().toInt();
    }
    return ids;
}

// Reads each action's own state in the order of Ids(). A menu that is switched off in the bar can
// still hold enabled entries, as the Item menu does in menuTextsAndStates().
QList<bool> Enabled(const QMenu *menu)
{
    QList<bool> states;
    for (const QAction *a : menu->actions()) {
        if (!a->isSeparator())
            states << a->isEnabled();
    }
    return states;
}

} // namespace

// Checks the window before any resize or input, so a change to a default size, font, colour or
// margin shows up here first.
void MainWindowTest::creation()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();

    QCOMPARE(w.windowTitle(), QStringLiteral("Application to Create a Help File"));
    QCOMPARE(w.client()->size(), QSize(640, 400));
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!w.windowIcon().isNull());

    // Centred in the available area.
    const QRect work = w.screen()->availableGeometry();
    const QSize outer = w.frameGeometry().size();
    // Position and size are summed before the one integer division, so an odd remainder loses its
    // half pixel once. With left 0, a work width of 1921 and an outer width of 640, x is 1281 / 2
    // = 640.
    QCOMPARE(w.frameGeometry().topLeft(), QPoint((2 * work.left() + work.width() - outer.width()) / 2,
                                                 (2 * work.top() + work.height() - outer.height()) / 2));

    // The creation places with the sizes of the first resize (client 640 x 400).
    QCOMPARE(Geometry(w.tree()), QRect(10, 5, 235, 360));
    // The width is the client's minus the splitter's x and a margin of 36: 640 - 246 - 36 = 358.
    QCOMPARE(Geometry(w.titleLabel()), QRect(250, 5, 358, 23));
    QCOMPARE(Geometry(w.band()), QRect(250, 28, 358, 17));
    // The box starts at 40 while the band reaches down to 28 + 17 = 45, so the two overlap by 5
    // pixels. Its size is 640 - 246 - 20 = 374 by 400 - 65 = 335.
    QCOMPARE(Geometry(w.textBox()), QRect(250, 40, 374, 335));
    QCOMPARE(Geometry(w.splitter()), QRect(246, 5, 5, 360));
    // QRect::bottom() is the last row inside the rectangle, so a bar that ends with a client 400
    // high gives 399.
    QCOMPARE(w.statusBar()->geometry().bottom(), 399);
    // 56 % of 640 is 358.4, rounded to 358; the last pixel of that part is 357. The next part adds
    // 32 %, 204.8 rounded to 205, which gives 562.
    QCOMPARE(w.statusBar()->partRight(0), 357);
    QCOMPARE(w.statusBar()->partRight(1), 562);

    QCOMPARE(w.client()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w.client()->font().pointSize(), 10);
    QCOMPARE(w.textBox()->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(w.tree()->font().pointSize(), 10);
    QCOMPARE(w.titleLabel()->font().pointSize(), 12);
    QCOMPARE(w.titleLabel()->palette().color(QPalette::Window), QColor(211, 211, 211));
    QCOMPARE(w.titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(w.band()->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(w.textBox()->viewport()->x(), 12);
    // The right margin is what remains after the viewport and the scroll bar. right() is the last
    // column inside, hence the extra 1: with a bar 17 wide, the viewport would end at 344, and 374
    // - 344 - 1 - 17 = 12.
    QCOMPARE(w.textBox()->width() - w.textBox()->viewport()->geometry().right() - 1 -
                 w.textBox()->verticalScrollBar()->width(),
             12);
    QCOMPARE(w.textBox()->frameShape(), QFrame::NoFrame);
    QCOMPARE(w.textBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!w.tree()->rootIsDecorated());

    // What a grab of the client area shows: the label's gray and the band's white.
    const QImage shot = w.client()->grab().toImage();
    // Both points are chosen from the rectangles above: x 600 lies within 250 to 607, y 10 is in
    // the label, and y 32 is in the band but above the text box, which starts at 40 and would
    // cover it.
    QCOMPARE(QColor(shot.pixel(600, 10)), QColor(211, 211, 211));
    QCOMPARE(QColor(shot.pixel(600, 32)), QColor(Qt::white));
}

void MainWindowTest::layoutAfterResize_data()
{
    QTest::addColumn<QSize>("client");
    // The right edges of status parts 1 and 2: 56 % and 32 % of the width, rounded.
    QTest::addColumn<int>("part1Right");
    QTest::addColumn<int>("part2Right");
    // Each edge is one less than the running sum of rounded parts: 900 gives 504 - 1 = 503, then
    // 503 + 288 = 791.
    QTest::newRow("nominal: larger") << QSize(900, 600) << 503 << 791;
    QTest::newRow("nominal: smaller") << QSize(500, 300) << 279 << 439;
    // Here 120 - 246 - 36 and 30 - 40 are negative, so the panes must end at size 0, while the
    // status parts still follow the width: 67 - 1 = 66, then 66 + 38 = 104.
    QTest::newRow("robustness: tiny window gives zero sizes") << QSize(120, 30) << 66 << 104;
}

// Recomputes the layout from the client size, with 246 as the splitter's x before any drag. The
// fixed row values are needed only for the status parts, whose rounding is not repeated here.
void MainWindowTest::layoutAfterResize()
{
    QFETCH(QSize, client);
    QFETCH(int, part1Right);
    QFETCH(int, part2Right);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    ResizeClient(w, client.width(), client.height());
    const int W = client.width();
    const int H = client.height();
    // Without this floor the expected rectangles of the tiny row would have negative sizes and
    // never match.
    const auto atLeast0 = [](int v) { return std::max(0, v); };

    // Positions never change on a resize; only sizes do.
    QCOMPARE(Geometry(w.tree()), QRect(10, 5, 235, atLeast0(H - 40)));
    QCOMPARE(Geometry(w.titleLabel()), QRect(250, 5, atLeast0(W - 246 - 36), 23));
    QCOMPARE(Geometry(w.band()), QRect(250, 28, atLeast0(W - 246 - 36), 17));
    QCOMPARE(Geometry(w.textBox()), QRect(250, 40, atLeast0(W - 246 - 20), atLeast0(H - 65)));
    QCOMPARE(Geometry(w.splitter()), QRect(246, 5, 5, atLeast0(H - 40)));
    QCOMPARE(w.statusBar()->partRight(0), part1Right);
    QCOMPARE(w.statusBar()->partRight(1), part2Right);
    QCOMPARE(w.statusBar()->geometry().bottom(), H - 1);
    QCOMPARE(w.statusBar()->width(), W);
}

// Mouse points are relative to the strip, which itself moves during the drag, so each point has to
// be read from the strip's current place.
void MainWindowTest::splitterDrag()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QWidget *strip = w.splitter();
    QCOMPARE(strip->cursor().shape(), Qt::SizeHorCursor);

    // Pressed at the strip's left edge, moved 50 pixels to the right.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(0, 20));
    QVERIFY(w.pane().splitterDragging());
    QTest::mouseMove(strip, QPoint(50, 20));
    // The shift of 50 goes to the tree, 235 + 50 = 285, and the strip, 246 + 50 = 296. The panes
    // on the right start 50 later and lose 50 in width: 358 - 50 = 308.
    QCOMPARE(Geometry(w.tree()), QRect(10, 5, 285, 360));
    QCOMPARE(Geometry(w.titleLabel()), QRect(300, 5, 308, 23));
    // A drag sets other heights than a resize: the band is 12 instead of 17 and so ends at 40,
    // where the text box begins. The box is 325 high and ends at 365, level with the tree.
    QCOMPARE(Geometry(w.band()), QRect(300, 28, 308, 12));
    QCOMPARE(Geometry(w.textBox()), QRect(300, 40, 324, 325));
    QCOMPARE(Geometry(w.splitter()), QRect(296, 5, 5, 360));

    // Every move counts from the start of the drag: back to 20 to the right.
    QTest::mouseMove(strip, QPoint(-30, 20));
    // The strip stood at 296, so -30 is x 266 in the client, 20 right of the start at 246. The
    // tree is therefore 235 + 20 = 255 wide, not 285 - 30 + 20 or any other sum of moves.
    QCOMPARE(Geometry(w.tree()), QRect(10, 5, 255, 360));
    QCOMPARE(Geometry(w.textBox()), QRect(270, 40, 354, 325));
    // Relative to the strip, now at 266, this point is x 236. The tree is still 255 wide in the
    // checks below, so the release ends the drag without applying its own position.
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(-30, 20));
    QVERIFY(!w.pane().splitterDragging());

    // The next resize keeps the tree's width and sets the resize heights again.
    ResizeClient(w, 700, 450);
    // The height follows the new client, 450 - 40 = 410, and the splitter's x stays 266, which
    // replaces 246 in the widths below.
    QCOMPARE(Geometry(w.tree()), QRect(10, 5, 255, 410));
    QCOMPARE(Geometry(w.titleLabel()), QRect(270, 5, 700 - 266 - 36, 23));
    QCOMPARE(Geometry(w.band()), QRect(270, 28, 700 - 266 - 36, 17));
    QCOMPARE(Geometry(w.textBox()), QRect(270, 40, 700 - 266 - 20, 385));
}

void MainWindowTest::startupDocument()
{
    // A first start: no settings, no argument.
    {
        WindowFixture f;
        MainWindow &w = f.open({});
        QCOMPARE(f.outline().count(), 0);
        QCOMPARE(w.titleLabel()->text(), QString());
        QCOMPARE(w.textBox()->toPlainText(), QString());
        QCOMPARE(w.statusBar()->text(0), QString());
        QVERIFY(!w.menus().isItemMenuEnabled());
        QVERIFY(!w.menus().isEditMenuEnabled());
        QVERIFY(w.menus().recentActions().empty());
        // The separator after Exit is there without recent entries.
        QMenu *file = w.menus().fileMenu();
        QVERIFY(file->actions().last()->isSeparator());
        QVERIFY(!file->actionGeometry(file->actions().last()).isEmpty());
    }
    // An argument that names no file: nothing loaded, the path still shown.
    {
        WindowFixture f;
        const QString missing = f.path(QStringLiteral("missing.qvl"));
        MainWindow &w = f.open(missing);
        QCOMPARE(f.outline().count(), 0);
        QCOMPARE(f.document().itemCount, 0);
        QCOMPARE(w.statusBar()->text(0), missing);
    }
    // An argument that names a file: it is shown; the stored list is not read now.
    {
        WindowFixture f;
        const QString other = f.writeDocument(QStringLiteral("other.qvl"), {Item("Other", "")});
        f.writeSettings({other});
        const QString small = f.writeDocument(QStringLiteral("small.qvl"), SmallOutline());
        MainWindow &w = f.open(small);
        QCOMPARE(f.outline().count(), 4);
        QCOMPARE(f.outline().caret(), f.node(0));
        QCOMPARE(w.titleLabel()->text(), QStringLiteral("     Intro"));
        QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello"));
        QCOMPARE(w.statusBar()->text(0), small);
        QCOMPARE(w.statusBar()->text(1), QStringLiteral("Intro"));
        QCOMPARE(w.statusBar()->text(2), QStringLiteral("Size:  5"));
        QVERIFY(w.menus().isItemMenuEnabled());
        QVERIFY(!w.menus().isEditMenuEnabled());
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
        QVERIFY(w.menus().recentActions().empty());
        for (qv::core::NodeHandle topic : {f.node(0), f.node(3)})
            QVERIFY(f.outline().isExpanded(topic) || f.outline().childCount(topic) == 0);
    }
    // No argument: the most recent file of the list; its entries in the File menu.
    {
        WindowFixture f;
        const QString inData = f.folders().appDataFolder + QStringLiteral("Inside.qvl");
        QVERIFY(QFile::copy(f.writeDocument(QStringLiteral("x.qvl"), SmallOutline()), inData));
        const QString elsewhere = f.path(QStringLiteral("elsewhere.qvl"));
        f.writeSettings({inData, elsewhere});
        MainWindow &w = f.open({});
        QCOMPARE(f.document().documentPath, inData);
        QCOMPARE(f.outline().count(), 4);
        const auto &recent = w.menus().recentActions();
        QCOMPARE(recent.size(), size_t(2));
        QCOMPARE(recent[0]->text(), QStringLiteral("&1 Inside.qvl"));
        QCOMPARE(recent[1]->text(), QStringLiteral("&2 ") + elsewhere);
        QCOMPARE(recent[1]->data().toInt(), static_cast<int>(IDM_RECENT1) + 1);
        QCOMPARE(Texts(w.menus().fileMenu()).mid(8, 2), QStringList({QStringLiteral("Exit"), QStringLiteral("-")}));
    }
}

// The keyboard is in the outline when the window opens: the arrow keys move
// through it at once, and the menus keep their start-up states.
void MainWindowTest::treeHasTheFocusAtStartUp()
{
    for (const bool withDocument : {true, false}) {
        WindowFixture f;
        MainWindow &w = withDocument ? f.openSmall() : f.open({});
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), w.tree());
        QCOMPARE(w.menus().isItemMenuEnabled(), withDocument);
        QVERIFY(!w.menus().isEditMenuEnabled());
        if (!withDocument)
            continue;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(f.outline().caret(), f.node(1));
        QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("One\nTwo"));
    }
}

void MainWindowTest::recentEntryText_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The trailing slash matters: what follows this prefix decides between a bare name and a full
    // path.
    const QString data = QStringLiteral("/home/u/.config/Marrowfen/appQuorvel/");
    QTest::newRow("nominal: in the data folder, name only") << 1 << data + "Guide.qvl"
                                                            << "&1 Guide.qvl";
    QTest::newRow("nominal: folder in another letter case")
        << 2 << QStringLiteral("/HOME/U/.config/marrowfen/APPQUORVEL/a.qvl") << "&2 a.qvl";
    QTest::newRow("nominal: elsewhere, full path") << 3 << QStringLiteral("/tmp/b.qvl") << "&3 /tmp/b.qvl";
    QTest::newRow("edge: below the data folder is elsewhere") << 4 << data + "sub/c.qvl"
                                                              << "&4 " + data + "sub/c.qvl";
    // The folder has 37 characters, so the path is 37 + 260 + 4 = 301 long. It lies directly in
    // the data folder, yet the expected text keeps the whole path.
    const QString longPath = data + QString(260, QLatin1Char('x')) + ".qvl";
    QTest::newRow("edge: longer than 260 characters, in full") << 1 << longPath << "&1 " + longPath;
}

void MainWindowTest::recentEntryText()
{
    QFETCH(int, n);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(RecentEntryText(n, path, QStringLiteral("/home/u/.config/Marrowfen/appQuorvel/")), expected);
}

void MainWindowTest::menuTextsAndStates()
{
    WindowFixture f;
    f.writeSettings({f.path("a.qvl")});
    MainWindow &w = f.open({});
    Menus &m = w.menus();

    QStringList bar;
    for (const QAction *a : m.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, QStringList({"File", "Item", "Edit", "Search", "Help"}));
    QVERIFY(m.fileMenu()->menuAction()->isEnabled());
    QVERIFY(!m.itemMenu()->menuAction()->isEnabled());
    QVERIFY(!m.editMenu()->menuAction()->isEnabled());

    // The written entries, and the document's code page after the help title.
    QCOMPARE(Texts(m.fileMenu()), QStringList({"New", "Open", "Save", "SaveAs", "-", "Help title", "Unicode (UTF-8)",
                                               "-", "Exit", "-", "&1 " + f.path("a.qvl")}));
    QCOMPARE(Ids(m.fileMenu()), QList<int>({301, 302, 303, 304, 305, 311, 306, 307}));
    // Refreshed entries replace the old ones; an empty second entry ends them.
    m.setRecentFiles({f.path("b.qvl"), QString(), f.path("c.qvl"), QString()}, f.folders().appDataFolder);
    QCOMPARE(Texts(m.fileMenu()).mid(9), QStringList({"-", "&1 " + f.path("b.qvl")}));
    // The written entries, then the document's Undo and Redo, with nothing
    // to undo or redo yet.
    QCOMPARE(Texts(m.itemMenu()),
             QStringList({"Add Topic", "Add Note", "Change Level", "Move", "Move to", "-", "Rename", "Delete item",
                          "Print item", "Expand all", "Collapse all", "-", "Undo\tALT+BKSP", "Redo\tSHFT+ALT+BKSP"}));
    QCOMPARE(Ids(m.itemMenu()), QList<int>({401, 402, 404, 405, 406, 403, 407, 408, 409, 410, 411, 412}));
    QCOMPARE(Enabled(m.itemMenu()),
             QList<bool>({true, true, true, true, false, true, true, true, true, true, false, false}));
    QCOMPARE(Texts(m.editMenu()), QStringList({"Undo\tCTRL+Z", "Cut\tCTRL+X", "Copy\tCTRL+C", "Paste\tCTRL+V",
                                               "Select all\tCTRL+A", "-", "Tab Spaces", "Word wrap"}));
    QCOMPARE(Ids(m.editMenu()), QList<int>({501, 502, 503, 504, 506, 521, 522}));
    QVERIFY(m.barAction(IDM_WORDWRAP)->isChecked());
    QCOMPARE(Texts(m.searchMenu()),
             QStringList({"Find\tCTRL+F", "Find next\tF3", "Find prev\tSHFT+F3", "Find cancel\tEscape"}));
    QCOMPARE(Ids(m.searchMenu()), QList<int>({601, 602, 603, 2}));
    QCOMPARE(Enabled(m.searchMenu()), QList<bool>({true, false, false, true}));
    QCOMPARE(Texts(m.helpMenu()), QStringList({"Help for this App\tF1", "Run created Help\tF5", "About"}));
    QCOMPARE(Ids(m.helpMenu()), QList<int>({701, 702, 703}));

    QCOMPARE(Texts(m.treeMenu()), QStringList({"Add Topic", "Add Note", "Change Level", "Move", "Move to", "-",
                                               "Rename", "Delete item", "Print item", "Expand all"}));
    QCOMPARE(Enabled(m.treeMenu()), QList<bool>({true, true, true, true, false, true, true, true, true}));
    QCOMPARE(Texts(m.textMenu()), QStringList({"Undo", "Cut", "Copy", "Paste", "Delete", "-", "Select All"}));
    QCOMPARE(Ids(m.textMenu()), QList<int>({501, 502, 503, 504, 505, 506}));

    // The Move rules, in both menus.
    m.showMovePending();
    for (QAction *move : {m.barAction(IDM_MOVE), m.treeMenuAction(IDM_MOVE)})
        QCOMPARE(move->text(), QStringLiteral("Cancel move"));
    QVERIFY(m.barAction(IDM_MOVETO)->isEnabled() && m.treeMenuAction(IDM_MOVETO)->isEnabled());
    m.showMoveEnded();
    for (QAction *move : {m.barAction(IDM_MOVE), m.treeMenuAction(IDM_MOVE)})
        QCOMPARE(move->text(), QStringLiteral("move"));
    QVERIFY(!m.barAction(IDM_MOVETO)->isEnabled() && !m.treeMenuAction(IDM_MOVETO)->isEnabled());

    // A chosen item reaches the dispatch with its identifier. (About opens
    // its modal box, closed again as soon as it shows.)
    QTimer::singleShot(0, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    m.barAction(IDM_ABOUT)->trigger();
    m.treeMenuAction(IDM_PRINTITEM)->trigger();
    m.recentActions().front()->trigger();
    QCOMPARE(f.commands(), std::vector<CommandId>({IDM_ABOUT, IDM_PRINTITEM, IDM_RECENT1}));
}

void MainWindowTest::shortcuts()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    f.clickNode(f.node(0));
    // Drops whatever start-up and the click logged, since the comparisons below expect only the
    // commands of the keys.
    f.commands().clear();

    // Every entry of the table reaches the dispatch while its item is on.
    QTest::keyClick(w.tree(), Qt::Key_F1);
    // F5 shows the document in the viewer and returns once it is closed.
    QTimer::singleShot(0, [] {
        // Must be queued before the F5 key, whose handling does not return while the viewer is
        // open; without it the test would wait there.
        if (QWidget *viewer = qv::viewer::viewerWindow())
            viewer->close();
    });
    QTest::keyClick(w.tree(), Qt::Key_F5);
    QTest::keyClick(w.tree(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w.tree(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.tree(), Qt::Key_Tab);
    QTest::keyClick(w.tree(), Qt::Key_Escape);
    QCOMPARE(f.commands(),
             std::vector<CommandId>({IDM_HELPAPP, IDM_RUNHELP, IDM_FIND, IDM_SELECTALL, IDM_TAB, IDM_FINDCANCEL}));

    // Find next and Find prev start disabled: their keys do nothing.
    f.commands().clear();
    QTest::keyClick(w.tree(), Qt::Key_F3);
    QTest::keyClick(w.tree(), Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(f.commands().empty());
    w.menus().setFindEnabled(true);
    QTest::keyClick(w.tree(), Qt::Key_F3);
    QTest::keyClick(w.tree(), Qt::Key_F3, Qt::ShiftModifier);
    // Exactly two commands for two keys: Shift+F3 must give Find prev alone and not also match the
    // plain F3 entry.
    QCOMPARE(f.commands(), std::vector<CommandId>({IDM_FINDNEXT, IDM_FINDPREV}));

    // Modifiers must match: Ctrl+Shift+F and Shift+F1 are no shortcuts.
    f.commands().clear();
    QTest::keyClick(w.tree(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.tree(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(f.commands().empty());
    // Pins the number of entries, so adding or removing a shortcut fails here until the count is
    // changed too.
    QCOMPARE(AcceleratorTable().size(), size_t(9));
}

// F10 opens the menu bar's first menu, wherever the keyboard is: the tree,
// the text box, an open title editor.
void MainWindowTest::menuKeyOpensTheMenuBar()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto pressF10 = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); };
    QCOMPARE(WatchPopup(pressF10), w.menus().fileMenu());
    // From the open menu the arrow keys go on to the next one.
    QMenu *next = nullptr;
    WatchPopup(pressF10, nullptr, [&](QMenu *menu) {
        QTest::keyClick(menu, Qt::Key_Right);
        next = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (next != nullptr)
            next->close();
    });
    QCOMPARE(next, w.menus().itemMenu());
    f.clickTextBox();
    QCOMPARE(WatchPopup(pressF10), w.menus().fileMenu());
    // Shift+F10 still asks for the context menu.
    QCOMPARE(WatchPopup([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier); }),
             w.menus().textMenu());
}

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
