// SPDX-License-Identifier: MIT
#include "core/outline.h"
#include "core/outlinefill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qv::core::NodeHandle;
using qv::core::Outline;
using qv::core::OutlineObserver;

namespace {

// Writes the outline as "A(a1,a2) B" for compact expectations.
std::string Shape(const Outline &o)
{
    std::string s;
    for (NodeHandle t = o.root(); t != nullptr; t = o.next(t)) {
        if (!s.empty())
            s += ' ';
        s += o.title(t).toStdString();
        if (NodeHandle n = o.firstChild(t)) {
            s += '(';
            for (; n != nullptr; n = o.next(n)) {
                s += o.title(n).toStdString();
                if (o.next(n) != nullptr)
                    s += ',';
            }
            s += ')';
        }
    }
    return s;
}

struct CaretLog final : OutlineObserver
{
    explicit CaretLog(Outline &o)
        : outline(o)
    {
    }
    void caretChanged(NodeHandle previous, NodeHandle current) override
    {
        // The outline already answers with the new caret while it reports.
        EXPECT_EQ(outline.caret(), current);
        changes.emplace_back(previous, current);
    }
    Outline &outline;
    std::vector<std::pair<NodeHandle, NodeHandle>> changes;
};

} // namespace

TEST(Outline, InsertsFirstLastAndAfterASibling)
{
    Outline o;
    NodeHandle b = o.insert(nullptr, Outline::Place::Last, "B", 2);
    NodeHandle a = o.insert(nullptr, Outline::Place::First, "A", 1);
    o.insert(a, Outline::Place::Last, "a2");
    NodeHandle a1 = o.insert(a, Outline::Place::First, "a1");
    o.insertAfter(a1, "a1b");
    // After a topic at the root: after that topic's notes.
    o.insertAfter(a, "A2");
    EXPECT_EQ(Shape(o), "A(a1,a1b,a2) A2 B");
    EXPECT_EQ(o.count(), 6);
    EXPECT_EQ(o.value(b), 2);
    EXPECT_EQ(o.parent(a1), a);
    EXPECT_EQ(o.parent(a), nullptr);
    EXPECT_EQ(o.previous(a), nullptr);
    EXPECT_EQ(o.row(b), 2);
    // Never a third level.
    EXPECT_EQ(o.insert(a1, Outline::Place::Last, "deep"), nullptr);
    EXPECT_EQ(o.count(), 6);
}

TEST(Outline, RemovingATopicTakesItsNotesAndTheCaret)
{
    Outline o;
    CaretLog log(o);
    o.addObserver(&log);
    NodeHandle a = o.insert(nullptr, Outline::Place::Last, "A");
    NodeHandle a1 = o.insert(a, Outline::Place::Last, "a1");
    NodeHandle b = o.insert(nullptr, Outline::Place::Last, "B");
    o.select(a1);
    o.select(a1); // selecting the caret again reports nothing
    ASSERT_EQ(log.changes.size(), 1u);

    o.remove(a);
    EXPECT_EQ(Shape(o), "B");
    EXPECT_EQ(o.count(), 1);
    EXPECT_EQ(o.caret(), nullptr);
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[1], std::make_pair(a1, NodeHandle{}));
    EXPECT_EQ(o.row(b), 0);

    o.select(b);
    o.clear();
    EXPECT_EQ(o.count(), 0);
    EXPECT_EQ(o.root(), nullptr);
    EXPECT_EQ(log.changes.back(), std::make_pair(b, NodeHandle{}));
    o.remove(nullptr); // harmless
}

TEST(Outline, TitlesReadBackAtMost255Characters)
{
    Outline o;
    const QString longTitle(300, QLatin1Char('x'));
    NodeHandle n = o.insert(nullptr, Outline::Place::Last, longTitle);
    EXPECT_EQ(o.title(n).size(), 255);
    EXPECT_EQ(o.fullTitle(n), longTitle);
}

