// SPDX-License-Identifier: MIT
// Opening the viewer at an item named by its title or its number, and moving
// an open viewer to one: what a host's context-sensitive help relies on.
#include "viewertestsupport.h"

#include <QLabel>
#include <QTimer>

namespace core = qv::core;
using namespace qv::viewer;
using namespace qv::viewer::test;

namespace {

// Notes before the first topic stand at the root; "Intro" is a note's title
// and, later, a topic's as well.
const std::vector<Item> kItems = {
    {"Start", "Loose note", 1},    // 1
    {"Welcome", "Hello", 0},       // 2
    {"Intro", "First intro", 1},   // 3
    {"Printing", "How to print"},  // 4
    {"Margins", "Set margins", 1}, // 5
    {"Intro", "Second intro"},     // 6
    {"Paper", "Paper sizes", 2},   // 7
};

// The shown item, as the window shows it and as a host reads it.
struct Shown
{
    // Items count from 1 in the order of the file, so 0 matches no item of kItems.
    int item = 0;
    QString label;
    HelpTopic host;
};

// Takes both views of one moment: what the window itself shows and what viewerShownTopic()
// reports. The latter is given no window, so the two can be compared only while this window is the
// open viewer.
Shown ShownIn(ViewerWindow *window)
{
    return {window->shownItem(), window->titleLabel()->text(), viewerShownTopic()};
}

// True when node's row lies inside the tree's visible area.
bool RowVisible(ViewerWindow *window, core::NodeHandle node)
{
    const QRect row = window->tree()->nodeRect(node);
    // The whole row must lie inside the viewport: a row cut by its edge counts as not visible, and
    // so does an invalid rectangle.
    return row.isValid() && window->tree()->viewport()->rect().contains(row);
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data". Each run
// writes its own help file where it needs one and opens its own window, and cleanup() follows
// every run so that no viewer is carried into the next.
class ViewerTopicTest final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void opensAt_data();
    void opensAt();
    void farItemIsScrolledIntoView();
    void emptyFileName();
    void openWindowMovesToTopic_data();
    void openWindowMovesToTopic();
    void openWindowLeftAlone_data();
    void openWindowLeftAlone();
    void hostEntries();
};

// Runs even after a failed check has returned early from a test. The tests keep the window in a
// local pointer that is gone by now, so it is asked from viewerWindow().
void ViewerTopicTest::cleanup()
{
    if (QWidget *open = viewerWindow())
        open->close();
    // processEvents() alone does not carry out a deleteLater() here, so the pending deletions are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The rule behind the rows: a title that is given decides, the number counts only when the title
// is empty, and whatever matches nothing ends at item 1.
void ViewerTopicTest::opensAt_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shown");
    QTest::newRow("a topic by title") << "Printing" << 0 << 4;
    QTest::newRow("a note by title") << "Margins" << 0 << 5;
    QTest::newRow("a note's level 2") << "Paper" << 0 << 7;
    // Items 3 and 6 are both titled "Intro"; the earlier one in the file wins, although it is a
    // note and the later one a topic.
    QTest::newRow("the first of two titles: a note before a topic") << "Intro" << 0 << 3;
    QTest::newRow("a root note by title") << "Start" << 0 << 1;
    QTest::newRow("letter case counts") << "printing" << 0 << 1;
    QTest::newRow("a title with a blank more") << "Printing " << 0 << 1;
    QTest::newRow("an unknown title") << "Nowhere" << 0 << 1;
    // Number 2 alone would give "Welcome"; the title leads to item 7 instead.
    QTest::newRow("the title before the number") << "Paper" << 2 << 7;
    QTest::newRow("a note by number") << QString() << 5 << 5;
    QTest::newRow("the last item by number") << QString() << 7 << 7;
    // kItems has seven entries, so 8 is the first number out of range at the upper end.
    QTest::newRow("a number past the last") << QString() << 8 << 1;
    QTest::newRow("a negative number") << QString() << -1 << 1;
    QTest::newRow("nothing asked") << QString() << 0 << 1;
}

void ViewerTopicTest::opensAt()
{
    QFETCH(QString, title);
    QFETCH(int, number);
    QFETCH(int, shown);
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    QPointer<ViewerWindow> window =
        OpenHelpViewer(dialogs, WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes(kItems)), QStringLiteral("Help"),
                       nullptr, HelpTopic{title, number});
    QVERIFY(window);

