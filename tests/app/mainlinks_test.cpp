// SPDX-License-Identifier: MIT
// The main window with real X input on a display of the test's own
// (ondisplay.py): the links of its text box, followed with Ctrl and a click,
// and Back and Forward in the viewer that F5 opens.
#include "windowfixture.h"

#include "support/xinput.h"
#include "app/mainpane.h"
#include "viewer/viewerwindow.h"
#include "widgets/statusbar.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using namespace qv::app;
using namespace qv::app::test;
using qv::test::OnRealDisplay;
using qv::test::XClick;
using qv::test::XKeys;

namespace {

std::vector<qv::core::HelpItem> Linked()
{
    return {
        Item("Start", "Read [[Rules]] and [[Nowhere]] at https://example.org/x now"),
        Item("Games", "some games"),
        Item("Rules", "the rules", 1),
        Item("Rules", "other rules"),
    };
}

} // namespace

class MainLinksTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> m_fixture;

    MainWindow &open()
    {
        m_fixture = std::make_unique<WindowFixture>();
        MainWindow &window = m_fixture->open(m_fixture->writeDocument(QStringLiteral("links.qvl"), Linked()));
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("main window not active");
        return window;
    }

    // Clicks the character at position of the text box's text.
    void clickText(int position, const QString &modifiers = {})
    {
        TextBox *box = m_fixture->window().textBox();
        QTextCursor cursor(box->document());
        cursor.setPosition(position);
        XClick(box->viewport()->mapToGlobal(box->cursorRect(cursor).center() + QPoint(3, 0)), 1, modifiers);
    }

    int find(const QString &what)
    {
        return static_cast<int>(m_fixture->window().textBox()->toPlainText().indexOf(what));
    }

    QString caretTitle()
    {
        qv::core::Outline &outline = m_fixture->outline();
        return outline.caret() != nullptr ? outline.fullTitle(outline.caret()) : QString();
    }

private slots:
    void initTestCase()
    {
        if (!OnRealDisplay())
            QSKIP("needs a real X display (run through ondisplay.py)");
    }

    void cleanup() { m_fixture.reset(); }

    void linksAreDrawnAsInTheViewer()
    {
        MainWindow &window = open();
        TextBox *box = window.textBox();
        QTRY_COMPARE(box->toPlainText(), QStringLiteral("Read [[Rules]] and [[Nowhere]] at https://example.org/x now"));
        QList<QPair<int, int>> links;
        QList<QPair<int, int>> missing;
        for (const QTextLayout::FormatRange &range : box->document()->begin().layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::DashUnderline)
                missing.append({range.start, range.length});
            else if (range.format.fontUnderline())
                links.append({range.start, range.length});
        }
        QCOMPARE(links, (QList<QPair<int, int>>{{5, 9}, {34, 21}}));
        QCOMPARE(missing, (QList<QPair<int, int>>{{19, 11}}));
        // Drawing the links is no edit.
        QVERIFY(window.session().document().modified == qv::document::ChangeState::Unchanged);
    }

    void ctrlClickFollowsALinkAndAClickPlacesTheCaret()
    {
        MainWindow &window = open();
        TextBox *box = window.textBox();
        QTRY_VERIFY(!box->toPlainText().isEmpty());
        // A plain click: the caret goes there, nothing is followed.
        clickText(find(QStringLiteral("[[Rules")) + 3);
        QTRY_COMPARE(box->textCursor().position(), find(QStringLiteral("[[Rules")) + 3);
        QCOMPARE(caretTitle(), QStringLiteral("Start"));
        // Typed text is kept when a reference leads to another item.
        XKeys({QStringLiteral("ctrl+End")});
        qv::test::XType(QStringLiteral("!"));
        QTRY_VERIFY2(box->toPlainText().endsWith(QLatin1Char('!')), qPrintable(box->toPlainText()));
        clickText(find(QStringLiteral("https")) + 4, QStringLiteral("ctrl"));
        QTRY_COMPARE(m_fixture->links().opened(), QStringList{QStringLiteral("https://example.org/x")});
        clickText(find(QStringLiteral("[[Nowhere")) + 3, QStringLiteral("ctrl"));
        QTRY_COMPARE(window.statusBar()->text(StatusPart::Item), QStringLiteral("No item is titled \"Nowhere\""));
        QCOMPARE(caretTitle(), QStringLiteral("Start"));
        // The first of the two items titled Rules, a note.
        clickText(find(QStringLiteral("[[Rules")) + 3, QStringLiteral("ctrl"));
        QTRY_COMPARE(caretTitle(), QStringLiteral("Rules"));
        QCOMPARE(box->toPlainText(), QStringLiteral("the rules"));
        QCOMPARE(window.session().document().texts[1],
                 std::string("Read [[Rules]] and [[Nowhere]] at https://example.org/x now!"));
    }

    // F5's viewer has Back and Forward of its own. Its window runs a loop of
    // its own below this test, so a timer reads what it shows and sends each
    // key once the viewer has the focus and shows what the last key led to.
    void theF5ViewerGoesBackAndForward()
    {
        MainWindow &window = open();
        QTRY_COMPARE(caretTitle(), QStringLiteral("Start"));
        // Each key, and the item the viewer shows after it.
        const QList<QPair<QString, int>> steps{{QStringLiteral("Down"), 2},
                                               {QStringLiteral("Down"), 3},
                                               {QStringLiteral("alt+Left"), 2},
                                               {QStringLiteral("alt+Left"), 1},
                                               {QStringLiteral("alt+Right"), 2}};
        QList<int> shown;
        qsizetype sent = 0;
        bool escaped = false;
        QElapsedTimer since;
        since.start();
        QProcess key;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            qv::viewer::ViewerWindow *viewer = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *found = qobject_cast<qv::viewer::ViewerWindow *>(top); found && found->isVisible())
                    viewer = found;
            }
            if (viewer == nullptr || escaped)
                return;
            const int item = viewer->shownItem();
            if (item != 0 && (shown.isEmpty() || shown.back() != item))
                shown.append(item);
            const int expected = sent == 0 ? 1 : steps[sent - 1].second;
            const bool settled = QApplication::activeWindow() == viewer && item == expected;
            if (key.state() != QProcess::NotRunning || (!settled && since.elapsed() < 20000))
                return;
            // Every step done, or one that never came: Escape ends the viewer.
            const bool last = sent == steps.size() || !settled;
            key.start(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), last ? QStringLiteral("Escape") : steps[sent].first});
            escaped = last;
            sent += last ? 0 : 1;
            since.restart();
        });
        watch.start();
        qv::test::XKeys({QStringLiteral("F5")});
        QTRY_VERIFY(escaped);
        QTRY_VERIFY(!QApplication::activeWindow() || QApplication::activeWindow() == &window);
        key.waitForFinished();
        watch.stop();
        QCOMPARE(shown, (QList<int>{1, 2, 3, 2, 1, 2}));
    }
};

QTEST_MAIN(MainLinksTest)
#include "mainlinks_test.moc"
