// SPDX-License-Identifier: MIT
// The main window's search through all texts, driven with real keys: Find,
// F3, Shift+F3, Esc and the text box click, the reports, the marking of the
// match, and the search over an outline changed since the last pass.
#include "filecommandstest.h"

#include "app/editoraids.h"
#include "app/inputbox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>

using namespace qv::app;
using namespace qv::app::test;
using enum qv::app::CommandId;
using qv::core::NodeHandle;

namespace {

std::vector<qv::core::HelpItem> Items(const QStringList &texts)
{
    std::vector<qv::core::HelpItem> items;
    int n = 0;
    for (const QString &text : texts) {
        const std::string title = "Item " + std::to_string(++n);
        items.push_back({title, text.toLatin1().toStdString(), n == 1 ? 0 : 1, {8, 1}});
    }
    return items;
}

// Presses a key where the focus is, as the user does.
void Press(MainWindow &w, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

// "item:start-end": the item the text box shows and its selection, in the
// text box's characters.
QString Shown(WindowFixture &f)
{
    const QTextCursor c = f.window().textBox()->textCursor();
    return QStringLiteral("%1:%2-%3").arg(f.document().currentItem).arg(c.selectionStart()).arg(c.selectionEnd());
}

// The reports since the last call, as "text|caption".
QStringList Reports(WindowFixture &f)
{
    QStringList texts;
    for (const auto &m : f.dialogs().messages())
        texts << m.text + QLatin1Char('|') + m.caption;
    f.dialogs().clearRecords();
    return texts;
}

void Find(WindowFixture &f, const QString &text, bool wholeWord)
{
    f.dialogs().answerPrompt({true, text, wholeWord});
    Press(f.window(), Qt::Key_F, Qt::ControlModifier);
}

} // namespace

class SearchTest final : public QObject
{
    Q_OBJECT

private slots:
    void walks_data();
    void walks();
    void matchIsMarkedAndTheBoxReadOnly();
    void noneFoundSelectsTheShownItem();
    void escapeAndClickEndTheSearch();
    void pressAnywhereOnTheBoxEndsTheSearch_data();
    void pressAnywhereOnTheBoxEndsTheSearch();
    void lastMatchOutlivesTheReportsWindow();
    void cancelSearchResultAndShowLastMatch();
    void pendingEditIsSearchedAsShown();
    void matchIsScrolledIntoView();
    void outlineChangedSinceTheLastPass();
    void movedItemIsWalkedAtItsNewPlace();
    void multiByteCodePage();
    void questionDisablesOnlyTheTextBox();
};

// Each step is "key>expected": key is find, F3 or SF3 (Shift+F3); expected
// is the shown item and selection, after a report's text when one came.
void SearchTest::walks_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("banana, a") << QStringList{"banana"} << "a" << false << QStringList{"find>1:1-2",
                                                                                       "F3>1:3-4",
                                                                                       "F3>1:5-6",
                                                                                       "F3>No more found|1:5-6",
                                                                                       "SF3>1:3-4",
                                                                                       "SF3>1:1-2",
                                                                                       "SF3>No more found|1:1-2"};
    QTest::newRow("banana, ana: no overlap")
        << QStringList{"banana"} << "ana" << false << QStringList{"find>1:1-4", "F3>No more found|1:1-4"};
    QTest::newRow("concat cat, whole word")
        << QStringList{"concat cat"} << "cat" << true << QStringList{"find>1:7-10", "F3>No more found|1:7-10"};
    QTest::newRow("backwards next to letters, one character")
        << QStringList{"ab a"} << "a" << true << QStringList{"find>1:3-4", "SF3>No more found|1:3-4"};
    QTest::newRow("backwards next to letters, two characters")
        << QStringList{"xan an", "an"} << "an" << true
        << QStringList{"find>1:4-6", "F3>2:0-2", "SF3>1:4-6", "SF3>No more found|1:4-6"};
    QTest::newRow("capitals find small letters")
        << QStringList{"say hello", "HELLO again"} << "HeLLo" << false
        << QStringList{"find>1:4-9", "F3>2:0-5", "F3>No more found|2:0-5", "SF3>1:4-9"};
    QTest::newRow("blanks around the search text")
        << QStringList{"a b  b"} << "  b " << false << QStringList{"find>1:2-3", "F3>1:5-6"};
    QTest::newRow("whole word restarts forward") << QStringList{"catalogue cat9 (cat)", "cat_x"} << "cat" << true
                                                 << QStringList{"find>1:16-19", "F3>2:0-3", "SF3>1:16-19"};
    QTest::newRow("many lines: CR LF counts one character") << QStringList{"one\r\ntwo\r\nthree two"} << "two" << false
                                                            << QStringList{"find>1:4-7", "F3>1:14-17", "SF3>1:4-7"};
    QTest::newRow("an occurrence across CR LF cannot be shown")
        << QStringList{"a\r\nb", "\nb"} << "\nb" << false << QStringList{"find>2:0-2"};
    QTest::newRow("nothing in the later items")
        << QStringList{"first", "second", "third"} << "first" << false
        << QStringList{"find>1:0-5", "F3>No more found|1:0-5", "SF3>No more found|1:0-5"};
}

