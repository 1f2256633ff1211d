// SPDX-License-Identifier: MIT
// The Item menu's Undo and Redo: sequences of commands taken back to the
// start and made again to the end, the file saved at every step compared
// with the one saved on the way; the clean point and the quit question;
// the entries' texts and keys.
#include "itemtesting.h"

namespace qv::app::test {

namespace {

// What the user sees and what a save writes, at one point.
struct Seen
{
    QString shape;
    QString open; // the topics that show their notes
    QString caret;
    QString label;
    QString textBox;
    QByteArray saved;

    bool operator==(const Seen &) const = default;
};

char *toString(const Seen &seen)
{
    return qstrdup(qPrintable(QStringLiteral("%1 | open %2 | caret %3 | label \"%4\" | text \"%5\" | %6 bytes")
                                  .arg(seen.shape, seen.open, seen.caret, seen.label, seen.textBox)
                                  .arg(seen.saved.size())));
}

QString OpenTopics(WindowFixture &f)
{
    QStringList open;
    for (NodeHandle topic = f.outline().root(); topic != nullptr; topic = f.outline().next(topic)) {
        if (f.outline().childCount(topic) != 0 && f.tree()->isExpanded(f.tree()->outlineModel()->indexOf(topic)))
            open << f.outline().fullTitle(topic);
    }
    return open.join(QLatin1Char(' '));
}

// Saves with File, Save (answered Yes) and reads what it wrote.
Seen SaveAndSee(WindowFixture &f)
{
    f.dialogs().answerMessage(core::MessageAnswer::Yes);
    f.window().Command(IDM_SAVE);
    QFile file(f.document().documentPath);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the saved file does not open");
    const core::NodeHandle caret = f.outline().caret();
    return {Shape(f),
            OpenTopics(f),
            caret != nullptr ? f.outline().fullTitle(caret) : QString(),
            f.window().titleLabel()->text(),
            f.window().textBox()->toPlainText(),
            file.readAll()};
}

void EndTitle(WindowFixture &f, const QString &title)
{
    QLineEdit *editor = f.titleEditor();
    QVERIFY(editor != nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, title);
    QTest::keyClick(editor, Qt::Key_Return);
}

// One command of a sequence, "verb:argument:argument". Each makes one step
// of the history; before is called where its step starts.
void Run(WindowFixture &f, const QString &command, const std::function<void()> &before)
{
    const QStringList part = command.split(QLatin1Char(':'));
    const QString &verb = part[0];
    // The item it acts on is selected first ("-": none, the outline is empty).
    if (verb != QLatin1String("title") && part[1] != QLatin1String("-"))
        f.clickNode(Find(f, part[1]));
    if (verb == QLatin1String("type")) {
        // Stored, and so a step, by the save that follows.
        before();
        f.clickTextBox();
        QTest::keyClick(f.window().textBox(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(f.window().textBox(), part[2]);
        return;
    }
    if (verb == QLatin1String("move")) {
        f.dialogs().answerMessage(core::MessageAnswer::Ok);
        f.window().Command(IDM_MOVE);
        f.clickNode(Find(f, part[2]));
        before();
        f.dialogs().answerMessage(core::MessageAnswer::Yes);
        f.window().Command(IDM_MOVETO);
        return;
    }
    before();
    if (verb == QLatin1String("topic") || verb == QLatin1String("note")) {
        f.window().Command(verb == QLatin1String("topic") ? IDM_ADDTOPIC : IDM_ADDNOTE);
        EndTitle(f, part[2]);
    } else if (verb == QLatin1String("rename")) {
        f.window().Command(IDM_RENAME);
        EndTitle(f, part[2]);
    } else if (verb == QLatin1String("level")) {
        f.dialogs().answerMessage(core::MessageAnswer::Yes);
        f.window().Command(IDM_CHANGELEVEL);
    } else if (verb == QLatin1String("delete")) {
        f.dialogs().answerMessage(core::MessageAnswer::Yes);
        f.window().Command(IDM_DELETEITEM);
    } else if (verb == QLatin1String("tabs")) {
        f.dialogs().answerPrompt({true, part[2], false});
        f.window().Command(IDM_TABSPACES);
    } else if (verb == QLatin1String("wrap")) {
        f.window().Command(IDM_WORDWRAP);
    } else if (verb == QLatin1String("title")) {
        f.dialogs().answerPrompt({true, part[1], false});
        f.window().Command(IDM_HELPTITLE);
    } else {
        QFAIL(qPrintable(QStringLiteral("no such command: ") + command));
    }
}

bool Enabled(WindowFixture &f, CommandId id)
{
    return f.window().menus().barAction(id)->isEnabled();
}

} // namespace

class HistoryTest final : public QObject
{
    Q_OBJECT

private slots:
    void sequencesUndoneAndRedone_data();
    void sequencesUndoneAndRedone();
    void cleanPointIsTheSavedFile();
    void newAndOpenStartAnewAndAddingCancelledLeavesNoStep();
    void entriesNameTheStepAndKeysReachThem();
};

void HistoryTest::sequencesUndoneAndRedone_data()
{
    // The topics the user closes before the first command, and the commands.
    QTest::addColumn<QStringList>("closed");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("add a topic and a note, rename, delete")
        << QStringList{}
        << QStringList{"topic:A:Installing", "note:Installing:Linux", "rename:Linux:Debian", "delete:Installing"};
    QTest::newRow("change level both ways")
        << QStringList{} << QStringList{"level:B", "level:c1", "level:a2", "level:C"};
    QTest::newRow("move a topic with its notes, a note onto a topic, a topic onto a note")
        << QStringList{} << QStringList{"move:A:C", "move:b2:C", "move:B:c1"};
    QTest::newRow("typing into items, tab spaces, word wrap, the help title")
        << QStringList{}
        << QStringList{"type:a1:more", "type:B: and more", "tabs:a1:4", "wrap:B", "type:B:x", "title:Manual"};
    QTest::newRow("every topic deleted, then added again")
        << QStringList{}
        << QStringList{"type:C:typed", "delete:A", "delete:B", "delete:C", "topic:-:Again", "note:Again:One"};
    // A command that opens a closed topic to show an item it put there: the
    // topic is closed again when the command is undone.
    QTest::newRow("closed topics take a new note and a topic's notes")
        << QStringList{"A", "B", "C"} << QStringList{"note:C:Linux", "level:B", "rename:Linux:Debian"};
    QTest::newRow("a note moved into a closed topic, a closed topic deleted, an open one moved")
        << QStringList{"B", "C"} << QStringList{"move:a1:C", "delete:B", "move:A:C"};
}

// Each command's step, undone, brings back what was seen and saved before
// it; made again, what was seen and saved after it.
void HistoryTest::sequencesUndoneAndRedone()
{
    QFETCH(QStringList, closed);
    QFETCH(QStringList, commands);
    WindowFixture f;
    OpenLetters(f);
    for (const QString &topic : closed) {
        f.clickNode(Find(f, topic));
        QTest::keyClick(f.tree(), Qt::Key_Left);
    }
    std::vector<Seen> before;
    std::vector<Seen> after;
    for (const QString &command : commands) {
        Run(f, command, [&] { before.push_back(SaveAndSee(f)); });
        after.push_back(SaveAndSee(f));
        QVERIFY2(before.size() == after.size(), qPrintable(command));
    }
    const auto count = static_cast<size_t>(commands.size());
    for (size_t i = count; i-- > 0;) {
        QVERIFY2(Enabled(f, IDM_UNDOSTEP), qPrintable(commands[static_cast<int>(i)]));
        f.window().Command(IDM_UNDOSTEP);
        QCOMPARE(SaveAndSee(f), before[i]);
    }
    QVERIFY(!Enabled(f, IDM_UNDOSTEP));
    for (size_t i = 0; i < count; ++i) {
        QVERIFY2(Enabled(f, IDM_REDOSTEP), qPrintable(commands[static_cast<int>(i)]));
        f.window().Command(IDM_REDOSTEP);
        QCOMPARE(SaveAndSee(f), after[i]);
    }
    QVERIFY(!Enabled(f, IDM_REDOSTEP));
    QVERIFY(f.dialogs().unanswered() == 0);
}

// Undoing back to the point of the last save makes the document unchanged:
// the quit question is not asked. Any other point is changed.
void HistoryTest::cleanPointIsTheSavedFile()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    const auto quitAsks = [&] {
        // Cancel keeps the window open if the question comes.
        f.dialogs().answerMessage(core::MessageAnswer::Cancel);
        const size_t asked = f.dialogs().messages().size();
        w.close();
        const bool askedNow = f.dialogs().messages().size() != asked;
        if (!askedNow) {
            f.dialogs().dropMessageAnswers();
            w.show();
        }
        return askedNow;
    };

    TypeIntoText(f, QStringLiteral("B"), QStringLiteral(" typed"));
    f.clickNode(Find(f, QStringLiteral("C")));
    f.dialogs().answerMessage(core::MessageAnswer::Yes);
    w.Command(IDM_DELETEITEM);
    QCOMPARE(f.document().modified, ChangeState::Changed);
    w.Command(IDM_UNDOSTEP);
    QCOMPARE(f.document().modified, ChangeState::Changed);
    w.Command(IDM_UNDOSTEP);
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QVERIFY(!quitAsks());

    // Saved after the typing: that point is the clean one now.
    w.Command(IDM_REDOSTEP);
    f.dialogs().answerMessage(core::MessageAnswer::Yes);
    w.Command(IDM_SAVE);
    w.Command(IDM_UNDOSTEP);
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QVERIFY(quitAsks());
    w.Command(IDM_REDOSTEP);
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QVERIFY(!quitAsks());
    w.Command(IDM_REDOSTEP);
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QVERIFY(quitAsks());
}

void HistoryTest::newAndOpenStartAnewAndAddingCancelledLeavesNoStep()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    f.clickNode(Find(f, QStringLiteral("A")));
    w.Command(IDM_ADDTOPIC);
    QVERIFY(f.titleEditor() != nullptr);
    // Find cancel in the title editor drops the item being added.
    QTest::keyClicks(f.titleEditor(), QStringLiteral("Dropped"));
    w.menus().barAction(IDCANCEL)->trigger();
    QVERIFY(Find(f, QStringLiteral("Dropped")) == nullptr);
    QVERIFY(!Enabled(f, IDM_UNDOSTEP));

