// SPDX-License-Identifier: MIT
// The Item menu at work on the outline: Add Topic and Add Note, Rename,
// Change Level, Move and Move to, Delete item, Expand all and Collapse all,
// each reached through the menus, the tree's context menu or the dispatch,
// with scripted answers, and saved afterwards exactly as shown.
#include "itemtesting.h"

#include <QTextBlock>
#include <QTextLayout>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
namespace core = qv::core;
using qv::core::MessageAnswer;

class ItemOperationsTest final : public QObject
{
    Q_OBJECT

private slots:
    void addItem_data();
    void addItem();
    void addKeepsPendingText();
    void addCancelledByFindCancel();
    void rename();
    void addDuringTitleEdit();
    void changeLevel_data();
    void changeLevel();
    void move_data();
    void move();
    void moveCancelledWhenItsNodesGo_data();
    void moveCancelledWhenItsNodesGo();
    void moveTakesNotesAsTheyAreAtMoveTo();
    void deleteItem_data();
    void deleteItem();
    void deleteLastTopicEmptiesTheDocument();
    void nothingCurrentDoesNothing();
    void collapseAndExpandAll();
    void expandAllScrollsCurrentToTop();
    void expandAndCollapseAllInOneStep();
    void expandAllRefreshesTheShownText();
    void openTitleEditEndsFirst_data();
    void openTitleEditEndsFirst();
    void addWithoutCaret();
    void moveOfRootNoteGivenNotes();
};

// The rows share three routes out among the commands rather than trying each command by each. via
// travels as an int and is cast back to Via in addItem.
void ItemOperationsTest::addItem_data()
{
    QTest::addColumn<QString>("caret");
    QTest::addColumn<CommandId>("command");
    QTest::addColumn<int>("via");
    QTest::addColumn<QString>("shape");

    QTest::newRow("nominal: Add Topic on a topic goes after its notes")
        << "A" << IDM_ADDTOPIC << int(MenuBar) << "A|-a1|-a2|Add Topic|B|-b1|-b2|C|-c1";
    // A note as caret stands for its topic: from b1 the place is after B's last note b2, so B
    // keeps its notes together.
    QTest::newRow("nominal: Add Topic on a note goes after its topic's notes")
        << "b1" << IDM_ADDTOPIC << int(TreeMenu) << "A|-a1|-a2|B|-b1|-b2|Add Topic|C|-c1";
    QTest::newRow("nominal: Add Topic on the last topic goes at the end")
        << "c1" << IDM_ADDTOPIC << int(Dispatch) << "A|-a1|-a2|B|-b1|-b2|C|-c1|Add Topic";
    // On a topic the new note goes in front of b1, while on a note, as in the next row, it goes
    // behind the caret.
    QTest::newRow("nominal: Add Note on a topic becomes its first note")
        << "B" << IDM_ADDNOTE << int(TreeMenu) << "A|-a1|-a2|B|-Add Note|-b1|-b2|C|-c1";
    QTest::newRow("nominal: Add Note on a note goes right after it")
        << "a1" << IDM_ADDNOTE << int(MenuBar) << "A|-a1|-Add Note|-a2|B|-b1|-b2|C|-c1";
}

void ItemOperationsTest::addItem()
{
    QFETCH(QString, caret);
    QFETCH(CommandId, command);
    QFETCH(int, via);
    QFETCH(QString, shape);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, caret));
    const bool topic = command == IDM_ADDTOPIC;
    const QString first = topic ? QStringLiteral("Add Topic") : QStringLiteral("Add Note");

    Choose(f, command, static_cast<Via>(via));
    QCOMPARE(Shape(f), shape);
    // A new slot at the end, an empty text, the format of added items.
    const NodeHandle added = Find(f, first);
    QCOMPARE(f.outline().value(added), 9);
    QCOMPARE(f.document().itemCount, 9);
    QCOMPARE(f.document().titles[9], first.toStdString());
    QCOMPARE(f.document().texts[9], std::string());
    QCOMPARE(f.document().levels[9], topic ? 0 : 1);
    QCOMPARE(f.document().formats[9], (qv::core::ItemFormat{8, 1}));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    // Selected, shown empty, and its title edited in place at once.
    QCOMPARE(f.outline().caret(), added);
    QCOMPARE(f.outline().caret(), added);
    QCOMPARE(f.document().currentItem, 9);
    QCOMPARE(w.textBox()->storedText(), QString());
    QVERIFY(f.titleEditor() != nullptr);
    auto *editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    QVERIFY(f.titleEditorFocused());

    editor->selectAll();
    QTest::keyClicks(editor, "Fresh");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.titleEditor(), nullptr);
    QVERIFY(f.titleEditor() == nullptr);
    QCOMPARE(f.outline().fullTitle(added), QStringLiteral("Fresh"));
    QCOMPARE(f.document().titles[9], std::string("Fresh"));
    ExpectSavedAsShown(f);

    // An empty edit keeps the first title.
    f.clickNode(Find(f, "A"));
    Choose(f, command, Dispatch);
    editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.document().titles[10], first.toStdString());
    QCOMPARE(f.outline().fullTitle(f.outline().caret()), first);
    QCOMPARE(f.dialogs().unanswered(), 0);
}