void SearchTest::walks()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, search);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, steps);

    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("walk.qvl"), Items(texts)));
    for (const QString &step : steps) {
        const QString key = step.section(QLatin1Char('>'), 0, 0);
        const QString expected = step.section(QLatin1Char('>'), 1);
        if (key == QLatin1String("find"))
            Find(f, search, wholeWord);
        else
            Press(w, Qt::Key_F3, key == QLatin1String("SF3") ? Qt::ShiftModifier : Qt::NoModifier);
        // Every report's caption is the search text as searched.
        const QString searched = qv::core::TrimBlanks(search).toLower();
        QStringList seen;
        for (const QString &report : Reports(f)) {
            QCOMPARE(report.section(QLatin1Char('|'), 1), searched);
            seen << report.section(QLatin1Char('|'), 0, 0);
        }
        seen << Shown(f);
        QCOMPARE(seen.join(QLatin1Char('|')), expected);
        // The selected characters are exactly the occurrence.
        QCOMPARE(w.textBox()->textCursor().selectedText().toLower().replace(QChar::ParagraphSeparator, '\n'), searched);
    }
    QCOMPARE(f.dialogs().unanswered(), 0);
}

void SearchTest::matchIsMarkedAndTheBoxReadOnly()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("m.qvl"), Items({"nothing", "the word here"})));
    const NodeHandle second = f.node(1);
    Find(f, QStringLiteral("word"), true);
    const auto &prompt = f.dialogs().prompts().back();
    QCOMPARE(prompt.caption, QStringLiteral("Text to Find"));
    QCOMPARE(prompt.prompt, QStringLiteral("Find:"));
    QCOMPARE(prompt.optionText, QStringLiteral("Whole word"));
    QCOMPARE(prompt.owner, w.textBox());
    QCOMPARE(Shown(f), QStringLiteral("2:4-8"));
    // No tree selection, the match's item bold, the text box focused.
    QCOMPARE(f.outline().caret(), nullptr);
    QVERIFY(!f.tree()->selectionModel()->hasSelection());
    QVERIFY(f.outline().isBold(second));
    QVERIFY(!f.outline().isBold(f.node(0)));
    QVERIFY(w.textBox()->hasFocus());
    QVERIFY(w.menus().isEditMenuEnabled());
    QVERIFY(w.menus().isCommandEnabled(IDM_FINDNEXT));
    QVERIFY(w.menus().isCommandEnabled(IDM_FINDPREV));

    // Typing is refused, Tab and Paste as well, and nothing is pending.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(w.textBox(), "xyz");
    Press(w, Qt::Key_Tab);
    w.Command(IDM_PASTE);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("the word here"));
    QCOMPARE(f.document().texts[2], std::string("the word here"));
    QVERIFY(f.document().modified != ChangeState::TextPending);
    // The search goes on from the match: F3 finds no more "word" and shows
    // the match again.
    Reports(f);
    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"No more found|word"});
    QCOMPARE(Shown(f), QStringLiteral("2:4-8"));
}