TEST(Outline, OnlyTopicsWithNotesExpand)
{
    Outline o;
    NodeHandle a = o.insert(nullptr, Outline::Place::Last, "A");
    o.setExpanded(a, true);
    EXPECT_FALSE(o.isExpanded(a));
    NodeHandle a1 = o.insert(a, Outline::Place::Last, "a1");
    o.setExpanded(a, true);
    EXPECT_TRUE(o.isExpanded(a));
    o.setExpanded(a1, true);
    EXPECT_FALSE(o.isExpanded(a1));
    o.setBold(a1, true);
    EXPECT_TRUE(o.isBold(a1));
    EXPECT_EQ(o.preOrder(), (std::vector<NodeHandle>{a, a1}));
}

TEST(OutlineFill, ItemsInFileOrderWithNotesUnderTheNearestTopic)
{
    // Notes before the first topic stand at the root and take nothing under
    // them; any level but 0 is a note.
    const std::vector<int> levels{1, 2, 0, -1, 2, 0};
    const std::vector<std::string> titles{"n1", "n2", "A", "a1", "a2", "B"};
    Outline o;
    const std::vector<NodeHandle> nodes = qv::core::AppendItems(
        o, 6, [&](int i) { return levels.at(static_cast<size_t>(i - 1)); },
        [&](int i) { return QString::fromStdString(titles.at(static_cast<size_t>(i - 1))); });
    EXPECT_EQ(Shape(o), "n1 n2 A(a1,a2) B");
    ASSERT_EQ(nodes.size(), size_t(6));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(o.title(nodes[static_cast<size_t>(i - 1)]).toStdString(), titles[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(o.value(nodes[static_cast<size_t>(i - 1)]), i);
    }
    // Appended after what the outline holds: the topics counted are the
    // appended ones, so a first note stands at the root. No items add nothing.
    EXPECT_TRUE(qv::core::AppendItems(
                    o, 0, [](int) { return 0; }, [](int) { return QString(); })
                    .empty());
    qv::core::AppendItems(
        o, 1, [](int) { return 3; }, [](int) { return QStringLiteral("late"); });
    EXPECT_EQ(Shape(o), "n1 n2 A(a1,a2) B late");
}

namespace {

// Counts what the observers hear.
struct Notifications final : OutlineObserver
{
    void nodeAboutToBeInserted(NodeHandle, int) override { ++inserted; }
    void nodesAboutToBeAppended() override { ++appendStarted; }
    void nodesAppended() override { ++appendEnded; }
    void nodeExpandedChanged(NodeHandle) override { ++expandedOne; }
    void allExpandedChanged() override { ++expandedAll; }
    void changesBegun() override { ++batchesBegun; }
    void changesEnded() override { ++batchesEnded; }
    int inserted = 0;
    int batchesBegun = 0;
    int batchesEnded = 0;
    int appendStarted = 0;
    int appendEnded = 0;
    int expandedOne = 0;
    int expandedAll = 0;
};

} // namespace

TEST(OutlineFill, ManyItemsAreOneReportAndTheirTitlesAreReadWhenAsked)
{
    Outline o;
    Notifications heard;
    o.addObserver(&heard);
    std::vector<std::string> titles{"A", "a1", "B"};
    int asked = 0;
    const auto nodes = qv::core::AppendItems(
        o, 3, [](int i) { return i == 2 ? 1 : 0; },
        [&](int i) {
            ++asked;
            return i <= static_cast<int>(titles.size()) ? QString::fromStdString(titles[static_cast<size_t>(i - 1)])
                                                        : QString();
        });
    EXPECT_EQ(heard.appendStarted, 1);
    EXPECT_EQ(heard.appendEnded, 1);
    EXPECT_EQ(heard.inserted, 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Shape(o), "A(a1) B");
    EXPECT_GT(asked, 0);

    // A title set, or a node given another value, keeps its own title.
    o.setTitle(nodes[0], QStringLiteral("Renamed"));
    o.setValue(nodes[2], 7);
    titles = {"x", "changed", "y"};
    EXPECT_EQ(Shape(o), "Renamed(changed) B");
    // A second fill of more items: the first ones keep what they showed.
    qv::core::AppendItems(
        o, 1, [](int) { return 0; }, [](int) { return QStringLiteral("C"); });
    titles.clear();
    EXPECT_EQ(Shape(o), "Renamed(changed) B C");
    // Setting a title that equals the one read reports nothing.
    int changed = 0;
    struct ChangeCount final : OutlineObserver
    {
        explicit ChangeCount(int &n)
            : count(n)
        {
        }
        void nodeChanged(NodeHandle) override { ++count; }
        int &count;
    } changes(changed);
    o.addObserver(&changes);
    o.setTitle(nodes[2], QStringLiteral("B"));
    EXPECT_EQ(changed, 0);
    o.removeObserver(&changes);
    o.removeObserver(&heard);
}

TEST(Outline, AllTopicsOpenAndCloseAsEachWouldInOneReport)
{
    Outline o;
    NodeHandle a = o.insert(nullptr, Outline::Place::Last, "A");
    NodeHandle a1 = o.insert(a, Outline::Place::Last, "a1");
    NodeHandle empty = o.insert(nullptr, Outline::Place::Last, "E");
    NodeHandle b = o.insert(nullptr, Outline::Place::Last, "B");
    o.insert(b, Outline::Place::Last, "b1");
    Notifications heard;
    o.addObserver(&heard);

    o.setAllExpanded(true);
    EXPECT_TRUE(o.isExpanded(a));
    EXPECT_TRUE(o.isExpanded(b));
    // A topic without notes stays closed, as setExpanded leaves it; a note
    // has nothing to open.
    EXPECT_FALSE(o.isExpanded(empty));
    EXPECT_FALSE(o.isExpanded(a1));
    EXPECT_EQ(heard.expandedAll, 1);
    EXPECT_EQ(heard.expandedOne, 0);
    // Nothing to change, nothing told.
    o.setAllExpanded(true);
    EXPECT_EQ(heard.expandedAll, 1);

    o.setAllExpanded(false);
    EXPECT_FALSE(o.isExpanded(a));
    EXPECT_FALSE(o.isExpanded(b));
    EXPECT_EQ(heard.expandedAll, 2);
    o.removeObserver(&heard);
}

// Changes grouped into a batch are told between one pair of bounds, however
// deeply the batches nest; the bounds themselves are no change.
TEST(Outline, NestedBatchesAreToldOnce)
{
    Outline o;
    Notifications heard;
    o.addObserver(&heard);
    const std::uint64_t revision = o.revision();
    {
        const qv::core::OutlineChanges outer(o);
        EXPECT_EQ(heard.batchesBegun, 1);
        {
            const qv::core::OutlineChanges inner(o);
            o.insert(nullptr, Outline::Place::Last, "A");
        }
        EXPECT_EQ(heard.batchesEnded, 0);
        EXPECT_TRUE(o.inChanges());
        o.insert(nullptr, Outline::Place::Last, "B");
    }
    EXPECT_EQ(heard.batchesBegun, 1);
    EXPECT_EQ(heard.batchesEnded, 1);
    EXPECT_EQ(heard.inserted, 2);
    EXPECT_FALSE(o.inChanges());
    // An empty batch tells its bounds and changes no revision.
    const std::uint64_t afterInserts = o.revision();
    EXPECT_EQ(afterInserts, revision + 4);
    o.beginChanges();
    o.endChanges();
    EXPECT_EQ(heard.batchesEnded, 2);
    EXPECT_EQ(o.revision(), afterInserts);
    // An end without a beginning is ignored.
    o.endChanges();
    EXPECT_EQ(heard.batchesEnded, 2);
    o.removeObserver(&heard);
}