void ItemOperationsTest::addKeepsPendingText()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    TypeIntoText(f, "a2", " typed");

    // The add has to store the text box's content under a2, slot 3, before it empties the box for
    // the new item; in the other order the typing would be lost.
    w.Command(IDM_ADDTOPIC);
    QCOMPARE(f.document().texts[3], std::string("text a2 typed"));
    QCOMPARE(w.textBox()->storedText(), QString());
    QCOMPARE(f.document().modified, ChangeState::Changed);
}

void ItemOperationsTest::addCancelledByFindCancel()
{
    // Esc goes to the find, not to the edit; the Search menu's Find cancel
    // takes the new item away again and its neighbour becomes current.
    {
        WindowFixture f;
        MainWindow &w = OpenLetters(f);
        f.clickNode(Find(f, "a1"));
        w.Command(IDM_ADDNOTE);
        QTest::keyClick(f.titleEditor(), Qt::Key_Escape);
        QVERIFY(f.titleEditor() != nullptr);
        QVERIFY(f.titleEditor() != nullptr);

        w.menus().barAction(IDCANCEL)->trigger();
        QCOMPARE(f.titleEditor(), nullptr);
        QVERIFY(f.titleEditor() == nullptr);
        QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1"));
        QCOMPARE(f.outline().caret(), Find(f, "a2"));
        QCOMPARE(f.outline().caret(), Find(f, "a2"));
        QCOMPARE(w.textBox()->storedText(), QStringLiteral("text a2"));
        ExpectSavedAsShown(f);
        // The view is ready for the next edit.
        w.Command(IDM_ADDTOPIC);
        QVERIFY(f.titleEditorFocused());
        QTest::keyClicks(f.titleEditor(), "D");
        QTest::keyClick(f.titleEditor(), Qt::Key_Return);
        QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|D|B|-b1|-b2|C|-c1"));
        QCOMPARE(f.document().titles[10], std::string("D"));
        ExpectSavedAsShown(f, false);
    }
    // In an empty tree the added item was the only one: the document is
    // empty again, and the next item starts at slot 1.
    {
        WindowFixture f;
        MainWindow &w = f.open(f.path(QStringLiteral("none.qvl")));
        QCOMPARE(f.document().itemCount, 0);
        w.Command(IDM_ADDNOTE);
        QCOMPARE(Shape(f), QStringLiteral("Add Note")); // no topic to go under
        QCOMPARE(f.document().levels[1], 1);
        w.menus().barAction(IDCANCEL)->trigger();
        QCOMPARE(f.outline().count(), 0);
        QCOMPARE(f.document().itemCount, 0);
        QCOMPARE(f.outline().caret(), nullptr);
        w.Command(IDM_ADDTOPIC);
        QCOMPARE(f.outline().value(f.outline().root()), 1);
    }
}

void ItemOperationsTest::rename()
{
    WindowFixture f;
    OpenLetters(f);
    f.clickNode(Find(f, "b2"));
    Choose(f, IDM_RENAME, TreeMenu);
    QVERIFY(f.titleEditor() != nullptr);
    auto *editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "second b");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(f.document().titles[6], std::string("second b"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|B|-b1|-second b|C|-c1"));
}

void ItemOperationsTest::addDuringTitleEdit()
{
    // Add Topic chosen while a Rename is still being typed: the rename ends
    // on its own item first, then the new item's title is edited.
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, "a1"));
    w.menus().barAction(IDM_RENAME)->trigger();
    auto *editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "renamed");
    w.menus().barAction(IDM_ADDTOPIC)->trigger();

    QCOMPARE(Shape(f), QStringLiteral("A|-renamed|-a2|Add Topic|B|-b1|-b2|C|-c1"));
    QCOMPARE(f.document().titles[2], std::string("renamed"));
    QVERIFY(f.titleEditor() != nullptr);
    editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, "D");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Shape(f), QStringLiteral("A|-renamed|-a2|D|B|-b1|-b2|C|-c1"));
    ExpectSavedAsShown(f, false);
}

void ItemOperationsTest::changeLevel_data()
{
    QTest::addColumn<QString>("caret");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<std::vector<int>>("levels"); // of items 1..8 afterwards

    const QString letters = QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1");
    // b2 has level 2 although the tree shows it as an ordinary note. That depth has to survive, so
    // the sixth entry stays 2 in each row.
    const std::vector<int> unchanged{0, 1, 1, 0, 1, 2, 0, 1};
    // B joins A's notes, and b1 and b2 follow it as its siblings, not as its children. Only the
    // fourth level changes, from 0 to 1.
    QTest::newRow("nominal: a topic with notes becomes notes of the topic before")
        << "B" << int(MessageAnswer::Yes) << "Change this topic with all of its notes \nto notes under the topic 'A'?"
        << "A|-a1|-a2|-B|-b1|-b2|C|-c1" << std::vector<int>{0, 1, 1, 1, 1, 2, 0, 1};
    // a1 leaves the middle of A's notes and stands behind the last of them, so a2 stays with A
    // instead of falling to the new topic. Only the second level changes, from 1 to 0.
    QTest::newRow("nominal: the middle note becomes a topic after its topic")
        << "a1" << int(MessageAnswer::Yes) << "Change this item to a topic following 'A'?"
        << "A|-a2|a1|B|-b1|-b2|C|-c1" << std::vector<int>{0, 0, 1, 0, 1, 2, 0, 1};
    QTest::newRow("no: a topic stays") << "C" << int(MessageAnswer::No)
                                       << "Change this topic with all of its notes \nto notes under the topic 'B'?"
                                       << letters << unchanged;
    QTest::newRow("no: a note stays") << "c1" << int(MessageAnswer::No) << "Change this item to a topic following 'C'?"
                                      << letters << unchanged;
    // A has no topic before it whose note it could become, so nothing is asked.
    QTest::newRow("edge: the first topic does nothing") << "A" << -1 << "" << letters << unchanged;
}