void SearchTest::noneFoundSelectsTheShownItem()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("n.qvl"), Items({"alpha", "beta"})));
    f.clickNode(f.node(1));
    Find(f, QStringLiteral("Gamma"), false);
    QCOMPARE(Reports(f), QStringList{"None found|gamma"});
    QVERIFY(f.tree()->hasFocus());
    QCOMPARE(f.outline().caret(), f.node(1));
    QCOMPARE(f.document().currentItem, 2);
    // Armed: F3 looks again and says the same; the box is read-only.
    QVERIFY(w.textBox()->isReadOnly());
    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"None found|gamma"});
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Reports(f), QStringList{"No more found|gamma"});

    // An empty answer leaves no search: F3 does nothing.
    Find(f, QStringLiteral("   "), false);
    Press(w, Qt::Key_F3);
    QVERIFY(Reports(f).isEmpty());
}

void SearchTest::escapeAndClickEndTheSearch()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("e.qvl"), Items({"banana", "nana"})));
    Find(f, QStringLiteral("nan"), false);
    QCOMPARE(Shown(f), QStringLiteral("1:2-5"));
    // Esc: no selection, writable, no search, Find next and prev disabled;
    // the bold mark stays until the next selection change.
    Press(w, Qt::Key_Escape);
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    QVERIFY(!w.textBox()->isReadOnly());
    QVERIFY(!w.menus().isCommandEnabled(IDM_FINDNEXT));
    QVERIFY(!w.menus().isCommandEnabled(IDM_FINDPREV));
    QVERIFY(f.outline().isBold(f.node(0)));
    // No search is left: even the program's own Find next finds nothing.
    w.Command(IDM_FINDNEXT);
    QVERIFY(Reports(f).isEmpty());
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    QTest::keyClicks(w.textBox(), "X");
    QCOMPARE(f.document().modified, ChangeState::TextPending);

    // A click: writable and no search, the menu items keep their state.
    Find(f, QStringLiteral("nan"), false);
    QVERIFY(w.textBox()->isReadOnly());
    f.clickTextBox();
    QVERIFY(!w.textBox()->isReadOnly());
    QVERIFY(w.menus().isCommandEnabled(IDM_FINDNEXT));
    Press(w, Qt::Key_F3);
    QVERIFY(Reports(f).isEmpty());

    // Shift+F3 with the match's selection removed ends the search quietly;
    // the box stays read-only until it is clicked.
    Find(f, QStringLiteral("nan"), false);
    const QString match = Shown(f);
    w.textBox()->removeSelection();
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QVERIFY(Reports(f).isEmpty());
    QVERIFY(w.textBox()->isReadOnly());
    w.Command(IDM_FINDNEXT);
    QVERIFY(Reports(f).isEmpty());
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    QVERIFY(!match.isEmpty());
}

void SearchTest::pressAnywhereOnTheBoxEndsTheSearch_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("text") << "text";
    QTest::newRow("left margin") << "left margin";
    QTest::newRow("right margin") << "right margin";
    QTest::newRow("scroll bar") << "scroll bar";
}

// A left press through the window, on the part of the text box named.
void SearchTest::pressAnywhereOnTheBoxEndsTheSearch()
{
    QFETCH(QString, where);
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("p.qvl"), Items({"banana"})));
    TextBox *box = w.textBox();
    Find(f, QStringLiteral("nan"), false);
    QVERIFY(box->isReadOnly());

    QWidget *target = box;
    QPoint at;
    const QRect text = box->viewport()->geometry();
    if (where == QLatin1String("text")) {
        target = box->viewport();
        at = QPoint(20, 10);
    } else if (where == QLatin1String("left margin")) {
        at = QPoint(text.left() - TextBox::kMargin / 2, 10);
    } else if (where == QLatin1String("right margin")) {
        at = QPoint(text.right() + TextBox::kMargin / 2, 10);
    } else {
        target = box->verticalScrollBar();
        at = target->rect().center();
    }
    QCOMPARE(w.childAt(target->mapTo(&w, at)), target);
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, target->mapTo(&w, at));
    QVERIFY(!box->isReadOnly());
    QTest::keyClicks(box, "X");
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    // No search is left: even the program's own Find next finds nothing.
    w.Command(IDM_FINDNEXT);
    QVERIFY(Reports(f).isEmpty());
    QVERIFY(!box->textCursor().hasSelection());
}

