// SPDX-License-Identifier: MIT
// The outline view adapter: caret and open topics kept in step both ways,
// also when an observer moves the caret while it is being told.
#include "core/outline.h"
#include "widgets/outlineview.h"

#include <QAccessible>
#include <QScrollBar>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>

using qv::core::NodeHandle;
using qv::core::Outline;
using qv::widgets::OutlineModel;
using qv::widgets::OutlineView;

namespace {

// Moves the caret from one node to another whenever it arrives there.
class Redirect final : public qv::core::OutlineObserver
{
public:
    Redirect(Outline &outline, NodeHandle from, NodeHandle to)
        : m_outline(outline)
        , m_from(from)
        , m_to(to)
    {
    }
    void caretChanged(NodeHandle, NodeHandle current) override
    {
        if (current == m_from)
            m_outline.select(m_to);
    }

private:
    Outline &m_outline;
    NodeHandle m_from;
    NodeHandle m_to;
};

// Counts how often the view asks for a row's size: each title it measures.
class CountingDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++asked;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int asked = 0;
};

// A (a1, a2) open, B (b1) closed, C, then topics D1..D30 without notes.
struct Fixture
{
    Outline outline;
    OutlineView view{outline};
    NodeHandle a, a1, a2, b, b1, c;
    std::vector<NodeHandle> d;

    Fixture()
    {
        a = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("A"));
        a1 = outline.insert(a, Outline::Place::Last, QStringLiteral("a1"));
        a2 = outline.insert(a, Outline::Place::Last, QStringLiteral("a2"));
        b = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("B"));
        b1 = outline.insert(b, Outline::Place::Last, QStringLiteral("b1"));
        c = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("C"));
        for (int i = 1; i <= 30; ++i)
            d.push_back(outline.insert(nullptr, Outline::Place::Last, QStringLiteral("D%1").arg(i)));
        outline.setExpanded(a, true);
        view.resize(200, 200);
        view.show();
    }

    // The titles of the rows shown, top to bottom, as far as the first D.
    QString shown() const
    {
        QStringList rows;
        for (QModelIndex i = view.model()->index(0, 0); i.isValid(); i = view.indexBelow(i)) {
            rows << i.data().toString();
            if (rows.back().startsWith(QLatin1Char('D')))
                break;
        }
        return rows.join(QLatin1Char('|'));
    }
};

} // namespace

