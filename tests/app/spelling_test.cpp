// SPDX-License-Identifier: MIT
// The text box's spelling check with Debian's dictionaries: misspelt words
// marked beside others' extra selections, corrected, ignored and added
// through the context menu, the dictionary chosen there, and the stored
// bytes changed only by a picked suggestion.
#include "filecommandstest.h"

#include "app/spelling.h"
#include "spelling/dictionaries.h"

#include <QTextBlock>

using namespace qv::app;
using enum qv::app::CommandId;
using namespace qv::app::test;
using qv::core::MessageAnswer;

namespace {

// The entries the menu keeps when no word adds its own. "-" stands for a separator, the way Texts
// writes one, so the list can be compared with Texts directly and joined with other lists for the
// expected menus.
const QStringList kWrittenEntries = {"Undo", "Cut", "Copy", "Paste", "Delete", "-", "Select All"};

// Uses the dictionaries installed on the system, but a single given locale in place of the
// environment's. With no wordsPath the personal word list lies under the fixture's own path; a
// test that reads the list back or makes it unwritable passes the path itself.
qv::spelling::SpellingSetup Setup(const WindowFixture &f, const QString &locale, const QString &wordsPath = QString())
{
    return {qv::spelling::SystemDictionaryFolders(),
            {locale},
            wordsPath.isEmpty() ? f.path("data-home/Marrowfen/appQuorvel/words.txt") : wordsPath};
}

// The words the text box underlines with the red wave, in order.
QStringList Marked(const TextBox *box)
{
    QStringList words;
    // All three conditions are needed: the box may carry highlights that are not spelling marks,
    // such as a yellow background, and those must not be counted. A word marked in two places is
    // listed twice.
    for (const QTextEdit::ExtraSelection &selection : box->extraSelections()) {
        if (selection.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline &&
            selection.format.underlineColor() == QColor(Qt::red) && selection.cursor.hasSelection())
            words.append(selection.cursor.selectedText());
    }
    return words;
}

QStringList Texts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Returns the first entry with exactly this text, or null when there is none, which the tests use
// to tell whether an entry is offered.
QAction *ActionNamed(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The middle of the nth occurrence of word in the text box, in its
// viewport's coordinates.
QPoint WordCentre(const TextBox *box, const QString &word, int nth = 0)
{
    // nth counts from 0, and each search resumes one character after the last hit. In "Quorvel
    // helps. Quorvel", nth 1 finds 0, then 15, and the cursor goes to 15 + 7 / 2 = 18, inside the
    // second word.
    qsizetype at = -1;
    for (int i = 0; i <= nth; ++i)
        at = box->content().indexOf(word, at + 1);
    QTextCursor cursor(box->document());
    cursor.setPosition(static_cast<int>(at + word.size() / 2));
    return box->cursorRect(cursor).center();
}

// Opens the text box's context menu with a right click on a word and runs
// inside while it is open; the menu's entries as they were shown.
QStringList MenuOnWord(WindowFixture &f, const QString &word, const std::function<void(QMenu *)> &inside, int nth = 0)
{
    // The texts are taken before inside runs, because inside may click an entry, and the closed
    // menu has lost the entries added for the word.
    QStringList shown;
    QMenu *menu = WatchPopup(
        [&] { f.rightClick(f.window().textBox()->viewport(), WordCentre(f.window().textBox(), word, nth)); }, nullptr,
        [&](QMenu *open) {
            shown = Texts(open);
            if (inside)
                inside(open);
        });
    // A warning and not a QVERIFY: that macro leaves the function with a plain return, which a
    // function returning a list cannot have.
    if (menu != f.window().menus().textMenu())
        qWarning("the text box's context menu did not open");
    return shown;
}

// Clicks with the mouse at the entry's place, as the user does, so the menu itself handles the
// press and closes. A failed QVERIFY2 leaves only this helper: the failure is recorded, but the
// calling test runs on.
void Click(QMenu *menu, const QString &text)
{
    QAction *action = ActionNamed(menu, text);
    QVERIFY2(action != nullptr, qPrintable(text));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

// Every test gives the fixture its spelling setup before it opens the document, then waits for the
// expected marks before it touches the menu, since the check runs some time after the text is
// shown.
class SpellingTest final : public QObject
{
    Q_OBJECT

private slots:
    void marksBesideOtherSelections();
    void suggestionPicked_data();
    void suggestionPicked();
    void nothingOffered_data();
    void nothingOffered();
    void suggestionsRefusedWhileReadOnly();
    void ignoreAndAddToDictionary();
    void personalListThatCannotBeWritten();
    void dictionaryChosenInTheMenu_data();
    void dictionaryChosenInTheMenu();
};

void SpellingTest::marksBesideOtherSelections()
{
    WindowFixture f;
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8")));
    const QString file = f.writeDocument(
        QStringLiteral("doc.qvl"),
        {Item("Intro", "This sentense has two mistaks.\r\nThe rest is fine."), Item("Other", "Nothing wrong here.")});
    // Kept to show at the end that the typed word really reached the file.
    const QByteArray original = FileBytes(file);
    MainWindow &w = f.open(file);
    TextBox *box = w.textBox();

    // Another highlight of the box, set before the check is done.
    QTextEdit::ExtraSelection other;
    other.cursor = QTextCursor(box->document());
    other.cursor.setPosition(static_cast<int>(box->content().indexOf(QStringLiteral("rest"))));
    // Selects the 4 characters of "rest", a word spelt right, so this highlight cannot be mistaken
    // for a mark of the check.
    other.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 4);
    other.format.setBackground(Qt::yellow);
    box->setExtraSelections({other});

    // The marks arrive from the event loop, so the comparison is repeated until they are there.
    QTRY_COMPARE(Marked(box), QStringList({"sentense", "mistaks"}));
    // One yellow highlight and two marks. The foreign one has to survive and stay first, so the
    // check must add its marks to the list and not replace it.
    QCOMPARE(box->extraSelections().size(), 3);
    QCOMPARE(box->extraSelections().first().cursor.selectedText(), QStringLiteral("rest"));
    // Checking changes nothing.
    QCOMPARE(f.document().modified, ChangeState::Unchanged);

    // A word typed wrong is marked once the typing pauses; the marks of the
    // words before it stay on them meanwhile.
    TypeText(f, QStringLiteral(" Anoter"));
    // Compared at once, without polling: "Anoter" must still be unmarked here. Anything that runs
    // the event loop for a while between the typing and this line could let the check finish and
    // break the test.
    QCOMPARE(Marked(box), QStringList({"sentense", "mistaks"}));
    QTRY_COMPARE(Marked(box), QStringList({"sentense", "mistaks", "Anoter"}));
    QCOMPARE(box->extraSelections().first().cursor.selectedText(), QStringLiteral("rest"));

    // Another item's text is checked anew; the first item's bytes were
    // left as they were until the typing.
    f.clickNode(f.node(1));
    QTRY_COMPARE(Marked(box), QStringList());
    f.clickNode(f.node(0));
    // "Anoter" is marked again only if the typed text was kept when the other item was selected.
    QTRY_COMPARE(Marked(box), QStringList({"sentense", "mistaks", "Anoter"}));
    // The answer has to be queued before the save is triggered, because the question is asked
    // while the command runs.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    QCOMPARE(FileBytes(file), Encoded({Item("Intro", "This sentense has two mistaks.\r\nThe rest is fine. Anoter"),
                                       Item("Other", "Nothing wrong here.")},
                                      "Help"));
    QVERIFY(original != FileBytes(file));
    CheckScriptDone(f);
}

