// SPDX-License-Identifier: MIT
// The viewer window: opening, what it shows, the layout, the splitter, the
// menus, the keys, printing's hand-over and a second viewer.
#include "viewertestsupport.h"

#include "core/codepage.h"

#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

using namespace qv;
using namespace qv::viewer;
using namespace qv::viewer::test;

// Builds small help files in a temporary folder, opens them in a real viewer window, sends keys
// and mouse events to it and compares what its widgets, its outline and the scripted dialogs then
// hold. A slot reaches the window through open() or by calling OpenHelpViewer itself, and in both
// cases keeps it in m_window so that cleanup() can close it. While one viewer is open a further
// call returns that same window, so a slot that needs a second file must close the first viewer
// beforehand. Messages and prompts go to m_dialogs, which is new for each run of a slot and must
// outlast the window using it. Sizes and positions in the later slots build on the opening size of
// 640 by 370.
class ViewerWindowTest final : public QObject
{
    Q_OBJECT

private:
    // Hands back what OpenViewer returned, so callers wrap the call in QVERIFY and stop before
    // they use a null m_window.
    ViewerWindow *open(const std::vector<Item> &items, const QString &title = QStringLiteral("Help"),
                       const QString &name = QStringLiteral("help.qvl"))
    {
        m_window = OpenViewer(*m_dialogs, m_dir, items, title, name);
        return m_window;
    }
    // Positions count from 1 in pre-order, the same numbering shownItem() uses: node(4) is the
    // entry at index 3. The handle is looked up anew on each call, and m_window must be set.
    core::NodeHandle node(int position) const { return m_window->outline().preOrder().at(position - 1); }
    // Writes a separator as "-", so a single list comparison checks the texts, their order and the
    // grouping of a menu.
    QStringList menuTexts(QMenu *menu) const
    {
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    // One folder serves the whole run, so files written by earlier slots are still there. A slot
    // that relies on a file being absent needs a name that no other slot writes.
    QTemporaryDir m_dir;
    std::unique_ptr<core::ScriptedDialogs> m_dialogs;
    // Turns null by itself when the window is destroyed. Some slots test exactly that, and
    // cleanup() depends on it after a slot whose viewer has already gone.
    QPointer<ViewerWindow> m_window;

private slots:
    // Qt Test calls this before each slot and before each data row, so a count of messages or
    // prompts starts at zero every time.
    void init() { m_dialogs = std::make_unique<core::ScriptedDialogs>(); }
    void cleanup()
    {
        // A failed check leaves its slot at once, possibly with a menu still open. The popup is
        // closed first so that it cannot take the input of the next slot.
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        CloseViewer(m_window);
        // The factory may still refer to a recording device that was a local variable of the
        // finished slot, so it is dropped here.
        SetPrintDeviceFactory({});
        // The viewer was opened with a reference to these dialogs, so they go only after the
        // window has been closed.
        m_dialogs.reset();
    }

    // Qt Test runs this before init(), so the rows may use m_dir, which lives as long as the test
    // object, but not m_dialogs.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        std::string count0, negative, huge;
        PutInt32(count0, 0);
        PutInt32(negative, -1);
        // Claims 1,073,741,824 items while only 16 bytes follow the count. The row expects the
        // ordinary refusal, so a reader has to hold the count against the file's size before
        // relying on it.
        PutInt32(huge, 0x40000000);
        huge += std::string(16, 'x');
        // The size is passed explicitly because these strings contain zero bytes. Built from the
        // pointer alone, the array for count 0 would end at its first byte and turn into the empty
        // file row.
        const auto bytes = [](const std::string &s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); };
        QTest::newRow("missing file") << "missing" << QByteArray() << "No help available";
        QTest::newRow("folder") << "folder" << QByteArray() << "No help available";
        QTest::newRow("wildcard naming no file") << "wildcard" << QByteArray() << "No help available";
        QTest::newRow("empty file") << "file" << QByteArray() << "No help content";
        // One byte short of a whole four-byte count. The explicit length keeps the two zero bytes.
        QTest::newRow("three bytes") << "file" << QByteArray("\x01\x00\x00", 3) << "No help content";
        QTest::newRow("count 0") << "file" << bytes(count0) << "No help content";
        QTest::newRow("negative count") << "file" << bytes(negative) << "No help content";
        QTest::newRow("count beyond the file") << "file" << bytes(huge) << "No help content";
        // A file that names a code page this program cannot open says why.
        core::HelpFileContents unknownPage;
        unknownPage.items = {{"T", "x", 0, {8, 1}}};
        unknownPage.codePage = core::CodePage::ForName("UTF-8");
        // The file is encoded with a known code page first, and the name is exchanged in the
        // finished bytes afterwards, since the encoder is given a real CodePage object.
        std::string named = core::EncodeHelpFile(unknownPage).bytes;
        // Old and new name both have five characters, so nothing after the name shifts and the
        // file stays well formed apart from it. If the name were not found, replace() would throw
        // instead of yielding a row that tests nothing.
        named.replace(named.rfind("UTF-8"), 5, "KOI-9");
        // This message contains the full path, so the file name here must match the one
        // refusedFiles() writes for rows of kind "file".
        QTest::newRow("a code page that cannot be opened")
            << "file" << bytes(named)
            << m_dir.filePath(QStringLiteral("refused.qvl")) +
                   QStringLiteral(": the file cannot be read: unknown code page KOI-9");
    }
    void refusedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // Rows of kind "missing" keep this path, and no slot creates a file of that name.
        QString path = m_dir.filePath(QStringLiteral("nothing.qvl"));
        if (kind == QLatin1String("folder"))
            path = m_dir.path();
        else if (kind == QLatin1String("wildcard"))
            path = m_dir.filePath(QStringLiteral("*.qvl"));
        else if (kind == QLatin1String("file"))
            path = WriteFile(m_dir, QStringLiteral("refused.qvl"), bytes.toStdString());
        // This one is a valid help file: if the pattern were expanded, a viewer would open and the
        // null check below would fail.
        WriteFile(m_dir, QStringLiteral("other.qvl"), QvlBytes({{"T", "x", 0}})); // matched by the wildcard

        QVERIFY(OpenHelpViewer(*m_dialogs, path, QStringLiteral("Help"), nullptr) == nullptr);
        QCOMPARE(viewerWindow(), nullptr);
        // The path is remembered even though the file was refused.
        QCOMPARE(viewerFile(), path);
        QCOMPARE(m_dialogs->messages().size(), size_t(1));
        const core::MessageRequest &box = m_dialogs->messages().front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.caption, QStringLiteral("Help File"));
        QCOMPARE(box.icon, core::MessageIcon::Information);
        // A window object may still exist after a refusal, but none may be visible.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ViewerWindow *>(w) || !w->isVisible());
    }

    void aFileInUnicodeShowsItsCharacters()
    {
        core::HelpFileContents contents;
        // The bytes are UTF-8 and the expectations below are the decoded characters: E5 94 AF is
        // U+552F and C3 A9 is U+00E9. The check mark is followed by U+1F600, which takes two
        // UTF-16 units in a QString, so characters beyond the basic plane are covered as well.
        contents.items = {{"\xE5\x94\xAF\xE7\x84\xB6", "\xE2\x9C\x93 \xF0\x9F\x98\x80\r\ntwo", 0, {8, 1}},
                          {"Caf\xC3\xA9", "", 1, {8, 1}}};
        contents.codePage = core::CodePage::ForName("UTF-8");
        const QString path = WriteFile(m_dir, QStringLiteral("utf8.qvl"), core::EncodeHelpFile(contents).bytes);
        m_window = OpenHelpViewer(*m_dialogs, path, QStringLiteral("Help"), nullptr);
        QVERIFY(m_window);
        QCOMPARE(OutlineShape(m_window->outline()), QStringList({"\u552F\u7136", "  Caf\u00E9"}));
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     \u552F\u7136"));
        // The CR LF pair in the file comes back as a single line feed, because the text box counts
        // it as one line break.
        QCOMPARE(m_window->textBox()->toPlainText(), QStringLiteral("\u2713 \U0001F600\ntwo"));
        // Selecting through the outline, without the tree view, must still update the status bar,
        // which joins the titles on the path with " : ".
        m_window->outline().select(m_window->outline().firstChild(m_window->outline().root()));
        QCOMPARE(m_window->statusBar()->text(1), QStringLiteral("\u552F\u7136 : Caf\u00E9"));
        QVERIFY(m_dialogs->messages().empty());
    }

    void wildcardCharactersAreOrdinary()
    {
        // '?', '*' and a trailing ':' are part of a file's name like any
        // other character: such a file opens.
        QVERIFY(open({{"Odd name", "x", 0}}, QStringLiteral("Help"), QStringLiteral("what?*.qvl:")));
        // The name is kept exactly as it was passed, with its trailing colon.
        QCOMPARE(viewerFile(), m_dir.filePath(QStringLiteral("what?*.qvl:")));
        QCOMPARE(OutlineShape(m_window->outline()), QStringList{"Odd name"});
        QVERIFY(m_dialogs->messages().empty());
    }

    void oneTopic()
    {
        QVERIFY(open({{"Only topic", "Its text.", 0}}, QStringLiteral("My Help")));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("My Help"));
        QCOMPARE(m_window->size(), QSize(640, 370));
        QCOMPARE(m_window->outline().count(), 1);
        // The first topic is selected without any input, which is why the title, text and status
        // checks below hold right after opening.
        QCOMPARE(m_window->outline().caret(), m_window->outline().root());
        QCOMPARE(m_window->tree()->currentIndex().data().toString(), QStringLiteral("Only topic"));
        // The label puts five spaces before the title. Other slots expect the same prefix, even
        // where the title is empty.
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Only topic"));
        QCOMPARE(m_window->textBox()->toPlainText(), QStringLiteral("Its text."));
        QCOMPARE(m_window->statusBar()->text(0), QStringLiteral("  Right click mouse (or F10) for menu options"));
        QCOMPARE(m_window->statusBar()->text(1), QStringLiteral("Only topic"));
        QCOMPARE(m_window->shownItem(), 1);
        QVERIFY(m_window->tree()->hasFocus());
        QVERIFY(m_window->textBox()->isReadOnly());
        // Colours and fonts.
        QCOMPARE(m_window->titleLabel()->palette().color(QPalette::Window), QColor(211, 211, 211));
        QCOMPARE(m_window->band()->palette().color(QPalette::Window), QColor(255, 250, 205));
        QCOMPARE(m_window->textBox()->palette().color(QPalette::Base), QColor(255, 250, 205));
        QCOMPARE(m_window->titleLabel()->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(m_window->titleLabel()->font().pointSize(), 12);
        QCOMPARE(m_window->textBox()->font().pointSize(), 10);
        QCOMPARE(m_window->tree()->font().pointSize(), 10);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The program's icon, also in a host that brings no icon of its own.
        QVERIFY(m_window->testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(!m_window->windowIcon().pixmap(16, 16).isNull());
        QVERIFY(m_dialogs->messages().empty());
    }

    // Notes before the first level 0 item have no topic to hang under and become root entries,
    // whatever their level. After a topic, any level other than 0 makes a direct child: -1 and 2
    // both end up one step below "Topic".
    void notesAndLevels()
    {
        QVERIFY(open({{"Early note", "e", 1},
                      {"Second early", "", 2},
                      {"Topic", "t", 0},
                      {"Minus one", "m", -1},
                      {"Two", "2", 2},
                      {"Last topic", "", 0}}));
        QCOMPARE(OutlineShape(m_window->outline()),
                 (QStringList{"Early note", "Second early", "Topic", "  Minus one", "  Two", "Last topic"}));
        // The tree opens fully expanded; the first root item is selected.
        QVERIFY(m_window->tree()->isExpanded(m_window->tree()->outlineModel()->indexOf(node(3))));
        QCOMPARE(m_window->statusBar()->text(1), QStringLiteral("Early note"));
        // Walking down with the keyboard shows each item with its path.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_window->tree(), Qt::Key_Down);
        // The selection starts on item 1, so three steps down pass items 2 and 3 and stop on
        // "Minus one".
        QCOMPARE(m_window->shownItem(), 4);
        QCOMPARE(m_window->textBox()->toPlainText(), QStringLiteral("m"));
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Minus one"));
        QCOMPARE(m_window->statusBar()->text(1), QStringLiteral("Topic : Minus one"));
        // A label can be edited, but the edit is never taken.
        m_window->tree()->edit(m_window->tree()->currentIndex());
        QWidget *editor = QApplication::focusWidget();
        // Makes sure that the inline editor really opened. Otherwise the typed letters would go to
        // the tree and the title checks below would pass without testing an edit.
        QVERIFY(editor != m_window->tree());
        QTest::keyClicks(editor, QStringLiteral("Renamed"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The outline and the view's own data are compared separately, so a new name that reached
        // just one of them is noticed.
        QCOMPARE(m_window->outline().fullTitle(node(4)), QStringLiteral("Minus one"));
        QCOMPARE(m_window->tree()->currentIndex().data().toString(), QStringLiteral("Minus one"));
    }

    void longTitleAndEmptyCaption()
    {
        // 300 characters lie above the 255 that the title label and the status bar show, while the
        // tree keeps all 300. An empty caption is replaced by a default one.
        const std::string longTitle(300, 'L');
        QVERIFY(open({{longTitle, "x", 0}}, QString()));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Application Help"));
        QCOMPARE(m_window->tree()->currentIndex().data().toString().size(), 300);
        // The tree draws the label whole and scrolls sideways to reach its end.
        widgets::OutlineView *tree = m_window->tree();
        const int labelWidth = tree->fontMetrics().horizontalAdvance(QString(300, QLatin1Char('L')));
        // The tree lays out its items after control returns to the event loop, so the scroll range
        // is polled for.
        QTRY_VERIFY(tree->horizontalScrollBar()->maximum() > 0);
        QVERIFY(tree->nodeRect(node(1)).width() >= labelWidth);
        QCOMPARE(tree->textElideMode(), Qt::ElideNone);
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     ") + QString(255, QLatin1Char('L')));
        QCOMPARE(m_window->statusBar()->text(1), QString(255, QLatin1Char('L')));
    }

    void shortFileAndPadding()
    {
        // Count, texts, titles and levels only: no formats, no help title.
        const std::string text(20, 'a');
        std::string bytes = QvlBytes({{"A", text, 0}, {"B", text, 1}});
        // Cuts the file after the levels: 4 bytes of count, two texts of 2 length bytes plus 20
        // characters (44), two one-letter titles with their lengths (6) and two levels of 4 bytes
        // (8), 62 bytes in all. The text length is part of the sum, so a change to it needs no new
        // number here.
        bytes.resize(4 + 2 * (2 + text.size()) + 6 + 8);
        const QString path = WriteFile(m_dir, QStringLiteral("short.qvl"), bytes);
        m_window = OpenHelpViewer(*m_dialogs, path, QStringLiteral("Help"), nullptr);
        QVERIFY(m_window);
        QCOMPARE(OutlineShape(m_window->outline()), (QStringList{"A", "  B"}));

        std::string cut = QvlBytes({{"A", "abcdef", 0}});
        // Keeps the count, the text's length of 6 and just three of its six bytes, 9 bytes
        // together. The title is gone completely, so the title label below shows nothing but its
        // prefix.
        cut.resize(4 + 2 + 3);
        // Without this the next call would return the window already open and the cut file would
        // not be read.
        CloseViewer(m_window);
        m_window = OpenHelpViewer(*m_dialogs, WriteFile(m_dir, QStringLiteral("cut.qvl"), cut), {}, nullptr);
        QVERIFY(m_window);
        // The missing bytes are filled with zeros up to the stated length of six. The text box
        // stops at the first zero and shows "abc".
        QCOMPARE(m_window->document().text(1), std::string("abc\0\0\0", 6));
        QCOMPARE(m_window->textBox()->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     "));
    }

    void placement()
    {
        QWidget caller;
        caller.setGeometry(200, 150, 300, 200);
        caller.show();
        // The frame's position is reliable only once the window system has shown the window, and
        // the expected corners are computed from it.
        QVERIFY(QTest::qWaitForWindowExposed(&caller));
        const QString path = WriteFile(m_dir, QStringLiteral("p.qvl"), QvlBytes({{"T", "x", 0}}));
        m_window = OpenHelpViewer(*m_dialogs, path, {}, &caller);
        QVERIFY(m_window);
        // Without explicit offsets the viewer stands 100 right and 80 below the caller's frame
        // corner. The two extra arguments in the next call replace these values.
        QCOMPARE(m_window->frameGeometry().topLeft(), caller.frameGeometry().topLeft() + QPoint(100, 80));
        CloseViewer(m_window);
        m_window = OpenHelpViewer(*m_dialogs, path, {}, &caller, 30, 40);
        QVERIFY(m_window);
        QCOMPARE(m_window->frameGeometry().topLeft(), caller.frameGeometry().topLeft() + QPoint(30, 40));
        // The caller is not disabled.
        QVERIFY(caller.isEnabled());
        // A control as the caller: its own corner, not its window's.
        CloseViewer(m_window);
        auto *control = new QWidget(&caller);
        // The control sits 40 and 30 inside its window, so an offset taken from the window's
        // corner would miss the expected place by at least that much.
        control->setGeometry(40, 30, 50, 20);
        control->show();
        m_window = OpenHelpViewer(*m_dialogs, path, {}, control);
        QVERIFY(m_window);
        QCOMPARE(m_window->frameGeometry().topLeft(), control->mapToGlobal(QPoint()) + QPoint(100, 80));
    }

    void layoutRule()
    {
        QVERIFY(open({{"T", "x", 0}}));
        // The title label and the band are each 17 narrower than the text box: 375 - 17 = 358.
        QCOMPARE(m_window->titleLabel()->size(), QSize(358, 23));
        QCOMPARE(m_window->band()->size(), QSize(358, 17));
        // The text box begins where the 5 wide strip at 245 ends and leaves 15 at the right: 640 -
        // 250 - 15 = 375. Its height is the window's less 65, so 370 gives 305 and 500 gives 435
        // after the resize.
        QCOMPARE(m_window->textBox()->geometry(), QRect(250, 40, 375, 305));
        // The tree ends where the strip begins, 10 + 235 = 245. Its height is the window's less
        // 40: 330 here and 460 at a height of 500.
        QCOMPARE(m_window->tree()->geometry(), QRect(10, 5, 235, 330));
        QCOMPARE(m_window->splitter()->geometry(), QRect(245, 5, 5, 330));
        QCOMPARE(m_window->statusBar()->partRight(0), 415); // round(0.65 * 640) - 1
        // QRect::bottom() is the last row inside the rectangle, so 369 means that the bar touches
        // the lower edge of a window 370 high.
        QCOMPARE(m_window->statusBar()->geometry().bottom(), 369);
        QCOMPARE(m_window->statusBar()->width(), 640);

        m_window->resize(800, 500);
        // The new size may arrive through the event loop, so the first check after a resize polls.
        // Once it holds, the layout has run and the other values can be compared directly.
        QTRY_COMPARE(m_window->textBox()->size(), QSize(535, 435));
        QCOMPARE(m_window->tree()->size(), QSize(235, 460));
        QCOMPARE(m_window->titleLabel()->width(), 535 - 17);
        QCOMPARE(m_window->statusBar()->partRight(0), 519);
        m_window->resize(333, 200);
        // This width gives a product that is not whole, so the rounding itself is tested: 0.65 *
        // 333 = 216.45, rounded to 216, less 1.
        QTRY_COMPARE(m_window->statusBar()->partRight(0), 215); // 216.45 rounds to 216
    }

    void splitterDrag()
    {
        QVERIFY(open({{"T", "x", 0}}));
        widgets::SplitterStrip *strip = m_window->splitter();
        QCOMPARE(strip->cursor().shape(), Qt::SizeHorCursor);
        const QRect tree = m_window->tree()->geometry();
        const QRect text = m_window->textBox()->geometry();
        // Mouse positions are relative to the strip, not to the window. The press at 0 makes the
        // distance moved equal to the x of the next position.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(0, 50));
        QTest::mouseMove(strip, QPoint(50, 50));
        // The strip already stands at 295 by now, so local 50 is window x 345. The checks below
        // still expect 295: a release ends the drag without moving the strip.
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(m_window->tree()->geometry(), tree.adjusted(0, 0, 50, 0));
        QCOMPARE(m_window->textBox()->x(), text.x() + 50);
        QCOMPARE(m_window->textBox()->width(), text.width() - 50);
        QCOMPARE(m_window->titleLabel()->width(), m_window->textBox()->width() - 17);
        QCOMPARE(m_window->band()->width(), m_window->textBox()->width() - 17);
        QCOMPARE(m_window->splitter()->x(), 295);
        // After the release, moving does nothing.
        QTest::mouseMove(strip, QPoint(10, 50));
        QCOMPARE(m_window->splitter()->x(), 295);
        // Outside the window the drag stands still and goes on when the
        // pointer is back over it; the strip stays where it can be reached.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(0, 50));
        // With the strip at 295 this is window x -105, beyond the left edge. The 1000 further down
        // is window x 1295, beyond the right edge of a window 640 wide.
        QTest::mouseMove(strip, QPoint(-400, 50));
        QCOMPARE(m_window->splitter()->x(), 295);
        QTest::mouseMove(strip, QPoint(1000, 50));
        QCOMPARE(m_window->splitter()->x(), 295);
        // Window x 0, just inside the window, so the drag that had been standing still takes
        // effect again without a new press.
        QTest::mouseMove(strip, QPoint(-295, 50));
        QCOMPARE(m_window->splitter()->x(), 0);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(-295, 50));
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(0, 50));
        QTest::mouseMove(strip, QPoint(295, 50));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(295, 50));
        QCOMPARE(m_window->splitter()->x(), 295);
        // The strip has been at 0, where the tree has no room left. Dragging back must restore the
        // tree's full rectangle, so its width has to follow from the strip's place and not from
        // the previous width.
        QCOMPARE(m_window->tree()->geometry(), tree.adjusted(0, 0, 50, 0));
        // The next size event keeps the dragged splitter place.
        m_window->resize(800, 500);
        // To the right of the strip's x come its own width of 5 and the margin of 15, which make
        // the 20. The tree gets 295 - 10 = 285.
        QTRY_COMPARE(m_window->textBox()->width(), 800 - 295 - 20);
        QCOMPARE(m_window->tree()->width(), 285);
    }

    void treeMenu()
    {
        QVERIFY(open({{"Topic", "t", 0}, {"Note", "n", 1}}));
        QMenu *menu = m_window->treeMenu();
        QCOMPARE(menuTexts(menu), (QStringList{"Find text\tCTRL+F", "Next\tF3", "Prev\tSHFT+F3", "Find cancel\tEscape",
                                               "-", "Expand topics", "Collapse topics", "-", "Print text\tCTRL+P"}));
        // On empty tree space: no menu, no change.
        QWidget *viewport = m_window->tree()->viewport();
        // Two rows do not fill the tree, so a point 5 above the viewport's lower edge lies below
        // the last item.
        RightClick(viewport, QPoint(20, viewport->height() - 5));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QCOMPARE(m_window->shownItem(), 1);
        // On an item, also right of its short label: it is selected and
        // shown, then the menu opens there.
        QCOMPARE(m_window->tree()->nodeRect(node(2)).right(), viewport->width() - 1);
        const QPoint at(viewport->width() - 5, m_window->tree()->nodeRect(node(2)).center().y());
        RightClick(viewport, at);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QCOMPARE(m_window->shownItem(), 2);
        QCOMPARE(m_window->outline().caret(), node(2));
        QCOMPARE(menu->pos(), viewport->mapToGlobal(at));
        // Collapse topics from the menu closes the topic; the caret goes up to it.
        QAction *collapse = menu->actions().at(6);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(collapse).center());
        QTRY_VERIFY(!m_window->outline().isExpanded(node(1)));
        QCOMPARE(m_window->outline().caret(), node(1));
        // The outline and the view each hold an expanded state, so both are checked to show that
        // they stay in step.
        QVERIFY(!m_window->tree()->isExpanded(m_window->tree()->outlineModel()->indexOf(node(1))));
    }

    void textMenu()
    {
        QVERIFY(open({{"Topic", "some text", 0}}));
        QMenu *menu = m_window->textMenu();
        QCOMPARE(menuTexts(menu), (QStringList{"Find text\tCTRL+F", "Next\tF3", "Prev\tSHFT+F3", "Find cancel\tEscape",
                                               "-", "Print item\tCTRL+P"}));
        RightClick(m_window->textBox()->viewport(), QPoint(30, 10));
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        menu->close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        // From the keyboard the text box menu still opens, moved onto the
        // screen; the tree's shows nothing.
        QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(5, 5), m_window->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_window->textBox(), &fromKey);
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
        QVERIFY(menu->screen()->geometry().contains(menu->geometry()));
        menu->close();
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        QApplication::sendEvent(m_window->tree(), &fromKey);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void menuKey()
    {
        QVERIFY(open({{"Topic", "some text", 0}}));
        const QPoint window = m_window->frameGeometry().topLeft();
        QTest::keyClick(m_window->tree(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), m_window->treeMenu());
        // The menu opens 40 right and 50 below the focused control's place in the layout, counted
        // from the corner of the window's frame: 50 and 55 for the tree, 290 and 90 for the text
        // box. Moving a control in the layout changes these sums.
        QCOMPARE(m_window->treeMenu()->pos(), window + QPoint(10 + 40, 5 + 50));
        m_window->treeMenu()->close();
        QTest::keyClick(m_window->tree(), Qt::Key_F2);
        // F10 chooses its menu by focus, so this check has to hold before the second key press
        // means anything.
        QVERIFY(m_window->textHasFocus());
        QTest::keyClick(m_window->textBox(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), m_window->textMenu());
        QCOMPARE(m_window->textMenu()->pos(), window + QPoint(250 + 40, 40 + 50));
        m_window->textMenu()->close();
    }

    void switchFocus()
    {
        QVERIFY(open({{"Topic", "t", 0}, {"Note", "n", 1}}));
        QTest::keyClick(m_window->tree(), Qt::Key_Down);
        QCOMPARE(m_window->shownItem(), 2);
        QTest::keyClick(m_window->tree(), Qt::Key_F2);
        QVERIFY(m_window->textBox()->hasFocus());
        QVERIFY(m_window->textHasFocus());
        // The selected item is drawn bold while the text box has the focus, which keeps it
        // recognisable in the tree. The mark goes when the tree gets the focus back, and the caret
        // stays on the item throughout.
        QVERIFY(m_window->outline().isBold(node(2)));
        QTest::keyClick(m_window->textBox(), Qt::Key_F2);
        QVERIFY(m_window->tree()->hasFocus());
        QVERIFY(!m_window->textHasFocus());
        QVERIFY(!m_window->outline().isBold(node(2)));
        QCOMPARE(m_window->outline().caret(), node(2));
        // Tab moves between the same two controls.
        QTest::keyClick(m_window->tree(), Qt::Key_Tab);
        QVERIFY(m_window->textHasFocus());
        QVERIFY(m_window->outline().isBold(node(2)));
    }

    void expandAndCollapse()
    {
        QVERIFY(open({{"A", "a", 0}, {"a1", "", 1}, {"B", "b", 0}, {"b1", "", 1}, {"C", "c", 0}}));
        core::Outline &outline = m_window->outline();
        widgets::OutlineView *tree = m_window->tree();
        // Reads the state from the view. The slot compares it with outline.isExpanded(), because a
        // change can begin on either side: a click in the view or a command on the outline.
        const auto viewOpen = [&](int p) { return tree->isExpanded(tree->outlineModel()->indexOf(node(p))); };
        // Closed by hand in the view: the outline follows.
        tree->collapse(tree->outlineModel()->indexOf(node(1)));
        QVERIFY(!outline.isExpanded(node(1)));
        m_window->runCommand(ViewerCommand::IDV_EXPAND);
        QVERIFY(viewOpen(1) && viewOpen(3));
        // Reaches "b1" as item 4 only because the first topic was opened again: with it closed,
        // the steps would skip "a1".
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(m_window->shownItem(), 4);
        m_window->runCommand(ViewerCommand::IDV_COLLAPSE);
        QVERIFY(!viewOpen(1) && !viewOpen(3));
        // The note's topic closed over it: the topic is selected and shown.
        QCOMPARE(outline.caret(), node(3));
        QCOMPARE(m_window->shownItem(), 3);
        QVERIFY(!outline.isExpanded(node(1)) && !outline.isExpanded(node(3)));
        m_window->runCommand(ViewerCommand::IDV_EXPAND);
        QVERIFY(viewOpen(1) && viewOpen(3));
    }

    void printShownItem()
    {
        // Records the calls of a print job in place of a real printer. It is a local variable that
        // the factory borrows, so it must stay alive for as long as the slot prints.
        print::RecordingDevice printer;
        SetPrintDeviceFactory(print::Borrowing(printer));
        QVERIFY(open({{"Empty", "", 0}, {"Full", "full\r\ntext", 1}}));
        // An empty text prints nothing: no dialog, no job.
        QTest::keyClick(m_window->tree(), Qt::Key_P, Qt::ControlModifier);
        // Compares the whole list of calls, so even a device that was merely opened for the empty
        // text would be noticed.
        QVERIFY(printer.calls().isEmpty());
        QTest::keyClick(m_window->tree(), Qt::Key_Down);
        QTest::keyClick(m_window->tree(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printer.calls().filter(QStringLiteral("StartDocument")),
                 QStringList{QStringLiteral("StartDocument Orvenna")});
        // A page begins with the title and the page number, and the text follows line by line,
        // split at the CR LF.
        QCOMPARE(printer.printed(), (QStringList{"Full", "Page 1", "full", "text"}));
        QVERIFY(printer.texts().front().font.underline);
        // Print item from the text box menu prints the same item.
        RightClick(m_window->textBox()->viewport(), QPoint(30, 10));
        QTRY_COMPARE(QApplication::activePopupWidget(), m_window->textMenu());
        QAction *print = m_window->textMenu()->actions().last();
        QTest::mouseClick(m_window->textMenu(), Qt::LeftButton, {},
                          m_window->textMenu()->actionGeometry(print).center());
        QTRY_COMPARE(printer.calls().filter(QStringLiteral("StartDocument")).size(), 2);
        // The first job drew four texts, at index 0 to 3, so the title of the second job is at
        // index 4.
        QCOMPARE(printer.texts().at(4).text, QStringLiteral("Full"));
        QVERIFY(m_dialogs->messages().empty());
    }

    void secondViewer()
    {
        QVERIFY(open({{"First file", "one", 0}}, QStringLiteral("One"), QStringLiteral("one.qvl")));
        const QString first = viewerFile();
        const QString second =
            WriteFile(m_dir, QStringLiteral("two.qvl"), QvlBytes({{"Second file", "two", 0}, {"More", "", 0}}));
        // The answer is queued before the key press, because the prompt is answered while the key
        // is being handled.
        m_dialogs->answerPrompt({true, QStringLiteral("one"), true});
        QTest::keyClick(m_window->tree(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_window->searchState().searchText, std::string("one"));
        // While it is open, another call brings it forward and changes nothing.
        QCOMPARE(OpenHelpViewer(*m_dialogs, second, QStringLiteral("Two"), nullptr), m_window.data());
        QCOMPARE(viewerFile(), first);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("One"));
        QCOMPARE(OutlineShape(m_window->outline()), QStringList{"First file"});
        QCOMPARE(m_window->searchState().searchText, std::string("one"));
        // With no viewer open this call waits until its window closes. If it waited here, the slot
        // would hang, as nothing closes the window.
        ShowHelpFile(*m_dialogs, second, QStringLiteral("Two"), nullptr); // returns at once
        QCOMPARE(viewerWindow(), m_window.data());

        CloseViewer(m_window);
        // The pointer clears itself only when the object is destroyed, so this shows that closing
        // deletes the window instead of hiding it.
        QVERIFY(!m_window);
        QCOMPARE(viewerWindow(), nullptr);
        m_window = OpenHelpViewer(*m_dialogs, second, QStringLiteral("Two"), nullptr);
        QVERIFY(m_window);
        QCOMPARE(OutlineShape(m_window->outline()), (QStringList{"Second file", "More"}));
        QCOMPARE(m_window->textBox()->toPlainText(), QStringLiteral("two"));
        // Nothing of the earlier window's search is left.
        QVERIFY(m_window->searchState().searchText.empty());
        // F3 repeats a search. With no search text in the new window it must do nothing, not even
        // show a message.
        QTest::keyClick(m_window->tree(), Qt::Key_F3);
        QVERIFY(m_dialogs->messages().empty());
    }

    // The viewer's keys act in the viewer, before any shortcut of the program
    // it runs in, and never take a key typed into the program's own window.
    void keysStayWithTheirWindow()
    {
        QWidget caller;
        caller.setGeometry(0, 0, 200, 100);
        int callerF5 = 0;
        int callerFind = 0;
        // Has the default context, so it fires only while the caller's window is active. The one
        // below is set to fire whichever window of the program is active.
        auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), &caller);
        connect(f5, &QShortcut::activated, &caller, [&] { ++callerF5; });
        // A program-wide shortcut on one of the viewer's keys.
        auto *find = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_F), &caller);
        find->setContext(Qt::ApplicationShortcut);
        connect(find, &QShortcut::activated, &caller, [&] { ++callerFind; });
        caller.show();
        QVERIFY(QTest::qWaitForWindowActive(&caller));

        QVERIFY(open({{"T", "text", 0}}));
        // Opening the viewer may have made it the active window. Shortcuts depend on the active
        // window, so the caller has to be active again before the keys are sent.
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        QTest::keyClick(&caller, Qt::Key_F5);
        QCOMPARE(callerF5, 1);
        QTest::keyClick(&caller, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(callerFind, 1);
        // The caller's shortcut took the key and the viewer asked for no search text.
        QVERIFY(m_dialogs->prompts().empty());
        QTest::keyClick(&caller, Qt::Key_Escape);
        // Gives a close that is merely posted to the event loop time to happen, so that the next
        // check cannot pass too early.
        QTest::qWait(50);
        QVERIFY(m_window);
        QTest::keyClick(&caller, Qt::Key_F3);
        QVERIFY(m_dialogs->messages().empty());

        // In the viewer its own keys win.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // Declines the prompt, so no search is under way and the Escape below closes the viewer.
        m_dialogs->answerPrompt({false, {}, false});
        QTest::keyClick(m_window->tree(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(m_dialogs->prompts().size(), size_t(1));
        QCOMPARE(m_dialogs->prompts().front().caption, QStringLiteral("Text to Find"));
        // Still 1 from the press in the caller's window: the program-wide shortcut did not fire as
        // well.
        QCOMPARE(callerFind, 1);
        QTest::keyClick(m_window->tree(), Qt::Key_Escape);
        // The window is deleted after the key press has returned, so its end is polled for.
        QTRY_VERIFY(!m_window);
    }

    void showHelpFileWaitsForTheWindow()
    {
        const QString path = WriteFile(m_dir, QStringLiteral("w.qvl"), QvlBytes({{"T", "x", 0}}));
        bool sawWindow = false;
        // Must be set up before the blocking call, since it fires from the event loop that runs
        // while ShowHelpFile waits. Closing the window in it is what ends that wait, and
        // sawWindow, captured by reference, is still alive because the slot has not returned.
        QTimer::singleShot(50, this, [&] {
            sawWindow = viewerWindow() != nullptr && viewerWindow()->isVisible();
            if (QWidget *w = viewerWindow())
                w->close();
        });
        ShowHelpFile(*m_dialogs, path, QStringLiteral("Help"), nullptr);
        // Fails if the call returned without waiting, because the timer would not have fired yet.
        QVERIFY(sawWindow);
        QCOMPARE(viewerWindow(), nullptr);
        // A missing file returns at once.
        ShowHelpFile(*m_dialogs, m_dir.filePath(QStringLiteral("none.qvl")), QString(), nullptr);
        QCOMPARE(m_dialogs->messages().back().text, QStringLiteral("No help available"));
    }
};

// Supplies main() with the application object that widgets need. The class has Q_OBJECT inside a
// source file, so the generated moc code is included after it.
QTEST_MAIN(ViewerWindowTest)
#include "viewerwindow_test.moc"