// A real message box takes the window's activation, and the window manager
// gives it back only after the report has returned: the focus then comes
// back to the text box, whose focus gain would remove the match shown again.
void SearchTest::lastMatchOutlivesTheReportsWindow()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("r.qvl"), Items({"banana"})));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QWidget report;
    report.setGeometry(700, 0, 100, 50);
    const auto pressWithReport = [&](Qt::KeyboardModifiers modifiers) {
        report.show();
        report.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        QTest::keyClick(w.textBox(), Qt::Key_F3, modifiers);
        report.hide();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(w.textBox()->hasFocus());
    };
    Find(f, QStringLiteral("a"), false);
    Press(w, Qt::Key_F3);
    Press(w, Qt::Key_F3);
    QCOMPARE(Shown(f), QStringLiteral("1:5-6"));
    pressWithReport(Qt::NoModifier);
    QCOMPARE(Reports(f), QStringList{"No more found|a"});
    QCOMPARE(Shown(f), QStringLiteral("1:5-6"));
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Shown(f), QStringLiteral("1:3-4"));
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    pressWithReport(Qt::ShiftModifier);
    QCOMPARE(Reports(f), QStringList{"No more found|a"});
    QCOMPARE(Shown(f), QStringLiteral("1:1-2"));
    Press(w, Qt::Key_F3);
    QCOMPARE(Shown(f), QStringLiteral("1:3-4"));
    QVERIFY(w.textBox()->isReadOnly());
}

void SearchTest::cancelSearchResultAndShowLastMatch()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("c.qvl"), Items({"one", "two cats"})));
    Find(f, QStringLiteral("cat"), false);
    QCOMPARE(Shown(f), QStringLiteral("2:4-7"));
    // The Search menu's Find cancel: the match's item selected and not bold,
    // F3 and Shift+F3 disabled while the search text stays.
    Trigger(w, IDCANCEL);
    QCOMPARE(f.outline().caret(), f.node(1));
    QVERIFY(!f.outline().isBold(f.node(1)));
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    QVERIFY(!w.menus().isCommandEnabled(IDM_FINDNEXT));
    Press(w, Qt::Key_F3);
    QVERIFY(Reports(f).isEmpty());
    // The search text stays, its match forgotten: the program's own Find
    // next finds it again from the first item.
    w.Command(IDM_FINDNEXT);
    QVERIFY(Reports(f).isEmpty());
    QCOMPARE(Shown(f), QStringLiteral("2:4-7"));

    // After the program's own help (F1) has closed the match is shown
    // again, although another item was selected meanwhile.
    Find(f, QStringLiteral("cat"), false);
    f.clickNode(f.node(0));
    QCOMPARE(f.document().currentItem, 1);
    QVERIFY(QFile::copy(f.document().documentPath, f.folders().ownHelpPath));
    const ViewerSeen seen = RunViewer([&] { QTest::keyClick(f.tree(), Qt::Key_F1); });
    QVERIFY(seen.opened);
    QCOMPARE(Shown(f), QStringLiteral("2:4-7"));
    QVERIFY(f.outline().isBold(f.node(1)));
    QCOMPARE(f.outline().caret(), nullptr);
}

void SearchTest::pendingEditIsSearchedAsShown()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("p.qvl"), Items({"abc", "zzz"})));
    // Typed at the start and not yet stored: the pass reads what the text
    // box shows, so the selection is exactly the typed word.
    f.clickTextBox();
    QTest::keyClick(w.textBox(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(w.textBox(), "dog ");
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    Find(f, QStringLiteral("abc"), false);
    QCOMPARE(Shown(f), QStringLiteral("1:4-7"));
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("abc"));
    QCOMPARE(f.document().texts[1], std::string("dog abc"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
}

void SearchTest::matchIsScrolledIntoView()
{
    WindowFixture f;
    QString text;
    for (int line = 0; line < 300; ++line)
        text += QStringLiteral("line %1\r\n").arg(line);
    text += QStringLiteral("the needle");
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("long.qvl"), Items({text})));
    QCOMPARE(w.textBox()->verticalScrollBar()->value(), 0);
    Find(f, QStringLiteral("needle"), false);
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("needle"));
    QVERIFY(w.textBox()->verticalScrollBar()->value() > 0);
    QVERIFY(w.textBox()->viewport()->rect().contains(w.textBox()->cursorRect().center()));
}