void ItemOperationsTest::changeLevel()
{
    QFETCH(QString, caret);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, shape);
    QFETCH(std::vector<int>, levels);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    // The middle one of three notes: give A a third note first.
    if (caret == QLatin1String("a1")) {
        f.clickNode(Find(f, "A"));
        w.Command(IDM_ADDNOTE);
        QTest::keyClicks(f.titleEditor(), "a0");
        QTest::keyClick(f.titleEditor(), Qt::Key_Return);
        shape.replace(QStringLiteral("A|"), QStringLiteral("A|-a0|"));
        levels.push_back(1);
    }
    f.clickNode(Find(f, caret));
    const NodeHandle before = f.outline().caret();
    const int item = static_cast<int>(f.outline().value(before));
    const ChangeState modifiedBefore = f.document().modified;
    if (answer >= 0)
        f.dialogs().answerMessage(static_cast<MessageAnswer>(answer));
    const RowChanges changes(*w.tree()->outlineModel());

    Choose(f, IDM_CHANGELEVEL, MenuBar);
    if (answer < 0) {
        QVERIFY(f.dialogs().messages().empty());
    } else {
        ExpectQuestion(f, question, caret, MessageButtons::YesNo, MessageIcon::Question);
    }
    QCOMPARE(Shape(f), shape);
    for (size_t i = 0; i < levels.size(); ++i)
        QCOMPARE(f.document().levels[i + 1], levels[i]);

    if (answer == int(MessageAnswer::Yes)) {
        // The item keeps its number and is current in its new place: its
        // node moved, its notes in one block.
        const NodeHandle now = Find(f, caret);
        QCOMPARE(now, before);
        QCOMPARE(changes.insertedOrRemoved(), 0);
        QCOMPARE(changes.moved(), f.outline().parent(now) != nullptr ? 2 : 1);
        QCOMPARE(f.outline().value(now), item);
        QCOMPARE(f.outline().caret(), now);
        QCOMPARE(f.outline().caret(), now);
        QCOMPARE(f.document().modified, ChangeState::Changed);
        ExpectSavedAsShown(f);
    } else {
        QCOMPARE(f.outline().caret(), before);
        QCOMPARE(f.document().modified, modifiedBefore);
    }
    QVERIFY(f.dialogs().scriptUsed());
}

// The target only chooses the place: a topic goes behind the whole group of the target's topic,
// and a note goes either first under a target topic or right behind a target note.
void ItemOperationsTest::move_data()
{
    QTest::addColumn<QString>("moving");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("shape");

    const QString letters = QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1");
    QTest::newRow("nominal: a topic onto another topic's note goes after that topic's notes")
        << "A"
        << "b1" << int(MessageAnswer::Yes) << "B|-b1|-b2|A|-a1|-a2|C|-c1";
    QTest::newRow("nominal: a topic onto a topic goes after it and its notes")
        << "A"
        << "C" << int(MessageAnswer::Yes) << "B|-b1|-b2|C|-c1|A|-a1|-a2";
    QTest::newRow("nominal: a note onto a topic becomes its first note")
        << "b2"
        << "C" << int(MessageAnswer::Yes) << "A|-a1|-a2|B|-b1|C|-b2|-c1";
    QTest::newRow("nominal: a note onto a note goes right after it")
        << "c1"
        << "a1" << int(MessageAnswer::Yes) << "A|-a1|-c1|-a2|B|-b1|-b2|C";
    // B would be put behind its own group, which is where it stands. The order stays, but move()
    // still expects a new node and a changed document, as after any Yes.
    QTest::newRow("edge: a topic onto its own note stays where it was") << "B"
                                                                        << "b2" << int(MessageAnswer::Yes) << letters;
    QTest::newRow("edge: a note onto itself stays where it was") << "a1"
                                                                 << "a1" << int(MessageAnswer::Yes) << letters;
    QTest::newRow("no: Move to answered No cancels the move") << "A"
                                                              << "C" << int(MessageAnswer::No) << letters;
}

