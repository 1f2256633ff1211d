// SPDX-License-Identifier: MIT
// The text box's editing commands, the Tab key, tab spaces and word wrap,
// each checked in the file that Save writes afterwards.
#include "filecommandstest.h"

#include "app/editoraids.h"

#include <QClipboard>

using namespace qv::app;
using namespace qv::app::test;
using enum qv::app::CommandId;

namespace {

// Saves with Yes to "Save file now?" and returns the items as written.
std::vector<qv::core::HelpItem> SaveAndRead(WindowFixture &f)
{
    f.dialogs().answerMessage(qv::core::MessageAnswer::Yes);
    Trigger(f.window(), IDM_SAVE);
    const auto read = qv::core::ReadHelpFile(f.document().documentPath);
    return read.contents.items;
}

// The tab spaces of a row whose answer changes nothing.
constexpr int kUnchanged = -999;

void ChooseFromTextMenu(MainWindow &w, CommandId id)
{
    QAction *action = w.menus().textMenuAction(id);
    QVERIFY(action != nullptr);
    action->trigger();
}

} // namespace

class EditorAidsTest final : public QObject
{
    Q_OBJECT

private slots:
    void editingCommands();
    void editingCommandsWithoutFocus();
    void tabKey();
    void tabSpaces_data();
    void tabSpaces();
    void wordWrapKeepsTextFlagsAndCaret();
    void startUpWithoutWrapping();
    void wordWrapLeavesNothingSelected();
};

void EditorAidsTest::editingCommands()
{
    WindowFixture f;
    const QString path = f.writeDocument(QStringLiteral("e.qvl"), {Item("One", "alpha beta"), Item("Two", "x")});
    MainWindow &w = f.open(path);
    QClipboard *clipboard = QGuiApplication::clipboard();
    f.clickTextBox();

    // Select all with Ctrl+A, copy from the Edit menu: the system clipboard
    // holds the text; nothing changed.
    QTest::keyClick(w.textBox(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("alpha beta"));
    Trigger(w, IDM_COPY);
    QCOMPARE(clipboard->text(), QStringLiteral("alpha beta"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);

    // Cut " beta" from the context menu: stored at once.
    QTextCursor c = w.textBox()->textCursor();
    c.setPosition(5);
    c.setPosition(10, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);
    ChooseFromTextMenu(w, IDM_CUT);
    QCOMPARE(clipboard->text(), QStringLiteral(" beta"));
    QCOMPARE(f.document().texts[1], std::string("alpha"));
    QCOMPARE(f.document().modified, ChangeState::Changed);

    // Paste lines from another program: the line breaks are stored as CR LF.
    clipboard->setText(QStringLiteral("\nline 2\r\nline 3"));
    Trigger(w, IDM_PASTE);
    QCOMPARE(f.document().texts[1], std::string("alpha\r\nline 2\r\nline 3"));

    // Delete (context menu only) removes the selection; Undo brings it back.
    c = w.textBox()->textCursor();
    c.setPosition(0);
    c.setPosition(6, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);
    ChooseFromTextMenu(w, IDM_DELETE);
    QCOMPARE(f.document().texts[1], std::string("line 2\r\nline 3"));
    Trigger(w, IDM_UNDO);
    QCOMPARE(f.document().texts[1], std::string("alpha\r\nline 2\r\nline 3"));

    // The box's own Ctrl+X stays pending like typing.
    QTest::keyClick(w.textBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.textBox(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(f.document().texts[1], std::string("alpha\r\nline 2\r\nline 3"));
    QTest::keyClick(w.textBox(), Qt::Key_Z, Qt::ControlModifier);

    const auto saved = SaveAndRead(f);
    QCOMPARE(FileBytes(path), Encoded({Item("One", "alpha\r\nline 2\r\nline 3"), Item("Two", "x")}, "Help"));
    QCOMPARE(saved.size(), size_t(2));
}

// The commands reach the text box while the tree has the focus.
void EditorAidsTest::editingCommandsWithoutFocus()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("n.qvl"), {Item("One", "keep")}));
    f.clickNode(f.node(0));
    QVERIFY(f.tree()->hasFocus());
    QTest::keyClick(f.tree(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("keep"));
    w.Command(IDM_CUT);
    QCOMPARE(f.document().texts[1], std::string());
    w.Command(IDM_UNDO);
    QCOMPARE(f.document().texts[1], std::string("keep"));
    QVERIFY(f.tree()->hasFocus());
}

void EditorAidsTest::tabKey()
{
    WindowFixture f;
    const QString path = f.writeDocument(QStringLiteral("t.qvl"), {Item("One", "a-b")});
    MainWindow &w = f.open(path);
    // With the tree focused the key does nothing.
    f.clickNode(f.node(0));
    QTest::keyClick(f.tree(), Qt::Key_Tab);
    QVERIFY(f.tree()->hasFocus());
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("a-b"));

    // In the text box a tab replaces the selection, and the focus stays.
    f.clickTextBox();
    QTextCursor c = w.textBox()->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);
    w.textBox()->setTextCursor(c);
    QTest::keyClick(w.textBox(), Qt::Key_Tab);
    QVERIFY(w.textBox()->hasFocus());
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("a\tb"));
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    SaveAndRead(f);
    QCOMPARE(FileBytes(path), Encoded({Item("One", "a\tb")}, "Help"));
}

void EditorAidsTest::tabSpaces_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("stored");

    QTest::newRow("4") << true << " 4" << 4;
    QTest::newRow("letters only") << true << "tabs" << 0;
    QTest::newRow("rounded up") << true << "4.6" << 5;
    QTest::newRow("rounded down, trailing letters") << true << "2.4 spaces" << 2;
    QTest::newRow("negative") << true << "-3" << -3;
    QTest::newRow("empty answer") << true << "   " << kUnchanged;
    QTest::newRow("cancelled") << false << "6" << kUnchanged;
}