void SpellingTest::suggestionPicked_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("a right click on the word") << false;
    QTest::newRow("Shift+F10 with the caret in the word") << true;
}

// Picks the same suggestion by mouse and by keyboard, then follows it from the text box into the
// saved file, where only the corrected word may differ.
void SpellingTest::suggestionPicked()
{
    QFETCH(bool, byKeyboard);
    WindowFixture f;
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8")));
    // A no-break space and a lone LF, whose bytes an edit elsewhere keeps.
    std::vector<qv::core::HelpItem> items = {Item("Intro", "one\xA0two\nThis sentense here.\r\nEnd")};
    const QString file = f.writeDocument(QStringLiteral("doc.qvl"), items);
    MainWindow &w = f.open(file);
    TextBox *box = w.textBox();
    QTRY_COMPARE(Marked(box), QStringList({"sentense"}));

    QStringList shown;
    // Shared by both ways of opening the menu. The texts are noted before the click, since the
    // click closes the menu and takes the added entries away.
    const auto pick = [&](QMenu *menu) {
        shown = Texts(menu);
        Click(menu, QStringLiteral("sentence"));
    };
    if (byKeyboard) {
        f.clickTextBox();
        QTextCursor caret = box->textCursor();
        // Three characters into the word: "sentense" starts at 13 (7 characters, the line feed,
        // then "This "), so the caret stands at 16, between "sen" and "tense".
        caret.setPosition(static_cast<int>(box->content().indexOf(QStringLiteral("sentense")) + 3));
        box->setTextCursor(caret);
        WatchPopup([&] { QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier); }, nullptr, pick);
    } else {
        MenuOnWord(f, QStringLiteral("sentense"), pick);
    }
    // The suggestions first, the word's own entries, then the written ones
    // and the dictionary choice.
    QVERIFY2(!shown.isEmpty() && shown.first() == QStringLiteral("sentence"), qPrintable(shown.join('|')));
    // How many suggestions there are depends on the installed dictionary, so only the first one
    // and everything from this entry on are compared. An index above 0 means at least one
    // suggestion stands before it.
    const qsizetype add = shown.indexOf(QStringLiteral("Add to dictionary"));
    QVERIFY(add > 0);
    QCOMPARE(shown.mid(add),
             QStringList({"Add to dictionary", "Ignore", "-"}) + kWrittenEntries + QStringList({"-", "Spelling"}));
    // Once closed, the menu holds its written entries alone.
    QCOMPARE(Texts(w.menus().textMenu()), kWrittenEntries);

    // The text box shows both kinds of line end as a single line feed, so this comparison cannot
    // tell them apart; the comparison of the file's bytes below does.
    QCOMPARE(box->content(), QString::fromUtf8("one\u00A0two\nThis sentence here.\nEnd"));
    // A picked suggestion counts as an edit like typing: it is pending until it is stored.
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QTRY_COMPARE(Marked(box), QStringList());
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    // One letter differs from the text written at the start. The byte A0, the lone line feed and
    // the CR LF must come back as they were.
    items[0].text = "one\xA0two\nThis sentence here.\r\nEnd";
    QCOMPARE(FileBytes(file), Encoded(items, "Help"));
    CheckScriptDone(f);
}