// Items added and deleted after a pass: the next pass walks the outline as
// it is, never a removed item, from where the last one stood.
void SearchTest::outlineChangedSinceTheLastPass()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("o.qvl"), Items({"q", "q", "x concat y", "q"})));
    // The whole-word test restarts in the third item, which becomes the
    // search's position; nothing is found.
    Find(f, QStringLiteral("cat"), true);
    QCOMPARE(Reports(f), QStringList{"None found|cat"});

    // Remove the third item, then the fourth, that took its place: the
    // position stays inside the outline, at the item before them.
    for (int round = 0; round < 2; ++round) {
        f.clickNode(f.node(2));
        f.dialogs().answerMessage(qv::core::MessageAnswer::Yes);
        w.Command(IDM_DELETEITEM);
    }
    QCOMPARE(f.outline().count(), 2);
    Reports(f); // the two questions of Delete item
    QVERIFY(w.menus().isCommandEnabled(IDM_FINDNEXT));
    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"None found|cat"});

    // A note added after the pass: F3 walks it too, and the position stays
    // inside the outline.
    f.clickNode(f.node(1));
    w.Command(IDM_ADDNOTE);
    QTest::keyClick(f.titleEditor(), Qt::Key_Return);
    Reports(f);
    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"None found|cat"});
    // Typing waits for the click that ends the search; the text typed and
    // still pending is found by the next Find.
    TypeText(f, QStringLiteral("a cat"));
    Find(f, QStringLiteral("cat"), true);
    QCOMPARE(Reports(f), QStringList());
    QCOMPARE(Shown(f), QStringLiteral("5:2-5"));
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Reports(f), QStringList{"No more found|cat"});
    QCOMPARE(Shown(f), QStringLiteral("5:2-5"));
    QCOMPARE(f.dialogs().unanswered(), 0);
}

// A move takes the position off the moved item: the position passes to the
// node that took its place, and the pass visits the item where it now stands.
void SearchTest::movedItemIsWalkedAtItsNewPlace()
{
    WindowFixture f;
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("mv.qvl"), Items({"q", "x concat y", "q", "q"})));
    Find(f, QStringLiteral("cat"), true);
    QCOMPARE(Reports(f), QStringList{"None found|cat"});

    // Item 2 goes after item 4.
    f.clickNode(f.node(1));
    w.Command(IDM_MOVE);
    f.clickNode(f.node(3));
    f.dialogs().answerMessage(qv::core::MessageAnswer::Yes);
    w.Command(IDM_MOVETO);
    QCOMPARE(f.outline().value(f.node(3)), 2);
    Reports(f);

    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"None found|cat"});
    // The pass began at item 3, now second, and restarted in item 2, last.
    QCOMPARE(f.dialogs().unanswered(), 0);
}

// Positions count bytes of the stored text; the text box counts characters.
// Run with LC_ALL set to a locale of code page 932, 936, 949 or 950.
void SearchTest::multiByteCodePage()
{
    WindowFixture f;
    const std::string page = qv::core::CodePage::System()->name();
    // A double-byte character whose trail byte is an A, one whose trail
    // byte is an a: neither is an occurrence of "a".
    std::string upperTrail = "\xB0\x41";
    std::string lowerTrail = "\xB0\x61";
    if (page == "CP932") {
        upperTrail = "\x83\x41";
        lowerTrail = "\x83\x61";
    } else if (page != "CP936" && page != "CP949" && page != "CP950") {
        QSKIP("needs a multi-byte ANSI code page (LC_ALL=ja_JP.UTF-8 and the like)");
    }
    std::vector<qv::core::HelpItem> items{
        {"One", upperTrail + "a" + lowerTrail + " a\r\n" + lowerTrail + "A", 0, {8, 1}}};
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("mb.qvl"), items));
    Find(f, QStringLiteral("a"), false);
    QCOMPARE(Shown(f), QStringLiteral("1:1-2"));
    Press(w, Qt::Key_F3);
    QCOMPARE(Shown(f), QStringLiteral("1:4-5"));
    Press(w, Qt::Key_F3);
    QCOMPARE(Shown(f), QStringLiteral("1:7-8"));
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("A"));
    Press(w, Qt::Key_F3);
    QCOMPARE(Reports(f), QStringList{"No more found|a"});
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Shown(f), QStringLiteral("1:4-5"));
    Press(w, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(Shown(f), QStringLiteral("1:1-2"));
}