void ItemOperationsTest::move()
{
    QFETCH(QString, moving);
    QFETCH(QString, target);
    QFETCH(int, answer);
    QFETCH(QString, shape);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    ExpectMoveMenus(w, QStringLiteral("Move"), false);
    f.clickNode(Find(f, moving));
    const NodeHandle moveNode = f.outline().caret();
    const auto item = f.outline().value(moveNode);

    Choose(f, IDM_MOVE, TreeMenu);
    ExpectQuestion(f, QStringLiteral("Select where this item is to be moved\nand click the 'MoveTo' menu item"), moving,
                   MessageButtons::Ok, MessageIcon::Information);
    QVERIFY(f.movePending());
    ExpectMoveMenus(w, QStringLiteral("Cancel move"), true);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1"));

    f.clickNode(Find(f, target));
    f.dialogs().answerMessage(static_cast<MessageAnswer>(answer));
    const RowChanges changes(*w.tree()->outlineModel());
    Choose(f, IDM_MOVETO, MenuBar);
    ExpectQuestion(f, QStringLiteral("Move item now?"), moving, MessageButtons::YesNo, MessageIcon::Warning);
    QCOMPARE(Shape(f), shape);
    QVERIFY(!f.movePending());
    ExpectMoveMenus(w, QStringLiteral("move"), false);

    const NodeHandle now = Find(f, moving);
    QCOMPARE(f.outline().caret(), now);
    QCOMPARE(f.outline().caret(), now);
    if (answer == int(MessageAnswer::No)) {
        QCOMPARE(now, moveNode);
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
        return;
    }
    // The node itself moved, a topic with its notes in one step, and shows
    // closed; the notes keep their item numbers.
    QCOMPARE(now, moveNode);
    QCOMPARE(changes.insertedOrRemoved(), 0);
    QCOMPARE(changes.moved(), shape == QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1") ? 0 : 1);
    QVERIFY(!f.outline().isExpanded(now));
    QVERIFY(!w.tree()->isExpanded(w.tree()->outlineModel()->indexOf(now)));
    QCOMPARE(f.outline().value(now), item);
    for (NodeHandle note = f.outline().firstChild(now); note != nullptr; note = f.outline().next(note))
        QCOMPARE(f.document().titles[static_cast<size_t>(f.outline().value(note))],
                 f.outline().fullTitle(note).toStdString());
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(w.textBox()->storedText(), QStringLiteral("text ") + moving);
    ExpectSavedAsShown(f);
}

// A pending move holds a node, and some commands remove or replace it or its notes. The robustness
// rows each start a move, run one such command and expect the move to end. The last row cancels by
// choosing Move again.
void ItemOperationsTest::moveCancelledWhenItsNodesGo_data()
{
    QTest::addColumn<QString>("moving");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<CommandId>("command");

    QTest::newRow("robustness: the moving topic deleted") << "B"
                                                          << "B" << IDM_DELETEITEM;
    // B itself stays, but losing one of its notes is enough to end the move.
    QTest::newRow("robustness: a note of the moving topic deleted") << "B"
                                                                    << "b2" << IDM_DELETEITEM;
    // c1 is not deleted by name; it goes with its topic C, and the move has to notice that too.
    QTest::newRow("robustness: the topic of the moving note deleted") << "c1"
                                                                      << "C" << IDM_DELETEITEM;
    // Change Level puts a new node in B's place, so the remembered one is gone although the item
    // lives on.
    QTest::newRow("robustness: the moving topic re-levelled") << "B"
                                                              << "B" << IDM_CHANGELEVEL;
    QTest::newRow("robustness: the moving note re-levelled") << "a2"
                                                             << "a2" << IDM_CHANGELEVEL;
    QTest::newRow("robustness: a note of the moving topic re-levelled") << "A"
                                                                        << "a1" << IDM_CHANGELEVEL;
    // While a move is pending the same command cancels it, whatever node is selected: here C, not
    // a1.
    QTest::newRow("nominal: Cancel move") << "a1"
                                          << "C" << IDM_MOVE;
}

void ItemOperationsTest::moveCancelledWhenItsNodesGo()
{
    QFETCH(QString, moving);
    QFETCH(QString, changed);
    QFETCH(CommandId, command);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, moving));
    w.Command(IDM_MOVE);
    QVERIFY(f.movePending());

    f.clickNode(Find(f, changed));
    if (command != IDM_MOVE)
        f.dialogs().answerMessage(MessageAnswer::Yes);
    Choose(f, command, MenuBar);
    QVERIFY(!f.movePending());
    ExpectMoveMenus(w, QStringLiteral("move"), false);

    // Move to has nothing left to move: no question, no change.
    const QString shape = Shape(f);
    const auto asked = f.dialogs().messages().size();
    w.Command(IDM_MOVETO);
    QCOMPARE(f.dialogs().messages().size(), asked);
    QCOMPARE(Shape(f), shape);
    ExpectSavedAsShown(f);
}

void ItemOperationsTest::moveTakesNotesAsTheyAreAtMoveTo()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, "C"));
    w.Command(IDM_MOVE);
    // A note added to the moving topic after Move goes with it.
    w.Command(IDM_ADDNOTE);
    QTest::keyClicks(f.titleEditor(), "c0");
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    QVERIFY(f.movePending());

    f.clickNode(Find(f, "a2"));
    f.dialogs().answerMessage(MessageAnswer::Yes);
    w.Command(IDM_MOVETO);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|C|-c0|-c1|B|-b1|-b2"));
    ExpectSavedAsShown(f);

    // Opening another document while a move is pending ends the move.
    f.clickNode(Find(f, "B"));
    w.Command(IDM_MOVE);
    QVERIFY(f.movePending());
    f.dialogs().answerFile(f.writeDocument(QStringLiteral("other.qvl"), SmallOutline()));
    w.Command(IDM_OPEN);
    QVERIFY(!f.movePending());
    ExpectMoveMenus(w, QStringLiteral("move"), false);
}

