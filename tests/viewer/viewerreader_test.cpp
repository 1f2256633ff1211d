// SPDX-License-Identifier: MIT
// The reader's commands of the viewer, driven with real X input on a display
// of the test's own (ondisplay.py): the search results list, the hits it
// marks and walks, back and forward, zoom and type-ahead in the tree.
#include "viewertestsupport.h"

#include "support/xinput.h"
#include "viewer/viewerresults.h"
#include "widgets/linkopener.h"

#include <QTextBlock>
#include <QTextLayout>

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

using namespace qv::viewer;
using namespace qv::viewer::test;
using qv::test::OnRealDisplay;
using qv::test::XClick;
using qv::test::XKeys;
using qv::test::XType;

namespace {

// The help of every case: topics with notes, words spread over them.
std::vector<Item> Sample()
{
    return {
        {"Start", "Welcome to the Cat Help.", 0},
        {"Games", "Dogs and cats play; a cat sleeps.", 0},
        {"Rules", "No dogs here.", 1},
        {"Food", "Concatenate the dog food list.", 0},
        {"Notes", "cat dogs cat", 1},
    };
}

QStringList ListedTitles(const ViewerResults &results)
{
    QStringList titles;
    const ResultsModel &model = results.model();
    for (int r = 0; r < model.rowCount(); ++r)
        titles << model.data(model.index(r, 0), Qt::DisplayRole).toString();
    return titles;
}

// The marked hits and the selection of the text box, as display positions.
QList<QPair<int, int>> Marks(const ViewerTextBox *box)
{
    QList<QPair<int, int>> marks;
    for (const auto &mark : box->marks(ViewerTextBox::MarkSet::SearchHits))
        marks.append({mark.cursor.selectionStart(), mark.cursor.selectionEnd()});
    return marks;
}

QPair<int, int> Selected(const ViewerTextBox *box)
{
    return {box->textCursor().selectionStart(), box->textCursor().selectionEnd()};
}

} // namespace

class ViewerReaderTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    RealPromptDialogs m_dialogs;
    QPointer<ViewerWindow> m_window;
    qv::widgets::RecordingLinkOpener m_links;

    // The text with links; "Later" twice, a reference to no item.
    static std::vector<Item> Linked()
    {
        return {
            {"Start",
             "See [[Rules]], [[Later]] or [[Nowhere]].\r\nhttps://example.org/x and www.example.com, "
             "mailto:me@example.org",
             0},
            {"Later", "first later", 0},
            {"Rules", "the rules", 1},
            {"Later", "second later", 0},
        };
    }

    // Clicks the character at position of the shown text.
    void clickText(int position)
    {
        ViewerTextBox *box = m_window->textBox();
        QTextCursor cursor(box->document());
        cursor.setPosition(position);
        const QRect before = box->cursorRect(cursor);
        XClick(box->viewport()->mapToGlobal(before.center() + QPoint(3, 0)), 1);
    }

    static int Find(const ViewerTextBox *box, const QString &what)
    {
        return static_cast<int>(box->toPlainText().indexOf(what));
    }

    ViewerWindow *open(const std::vector<Item> &items)
    {
        m_window = OpenViewer(m_dialogs, m_dir, items);
        if (m_window != nullptr) {
            m_window->activateWindow();
            if (!QTest::qWaitForWindowActive(m_window))
                qWarning("viewer window not active");
        }
        return m_window;
    }

    // Ctrl+Shift+F, the words typed into the dialog and Enter; true once
    // the list is complete.
    bool searchFor(const QString &words, bool wholeWord)
    {
        askAndAnswer(QStringLiteral("ctrl+shift+f"), words, wholeWord);
        ViewerResults &results = m_window->results();
        return QTest::qWaitFor([&results] { return results.panel() != nullptr && !results.searching(); });
    }

    // A key that opens the word dialog, the words typed and the Whole word
    // box (checked when the dialog opens) set, then Enter: one run of the
    // tool, as the dialog's loop runs below this code until it is answered.
    static void askAndAnswer(const QString &key, const QString &words, bool wholeWord)
    {
        QStringList open{QStringLiteral("key"), key, QStringLiteral("sleep"), QStringLiteral("1")};
        if (!wholeWord)
            open << QStringLiteral("key") << QStringLiteral("Tab") << QStringLiteral("space")
                 << QStringLiteral("shift+Tab");
        qv::test::XDoTool({open,
                           {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), words},
                           {QStringLiteral("key"), QStringLiteral("Return")}});
    }