class OutlineViewTest final : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void pagesAndChangedRows();
    void accessibleTree();
    void caretAndExpansionBothWays()
    {
        Outline outline;
        OutlineView view(outline);
        NodeHandle a = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("A"), 1);
        NodeHandle a1 = outline.insert(a, Outline::Place::Last, QStringLiteral("a1"), 2);
        NodeHandle b = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("B"), 3);
        view.resize(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto node = [&] { return OutlineModel::nodeOf(view.currentIndex()); };

        // Selecting a note under a closed topic opens the topic.
        outline.select(a1);
        QCOMPARE(node(), a1);
        QVERIFY(outline.isExpanded(a));
        QVERIFY(view.isExpanded(view.outlineModel()->indexOf(a)));
        // The keyboard moves the caret.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(outline.caret(), b);
        // Closing in the view closes in the outline, and the other way round.
        view.collapse(view.outlineModel()->indexOf(a));
        QVERIFY(!outline.isExpanded(a));
        outline.setExpanded(a, true);
        QVERIFY(view.isExpanded(view.outlineModel()->indexOf(a)));
        // Closing the topic of the caret note moves the caret to the topic.
        outline.select(a1);
        outline.setExpanded(a, false);
        QCOMPARE(outline.caret(), a);
        QCOMPARE(node(), a);
        // No caret: no current item, and the focus does not make one.
        outline.select(nullptr);
        QVERIFY(!view.currentIndex().isValid());
        view.setFocus();
        QCOMPARE(outline.caret(), nullptr);

        // An observer that moves the caret on: the view shows where it ended.
        Redirect redirect(outline, b, a);
        outline.addObserver(&redirect);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.nodeRect(b).center());
        QCOMPARE(outline.caret(), a);
        QCOMPARE(node(), a);
        // The highlight is on the caret's row too, not on the clicked one.
        QCOMPARE(view.selectionModel()->selectedRows(),
                 QModelIndexList{view.model()->index(view.currentIndex().row(), 0, view.currentIndex().parent())});
        QVERIFY(view.selectionModel()->isSelected(view.currentIndex()));
        outline.removeObserver(&redirect);
        // The right button leaves the caret alone.
        QTest::mouseClick(view.viewport(), Qt::RightButton, {}, view.nodeRect(b).center());
        QCOMPARE(outline.caret(), a);
        // A click or double click on empty space below the items keeps the
        // caret and its selection and gives the view the focus.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.nodeRect(b).center());
        QCOMPARE(outline.caret(), b);
        view.clearFocus();
        const QPoint below(view.nodeRect(b).center().x(), view.nodeRect(b).bottom() + 40);
        QVERIFY(!view.indexAt(below).isValid());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(outline.caret(), b);
        QCOMPARE(node(), b);
        QVERIFY(view.selectionModel()->isSelected(view.outlineModel()->indexOf(b)));
        QTRY_VERIFY(view.hasFocus());
    }

    // A bulk fill and opening every topic at once leave the view as the
    // outline: the same rows, the same open topics (a topic without notes
    // stays closed, and opens in neither when a note arrives later).
    void bulkFillAndAllTopicsAtOnce()
    {
        Outline outline;
        OutlineView view(outline);
        view.resize(200, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const std::vector<int> levels{0, 1, 1, 0, 0, 1};
        const std::vector<NodeHandle> nodes = outline.appendItems(
            6, [&](int i) { return levels[static_cast<size_t>(i - 1)]; },
            [](int i) { return QStringLiteral("item %1").arg(i); });
        QCOMPARE(view.model()->rowCount(), 3);
        QCOMPARE(view.model()->data(view.outlineModel()->indexOf(nodes[2])).toString(), QStringLiteral("item 3"));
        outline.setAllExpanded(true);
        for (const NodeHandle topic : {nodes[0], nodes[3], nodes[4]})
            QCOMPARE(view.isExpanded(view.outlineModel()->indexOf(topic)), outline.isExpanded(topic));
        QVERIFY(!outline.isExpanded(nodes[3]));
        NodeHandle late = outline.insert(nodes[3], Outline::Place::Last, QStringLiteral("late"));
        QVERIFY(!view.isExpanded(view.outlineModel()->indexOf(nodes[3])));
        QVERIFY(view.visualRect(view.outlineModel()->indexOf(late)).isEmpty());

        // Closing every topic while the caret is on a note moves it to its
        // topic, as closing that topic alone does.
        outline.select(nodes[2]);
        outline.setAllExpanded(false);
        QCOMPARE(outline.caret(), nodes[0]);
        QCOMPARE(OutlineModel::nodeOf(view.currentIndex()), nodes[0]);
        for (const NodeHandle topic : {nodes[0], nodes[3], nodes[4]})
            QVERIFY(!view.isExpanded(view.outlineModel()->indexOf(topic)));
        outline.setAllExpanded(true);
        QVERIFY(view.isExpanded(view.outlineModel()->indexOf(nodes[0])));
        QVERIFY(!view.visualRect(view.outlineModel()->indexOf(nodes[1])).isEmpty());
    }

    // Opening or closing every topic at once shows the notes as they are
    // then, also those that came, went or moved while their topic was
    // closed, whichever topics have notes.
    void allTopicsAtOnceAfterChangesUnderClosedTopics()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        QCOMPARE(f.shown(), QStringLiteral("A|a1|a2|B|C|D1"));
        f.outline.setAllExpanded(false);
        QCOMPARE(f.shown(), QStringLiteral("A|B|C|D1"));

        f.outline.insert(f.b, Outline::Place::Last, QStringLiteral("b2"));
        f.outline.remove(f.b1);
        f.outline.insert(f.a, Outline::Place::First, QStringLiteral("a0"));
        QVERIFY(f.outline.moveNodes(f.a, 2, 1, f.b, 0));
        const NodeHandle c1 = f.outline.insert(f.c, Outline::Place::Last, QStringLiteral("c1"));
        QCOMPARE(f.shown(), QStringLiteral("A|B|C|D1"));
        f.outline.setAllExpanded(true);
        QCOMPARE(f.shown(), QStringLiteral("A|a0|a1|B|a2|b2|C|c1|D1"));

        // The first topic without notes, then none with notes.
        f.outline.remove(f.outline.child(f.a, 0));
        f.outline.remove(f.outline.child(f.a, 0));
        f.outline.setAllExpanded(false);
        QCOMPARE(f.shown(), QStringLiteral("A|B|C|D1"));
        f.outline.setAllExpanded(true);
        QCOMPARE(f.shown(), QStringLiteral("A|B|a2|b2|C|c1|D1"));
        f.outline.remove(c1);
        while (f.outline.childCount(f.b) > 0)
            f.outline.remove(f.outline.child(f.b, 0));
        f.outline.setAllExpanded(false);
        f.outline.setAllExpanded(true);
        QCOMPARE(f.shown(), QStringLiteral("A|B|C|D1"));
        QCOMPARE(f.view.visibleRowCount(), 33);
    }

    // The changes of a batch are laid out once, after the last: the titles
    // are measured as often as for one change, and the rows and the scroll
    // range are those of every change.
    // The caret and the selection repaint only the rows they leave and reach;
    // what the screen holds after each step is what a full paint draws.
    void caretMovesLeaveNothingStale()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.view.activateWindow();
        f.view.setFocus();
        const auto same = [&f](const char *step) {
            QCoreApplication::processEvents();
            const QImage onScreen = f.view.screen()->grabWindow(f.view.winId()).toImage();
            const QImage painted = f.view.grab().toImage();
            if (onScreen.convertToFormat(QImage::Format_RGB32) != painted.convertToFormat(QImage::Format_RGB32))
                qWarning("stale pixels after: %s", step);
            return onScreen.convertToFormat(QImage::Format_RGB32) == painted.convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(same("the first paint"));
        f.outline.select(f.a1);
        QVERIFY(same("a note selected"));
        QTest::keyClick(&f.view, Qt::Key_Down);
        QVERIFY(same("Down"));
        f.outline.select(f.c);
        QVERIFY(same("a topic selected"));
        f.view.horizontalScrollBar()->setValue(f.view.horizontalScrollBar()->maximum());
        f.outline.select(f.b);
        QVERIFY(same("a topic selected, scrolled sideways"));
        f.view.clearFocus();
        QVERIFY(same("the focus gone"));
    }

    // The row height is asked of the delegate once, and again when the font,
    // the delegate or the first title changes.
    void rowHeightFollowsFontDelegateAndTitles()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const auto height = [&f] { return f.view.visualRect(f.view.outlineModel()->indexOf(f.c)).height(); };
        const int plain = height();
        auto *counting = new CountingDelegate(&f.view);
        f.view.setItemDelegate(counting);
        QCOMPARE(height(), plain);
        const int asked = counting->asked;
        for (int i = 0; i < 10; ++i)
            height();
        QCOMPARE(counting->asked, asked);
        QFont big = f.view.font();
        big.setPointSizeF(big.pointSizeF() * 3);
        f.view.setFont(big);
        QVERIFY2(height() > plain * 2, qPrintable(QString::number(height())));
        f.view.setFont(QFont());
        QCOMPARE(height(), plain);
        // A first title of two lines makes every row taller.
        f.outline.setTitle(f.a, QStringLiteral("A\nsecond line"));
        QVERIFY(height() > plain);
    }

    // The current row removed in a batch after another change: its width is
    // not kept for the node that takes its place in memory.
    void removedCurrentRowInABatchKeepsNoWidth()
    {
        Outline outline;
        std::vector<NodeHandle> topics;
        for (int i = 0; i < 10; ++i)
            topics.push_back(outline.insert(nullptr, Outline::Place::Last, QStringLiteral("T%1").arg(i)));
        OutlineView view(outline);
        view.resize(300, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        outline.select(topics[3]);
        {
            const qv::core::OutlineChanges batch(outline);
            outline.setTitle(topics[0], QStringLiteral("T0 renamed"));
            outline.remove(topics[3]);
            outline.insert(nullptr, Outline::Place::Last, QString(200, QLatin1Char('W')));
        }
        QCoreApplication::processEvents();
        QVERIFY2(view.sizeHintForColumn(0) > 1000, qPrintable(QString::number(view.sizeHintForColumn(0))));
    }

    void batchOfChangesLaidOutOnce()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        CountingDelegate delegate;
        f.view.setItemDelegate(&delegate);
        QTRY_VERIFY(f.view.sizeHintForColumn(0) > 0);
        const auto range = [&] { return f.view.verticalScrollBar()->maximum(); };

        delegate.asked = 0;
        const NodeHandle e = f.outline.insert(nullptr, Outline::Place::First, QStringLiteral("E"));
        const int one = delegate.asked;
        QVERIFY(one > 0);
        const int rangeBefore = range();

        delegate.asked = 0;
        {
            const qv::core::OutlineChanges batch(f.outline);
            f.outline.insert(e, Outline::Place::Last, QStringLiteral("e1"));
            f.outline.insert(e, Outline::Place::Last, QStringLiteral("e2"));
            f.outline.setExpanded(e, true);
            f.outline.setTitle(f.c, QStringLiteral("C renamed"));
            f.outline.remove(f.d.back());
            QCOMPARE(delegate.asked, 0);
        }
        QVERIFY2(delegate.asked <= one + 3, qPrintable(QString::number(delegate.asked)));
        QCOMPARE(f.shown(), QStringLiteral("E|e1|e2|A|a1|a2|B|C renamed|D1"));
        const int rowHeight = f.view.visualRect(f.view.outlineModel()->indexOf(f.a)).height();
        QCOMPARE(range(), rangeBefore + rowHeight);
        f.view.setItemDelegate(nullptr);
    }

    // The column is as wide as the titles the view measures; a kept width
    // is measured again when a title changes, the caret moving does not.
    void columnWidthFollowsTheTitles()
    {
        Outline outline;
        OutlineView view(outline);
        view.resize(200, 200);
        NodeHandle a = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("A"), 1);
        NodeHandle b = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("B"), 2);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.sizeHintForColumn(0) > 0);
        const int narrow = view.sizeHintForColumn(0);
        outline.select(b);
        QCOMPARE(view.sizeHintForColumn(0), narrow);
        outline.setTitle(a, QString(60, QLatin1Char('W')));
        const int wide = view.sizeHintForColumn(0);
        QVERIFY(wide > narrow + 100);
        outline.setTitle(a, QStringLiteral("A"));
        QCOMPARE(view.sizeHintForColumn(0), narrow);

        // Notes count once they are shown: not under a closed topic, but
        // as they come and go under an open one.
        const QString long60(60, QLatin1Char('W'));
        const NodeHandle note = outline.insert(b, Outline::Place::Last, long60, 3);
        QCOMPARE(view.sizeHintForColumn(0), narrow);
        outline.insert(b, Outline::Place::First, QStringLiteral("b0"), 4);
        outline.setExpanded(b, true);
        QVERIFY(view.sizeHintForColumn(0) > narrow + 100);
        outline.remove(note);
        QVERIFY(view.sizeHintForColumn(0) < narrow + 100);
        outline.insert(b, Outline::Place::Last, long60, 5);
        QVERIFY(view.sizeHintForColumn(0) > narrow + 100);
    }

    // Each title is measured once and its width kept: a kept width goes
    // when its title turns bold, when the font changes, and with its node,
    // so that a node made where a removed one was is measured as itself.
    void keptTitleWidthsFollowTheirTitles()
    {
        Outline outline;
        OutlineView view(outline);
        view.resize(200, 200);
        const NodeHandle a = outline.insert(nullptr, Outline::Place::Last, QString(20, QLatin1Char('W')), 1);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.sizeHintForColumn(0) > 0);
        const int plain = view.sizeHintForColumn(0);
        outline.setBold(a, true);
        QVERIFY(view.sizeHintForColumn(0) > plain);
        outline.setBold(a, false);
        QCOMPARE(view.sizeHintForColumn(0), plain);

        for (int round = 0; round < 8; ++round) {
            const NodeHandle shortOne = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("b"), 2);
            QCOMPARE(view.sizeHintForColumn(0), plain);
            outline.remove(shortOne);
            const NodeHandle longOne = outline.insert(nullptr, Outline::Place::Last, QString(60, QLatin1Char('W')), 3);
            QVERIFY(view.sizeHintForColumn(0) > plain + 100);
            outline.remove(longOne);
            QCOMPARE(view.sizeHintForColumn(0), plain);
        }

        QFont larger = view.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        view.setFont(larger);
        QVERIFY(view.sizeHintForColumn(0) > plain * 3 / 2);
    }
};