// The item to be selected afterwards is looked for in this order: the next sibling, the previous
// sibling, the parent. Next to a1 is a2, b2 as the last falls back to b1, and c1 with no sibling
// to its topic C.
void ItemOperationsTest::deleteItem_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("selected");

    const QString note = QStringLiteral("Ok to delete this note?");
    const QString topic = QStringLiteral("Ok to delete this topic and all of its notes?");
    QTest::newRow("nominal: a note; its next sibling follows")
        << "a1" << int(MessageAnswer::Yes) << note << "A|-a2|B|-b1|-b2|C|-c1"
        << "a2";
    QTest::newRow("nominal: the last note; its previous sibling follows")
        << "b2" << int(MessageAnswer::Yes) << note << "A|-a1|-a2|B|-b1|C|-c1"
        << "b1";
    QTest::newRow("edge: the only note; its topic follows")
        << "c1" << int(MessageAnswer::Yes) << note << "A|-a1|-a2|B|-b1|-b2|C"
        << "C";
    QTest::newRow("nominal: a topic with its notes; the next topic follows")
        << "A" << int(MessageAnswer::Yes) << topic << "B|-b1|-b2|C|-c1"
        << "B";
    QTest::newRow("nominal: the last topic; the previous topic follows")
        << "C" << int(MessageAnswer::Yes) << topic << "A|-a1|-a2|B|-b1|-b2"
        << "B";
    QTest::newRow("no: the note stays") << "b1" << int(MessageAnswer::No) << note << "A|-a1|-a2|B|-b1|-b2|C|-c1"
                                        << "b1";
}

void ItemOperationsTest::deleteItem()
{
    QFETCH(QString, deleted);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, shape);
    QFETCH(QString, selected);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, deleted));
    f.dialogs().answerMessage(static_cast<MessageAnswer>(answer));

    Choose(f, IDM_DELETEITEM, TreeMenu);
    ExpectQuestion(f, question, deleted, MessageButtons::YesNo, MessageIcon::Question);
    QCOMPARE(Shape(f), shape);
    QCOMPARE(f.outline().caret(), Find(f, selected));
    QCOMPARE(f.outline().caret(), Find(f, selected));
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("     ") + selected);
    QCOMPARE(w.textBox()->storedText(), QStringLiteral("text ") + selected);
    // The slots stay: nothing is renumbered until the next load.
    QCOMPARE(f.document().itemCount, 8);
    const bool yes = answer == int(MessageAnswer::Yes);
    QCOMPARE(f.document().modified, yes ? ChangeState::Changed : ChangeState::Unchanged);
    if (!yes)
        return;
    ExpectSavedAsShown(f);

    // A new item takes the slot after the last one, not a freed one.
    w.Command(IDM_ADDTOPIC);
    QCOMPARE(f.outline().value(f.outline().caret()), 9);
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);

    // Reloading what was saved numbers the items in display order again.
    // Opened again, after another document (the open one is not read
    // again), without saving the topic just added.
    const QString saved = f.document().documentPath;
    f.dialogs().answerMessage(MessageAnswer::No);
    f.dialogs().answerFile(f.writeDocument(QStringLiteral("other.qvl"), SmallOutline()));
    w.Command(IDM_OPEN);
    f.dialogs().answerFile(saved);
    w.Command(IDM_OPEN);
    QCOMPARE(f.document().documentPath, saved);
    const auto nodes = f.outline().preOrder();
    for (size_t i = 0; i < nodes.size(); ++i)
        QCOMPARE(f.outline().value(nodes[i]), static_cast<std::int64_t>(i + 1));
}

void ItemOperationsTest::deleteLastTopicEmptiesTheDocument()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("one.qvl"), {Item("Only", "text Only"), Item("n", "x", 1)}));
    f.clickNode(Find(f, "Only"));
    f.clickTextBox(); // the Item menu goes off with the text box's focus
    f.clickNode(Find(f, "Only"));
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Choose(f, IDM_DELETEITEM, MenuBar);
    ExpectQuestion(f, QStringLiteral("Ok to delete this topic and all of its notes?"), QStringLiteral("Only"),
                   MessageButtons::YesNo, MessageIcon::Question);

    QCOMPARE(f.outline().count(), 0);
    QCOMPARE(f.document().itemCount, 0);
    QCOMPARE(f.outline().caret(), nullptr);
    QCOMPARE(w.titleLabel()->text(), QString());
    QCOMPARE(w.textBox()->storedText(), QString());
    QVERIFY(w.menus().isItemMenuEnabled());
    QVERIFY(!w.menus().isEditMenuEnabled());
    QCOMPARE(f.document().modified, ChangeState::Changed);

    // The next item starts again at slot 1, with an empty text.
    Choose(f, IDM_ADDTOPIC, MenuBar);
    QCOMPARE(f.document().itemCount, 1);
    QCOMPARE(f.outline().value(f.outline().root()), 1);
    QCOMPARE(f.document().texts[1], std::string());
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    QCOMPARE(Shape(f), QStringLiteral("Add Topic"));
    ExpectSavedAsShown(f);
}