void SpellingTest::nothingOffered_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("offset"); // pixels right of the word's middle
    QTest::newRow("a right click past the end of the word's line") << "sentense" << 200;
    QTest::newRow("a right click on a word spelt right") << "This" << 0;
    QTest::newRow("a right click on a name with digits") << "abc123" << 0;
}

// In each row the menu must offer neither suggestions nor the entries for adding and ignoring a
// word, only the written entries and the dictionary choice.
void SpellingTest::nothingOffered()
{
    QFETCH(QString, word);
    QFETCH(int, offset);
    WindowFixture f;
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8")));
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("doc.qvl"), {Item("Intro", "This abc123 sentense\r\nMore")}));
    TextBox *box = w.textBox();
    // Waits until the check is done; before that, a menu without suggestions would prove nothing.
    // It also shows that "abc123" is not marked.
    QTRY_COMPARE(Marked(box), QStringList({"sentense"}));
    QStringList shown;
    // Opens the menu without MenuOnWord because the click has to be shifted by the row's offset.
    WatchPopup([&] { f.rightClick(box->viewport(), WordCentre(box, word) + QPoint(offset, 0)); }, nullptr,
               [&](QMenu *menu) { shown = Texts(menu); });
    QCOMPARE(shown, kWrittenEntries + QStringList({"-", "Spelling"}));
}