    f.dialogs().answerMessage(core::MessageAnswer::Yes);
    w.Command(IDM_DELETEITEM);
    QVERIFY(Enabled(f, IDM_UNDOSTEP));
    f.dialogs().answerMessage(core::MessageAnswer::No); // "Save current file?"
    w.Command(IDM_NEW);
    QVERIFY(!Enabled(f, IDM_UNDOSTEP));
    // The name typed for the first topic is the new document's first step.
    EndTitle(f, QStringLiteral("Fresh"));
    QCOMPARE(w.menus().barAction(IDM_UNDOSTEP)->text(), QStringLiteral("Undo Rename 'Fresh'\tALT+BKSP"));

    // A new document is in no file: undoing its steps leaves it changed.
    w.Command(IDM_ADDTOPIC);
    EndTitle(f, QStringLiteral("Second"));
    w.Command(IDM_UNDOSTEP);
    QCOMPARE(Shape(f), QStringLiteral("Fresh"));
    QCOMPARE(f.document().modified, ChangeState::Changed);

    f.dialogs().answerMessage(core::MessageAnswer::No);
    f.dialogs().answerFile(f.writeDocument(QStringLiteral("other.qvl"), SmallOutline()));
    w.Command(IDM_OPEN);
    QCOMPARE(Shape(f), QStringLiteral("Intro|-First note|-Second note|Usage"));
    QVERIFY(!Enabled(f, IDM_UNDOSTEP) && !Enabled(f, IDM_REDOSTEP));
}

void HistoryTest::entriesNameTheStepAndKeysReachThem()
{
    WindowFixture f;
    MainWindow &w = OpenLetters(f);
    QAction *undo = w.menus().barAction(IDM_UNDOSTEP);
    QAction *redo = w.menus().barAction(IDM_REDOSTEP);
    f.clickNode(Find(f, QStringLiteral("B")));
    w.Command(IDM_RENAME);
    EndTitle(f, QStringLiteral("Installing"));
    f.dialogs().answerMessage(core::MessageAnswer::Yes);
    w.Command(IDM_DELETEITEM);
    QCOMPARE(undo->text(), QStringLiteral("Undo Delete 'Installing'\tALT+BKSP"));
    QCOMPARE(redo->text(), QStringLiteral("Redo\tSHFT+ALT+BKSP"));
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    // Alt+Backspace in the tree undoes, Shift+Alt+Backspace redoes.
    f.tree()->setFocus();
    QTest::keyClick(f.tree(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|Installing|-b1|-b2|C|-c1"));
    QCOMPARE(undo->text(), QStringLiteral("Undo Rename 'Installing'\tALT+BKSP"));
    QCOMPARE(redo->text(), QStringLiteral("Redo Delete 'Installing'\tSHFT+ALT+BKSP"));
    QTest::keyClick(f.tree(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|B|-b1|-b2|C|-c1"));
    QTest::keyClick(f.tree(), Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|Installing|-b1|-b2|C|-c1"));

    // Ctrl+Z stays the text box's own undo: it takes back the typing and
    // leaves the outline's steps alone.
    TypeIntoText(f, QStringLiteral("C"), QStringLiteral("xy"));
    QTest::keyClick(w.textBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("text C"));
    QCOMPARE(Shape(f), QStringLiteral("A|-a1|-a2|Installing|-b1|-b2|C|-c1"));
    QCOMPARE(redo->text(), QStringLiteral("Redo Delete 'Installing'\tSHFT+ALT+BKSP"));
}

} // namespace qv::app::test

QTEST_MAIN(qv::app::test::HistoryTest)
#include "history_test.moc"