void ItemOperationsTest::nothingCurrentDoesNothing()
{
    // With no current node (an empty tree; the tree after a search match)
    // these commands ask nothing and change nothing; the tree is never
    // deleted as a whole.
    for (const bool empty : {true, false}) {
        WindowFixture f;
        MainWindow &w = empty ? f.open(f.path(QStringLiteral("none.qvl"))) : OpenLetters(f);
        if (!empty)
            f.outline().select(nullptr);
        QCOMPARE(f.outline().caret(), nullptr);
        const QString shape = Shape(f);
        for (const CommandId id : {IDM_RENAME, IDM_CHANGELEVEL, IDM_MOVE, IDM_MOVETO, IDM_DELETEITEM, IDM_PRINTITEM}) {
            f.dialogs().answerMessage(MessageAnswer::Yes); // would be taken by any question
            w.Command(id);
            QVERIFY2(f.dialogs().messages().empty(), qPrintable(QString::number(static_cast<int>(id))));
            QCOMPARE(Shape(f), shape);
            QCOMPARE(f.titleEditor(), nullptr);
            QVERIFY(f.titleEditor() == nullptr);
            QVERIFY(!f.movePending());
        }
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
    }
}

void ItemOperationsTest::collapseAndExpandAll()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    TypeIntoText(f, "b2", "!");

    // Collapse all with a note selected: its topic is selected and shown.
    Choose(f, IDM_COLLAPSEALL, MenuBar);
    for (NodeHandle topic = f.outline().root(); topic != nullptr; topic = f.outline().next(topic)) {
        QVERIFY(!f.outline().isExpanded(topic));
        QVERIFY(!w.tree()->isExpanded(w.tree()->model()->index(f.outline().row(topic), 0)));
    }
    const NodeHandle b = Find(f, "B");
    QCOMPARE(f.outline().caret(), b);
    QCOMPARE(f.outline().caret(), b);
    QCOMPARE(f.document().currentItem, 4);
    QCOMPARE(f.document().texts[6], std::string("text b2!"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(w.textBox()->storedText(), QStringLiteral("text B"));
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("B")); // the bare title here
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.tree()));

    // Expand all from the tree's menu: every topic opens, the caret stays.
    Choose(f, IDM_EXPANDALL, TreeMenu);
    for (NodeHandle topic = f.outline().root(); topic != nullptr; topic = f.outline().next(topic))
        QVERIFY(f.outline().isExpanded(topic));
    QCOMPARE(f.outline().caret(), b);
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("B"));

    // Both first end an open title edit and keep its text, as the other item
    // operations do: a renamed item keeps the typed title, and an item being
    // added stays, with the title typed for it.
    const struct
    {
        CommandId start;
        CommandId command;
        const char *typed;
    } edits[] = {{IDM_RENAME, IDM_COLLAPSEALL, "Renamed, collapse"},
                 {IDM_RENAME, IDM_EXPANDALL, "Renamed, expand"},
                 {IDM_ADDTOPIC, IDM_COLLAPSEALL, "Added, collapse"},
                 {IDM_ADDTOPIC, IDM_EXPANDALL, "Added, expand"}};
    for (const auto &edit : edits) {
        const int count = f.outline().count();
        Choose(f, edit.start, MenuBar);
        QVERIFY(f.titleEditorFocused());
        const NodeHandle edited = f.outline().caret();
        QTest::keyClicks(f.titleEditor(), edit.typed);
        Choose(f, edit.command, MenuBar);
        QCOMPARE(f.titleEditor(), nullptr);
        QVERIFY(f.titleEditor() == nullptr);
        QCOMPARE(f.outline().count(), count + (edit.start == IDM_ADDTOPIC ? 1 : 0));
        QCOMPARE(f.outline().fullTitle(edited), QString::fromLatin1(edit.typed));
    }
    ExpectSavedAsShown(f, false);
}

void ItemOperationsTest::expandAllScrollsCurrentToTop()
{
    // Eighty topics with a note each: far more than the tree shows at once.
    std::vector<core::HelpItem> items;
    std::vector<std::string> titles;
    for (int i = 1; i <= 80; ++i) {
        titles.push_back("T" + std::to_string(i));
        titles.push_back("n" + std::to_string(i));
    }
    // Even indexes are topics and odd ones notes: T1 at 0 has level 0, n1 at 1 has level 1.
    for (size_t i = 0; i < titles.size(); ++i)
        items.push_back(Item(titles[i].c_str(), "x", static_cast<int>(i % 2)));
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("long.qvl"), items));
    // A point just inside the upper left corner hits the row at the top of the view.
    const auto firstShown = [&] { return w.tree()->nodeAt(QPoint(5, 2)); };

    // Expand all: the caret's row becomes the first one shown.
    f.outline().select(Find(f, "n20"));
    Choose(f, IDM_EXPANDALL, MenuBar);
    QCOMPARE(firstShown(), Find(f, "n20"));
    // Collapse all with a note selected: its topic is selected and shown
    // first.
    w.tree()->scrollToTop();
    f.outline().select(Find(f, "n30"));
    Choose(f, IDM_COLLAPSEALL, MenuBar);
    QCOMPARE(f.outline().caret(), Find(f, "T30"));
    // Closed, the tree has 80 rows, and T30 reaches the top only because enough of the 50 behind
    // it fill the view below.
    QCOMPARE(firstShown(), Find(f, "T30"));
}

