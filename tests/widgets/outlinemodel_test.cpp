// SPDX-License-Identifier: MIT
// The outline's Qt model under Qt's own model checker, through inserts,
// removals, moves, title and bold changes and clearing; after every step the model
// shows exactly the outline's shape and titles.
#include "core/outline.h"
#include "widgets/outlinemodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using qv::core::NodeHandle;
using qv::core::Outline;
using qv::widgets::OutlineModel;

namespace {

// The model's rows as text, "Topic[Note,Note]|Topic[]", read only through
// the model's interface.
QString Shape(const QAbstractItemModel &model, const QModelIndex &parent = {})
{
    // Recursion covers exactly two levels: the call for the root rows descends into each topic,
    // and that inner call has a valid parent, so it adds no brackets and goes no deeper. Topic A
    // with notes x and y gives "A[x,y]".
    QStringList rows;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        QString row = index.data().toString();
        // Bold shows as a star after the title, so "A*[a1]" is a bold topic with one note. Without
        // a font from the model, value() yields a default QFont.
        if (index.data(Qt::FontRole).value<QFont>().bold())
            row += QLatin1Char('*');
        if (!parent.isValid())
            row += QLatin1Char('[') + Shape(model, index) + QLatin1Char(']');
        rows << row;
    }
    // An empty model joins no rows and gives an empty string, which is what the step after clear()
    // expects.
    return rows.join(parent.isValid() ? QLatin1Char(',') : QLatin1Char('|'));
}

} // namespace

class OutlineModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void followsTheOutline();
    void titleAndBoldChangesReachTheView();
};

void OutlineModelTest::followsTheOutline()
{
    Outline outline;
    OutlineModel model(outline);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    NodeHandle a = nullptr;
    NodeHandle b = nullptr;
    NodeHandle b1 = nullptr;
    NodeHandle z = nullptr;
    NodeHandle a2 = nullptr;
    const std::vector<std::pair<std::function<void()>, QString>> steps = {
        {[&] { a = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("A")); }, QStringLiteral("A[]")},
        {[&] { b = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("B")); }, QStringLiteral("A[]|B[]")},
        {[&] { z = outline.insert(nullptr, Outline::Place::First, QStringLiteral("Z")); },
         QStringLiteral("Z[]|A[]|B[]")},
        {[&] { b1 = outline.insert(b, Outline::Place::Last, QStringLiteral("b1")); }, QStringLiteral("Z[]|A[]|B[b1]")},
        {[&] { outline.insert(b, Outline::Place::First, QStringLiteral("b0")); }, QStringLiteral("Z[]|A[]|B[b0,b1]")},
        {[&] { outline.insertAfter(b1, QStringLiteral("b2")); }, QStringLiteral("Z[]|A[]|B[b0,b1,b2]")},
        // After a topic at the root: behind that topic's notes.
        {[&] { a2 = outline.insertAfter(a, QStringLiteral("A2")); }, QStringLiteral("Z[]|A[]|A2[]|B[b0,b1,b2]")},
        {[&] { outline.insert(a, Outline::Place::Last, QStringLiteral("a1")); },
         QStringLiteral("Z[]|A[a1]|A2[]|B[b0,b1,b2]")},
        {[&] { outline.setTitle(b1, QStringLiteral("renamed")); }, QStringLiteral("Z[]|A[a1]|A2[]|B[b0,renamed,b2]")},
        {[&] { outline.setBold(a, true); }, QStringLiteral("Z[]|A*[a1]|A2[]|B[b0,renamed,b2]")},
        {[&] { outline.setBold(a, false); }, QStringLiteral("Z[]|A[a1]|A2[]|B[b0,renamed,b2]")},
        {[&] { outline.remove(b1); }, QStringLiteral("Z[]|A[a1]|A2[]|B[b0,b2]")},
        // A topic goes with its notes.
        {[&] { outline.remove(a); }, QStringLiteral("Z[]|A2[]|B[b0,b2]")},
        {[&] { outline.setExpanded(b, true); }, QStringLiteral("Z[]|A2[]|B[b0,b2]")},
        // Moves: a topic down past others, a block of notes to another
        // topic, a topic into a note (it has no notes left) and back out.
        {[&] { QVERIFY(outline.moveAfter(z, b)); }, QStringLiteral("A2[]|B[b0,b2]|Z[]")},
        {[&] { QVERIFY(outline.moveNodes(b, 0, 2, z, 0)); }, QStringLiteral("A2[]|B[]|Z[b0,b2]")},
        {[&] { QVERIFY(outline.moveTo(b, z, Outline::Place::Last)); }, QStringLiteral("A2[]|Z[b0,b2,B]")},
        {[&] { QVERIFY(!outline.isExpanded(b)); }, QStringLiteral("A2[]|Z[b0,b2,B]")},
        // No third level: a topic with notes stays at the root.
        {[&] { QVERIFY(!outline.moveTo(z, a2, Outline::Place::First)); }, QStringLiteral("A2[]|Z[b0,b2,B]")},
        {[&] { QVERIFY(outline.moveAfter(b, a2)); }, QStringLiteral("A2[]|B[]|Z[b0,b2]")},
        {[&] { QVERIFY(outline.moveNodes(z, 1, 1, z, 0)); }, QStringLiteral("A2[]|B[]|Z[b2,b0]")},
        {[&] { QVERIFY(outline.moveTo(a2, nullptr, Outline::Place::Last)); }, QStringLiteral("B[]|Z[b2,b0]|A2[]")},
        {[&] { outline.clear(); }, QString()},
        {[&] { outline.insert(nullptr, Outline::Place::Last, QStringLiteral("again")); }, QStringLiteral("again[]")},
    };
    int n = 0;
    for (const auto &[step, expected] : steps) {
        // What a view holds on to (its current item, its selection) follows
        // each node through every change, or goes with it.
        std::vector<std::pair<NodeHandle, QPersistentModelIndex>> held;
        for (const NodeHandle node : outline.preOrder())
            held.emplace_back(node, QPersistentModelIndex(model.indexOf(node)));
        step();
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(QStringLiteral("model check failed at step %1").arg(n)));
        QCOMPARE(Shape(model), expected);
        for (const auto &[node, index] : held) {
            if (!index.isValid())
                continue;
            QCOMPARE(OutlineModel::nodeOf(index), node);
            QCOMPARE(QModelIndex(index), model.indexOf(node));
            QCOMPARE(index.parent(), model.indexOf(outline.parent(node)));
        }
        ++n;
    }
}

void OutlineModelTest::titleAndBoldChangesReachTheView()
{
    Outline outline;
    OutlineModel model(outline);
    const NodeHandle topic = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("T"));
    const NodeHandle note = outline.insert(topic, Outline::Place::Last, QStringLiteral("n"));
    // Created after the inserts, so the spy counts only the two changes below.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    outline.setTitle(note, QStringLiteral("note"));
    outline.setBold(topic, true);
    // One signal per change; this also guards the at() calls, since a mismatch returns here.
    QCOMPARE(changed.size(), 2);
    // Argument 0 of dataChanged is the top left index of the changed range.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), model.indexOf(note));
    QCOMPARE(changed.at(1).at(0).value<QModelIndex>(), model.indexOf(topic));
    QVERIFY(model.flags(model.indexOf(note)).testFlag(Qt::ItemNeverHasChildren));
    QVERIFY(!model.flags(model.indexOf(topic)).testFlag(Qt::ItemNeverHasChildren));
}

QTEST_MAIN(OutlineModelTest)
#include "outlinemodel_test.moc"