private slots:
    void initTestCase()
    {
        if (!OnRealDisplay())
            QSKIP("needs a real X display (run through ondisplay.py)");
        QVERIFY(m_dir.isValid());
        SetLinkOpener(&m_links);
    }

    void cleanup()
    {
        m_links.clear();
        CloseViewer(m_window);
        m_dialogs.script.clearRecords();
    }

    // --- the list -------------------------------------------------------

    void listsEveryItemHoldingTheWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("one word, any case, outline order")
            << "CAT" << false << QStringList{"Start", "Games", "Food", "Notes"};
        QTest::newRow("whole word leaves concatenate out") << "cat" << true << QStringList{"Start", "Games", "Notes"};
        QTest::newRow("every word must be there") << "dog cat" << false << QStringList{"Games", "Food", "Notes"};
        QTest::newRow("words in any order, each once") << "cats dogs cats" << false << QStringList{"Games"};
        QTest::newRow("titles are not searched") << "rules" << false << QStringList{};
    }

    void listsEveryItemHoldingTheWords()
    {
        QFETCH(QString, words);
        QFETCH(bool, wholeWord);
        QFETCH(QStringList, titles);
        QVERIFY(open(Sample()));
        QVERIFY(searchFor(words, wholeWord));
        ViewerResults &results = m_window->results();
        QCOMPARE(ListedTitles(results), titles);
        QCOMPARE(results.panel()->countLabel()->text(), QStringLiteral("Items found: %1").arg(titles.size()));
        QVERIFY(results.panel()->isVisible());
    }

    void rowsShowASnippetAroundTheFirstHit()
    {
        std::vector<Item> items{{"Long", std::string(100, 'x') + " the key word\r\nis here " + std::string(200, 'y')}};
        QVERIFY(open(items));
        QVERIFY(searchFor(QStringLiteral("word"), false));
        ViewerResults &results = m_window->results();
        const QString snippet = results.model().data(results.model().index(0, 1), Qt::DisplayRole).toString();
        QVERIFY2(snippet.startsWith(QChar(0x2026)) && snippet.endsWith(QChar(0x2026)), qPrintable(snippet));
        QVERIFY2(snippet.contains(QStringLiteral("the key word is here")), qPrintable(snippet));
    }

    // --- opening a row and walking its hits -------------------------------

    void enterMarksEveryHitAndF3WalksThem()
    {
        QVERIFY(open(Sample()));
        QVERIFY(searchFor(QStringLiteral("cat dogs"), true));
        // Games, Notes: Enter on the first row.
        XKeys({QStringLiteral("Return")});
        ViewerTextBox *box = m_window->textBox();
        QTRY_COMPARE(m_window->shownItem(), 2);
        // "Dogs and cats play; a cat sleeps.": whole words only, so "cats"
        // is no hit.
        QCOMPARE(Marks(box), (QList<QPair<int, int>>{{0, 4}, {22, 25}}));
        QCOMPARE(Selected(box), qMakePair(0, 4));
        QTRY_VERIFY(QApplication::activeWindow() == m_window);
        XKeys({QStringLiteral("F3")});
        QTRY_COMPARE(Selected(box), qMakePair(22, 25));
        // On to the next row: "cat dogs cat".
        XKeys({QStringLiteral("F3")});
        QTRY_COMPARE(m_window->shownItem(), 5);
        QCOMPARE(Marks(box), (QList<QPair<int, int>>{{0, 3}, {4, 8}, {9, 12}}));
        QCOMPARE(Selected(box), qMakePair(0, 3));
        XKeys({QStringLiteral("F3"), QStringLiteral("F3")});
        QTRY_COMPARE(Selected(box), qMakePair(9, 12));
        QVERIFY(m_dialogs.script.messages().empty());
        XKeys({QStringLiteral("F3")});
        QTRY_COMPARE(m_dialogs.script.messages().size(), size_t(1));
        QCOMPARE(m_dialogs.script.messages().back().text, QStringLiteral("No more found"));
        QCOMPARE(m_dialogs.script.messages().back().caption, QStringLiteral("cat dogs"));
        QCOMPARE(Selected(box), qMakePair(9, 12));
        // Back over the rows: Prev enters the row above at its last hit.
        XKeys({QStringLiteral("shift+F3"), QStringLiteral("shift+F3"), QStringLiteral("shift+F3")});
        QTRY_COMPARE(m_window->shownItem(), 2);
        QTRY_COMPARE(Selected(box), qMakePair(22, 25));
        QCOMPARE(Marks(box).size(), 2);
        // Escape ends the walk and takes the marks off; the window stays.
        XKeys({QStringLiteral("Escape")});
        QTRY_VERIFY(Marks(box).isEmpty());
        QVERIFY(m_window->isVisible());
    }

    void aClickOpensARow()
    {
        QVERIFY(open(Sample()));
        QVERIFY(searchFor(QStringLiteral("dog"), false));
        ViewerResults &results = m_window->results();
        QTreeView *list = results.panel()->list();
        const QRect row = list->visualRect(results.model().index(2, 0)); // Food
        XClick(list->viewport()->mapToGlobal(row.center()), 1);
        QTRY_COMPARE(m_window->shownItem(), 4);
        QCOMPARE(Marks(m_window->textBox()), (QList<QPair<int, int>>{{16, 19}}));
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Food"));
    }

    void theWrittenFindKeepsItsWay()
    {
        QVERIFY(open(Sample()));
        QVERIFY(searchFor(QStringLiteral("cat"), false));
        XKeys({QStringLiteral("Return")});
        QTRY_COMPARE(m_window->shownItem(), 1);
        QTRY_VERIFY(QApplication::activeWindow() == m_window);
        // Ctrl+F starts the written search: F3 then finds "cat" after "cat".
        askAndAnswer(QStringLiteral("ctrl+f"), QStringLiteral("dog"), false);
        QTRY_COMPARE(m_window->shownItem(), 2);
        QCOMPARE(Selected(m_window->textBox()), qMakePair(0, 3));
        QVERIFY(Marks(m_window->textBox()).isEmpty());
        XKeys({QStringLiteral("F3")});
        QTRY_COMPARE(m_window->shownItem(), 3);
    }

    // --- back and forward -------------------------------------------------

    void backAndForwardWalkTheItemsShown()
    {
        QVERIFY(open(Sample()));
        QTRY_VERIFY(m_window->tree()->hasFocus());
        XKeys({QStringLiteral("Down"), QStringLiteral("Down")});
        QTRY_COMPARE(m_window->shownItem(), 3);
        XKeys({QStringLiteral("alt+Left")});
        QTRY_COMPARE(m_window->shownItem(), 2);
        XKeys({QStringLiteral("alt+Left"), QStringLiteral("alt+Left")});
        QTRY_COMPARE(m_window->shownItem(), 1);
        XKeys({QStringLiteral("alt+Right")});
        QTRY_COMPARE(m_window->shownItem(), 2);
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Games"));
        // The mouse's back and forward buttons, over the text box: the
        // press goes to no control, so nothing else is selected.
        const QPoint text = m_window->textBox()->mapToGlobal(m_window->textBox()->rect().center());
        XClick(text, 8);
        QTRY_COMPARE(m_window->shownItem(), 1);
        XClick(text, 9);
        QTRY_COMPARE(m_window->shownItem(), 2);
        // Over the tree, the back button selects no row under the pointer.
        const QPoint tree = m_window->tree()->viewport()->mapToGlobal(QPoint(20, 2));
        XClick(tree, 8);
        QTRY_COMPARE(m_window->shownItem(), 1);
        // A new item drops the items ahead: Forward then does nothing.
        m_window->tree()->setFocus();
        XKeys({QStringLiteral("End")});
        QTRY_COMPARE(m_window->shownItem(), 5);
        XKeys({QStringLiteral("alt+Right")});
        QTest::qWait(200);
        QCOMPARE(m_window->shownItem(), 5);
        XKeys({QStringLiteral("alt+Left")});
        QTRY_COMPARE(m_window->shownItem(), 1);
    }

    void matchesOfTheSearchAreInTheHistory()
    {
        QVERIFY(open(Sample()));
        askAndAnswer(QStringLiteral("ctrl+f"), QStringLiteral("food"), false);
        QTRY_COMPARE(m_window->shownItem(), 4);
        XKeys({QStringLiteral("alt+Left")});
        QTRY_COMPARE(m_window->shownItem(), 1);
    }

    // --- zoom ---------------------------------------------------------------

    void zoomStepsAndReset()
    {
        QVERIFY(open(Sample()));
        ViewerTextBox *box = m_window->textBox();
        QCOMPARE(box->font().pointSize(), 10);
        const auto steps = [&](const QString &key, int points) {
            XKeys({key});
            return QTest::qWaitFor([&] { return box->font().pointSize() == points; });
        };
        QVERIFY(steps(QStringLiteral("ctrl+plus"), 11));
        QVERIFY(steps(QStringLiteral("ctrl+equal"), 12));
        QVERIFY(steps(QStringLiteral("ctrl+KP_Add"), 14));
        QVERIFY(steps(QStringLiteral("ctrl+minus"), 12));
        QVERIFY(steps(QStringLiteral("ctrl+0"), 10));
        QVERIFY(steps(QStringLiteral("ctrl+minus"), 9));
        QVERIFY(steps(QStringLiteral("ctrl+0"), 10));
        // Ctrl and the wheel over the text, a step a notch.
        const QPoint text = box->mapToGlobal(box->rect().center());
        XClick(text, 4, QStringLiteral("ctrl"));
        QTRY_COMPARE(box->font().pointSize(), 11);
        XClick(text, 5, QStringLiteral("ctrl"));
        QTRY_COMPARE(box->font().pointSize(), 10);
        XClick(text, 4, QStringLiteral("ctrl"));
        QTRY_COMPARE(box->font().pointSize(), 11);
        // Kept while other items are shown; the tree's font stays.
        m_window->tree()->setFocus();
        XKeys({QStringLiteral("Down")});
        QTRY_COMPARE(m_window->shownItem(), 2);
        QCOMPARE(box->font().pointSize(), 11);
        QCOMPARE(m_window->tree()->font().pointSize(), 10);
    }

    void zoomEndsAtTheSmallestSize()
    {
        QVERIFY(open(Sample()));
        ViewerTextBox *box = m_window->textBox();
        XKeys(QStringList(8, QStringLiteral("ctrl+minus")));
        QTRY_COMPARE(box->font().pointSize(), 6);
        XKeys({QStringLiteral("ctrl+0")});
        QTRY_COMPARE(box->font().pointSize(), 10);
    }

    // --- type-ahead in the tree ---------------------------------------------

    void typingFindsATitleInTheTree()
    {
        QVERIFY(open(Sample()));
        QTRY_VERIFY(m_window->tree()->hasFocus());
        XType(QStringLiteral("ru"));
        QTRY_COMPARE(m_window->shownItem(), 3);
        QCOMPARE(m_window->titleLabel()->text(), QStringLiteral("     Rules"));
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        XType(QStringLiteral("n"));
        QTRY_COMPARE(m_window->shownItem(), 5);
        QCOMPARE(m_window->statusBar()->text(ViewerStatusPart::Item), QStringLiteral("Food : Notes"));
        // F3 and the written keys still work from the tree.
        XKeys({QStringLiteral("F2")});
        QTRY_VERIFY(m_window->textHasFocus());
    }

    // --- links --------------------------------------------------------------

    void linksAreDrawnAndTheTextStaysAsWritten()
    {
        QVERIFY(open(Linked()));
        const ViewerTextBox *box = m_window->textBox();
        QCOMPARE(box->toPlainText(),
                 QString::fromLatin1("See [[Rules]], [[Later]] or [[Nowhere]].\nhttps://example.org/x "
                                     "and www.example.com, mailto:me@example.org"));
        // What the first line draws: the two known references as links, the
        // third apart; the second line's three addresses as links.
        QList<QPair<int, int>> links;
        QList<QPair<int, int>> missing;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                const int start = block.position() + range.start;
                if (range.format.underlineStyle() == QTextCharFormat::DashUnderline)
                    missing.append({start, range.length});
                else if (range.format.fontUnderline())
                    links.append({start, range.length});
            }
        }
        QCOMPARE(links, (QList<QPair<int, int>>{{4, 9}, {15, 9}, {41, 21}, {67, 15}, {84, 21}}));
        QCOMPARE(missing, (QList<QPair<int, int>>{{28, 11}}));
    }

    void aClickFollowsALink_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("opened");
        QTest::newRow("a reference to a later note") << "[[Rules]]" << 3 << QString();
        QTest::newRow("the first of two items of a title") << "[[Later]]" << 2 << QString();
        QTest::newRow("a web address") << "https://" << 1 << "https://example.org/x";
        QTest::newRow("www. and a host") << "www." << 1 << "https://www.example.com";
        QTest::newRow("a mail address") << "mailto:" << 1 << "mailto:me@example.org";
    }

    void aClickFollowsALink()
    {
        QFETCH(QString, at);
        QFETCH(int, item);
        QFETCH(QString, opened);
        QVERIFY(open(Linked()));
        clickText(Find(m_window->textBox(), at) + 2);
        if (opened.isEmpty()) {
            QTRY_COMPARE(m_window->shownItem(), item);
            QVERIFY(m_links.opened().isEmpty());
        } else {
            QTRY_COMPARE(m_links.opened(), QStringList{opened});
            QCOMPARE(m_window->shownItem(), item);
        }
    }

    void aReferenceToNoItemSaysSo()
    {
        QVERIFY(open(Linked()));
        clickText(Find(m_window->textBox(), QStringLiteral("[[Nowhere")) + 3);
        QTRY_COMPARE(m_window->statusBar()->text(ViewerStatusPart::Item),
                     QStringLiteral("No item is titled \"Nowhere\""));
        QCOMPARE(m_window->shownItem(), 1);
        QVERIFY(m_links.opened().isEmpty());
        // A click beside the links follows nothing.
        clickText(1);
        QTest::qWait(200);
        QCOMPARE(m_window->shownItem(), 1);
    }

    void enterFollowsTheLinkAtTheCaret()
    {
        QVERIFY(open(Linked()));
        XKeys({QStringLiteral("F2")});
        QTRY_VERIFY(m_window->textBox()->hasFocus());
        // The caret on the first bracket of [[Rules]], then Enter.
        XKeys({QStringLiteral("ctrl+Home"), QStringLiteral("Right"), QStringLiteral("Right"), QStringLiteral("Right"),
               QStringLiteral("Right"), QStringLiteral("Return")});
        QTRY_COMPARE(m_window->shownItem(), 3);
        // Back, then Enter on the address of the second line.
        XKeys({QStringLiteral("alt+Left")});
        QTRY_COMPARE(m_window->shownItem(), 1);
        m_window->textBox()->setFocus();
        XKeys({QStringLiteral("ctrl+Home"), QStringLiteral("Down"), QStringLiteral("Return")});
        QTRY_COMPARE(m_links.opened(), QStringList{QStringLiteral("https://example.org/x")});
    }
};

QTEST_MAIN(ViewerReaderTest)
#include "viewerreader_test.moc"