void ItemOperationsTest::expandAllRefreshesTheShownText()
{
    // The box shows the current item's stored text again: the caret and
    // the scroll at the start, no undo of the typing undone before, and the
    // references drawn for the titles as they are now.
    WindowFixture f;
    MainWindow &w = f.open(
        f.writeDocument(QStringLiteral("refs.qvl"), {Item("Start", "See [[Later]] now"), Item("Other", "other")}));
    TextBox *box = w.textBox();
    QCOMPARE(f.outline().caret(), Find(f, "Start"));
    const auto referenceDrawnAsMissing = [&] {
        for (const QTextLayout::FormatRange &range : box->document()->begin().layout()->formats())
            if (range.start == 4)
                return range.format.underlineStyle() == QTextCharFormat::DashUnderline;
        return false;
    };
    QVERIFY(referenceDrawnAsMissing());
    f.clickTextBox();
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->content(), QStringLiteral("See [[Later]] now"));
    QVERIFY(box->document()->isRedoAvailable());
    f.outline().setTitle(Find(f, "Other"), QStringLiteral("Later"));

    Choose(f, IDM_EXPANDALL, MenuBar);
    QCOMPARE(box->content(), QStringLiteral("See [[Later]] now"));
    QCOMPARE(box->textCursor().position(), 0);
    QVERIFY(!box->textCursor().hasSelection());
    QVERIFY(!box->document()->isUndoAvailable());
    QVERIFY(!box->document()->isRedoAvailable());
    QVERIFY(!referenceDrawnAsMissing());
}

void ItemOperationsTest::expandAndCollapseAllInOneStep()
{
    // A open, B closed by the user, E without notes, C open with the caret
    // on its last note.
    WindowFixture f;
    MainWindow &w = f.open(
        f.writeDocument(QStringLiteral("mixed.qvl"),
                        {Item("A", "a"), Item("a1", "a1", 1), Item("a2", "a2", 1), Item("B", "b"), Item("b1", "b1", 1),
                         Item("E", "e"), Item("C", "c"), Item("c1", "c1", 1), Item("c2", "c2", 1)}));
    qv::widgets::OutlineView *tree = w.tree();
    tree->collapse(w.tree()->outlineModel()->indexOf(Find(f, "B")));
    QVERIFY(!f.outline().isExpanded(Find(f, "B")));
    f.outline().select(Find(f, "c2"));

    // The rows the tree shows, top to bottom.
    const auto shown = [&] {
        QStringList rows;
        for (QModelIndex i = tree->model()->index(0, 0); i.isValid(); i = tree->indexBelow(i))
            rows << i.data().toString();
        return rows.join(QLatin1Char('|'));
    };
    // Each command is one change of every topic, not one per topic.
    struct Reports final : core::OutlineObserver
    {
        int one = 0;
        int all = 0;
        void nodeExpandedChanged(NodeHandle) override { ++one; }
        void allExpandedChanged() override { ++all; }
    } reports;
    f.outline().addObserver(&reports);

    Choose(f, IDM_COLLAPSEALL, MenuBar);
    QCOMPARE(shown(), QStringLiteral("A|B|E|C"));
    QCOMPARE(f.outline().caret(), Find(f, "C"));
    QCOMPARE(w.titleLabel()->text(), QStringLiteral("C"));
    QCOMPARE(reports.one, 0);
    QCOMPARE(reports.all, 1);

    Choose(f, IDM_EXPANDALL, MenuBar);
    QCOMPARE(shown(), QStringLiteral("A|a1|a2|B|b1|E|C|c1|c2"));
    for (const char *topic : {"A", "B", "C"}) {
        QVERIFY(f.outline().isExpanded(Find(f, topic)));
        QVERIFY(tree->isExpanded(tree->outlineModel()->indexOf(Find(f, topic))));
    }
    QVERIFY(!f.outline().isExpanded(Find(f, "E")));
    QCOMPARE(reports.one, 0);
    QCOMPARE(reports.all, 2);

    // The tree and the outline stay in step afterwards: a topic closed in the
    // tree closes in the outline, and the rows follow.
    tree->collapse(tree->outlineModel()->indexOf(Find(f, "A")));
    QVERIFY(!f.outline().isExpanded(Find(f, "A")));
    QCOMPARE(shown(), QStringLiteral("A|B|b1|E|C|c1|c2"));
    f.outline().removeObserver(&reports);
    ExpectSavedAsShown(f, false);
}