void SpellingTest::suggestionsRefusedWhileReadOnly()
{
    WindowFixture f;
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8")));
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("doc.qvl"), {Item("Intro", "This sentense is here.")}));
    TextBox *box = w.textBox();
    QTRY_COMPARE(Marked(box), QStringList({"sentense"}));
    // A search shows its match and keeps the box read-only.
    f.dialogs().answerPrompt({true, QStringLiteral("here"), false});
    w.Command(IDM_FIND);
    // The rest of the test depends on this state: the search found "here" and holds the box
    // read-only while the menu is opened on another word.
    QVERIFY(box->isReadOnly());
    MenuOnWord(f, QStringLiteral("sentense"), [&](QMenu *menu) {
        QAction *suggestion = ActionNamed(menu, QStringLiteral("sentence"));
        QVERIFY(suggestion != nullptr);
        QVERIFY(!suggestion->isEnabled());
        // Ignoring a word changes the marks and not the text, so it stays available in a read-only
        // box.
        QVERIFY(ActionNamed(menu, QStringLiteral("Ignore"))->isEnabled());
        // Triggered from code and not clicked, so the text must stay as it is even when the menu
        // does not turn the click away itself.
        suggestion->trigger();
    });
    QCOMPARE(box->content(), QStringLiteral("This sentense is here."));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
}

void SpellingTest::ignoreAndAddToDictionary()
{
    WindowFixture f;
    const QString wordsPath = f.path("data-home/Marrowfen/appQuorvel/words.txt");
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8"), wordsPath));
    const QString file =
        f.writeDocument(QStringLiteral("doc.qvl"), {Item("Intro", "Quorvel helps. Quorvel writes wrnog help.")});
    const QByteArray original = FileBytes(file);
    MainWindow &w = f.open(file);
    TextBox *box = w.textBox();
    // Each occurrence gets its own mark, which lets the steps below show that a choice applies to
    // the word and not to one place.
    QTRY_COMPARE(Marked(box), QStringList({"Quorvel", "Quorvel", "wrnog"}));

    MenuOnWord(f, QStringLiteral("wrnog"), [&](QMenu *menu) { Click(menu, QStringLiteral("Ignore")); });
    // Compared without waiting: the mark has to go as soon as the word is ignored, not at the next
    // check.
    QCOMPARE(Marked(box), QStringList({"Quorvel", "Quorvel"}));
    // The last argument, 1, opens the menu on the second "Quorvel"; the mark on the first must
    // vanish with it.
    MenuOnWord(
        f, QStringLiteral("Quorvel"), [&](QMenu *menu) { Click(menu, QStringLiteral("Add to dictionary")); }, 1);
    QCOMPARE(Marked(box), QStringList());
    // Checked again, neither comes back; the text is as it was.
    f.clickNode(f.node(0));
    // A fixed wait, because the expected list is already empty: polling would succeed at once,
    // before a new check had a chance to bring the marks back.
    QTest::qWait(400);
    QCOMPARE(Marked(box), QStringList());
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(FileBytes(file), original);

    QFile words(wordsPath);
    QVERIFY(words.open(QIODevice::ReadOnly));
    // The word is written once, on a line of its own, although it occurs twice in the text; the
    // ignored word is not written.
    QCOMPARE(words.readAll(), QByteArray("Quorvel\n"));
    // In the next session the added word is known; the ignored one is not.
    f.open(file);
    // The setup is not given again, so "Quorvel" can be known only from the word list on disk. The
    // text box is fetched anew, as box belongs to the window opened before.
    QTRY_COMPARE(Marked(f.window().textBox()), QStringList({"wrnog"}));
}

void SpellingTest::personalListThatCannotBeWritten()
{
    WindowFixture f;
    // An ordinary file stands where the word list's folder would have to be. Nothing can be
    // created beneath it, whatever rights the user running the test has, which a write-protected
    // folder would not ensure.
    QFile blocker(f.path("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    f.setSpelling(Setup(f, QStringLiteral("en_US.UTF-8"), f.path("blocker/words.txt")));
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("doc.qvl"), {Item("Intro", "One wrnog word.")}));
    QTRY_COMPARE(Marked(w.textBox()), QStringList({"wrnog"}));

    f.dialogs().answerMessage(MessageAnswer::Ok);
    MenuOnWord(f, QStringLiteral("wrnog"), [&](QMenu *menu) { Click(menu, QStringLiteral("Add to dictionary")); });
    // Polled, so the test does not depend on whether the report comes while the menu is open or
    // after it has closed.
    QTRY_COMPARE(f.dialogs().messages().size(), size_t(1));
    const qv::core::MessageRequest &told = f.dialogs().messages().front();
    QCOMPARE(told.caption, QStringLiteral("Add to dictionary"));
    // Only the fixed beginning and the path are compared; the reason between them may differ from
    // system to system.
    QVERIFY2(told.text.startsWith(QStringLiteral("\"wrnog\" could not be added to the personal word list: ")) &&
                 told.text.contains(f.path("blocker/words.txt")),
             qPrintable(told.text));
    // Accepted for this session all the same.
    QCOMPARE(Marked(w.textBox()), QStringList());
    CheckScriptDone(f);
}