    const Shown seen = ShownIn(window);
    QCOMPARE(seen.item, shown);
    // Item numbers start at 1 and the vector at 0: shown 5 reads kItems[4], "Margins".
    const QString shownTitle = QString::fromStdString(kItems[static_cast<size_t>(shown - 1)].title);
    QCOMPARE(seen.label, QStringLiteral("     ") + shownTitle);
    QCOMPARE(seen.host.itemNumber, shown);
    QCOMPARE(seen.host.title, shownTitle);
    // The tree's selection is the shown item, its topic open; nothing is
    // reported, found or not.
    core::Outline &outline = window->outline();
    // The value of an outline node is its item number, which ties the caret to the item shown.
    QCOMPARE(outline.value(outline.caret()), shown);
    QCOMPARE(window->selectedNode(), outline.caret());
    // Only a note below a topic has a parent: item 5 has "Printing", while items 1 and 4 stand at
    // the root and skip the check.
    if (const core::NodeHandle topic = outline.parent(outline.caret()))
        QVERIFY(outline.isExpanded(topic));
    QVERIFY(dialogs.messages().empty());
}

void ViewerTopicTest::farItemIsScrolledIntoView()
{
    std::vector<Item> items;
    // Enough rows that the list cannot fit the window, so reaching item 250 takes scrolling.
    for (int i = 1; i <= 300; ++i)
        items.push_back({"Topic " + std::to_string(i), "text", 0});
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    QPointer<ViewerWindow> window = OpenHelpViewer(dialogs, WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes(items)),
                                                   QString(), nullptr, HelpTopic{QStringLiteral("Topic 250"), 0});
    QVERIFY(window);
    // Row rectangles mean something only once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->shownItem(), 250);
    QVERIFY(RowVisible(window, window->outline().caret()));
    // The first row must be out of sight; otherwise the check above would also pass in a tree that
    // shows all its rows without scrolling.
    QVERIFY(!RowVisible(window, window->outline().root()));
}

void ViewerTopicTest::emptyFileName()
{
    core::ScriptedDialogs dialogs;
    // The answer is put in place first, since the message is asked while OpenHelpViewer() is still
    // running.
    dialogs.answerMessage(core::MessageAnswer::Ok);
    QVERIFY(OpenHelpViewer(dialogs, QString(), QString(), nullptr, HelpTopic{QStringLiteral("Intro"), 0}) == nullptr);
    QCOMPARE(dialogs.messages().size(), size_t(1));
    QCOMPARE(dialogs.messages()[0].text, QStringLiteral("No help available"));
    QVERIFY(viewerWindow() == nullptr);
}

void ViewerTopicTest::openWindowMovesToTopic_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("shown");
    QTest::newRow("a note under a closed topic, by title") << "Margins" << 0 << 5;
    QTest::newRow("a note under a closed topic, by number") << QString() << 7 << 7;
    QTest::newRow("a topic") << "Printing" << 0 << 4;
    QTest::newRow("an unknown title: the first item") << "Nowhere" << 0 << 1;
}