// The tree's keys move the caret over the rows shown and open and close
// topics, as a tree view's do.
void OutlineViewTest::keys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys"); // one character a key, or a named key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shown");
    const QString open = QStringLiteral("A|a1|a2|B|C|D1");
    QTest::newRow("Down from a topic's last note to the next topic") << "a2"
                                                                     << "" << int(Qt::Key_Down) << "B" << open;
    QTest::newRow("Down over a closed topic's notes") << "B"
                                                      << "" << int(Qt::Key_Down) << "C" << open;
    QTest::newRow("Up to the last note of an open topic") << "B"
                                                          << "" << int(Qt::Key_Up) << "a2" << open;
    QTest::newRow("Up at the first row stays") << "A"
                                               << "" << int(Qt::Key_Up) << "A" << open;
    QTest::newRow("Left closes an open topic") << "A"
                                               << "" << int(Qt::Key_Left) << "A"
                                               << "A|B|C|D1";
    QTest::newRow("Left on a note goes to its topic") << "a2"
                                                      << "" << int(Qt::Key_Left) << "A" << open;
    QTest::newRow("Right opens a closed topic") << "B"
                                                << "" << int(Qt::Key_Right) << "B"
                                                << "A|a1|a2|B|b1|C|D1";
    QTest::newRow("Right on an open topic goes to its first note") << "A"
                                                                   << "" << int(Qt::Key_Right) << "a1" << open;
    QTest::newRow("Minus closes, plus opens") << "A"
                                              << "" << int(Qt::Key_Minus) << "A"
                                              << "A|B|C|D1";
    QTest::newRow("End to the last row") << "A"
                                         << "" << int(Qt::Key_End) << "D30" << open;
    QTest::newRow("Home to the first row") << "D5"
                                           << "" << int(Qt::Key_Home) << "A" << open;
    QTest::newRow("typed letters find a title") << "A"
                                                << "d1" << 0 << "D1" << open;
    QTest::newRow("typed letters go on from the caret") << "D2"
                                                        << "d2" << 0 << "D20" << open;
    QTest::newRow("one letter again steps to the next title") << "A"
                                                              << "dd" << 0 << "D2" << open;
    QTest::newRow("the search wraps to the top") << "D30"
                                                 << "a" << 0 << "A" << open;
}

