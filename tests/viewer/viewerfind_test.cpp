// SPDX-License-Identifier: MIT
// Find text, Next and Prev in the viewer window, with scripted answers and
// with the real "Text to Find" dialog typed into.
#include "viewertestsupport.h"

#include "viewer/findtextdialog.h"
#include "core/codepage.h"
#include "core/helpfile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace qv;
using namespace qv::viewer;
using namespace qv::viewer::test;

namespace {

// The "Text to Find" dialog on the screen, or nullptr.
FindTextDialog *OpenFindDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<FindTextDialog *>(w); dialog != nullptr && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class ViewerFindTest final : public QObject
{
    Q_OBJECT

private:
    ViewerWindow *open(const std::vector<Item> &items)
    {
        m_window = OpenViewer(*m_dialogs, m_dir, items);
        return m_window;
    }
    // Presses a key where the focus is, as the user would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : m_window.data();
        QTest::keyClick(target, key, modifiers);
    }
    void find(const QString &text, bool wholeWord)
    {
        m_dialogs->answerPrompt({true, text, wholeWord});
        press(Qt::Key_F, Qt::ControlModifier);
    }
    // "item:start-end" of the shown item and the text box selection (bytes).
    QString shown() const
    {
        const core::ByteSelection s = m_window->textSelection();
        return QStringLiteral("%1:%2-%3").arg(m_window->shownItem()).arg(s.start).arg(s.end);
    }
    // The reports given since the last call.
    QStringList reports()
    {
        QStringList texts;
        for (const auto &m : m_dialogs->messages())
            texts << m.text + QLatin1Char('/') + m.caption;
        m_dialogs->clearRecords();
        return texts;
    }
    core::NodeHandle node(int position) const { return m_window->outline().preOrder().at(position - 1); }

    QTemporaryDir m_dir;
    std::unique_ptr<core::ScriptedDialogs> m_dialogs;
    QPointer<ViewerWindow> m_window;

private slots:
    void init() { m_dialogs = std::make_unique<core::ScriptedDialogs>(); }
    void cleanup()
    {
        CloseViewer(m_window);
        m_dialogs.reset();
    }

    void bananaLetterA()
    {
        QVERIFY(open({{"Fruit", "banana", 0}}));
        find(QStringLiteral("a"), false);
        QCOMPARE(shown(), QStringLiteral("1:1-2")); // position 2
        QCOMPARE(m_window->textBox()->textCursor().selectedText(), QStringLiteral("a"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("1:3-4"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("1:5-6"));
        QVERIFY(reports().isEmpty());
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/a"});
        QCOMPARE(shown(), QStringLiteral("1:5-6"));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/a"});
        QCOMPARE(shown(), QStringLiteral("1:5-6"));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("1:3-4"));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("1:1-2"));
        // Prev at the first occurrence of the first item: reported, shown again.
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(reports(), QStringList{"No more found/a"});
        QCOMPARE(shown(), QStringLiteral("1:1-2"));
        QVERIFY(m_dialogs->unanswered() == 0);
    }

