// SPDX-License-Identifier: MIT
// The search walk apart from the window: start positions, whole words and
// the items it passes.
#include "core/textsearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::core {
namespace {

// Runs one command over lower-case texts and records the items passed.
struct Walk
{
    std::vector<std::string> texts;
    SearchState state;
    std::vector<int> passed;

    std::optional<SearchMatch> run(SearchDirection direction, ByteSelection selection = {})
    {
        SearchItems items;
        items.count = static_cast<int>(texts.size());
        items.lowerText = [this](int p) { return texts[static_cast<size_t>(p - 1)]; };
        items.passed = [this](int p) { passed.push_back(p); };
        return RunSearch(state, direction, selection, items);
    }
};

TEST(ViewerSearch, WholeWordDelimiters)
{
    struct Case
    {
        const char *text;
        bool found;
    };
    const Case cases[] = {
        {"concatenate", false},
        {"cat9", false},
        {"9cat", false},
        {"cat.", true},
        {"(cat)", true},
        {"cat_x", true},
        {"cat", true},
        {"a cat\r\n", true},
        {"\xE9"
         "cat\xE9",
         true},
    };
    for (const Case &c : cases) {
        Walk walk{{c.text}, {}, {}};
        walk.state.searchText = "cat";
        walk.state.wholeWord = true;
        walk.state.searchStart = 1;
        walk.state.firstPass = true;
        EXPECT_EQ(walk.run(SearchDirection::Forward).has_value(), c.found) << c.text;
    }
}

TEST(ViewerSearch, NextStartsAfterTheSelectionAndLaterItemsAtTheirStart)
{
    Walk walk{{"banana", "xa"}, {}, {}};
    walk.state.searchText = "ana";
    walk.state.searchStart = 1;
    walk.state.firstPass = true;
    auto m = walk.run(SearchDirection::Forward);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->offset, 2);
    // The overlapping "ana" at 4 begins inside the shown occurrence (bytes 1..4).
    EXPECT_FALSE(walk.run(SearchDirection::Forward, {1, 4}));
    EXPECT_EQ(walk.passed, (std::vector<int>{1, 2}));
    EXPECT_TRUE(walk.state.searchEnded);

    walk.state.searchText = "a";
    walk.state.searchStart = 1;
    m = walk.run(SearchDirection::Forward, {5, 6}); // the last 'a' of banana is selected
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, 2);
    EXPECT_EQ(m->offset, 2);
}

TEST(ViewerSearch, PrevTakesOccurrencesEndingBeforeTheSelection)
{
    Walk walk{{"banana"}, {}, {}};
    walk.state.searchText = "a";
    walk.state.searchStart = 1;
    const std::pair<ByteSelection, int> cases[] = {{{5, 6}, 4}, {{3, 4}, 2}, {{6, 6}, 6}, {{1, 2}, 0}};
    for (const auto &[selection, expected] : cases) {
        const auto m = walk.run(SearchDirection::Backward, selection);
        EXPECT_EQ(m ? m->offset : 0, expected) << selection.start;
    }
}

TEST(ViewerSearch, RejectedOccurrencesAreSkippedInBothDirections)
{
    Walk walk{{"is first", "This is"}, {}, {}};
    walk.state.searchText = "is";
    walk.state.wholeWord = true;
    walk.state.searchStart = 2;
    // Back from the second "is" (selected at bytes 5..7): "This" is a word
    // of its own, so the walk goes on to the first item.
    auto m = walk.run(SearchDirection::Backward, {5, 7});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, 1);
    EXPECT_EQ(m->offset, 1);

    Walk forward{{"this cat xcat"}, {}, {}};
    forward.state.searchText = "cat";
    forward.state.wholeWord = true;
    forward.state.searchStart = 1;
    forward.state.firstPass = true;
    m = forward.run(SearchDirection::Forward);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->offset, 6);
    // From after it, "xcat" is rejected and ends the text: nothing more.
    EXPECT_FALSE(forward.run(SearchDirection::Forward, {5, 8}));
    EXPECT_EQ(forward.state.foundPos, 11);
}

TEST(ViewerSearch, NoSearchTextDoesNothing)
{
    Walk walk{{"abc"}, {}, {}};
    walk.state.searchStart = 1;
    EXPECT_FALSE(walk.run(SearchDirection::Forward));
    EXPECT_TRUE(walk.passed.empty());
}

} // namespace
} // namespace qv::core