void OutlineViewTest::keys()
{
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(QString, shown);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    const auto find = [&](const QString &title) {
        for (const NodeHandle node : f.outline.preOrder())
            if (f.outline.fullTitle(node) == title)
                return node;
        return NodeHandle{};
    };
    f.outline.select(find(from));
    if (!keys.isEmpty())
        QTest::keyClicks(&f.view, keys);
    else
        QTest::keyClick(&f.view, Qt::Key(key));
    QCOMPARE(f.outline.fullTitle(f.outline.caret()), to);
    QCOMPARE(f.shown(), shown);
    // The caret's row is in view.
    QVERIFY(f.view.viewport()->rect().contains(f.view.nodeRect(f.outline.caret())));
}

// A page down moves a page of rows and keeps the caret in view; inserted,
// removed and moved rows show where the outline has them.
void OutlineViewTest::pagesAndChangedRows()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.outline.select(f.a);
    QTest::keyClick(&f.view, Qt::Key_PageDown);
    const QRect caret = f.view.nodeRect(f.outline.caret());
    QVERIFY(f.view.viewport()->rect().contains(caret));
    QVERIFY(caret.top() >= f.view.viewport()->height() - 2 * caret.height());
    QTest::keyClick(&f.view, Qt::Key_PageUp);
    QCOMPARE(f.outline.caret(), f.a);

    f.outline.insertAfter(f.a1, QStringLiteral("new"));
    QCOMPARE(f.shown(), QStringLiteral("A|a1|new|a2|B|C|D1"));
    f.outline.moveAfter(f.c, f.a);
    QCOMPARE(f.shown(), QStringLiteral("A|a1|new|a2|C|B|D1"));
    f.outline.remove(f.a);
    QCOMPARE(f.shown(), QStringLiteral("C|B|D1"));
    f.outline.select(f.b1);
    QCOMPARE(f.shown(), QStringLiteral("C|B|b1|D1"));
    QCOMPARE(f.view.indexAt(f.view.nodeRect(f.b1).center()), f.view.outlineModel()->indexOf(f.b1));
}