void EditorAidsTest::tabSpaces()
{
    QFETCH(bool, accepted);
    QFETCH(QString, answer);
    QFETCH(int, stored);

    WindowFixture f;
    const QString path = f.writeDocument(QStringLiteral("s.qvl"), {Item("One", "a\tb", 0, {8, 1})});
    MainWindow &w = f.open(path);
    // The tab-spaces box clears the find's whole-word option.
    f.setWholeWordByAFind();
    f.clickTextBox();
    f.dialogs().answerPrompt({accepted, answer, true});
    w.Command(IDM_TABSPACES);

    const auto &prompt = f.dialogs().prompts().back();
    QCOMPARE(prompt.caption, QStringLiteral("Tab spaces"));
    QCOMPARE(prompt.prompt, QStringLiteral("Enter tab spaces:"));
    QCOMPARE(prompt.defaultText, QStringLiteral(" 8"));
    QCOMPARE(prompt.optionText, QStringLiteral("Turn off word wrap to preserve columns"));
    QCOMPARE(prompt.owner, w.textBox());
    QVERIFY(!w.search().state().findWholeWord);

    if (stored == kUnchanged) {
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
        QCOMPARE(w.textBox()->tabSpaces(), 8);
        return;
    }
    QCOMPARE(w.textBox()->tabSpaces(), stored);
    // Below 1 the box keeps its default stops.
    QCOMPARE(w.textBox()->tabStopDistance(), qreal(w.textBox()->tabDistanceFor(stored < 1 ? 8 : stored)));
    QVERIFY(w.textBox()->tabStopDistance() > 0);
    QVERIFY(w.textBox()->hasFocus());
    QCOMPARE(f.document().modified, ChangeState::Changed);
    SaveAndRead(f);
    QCOMPARE(FileBytes(path), Encoded({Item("One", "a\tb", 0, {stored, 1})}, "Help"));
}

void EditorAidsTest::wordWrapKeepsTextFlagsAndCaret()
{
    WindowFixture f;
    const QString path =
        f.writeDocument(QStringLiteral("w.qvl"), {Item("One", "some text", 0, {4, 1}), Item("Two", "")});
    MainWindow &w = f.open(path);
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.textBox(), " more");
    QTest::keyClick(w.textBox(), Qt::Key_Left);
    const int caret = w.textBox()->textCursor().position();
    QVERIFY(w.textBox()->document()->isModified());
    QVERIFY(w.menus().barAction(IDM_WORDWRAP)->isChecked());

    Trigger(w, IDM_WORDWRAP);
    QVERIFY(!w.textBox()->wraps());
    QVERIFY(!w.menus().barAction(IDM_WORDWRAP)->isChecked());
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("some text more"));
    QVERIFY(w.textBox()->document()->isModified());
    QCOMPARE(w.textBox()->textCursor().position(), caret);
    QVERIFY(w.textBox()->hasFocus());
    // The tab stops stay those of the item; the change is marked, and the
    // pending text stored with it.
    QCOMPARE(w.textBox()->tabStopDistance(), qreal(w.textBox()->tabDistanceFor(4)));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(f.document().texts[1], std::string("some text more"));
    QCOMPARE(f.document().formats[1].wordWrap, 0);

    // The other item wraps again; coming back the item does not.
    f.clickNode(f.node(1));
    QVERIFY(w.textBox()->wraps());
    f.clickNode(f.node(0));
    QVERIFY(!w.textBox()->wraps());
    SaveAndRead(f);
    QCOMPARE(FileBytes(path), Encoded({Item("One", "some text more", 0, {4, 0}), Item("Two", "")}, "Help"));
}

void EditorAidsTest::startUpWithoutWrapping()
{
    for (const int wrap : {0, 1}) {
        WindowFixture f;
        MainWindow &w = f.open(f.writeDocument(QStringLiteral("u.qvl"), {Item("One", "text", 0, {8, wrap})}));
        QCOMPARE(w.textBox()->wraps(), wrap == 1);
        QCOMPARE(w.textBox()->lineWrapMode(), wrap == 1 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        QCOMPARE(w.menus().barAction(IDM_WORDWRAP)->isChecked(), wrap == 1);
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
    }
}

// The rebuilt box gets the focus with nothing selected, so the next key
// replaces nothing: neither a selection of the user's nor a search's match.
void EditorAidsTest::wordWrapLeavesNothingSelected()
{
    for (const bool search : {false, true}) {
        WindowFixture f;
        MainWindow &w = f.open(f.writeDocument(QStringLiteral("s.qvl"), {Item("One", "banana")}));
        if (search) {
            f.dialogs().answerPrompt({true, QStringLiteral("nan"), false});
            QTest::keyClick(w.textBox(), Qt::Key_F, Qt::ControlModifier);
            QVERIFY(w.textBox()->isReadOnly());
        } else {
            f.clickTextBox();
            QTest::keyClick(w.textBox(), Qt::Key_A, Qt::ControlModifier);
        }
        QVERIFY(w.textBox()->textCursor().hasSelection());
        Trigger(w, IDM_WORDWRAP);
        QVERIFY(!w.textBox()->textCursor().hasSelection());
        QVERIFY(w.textBox()->hasFocus());
        QVERIFY(!w.textBox()->isReadOnly());
        QTest::keyClick(w.textBox(), Qt::Key_X);
        QVERIFY2(w.textBox()->toPlainText().remove(QLatin1Char('x')) == QLatin1String("banana"),
                 qPrintable(w.textBox()->toPlainText()));
    }
}

QTEST_MAIN(EditorAidsTest)
#include "editoraids_test.moc"
