// SPDX-License-Identifier: MIT
// The outline view adapter: caret and open topics kept in step both ways,
// also when an observer moves the caret while it is being told.
#include "core/outline.h"
#include "widgets/outlineview.h"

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

} // namespace

class OutlineViewTest final : public QObject
{
    Q_OBJECT

private slots:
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
    }
};

QTEST_MAIN(OutlineViewTest)
#include "outlineview_test.moc"