// A screen reader sees a tree of the rows shown: each a tree item with its
// title, the open and closed topics, the selected and focused row.
void OutlineViewTest::accessibleTree()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(&f.view);
    QVERIFY(tree != nullptr);
    QCOMPARE(tree->role(), QAccessible::Tree);
    QCOMPARE(tree->childCount(), 5 + 30);
    const auto item = [&](int row) { return tree->child(row); };
    QCOMPARE(item(1)->role(), QAccessible::TreeItem);
    QCOMPARE(item(1)->text(QAccessible::Name), QStringLiteral("a1"));
    QCOMPARE(tree->indexOfChild(item(1)), 1);
    QVERIFY(item(0)->state().expanded);
    QVERIFY(item(3)->state().collapsed);
    QVERIFY(!item(1)->state().expandable);
    QVERIFY(item(34)->state().offscreen);

    f.view.setFocus();
    f.outline.select(f.a2);
    QTRY_VERIFY(f.view.hasFocus());
    QVERIFY(item(2)->state().selected);
    QVERIFY(item(2)->state().focused);
    QCOMPARE(tree->focusChild(), item(2));
    const QRect shown = item(2)->rect();
    QCOMPARE(tree->childAt(shown.center().x(), shown.center().y()), item(2));

    // Closing a topic: the rows after it move up, and what was handed out
    // for the old rows is no longer valid.
    QAccessibleInterface *old = item(4);
    f.outline.setExpanded(f.a, false);
    QVERIFY(!old->isValid());
    QCOMPARE(tree->childCount(), 3 + 30);
    QCOMPARE(item(1)->text(QAccessible::Name), QStringLiteral("B"));
}

QTEST_MAIN(OutlineViewTest)
#include "outlineview_test.moc"