void ItemOperationsTest::openTitleEditEndsFirst_data()
{
    QTest::addColumn<CommandId>("start"); // the command whose title edit is open
    QTest::addColumn<CommandId>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("shape");

    // The deleted node is b1, already titled R, so neither name is in the shape.
    QTest::newRow("robustness: Delete item during a Rename deletes the renamed note")
        << IDM_RENAME << IDM_DELETEITEM << "Ok to delete this note?"
        << "A|-a1|-a2|B|-b2|C|-c1";
    // The new note was b1's neighbour; with it gone, the shape is the one from the start.
    QTest::newRow("robustness: Delete item during an Add deletes the added note")
        << IDM_ADDNOTE << IDM_DELETEITEM << "Ok to delete this note?"
        << "A|-a1|-a2|B|-b1|-b2|C|-c1";
    QTest::newRow("robustness: Change Level during a Rename moves the renamed note")
        << IDM_RENAME << IDM_CHANGELEVEL << "Change this item to a topic following 'B'?"
        << "A|-a1|-a2|B|-b2|R|C|-c1";
    QTest::newRow("robustness: Move during a Rename names the new title")
        << IDM_RENAME << IDM_MOVE << "Select where this item is to be moved\nand click the 'MoveTo' menu item"
        << "A|-a1|-a2|B|-R|-b2|C|-c1";
    // b1 is both the moving note and the target, so the order stays while the question shows the
    // new title.
    QTest::newRow("robustness: Move to during a Rename moves the renamed note onto itself")
        << IDM_RENAME << IDM_MOVETO << "Move item now?"
        << "A|-a1|-a2|B|-R|-b2|C|-c1";
    QTest::newRow("robustness: Rename during a Rename edits the new title") << IDM_RENAME << IDM_RENAME << ""
                                                                            << "A|-a1|-a2|B|-R|-b2|C|-c1";
}

void ItemOperationsTest::openTitleEditEndsFirst()
{
    // A command from the menu bar leaves the tree's title editor open: the
    // edit ends with its text before the command looks at the titles, and
    // the edit state never outlives its editor.
    QFETCH(CommandId, start);
    QFETCH(CommandId, command);
    QFETCH(QString, question);
    QFETCH(QString, shape);
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, "b1"));
    if (command == IDM_MOVETO)
        w.Command(IDM_MOVE); // b1 waits to be moved
    Choose(f, start, MenuBar);
    auto *editor = qobject_cast<QLineEdit *>(f.titleEditor());
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "R");
    QVERIFY(f.titleEditorFocused());
    const auto asked = f.dialogs().messages().size();
    f.dialogs().answerMessage(command == IDM_MOVE ? MessageAnswer::Ok : MessageAnswer::Yes);

    Choose(f, command, MenuBar);
    if (question.isEmpty()) {
        QCOMPARE(f.dialogs().messages().size(), asked);
    } else {
        ExpectQuestion(f, question, QStringLiteral("R"),
                       command == IDM_MOVE ? MessageButtons::Ok : MessageButtons::YesNo,
                       command == IDM_MOVE     ? MessageIcon::Information
                       : command == IDM_MOVETO ? MessageIcon::Warning
                                               : MessageIcon::Question);
    }
    QCOMPARE(Shape(f), shape);
    QCOMPARE(f.titleEditor() != nullptr, command == IDM_RENAME);
    if (command != IDM_DELETEITEM)
        QCOMPARE(f.document().titles[5], std::string("R"));
    if (f.titleEditor() != nullptr)
        QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    ExpectSavedAsShown(f, false);
}

void ItemOperationsTest::addWithoutCaret()
{
    // With no caret (a search leaves the tree without one) there is no item
    // to place the new one by: a note goes first at the root, a topic last.
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.outline().select(nullptr);
    w.Command(IDM_ADDNOTE);
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    // The add has made its note current, so the caret has to be cleared again.
    f.outline().select(nullptr);
    w.Command(IDM_ADDTOPIC);
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    QCOMPARE(Shape(f), QStringLiteral("Add Note|A|-a1|-a2|B|-b1|-b2|C|-c1|Add Topic"));
    // Slots follow the order of adding: the note shown first is 9 and the topic shown last is 10.
    QCOMPARE(f.document().levels[9], 1);
    QCOMPARE(f.document().levels[10], 0);
    ExpectSavedAsShown(f);
}

void ItemOperationsTest::moveOfRootNoteGivenNotes()
{
    // Add Note in an empty tree makes a note at the root, which takes notes
    // of its own. Given one while it waits to be moved, that note goes with
    // it instead of being dropped, and follows it as a note of its target.
    WindowFixture f;
    MainWindow &w = f.open(f.path(QStringLiteral("none.qvl")));
    const auto add = [&](CommandId id, const char *title) {
        w.Command(id);
        QTest::keyClicks(f.titleEditor(), title);
        QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    };
    add(IDM_ADDNOTE, "N");
    add(IDM_ADDTOPIC, "T");
    f.clickNode(Find(f, "N"));
    w.Command(IDM_MOVE);
    QVERIFY(f.movePending());
    add(IDM_ADDNOTE, "M");
    QCOMPARE(Shape(f), QStringLiteral("N|-M|T"));

    f.clickNode(Find(f, "T"));
    f.dialogs().answerMessage(MessageAnswer::Yes);
    w.Command(IDM_MOVETO);
    QCOMPARE(Shape(f), QStringLiteral("T|-N|-M"));
    QCOMPARE(f.outline().caret(), Find(f, "N"));
    QCOMPARE(f.document().levels[1], 1);
    ExpectSavedAsShown(f, false);
}

QTEST_MAIN(ItemOperationsTest)
#include "itemoperations_test.moc"