    // A UTF-8 file is searched by characters: ss and the sharp s find each
    // other whatever their case, the match is selected whole however many
    // bytes it takes, and a term inside a run of ideographs is a whole word.
    void unicodeFile()
    {
        core::HelpFileContents contents;
        contents.codePage = core::CodePage::ForName("UTF-8");
        contents.items = {
            {"\u552F\u7136", "Die Stra\u00DFe \U0001F600 STRASSE\r\n\u6211\u552F\u7136\u540C\u610F \u2713", 0, {8, 1}},
            {"Zwei", "strasse", 1, {8, 1}}};
        m_window = OpenHelpViewer(*m_dialogs,
                                  WriteFile(m_dir, QStringLiteral("unicode.qvl"), core::EncodeHelpFile(contents).bytes),
                                  QStringLiteral("Help"), nullptr);
        QVERIFY(m_window && QTest::qWaitForWindowActive(m_window));
        const auto selected = [this] { return m_window->textBox()->textCursor().selectedText(); };
        find(QStringLiteral("STRASSE"), true);
        QCOMPARE(selected(), QStringLiteral("Stra\u00DFe"));
        QCOMPARE(shown(), QStringLiteral("1:4-11")); // the sharp s is two bytes
        press(Qt::Key_F3);
        QCOMPARE(selected(), QStringLiteral("STRASSE"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("2:0-7"));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/strasse"});
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(selected(), QStringLiteral("STRASSE"));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(selected(), QStringLiteral("Stra\u00DFe"));
        find(QStringLiteral("\U0001F600"), true);
        QCOMPARE(selected(), QStringLiteral("\U0001F600"));
        find(QStringLiteral("\u552F\u7136"), true);
        QCOMPARE(selected(), QStringLiteral("\u552F\u7136"));
        QVERIFY(reports().isEmpty());
    }

    void overlappingOccurrenceIsPassedOver()
    {
        QVERIFY(open({{"Fruit", "banana", 0}}));
        find(QStringLiteral("ana"), false);
        QCOMPARE(shown(), QStringLiteral("1:1-4"));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/ana"});
        QCOMPARE(shown(), QStringLiteral("1:1-4"));
    }

    void wholeWords()
    {
        QVERIFY(open({{"T1", "concatenate", 0},
                      {"T2", "cat9", 0},
                      {"T3", "a cat.", 0},
                      {"T4", "(cat)", 1},
                      {"T5", "cat_x", 0}}));
        find(QStringLiteral("cat"), true);
        QCOMPARE(shown(), QStringLiteral("3:2-5"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("4:1-4"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("5:0-3"));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/cat"});
        // Without the option, the search matches inside words.
        find(QStringLiteral("cat"), false);
        QCOMPARE(shown(), QStringLiteral("1:3-6"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("2:0-3"));
    }

    void prevSkipsAnOccurrenceInsideAWord()
    {
        QVERIFY(open({{"First", "is here", 0}, {"Second", "This is", 0}}));
        find(QStringLiteral("is"), true);
        QCOMPARE(shown(), QStringLiteral("1:0-2"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("2:5-7")); // "This" was passed over
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("1:0-2"));
        QVERIFY(reports().isEmpty());
    }

    void caseAndTitles()
    {
        QVERIFY(open({{"Help title", "Some help here", 0}, {"Other", "HELP!", 1}, {"Zebra", "no stripes", 0}}));
        find(QStringLiteral("Help"), false);
        QCOMPARE(m_window->searchState().searchText, std::string("help"));
        QCOMPARE(shown(), QStringLiteral("1:5-9"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("2:0-4"));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"No more found/help"});

        // Only a title holds it: nothing is found; the tree gets the focus
        // with the shown item selected.
        find(QStringLiteral("zebra"), false);
        QCOMPARE(reports(), QStringList{"None found/zebra"});
        QVERIFY(m_window->tree()->hasFocus());
        QVERIFY(!m_window->textHasFocus());
        QCOMPARE(m_window->outline().caret(), node(m_window->shownItem()));
    }

    void matchMarking()
    {
        QVERIFY(open({{"Topic", "nothing", 0}, {"Note", "the word", 1}}));
        find(QStringLiteral("word"), true);
        QCOMPARE(shown(), QStringLiteral("2:4-8"));
        // No tree selection; the matched item is bold; the text box has the focus.
        QCOMPARE(m_window->outline().caret(), nullptr);
        QVERIFY(!m_window->tree()->selectionModel()->hasSelection());
        QVERIFY(m_window->outline().isBold(node(2)));
        QCOMPARE(m_window->boldNode(), node(2));
        QVERIFY(m_window->textHasFocus());
        QVERIFY(m_window->textBox()->hasFocus());
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Note"));
        QCOMPARE(m_window->statusBar()->text(1), QStringLiteral("Topic : Note"));
        const QPalette focused = m_window->textBox()->palette();
        QVERIFY(focused.color(QPalette::Highlight) != focused.color(QPalette::Base));
        // Tab to the tree: no item gets selected and the text stays; the
        // text box hides its selection.
        press(Qt::Key_Tab);
        QVERIFY(m_window->tree()->hasFocus());
        QCOMPARE(m_window->outline().caret(), nullptr);
        QCOMPARE(shown(), QStringLiteral("2:4-8"));
        const QPalette unfocused = m_window->textBox()->palette();
        QCOMPARE(unfocused.color(QPalette::Highlight), unfocused.color(QPalette::Base));
        press(Qt::Key_Tab);
        QVERIFY(m_window->textHasFocus());
        // F2 goes back to the tree with the matched item selected.
        press(Qt::Key_F2);
        QVERIFY(m_window->tree()->hasFocus());
        QCOMPARE(m_window->outline().caret(), node(2));
        QVERIFY(!m_window->outline().isBold(node(2)));
    }

    void escapeClearsThenCloses()
    {
        QVERIFY(open({{"Fruit", "banana", 0}}));
        find(QStringLiteral("nan"), false);
        QCOMPARE(shown(), QStringLiteral("1:2-5"));
        press(Qt::Key_Escape);
        QVERIFY(m_window);
        QVERIFY(m_window->searchState().searchText.empty());
        QVERIFY(!m_window->textBox()->textCursor().hasSelection());
        press(Qt::Key_F3);
        QVERIFY(reports().isEmpty());
        press(Qt::Key_Escape);
        QTRY_VERIFY(!m_window);
    }

    void emptyOrCancelledSearch()
    {
        QVERIFY(open({{"Fruit", "banana", 0}}));
        find(QStringLiteral("banana"), true);
        QCOMPARE(shown(), QStringLiteral("1:0-6"));
        // Cancelled: the earlier search is gone and F3 does nothing; the
        // whole-word option stays as it was.
        m_dialogs->answerPrompt({false, QStringLiteral("ignored"), false});
        press(Qt::Key_F, Qt::ControlModifier);
        QVERIFY(m_window->searchState().searchText.empty());
        QVERIFY(m_window->searchState().wholeWord);
        press(Qt::Key_F3);
        press(Qt::Key_F3, Qt::ShiftModifier);
        QVERIFY(reports().isEmpty());
        // Three blanks count as empty.
        find(QStringLiteral("   "), true);
        QVERIFY(m_window->searchState().searchText.empty());
        press(Qt::Key_F3);
        QVERIFY(reports().isEmpty());
        // Blanks around a word are trimmed.
        find(QStringLiteral("  nan "), false);
        QCOMPARE(m_window->searchState().searchText, std::string("nan"));
        QCOMPARE(shown(), QStringLiteral("1:2-5"));
    }

    void noneFoundThenNext()
    {
        QVERIFY(open({{"A", "alpha", 0}, {"B", "beta", 0}}));
        QTest::keyClick(m_window->tree(), Qt::Key_Down);
        find(QStringLiteral("gamma"), false);
        QCOMPARE(reports(), QStringList{"None found/gamma"});
        QCOMPARE(m_window->outline().caret(), node(2));
        press(Qt::Key_F3);
        QCOMPARE(reports(), QStringList{"None found/gamma"});
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(reports(), QStringList{"No more found/gamma"});
    }

    // The text box ends a text at its zero byte: the occurrences after it
    // cannot be shown, so F3 goes on to the later item instead of showing
    // an empty selection again and again; Shift+F3 from there passes them
    // over too.
    void occurrencesAfterAZeroByteArePassedOver()
    {
        QVERIFY(open({{"Hidden", std::string("visible\0hidden needle needle", 28), 0},
                      {"Later", "one needle", 0},
                      {"Last", "needle", 0}}));
        find(QStringLiteral("needle"), false);
        QCOMPARE(shown(), QStringLiteral("2:4-10"));
        QCOMPARE(m_window->textBox()->textCursor().selectedText(), QStringLiteral("needle"));
        press(Qt::Key_F3);
        QCOMPARE(shown(), QStringLiteral("3:0-6"));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(shown(), QStringLiteral("2:4-10"));
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(reports(), QStringList{"No more found/needle"});
        QCOMPARE(shown(), QStringLiteral("2:4-10"));
    }

    // The dialog belongs to the text box: only the text box waits while it
    // is open, and a click on another item in the tree goes through.
    void theDialogDisablesOnlyTheTextBox()
    {
        auto dialogs = std::make_unique<RealPromptDialogs>();
        const QString path =
            WriteFile(m_dir, QStringLiteral("owned.qvl"), QvlBytes({{"A", "alpha", 0}, {"B", "beta cat", 0}}));
        m_window = OpenHelpViewer(*dialogs, path, QStringLiteral("Help"), nullptr);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        bool textBoxDisabled = false;
        bool treeEnabled = false;
        int shownWhileOpen = 0;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(OpenFindDialog() != nullptr);
            FindTextDialog *dialog = OpenFindDialog();
            textBoxDisabled = !m_window->textBox()->isEnabled();
            treeEnabled = m_window->tree()->isEnabled();
            QTest::mouseClick(m_window->tree()->viewport(), Qt::LeftButton, {},
                              m_window->tree()->nodeRect(node(2)).center());
            shownWhileOpen = m_window->shownItem();
            QTest::keyClicks(dialog->edit(), QStringLiteral("cat"));
            QTest::keyClick(dialog->edit(), Qt::Key_Return);
        });
        QTest::keyClick(m_window->tree(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(textBoxDisabled);
        QVERIFY(treeEnabled);
        QCOMPARE(shownWhileOpen, 2);
        QVERIFY(m_window->textBox()->isEnabled());
        QCOMPARE(shown(), QStringLiteral("2:5-8"));
        CloseViewer(m_window);
    }

    void theRealDialog()
    {
        auto dialogs = std::make_unique<RealPromptDialogs>();
        const QString path = WriteFile(m_dir, QStringLiteral("real.qvl"), QvlBytes({{"T", "concatenate cat", 0}}));
        m_window = OpenHelpViewer(*dialogs, path, QStringLiteral("Help"), nullptr);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));

        bool checkedOnOpening = false;
        QString caption;
        QSize size;
        bool editFocused = false;
        // Types "Cat", unchecks the box with the keyboard and presses Enter.
        auto typeInto = [&](bool uncheck, bool cancel) {
            QTRY_VERIFY(OpenFindDialog() != nullptr);
            auto *dialog = OpenFindDialog();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            checkedOnOpening = dialog->wholeWordBox()->isChecked();
            caption = dialog->windowTitle();
            size = dialog->size();
            editFocused = dialog->focusWidget() == dialog->edit();
            if (cancel) {
                QTest::keyClick(dialog->edit(), Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(dialog->edit(), QStringLiteral(" Cat "));
            if (uncheck) {
                QTest::keyClick(dialog->edit(), Qt::Key_Tab);
                QTest::keyClick(dialog->wholeWordBox(), Qt::Key_Space);
                QTest::keyClick(dialog->wholeWordBox(), Qt::Key_Return);
            } else {
                QTest::keyClick(dialog->edit(), Qt::Key_Return);
            }
        };

        QTimer::singleShot(0, this, [&] { typeInto(true, false); });
        QTest::keyClick(m_window->tree(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(caption, QStringLiteral("Text to Find"));
        QCOMPARE(size, QSize(250, 110));
        QVERIFY(checkedOnOpening);
        QVERIFY(editFocused);
        QCOMPARE(m_window->searchState().searchText, std::string("cat"));
        QVERIFY(!m_window->searchState().wholeWord);
        QCOMPARE(m_window->textSelection().start, 3); // inside "concatenate"

        // The box is checked again at the next opening; Escape cancels.
        checkedOnOpening = false;
        QTimer::singleShot(0, this, [&] { typeInto(false, true); });
        QTest::keyClick(m_window->textBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(checkedOnOpening);
        QVERIFY(m_window->searchState().searchText.empty());
        QVERIFY(m_window);

        QTimer::singleShot(0, this, [&] { typeInto(false, false); });
        QTest::keyClick(m_window->textBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(m_window->searchState().wholeWord);
        QCOMPARE(m_window->textSelection().start, 12); // the word on its own

        // The host closes the viewer while the dialog is open: the dialog
        // closes with it, nothing is searched, and the window goes once the
        // dialog has returned.
        bool stillThere = false;
        bool dialogGone = false;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(OpenFindDialog() != nullptr);
            const QPointer<QWidget> dialog = OpenFindDialog();
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("cat"));
            viewerWindow()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stillThere = m_window != nullptr && m_window->closePending();
            dialogGone = !dialog || !dialog->isVisible();
        });
        QTest::keyClick(m_window->textBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(stillThere);
        QVERIFY(dialogGone);
        QCOMPARE(viewerWindow(), nullptr);
        QCOMPARE(m_window->textSelection().start, 12); // "cat" was not searched from the start
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
        QVERIFY(dialogs->script.messages().empty());
    }
};

QTEST_MAIN(ViewerFindTest)
#include "viewerfind_test.moc"