// A second OpenHelpViewer() for the file already open must return the same window and move it,
// opening a closed topic where the item is a note.
void ViewerTopicTest::openWindowMovesToTopic()
{
    QFETCH(QString, title);
    QFETCH(int, number);
    QFETCH(int, shown);
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    const QString path = WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes(kItems));
    QPointer<ViewerWindow> window = OpenHelpViewer(dialogs, path, QStringLiteral("Help"), nullptr);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The user has closed every topic and moved to item 6, with the focus in
    // the text box.
    window->runCommand(ViewerCommand::IDV_COLLAPSE);
    core::Outline &outline = window->outline();
    // next() steps from sibling to sibling, passing over the notes: items 1, 2, 4, then 6.
    outline.select(outline.next(outline.next(outline.next(outline.root()))));
    QCOMPARE(window->shownItem(), 6);
    window->textBox()->setFocus();
    QTRY_VERIFY(window->textHasFocus());

    // The same file, named another way.
    const QString samePath = dir.path() + QStringLiteral("/./help.qvl");
    // The "/./" makes the string differ from path while naming the same file, so a plain
    // comparison of the two strings would not match them. The caption "Other" is not taken over.
    QCOMPARE(OpenHelpViewer(dialogs, samePath, QStringLiteral("Other"), nullptr, HelpTopic{title, number}),
             window.data());
    QCOMPARE(window->shownItem(), shown);
    QCOMPARE(outline.value(outline.caret()), shown);
    QCOMPARE(window->selectedNode(), outline.caret());
    if (const core::NodeHandle topic = outline.parent(outline.caret()))
        QVERIFY(outline.isExpanded(topic));
    QVERIFY(RowVisible(window, outline.caret()));
    // Once the focus has settled the move holds; the caption is the open
    // window's.
    QTRY_VERIFY(!window->textHasFocus());
    // Checked a second time because the change of focus comes later through the event loop and
    // could still alter the selection.
    QCOMPARE(window->shownItem(), shown);
    QCOMPARE(window->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(viewerFile(), path);
    QVERIFY(dialogs.messages().empty());
}

void ViewerTopicTest::openWindowLeftAlone_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("title");
    QTest::newRow("the same file, no item asked") << true << QString();
    QTest::newRow("another file, an item asked") << false << "Printing";
}

void ViewerTopicTest::openWindowLeftAlone()
{
    QFETCH(bool, sameFile);
    QFETCH(QString, title);
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    const QString path = WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes(kItems));
    const QString other = WriteFile(dir, QStringLiteral("other.qvl"), QvlBytes(kItems));
    QPointer<ViewerWindow> window = OpenHelpViewer(dialogs, path, QStringLiteral("Help"), nullptr);
    QVERIFY(window);
    core::Outline &outline = window->outline();
    // The sibling after item 1 is "Welcome", whose first child is item 3.
    outline.select(outline.firstChild(outline.next(outline.root())));
    QCOMPARE(window->shownItem(), 3);

    // Either way the open window comes back. Had the second row moved it, item 4 would be shown;
    // as both files hold the same items, viewerFile() below tells which one is open.
    QCOMPARE(OpenHelpViewer(dialogs, sameFile ? path : other, QString(), nullptr, HelpTopic{title, 0}), window.data());
    QCOMPARE(window->shownItem(), 3);
    QCOMPARE(viewerFile(), path);
}

void ViewerTopicTest::hostEntries()
{
    // What a host calls, with the real message boxes: the written call opens
    // at the first item, the call with a topic at the topic, and both return
    // once the window is closed.
    QTemporaryDir dir;
    const QString path = WriteFile(dir, QStringLiteral("help.qvl"), QvlBytes(kItems));
    QList<HelpTopic> seen;
    // ShowHelpFile() blocks until the window closes, so the timer is set before the call and fires
    // inside it. There it records the topic shown, then closes the window, which lets the call
    // return.
    const auto closeSoon = [&seen] {
        QTimer::singleShot(0, [&seen] {
            seen << viewerShownTopic();
            if (QWidget *open = viewerWindow())
                open->close();
        });
    };
    closeSoon();
    ShowHelpFile(path, QStringLiteral("Help"), nullptr);
    closeSoon();
    ShowHelpFile(path, QStringLiteral("Help"), nullptr, HelpTopic{QStringLiteral("Margins"), 0});
    // Checked before seen is indexed: one entry for each of the two calls.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].itemNumber, 1);
    QCOMPARE(seen[0].title, QStringLiteral("Start"));
    QCOMPARE(seen[1].itemNumber, 5);
    QCOMPARE(seen[1].title, QStringLiteral("Margins"));
    QVERIFY(viewerWindow() == nullptr);
    // With no viewer open, the number reported is 0.
    QCOMPARE(viewerShownTopic().itemNumber, 0);
}

QTEST_MAIN(ViewerTopicTest)
#include "viewertopic_test.moc"