void SpellingTest::dictionaryChosenInTheMenu_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("checked"); // the Spelling submenu's marked entry at start
    QTest::newRow("a locale without a dictionary") << "pt_BR.UTF-8"
                                                   << "Off";
    QTest::newRow("C") << "C.UTF-8"
                       << "Off";
    QTest::newRow("German") << "de_DE.UTF-8"
                            << "Deutsch (Deutschland)";
}

// The text mixes both languages: German accepts "Englisch" and marks the other words except
// "here"'s kind of exceptions.
void SpellingTest::dictionaryChosenInTheMenu()
{
    QFETCH(QString, locale);
    QFETCH(QString, checked);
    WindowFixture f;
    f.setSpelling(Setup(f, locale));
    // The text mixes two languages so that the marks tell which dictionary is in use: German
    // accepts "Englisch" and marks "This", "sentense" and "is", while English marks "sentense" and
    // "Englisch".
    MainWindow &w = f.open(f.writeDocument(QStringLiteral("doc.qvl"), {Item("Intro", "This sentense is Englisch.")}));
    TextBox *box = w.textBox();
    if (checked == QStringLiteral("Off")) {
        // Nothing is marked, and the menu offers nothing for the word.
        QTest::qWait(400);
        QCOMPARE(Marked(box), QStringList());
    } else {
        QTRY_COMPARE(Marked(box), QStringList({"This", "sentense", "is"}));
    }

    // Opens the menu, checks the submenu's state and then picks an entry. It holds checked by
    // reference, so each call expects the value the variable has at that moment.
    const auto choose = [&](const QString &entry) {
        return MenuOnWord(f, QStringLiteral("sentense"), [&](QMenu *menu) {
            QMenu *dictionaries = menu->actions().constLast()->menu();
            QVERIFY(dictionaries != nullptr);
            QStringList marked;
            for (const QAction *action : dictionaries->actions()) {
                if (action->isChecked())
                    marked.append(action->text());
            }
            // Exactly one entry may be marked, and it must be the dictionary in use, or "Off".
            QCOMPARE(marked, QStringList({checked}));
            QVERIFY(ActionNamed(dictionaries, QStringLiteral("American English (United States)")) != nullptr);
            QCOMPARE(dictionaries->actions().constLast()->text(), QStringLiteral("Off"));
            // Triggered directly, because the submenu itself is not opened and has no place to
            // click.
            ActionNamed(dictionaries, entry)->trigger();
        });
    };
    const QStringList shown = choose(QStringLiteral("American English (United States)"));
    // Compared only when the check started switched off: with a dictionary in use the menu also
    // holds the word's own entries.
    if (checked == QStringLiteral("Off"))
        QCOMPARE(shown, kWrittenEntries + QStringList({"-", "Spelling"}));
    QTRY_COMPARE(Marked(box), QStringList({"sentense", "Englisch"}));
    // Has to be set before the next call of choose, which then expects the newly picked dictionary
    // to be the marked entry.
    checked = QStringLiteral("American English (United States)");
    choose(QStringLiteral("Off"));
    // No waiting here: switching the check off has to remove the marks at once.
    QCOMPARE(Marked(box), QStringList());
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
}

// Supplies main, which creates the application and runs the private slots. The class is declared
// in a source file, so its moc output must be included after it.
QTEST_MAIN(SpellingTest)
#include "spelling_test.moc"