// The real input box over the text box: only the text box is disabled, the
// tree stays usable behind it.
void SearchTest::questionDisablesOnlyTheTextBox()
{
    class RealPrompts final : public qv::core::Dialogs
    {
    public:
        qv::core::ScriptedDialogs script;
        qv::core::MessageAnswer message(const qv::core::MessageRequest &r) override { return script.message(r); }
        std::optional<QString> openFileName(const qv::core::FileDialogRequest &r) override
        {
            return script.openFileName(r);
        }
        std::optional<QString> saveFileName(const qv::core::FileDialogRequest &r) override
        {
            return script.saveFileName(r);
        }
        qv::core::PromptAnswer
        prompt(const qv::core::PromptRequest &r,
               const std::function<qv::core::PromptAnswer(const qv::core::PromptRequest &)> &show) override
        {
            return show(r);
        }
    };
    WindowFixture f;
    const QString path = f.writeDocument(QStringLiteral("q.qvl"), Items({"first cat", "second cats"}));
    RealPrompts prompts;
    MainWindow w(prompts, StartupInputs{path, f.folders(), &f.links()});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    QCOMPARE(w.session().document().currentItem, 1);

    bool textBoxDisabled = false;
    bool treeEnabled = false;
    int shownWhileOpen = 0;
    QTimer::singleShot(0, &w, [&] {
        InputBoxDialog *box = nullptr;
        QTRY_VERIFY((box = [] {
                        for (QWidget *top : QApplication::topLevelWidgets())
                            if (auto *b = qobject_cast<InputBoxDialog *>(top); b != nullptr && b->isVisible())
                                return b;
                        return static_cast<InputBoxDialog *>(nullptr);
                    }()) != nullptr);
        textBoxDisabled = !w.textBox()->isEnabled();
        treeEnabled = w.tree()->isEnabled();
        // A click on the second item goes through while the box is open.
        const NodeHandle second = std::as_const(w).session().outline().preOrder().at(1);
        QTest::mouseClick(w.tree()->viewport(), Qt::LeftButton, {}, w.tree()->nodeRect(second).center());
        shownWhileOpen = w.session().document().currentItem;
        auto *field = qobject_cast<QLineEdit *>(box->field());
        QTest::keyClicks(field, QStringLiteral("cat"));
        box->optionBox()->setChecked(false);
        QTest::keyClick(field, Qt::Key_Return);
    });
    w.Command(IDM_FIND);
    QVERIFY(textBoxDisabled);
    QVERIFY(treeEnabled);
    QCOMPARE(shownWhileOpen, 2);
    QVERIFY(w.textBox()->isEnabled());
    QCOMPARE(w.session().document().currentItem, 1);
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("cat"));
    // The box was unchecked: Find next finds "cat" inside "cats" too.
    w.Command(IDM_FINDNEXT);
    QVERIFY(prompts.script.messages().empty());
    QCOMPARE(w.session().document().currentItem, 2);
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("cat"));
    // The window becomes active again after the box: the text box's focus
    // gain keeps the match selected.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.textBox()->hasFocus());
    QCOMPARE(w.textBox()->textCursor().selectedText(), QStringLiteral("cat"));

    // Cancelled with Escape: the text box has the keyboard focus again.
    w.Command(IDM_FINDCANCEL);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.textBox()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(w.textBox()->hasFocus());
    QTimer::singleShot(0, &w, [&] {
        QWidget *box = nullptr;
        QTRY_VERIFY((box = QApplication::activeWindow()) != &w && box != nullptr);
        QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    });
    w.Command(IDM_FIND);
    QVERIFY(w.textBox()->isEnabled());
    // Cancelled, the Find left no search: Find next finds nothing.
    w.Command(IDM_FINDNEXT);
    QVERIFY(prompts.script.messages().empty());
    QVERIFY(!w.textBox()->textCursor().hasSelection());
    // Once the window is active again (the window manager's part).
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.textBox()->hasFocus());
    QVERIFY(w.menus().isEditMenuEnabled());
}

QTEST_MAIN(SearchTest)
#include "search_test.moc"
