// SPDX-License-Identifier: MIT
// The search walk apart from the window: start positions, whole words and
// the items it passes.
#include "core/textsearch.h"

#include "core/codepage.h"
#include "core/displaytext.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace qv::core {
namespace {

// The plain searches the folded one must agree with: 1-based positions of
// the first occurrence that begins at or after from, of the last one that
// begins at or before last; 0 when there is none.
int FindForward(std::string_view text, std::string_view needle, int from)
{
    if (needle.empty() || from < 1 || static_cast<size_t>(from - 1) > text.size())
        return 0;
    const size_t at = text.find(needle, static_cast<size_t>(from - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int FindBackward(std::string_view text, std::string_view needle, int last)
{
    if (needle.empty() || last < 1)
        return 0;
    const size_t at = text.rfind(needle, static_cast<size_t>(last - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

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
        items.text = [this](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
        items.passed = [this](int p) { passed.push_back(p); };
        return RunSearch(state, direction, selection, items, *CodePage::ForId(1252));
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

// The folded search finds exactly what a search of the lower-cased text
// finds, forwards and backwards, at every start, in code pages whose
// lower-casing maps several bytes to one (1254: I and the dotted capital
// both to i) and over texts long enough for the block scan and its tail.
TEST(FoldedSearch, AgreesWithSearchingTheLowerCasedText)
{
    std::mt19937 random(20261221);
    const std::string alphabet = "aAbBiI\xDD\xFD\xC9\xE9 \r\n.9";
    for (const int id : {1252, 1254, 1251}) {
        const auto cp = CodePage::ForId(id);
        ASSERT_TRUE(cp) << id;
        for (int round = 0; round < 300; ++round) {
            std::string text(static_cast<size_t>(random() % 80), ' ');
            for (char &c : text)
                c = alphabet[random() % alphabet.size()];
            std::string needle(static_cast<size_t>(1 + random() % 3), ' ');
            for (char &c : needle)
                c = alphabet[random() % alphabet.size()];
            needle = AnsiLower(needle, *cp);
            const std::string lower = AnsiLower(text, *cp);
            const FoldedSearch search(needle, *cp);
            std::string buffer;
            const std::string_view prepared = search.prepare(text, buffer);
            for (int at = 1; at <= static_cast<int>(text.size()) + 1; ++at) {
                ASSERT_EQ(search.findForward(prepared, at), FindForward(lower, needle, at)) << id << ' ' << at;
                ASSERT_EQ(search.findBackward(prepared, at), FindBackward(lower, needle, at)) << id << ' ' << at;
            }
        }
    }
}

TEST(FoldedSearch, MultiByteTrailBytesAreNotFolded)
{
    const auto cp = CodePage::ForId(932);
    ASSERT_TRUE(cp);
    // 0x83 0x41 is katakana A: its trail byte looks like a capital A and
    // must not match "a"; the single-byte A after it does.
    const std::string text = "\x83\x41"
                             "A";
    const FoldedSearch search("a", *cp);
    std::string buffer;
    EXPECT_EQ(search.findForward(search.prepare(text, buffer), 1), 3);
    EXPECT_EQ(search.findBackward(search.prepare(text, buffer), 3), 3);
}

// Double-byte code pages lower a text in one walk over its lead bytes; on
// valid texts that is the code page's lower-casing.
TEST(FoldedSearch, DoubleByteLoweringAgreesWithAnsiLower)
{
    std::mt19937 random(7);
    for (const int id : {932, 936, 949, 950}) {
        const auto cp = CodePage::ForId(id);
        ASSERT_TRUE(cp) << id;
        const std::string lead = id == 932 ? "\x83" : "\xB0";
        const std::string pieces[] = {"A", "a", "Z", " ", "\r\n", lead + "A", lead + "a", "9"};
        const FoldedSearch search("a", *cp);
        for (int round = 0; round < 200; ++round) {
            std::string text;
            for (int i = static_cast<int>(random() % 30); i > 0; --i)
                text += pieces[random() % std::size(pieces)];
            std::string buffer;
            EXPECT_EQ(std::string(search.prepare(text, buffer)), AnsiLower(text, *cp)) << id;
        }
    }
}

// An occurrence the text box cannot select exactly is passed over: after
// the viewer's zero byte, inside a CR LF, inside a double-byte character.
TEST(FoldedSearch, OccurrencesTheTextBoxCannotShowArePassedOver)
{
    struct Case
    {
        int codePage;
        std::string text;
        const char *needle;
        ZeroByte zero;
        int forward;  // from position 1
        int backward; // from the end
    };
    const Case cases[] = {
        {1252, std::string("visible\0hidden needle needle", 28), "needle", ZeroByte::EndsText, 0, 0},
        {1252, std::string("needle\0needle", 13), "needle", ZeroByte::EndsText, 1, 1},
        {1252, std::string("a\0needle", 8), "needle", ZeroByte::IsCharacter, 3, 3},
        {1252, "a\r\nb\n", "\n", ZeroByte::IsCharacter, 5, 5},
        {1252, "a\r\nb", "\nb", ZeroByte::IsCharacter, 0, 0},
        {932, "\x83\x61x\x61", "a", ZeroByte::IsCharacter, 4, 4},
    };
    for (const Case &c : cases) {
        const auto cp = CodePage::ForId(c.codePage);
        ASSERT_TRUE(cp);
        const FoldedSearch search(c.needle, *cp);
        const ShowableOccurrence showable = [&](int pos, int length) {
            return SelectsExactly(c.text, *cp, c.zero, pos - 1, pos - 1 + length);
        };
        const int n = static_cast<int>(c.text.size());
        EXPECT_EQ(TestItem(search, c.text, SearchDirection::Forward, 1, false, showable).pos, c.forward) << c.text;
        EXPECT_EQ(TestItem(search, c.text, SearchDirection::Backward, n, false, showable).pos, c.backward) << c.text;
    }
}

// The viewer's stuck search: every F3 showed the same hidden match again.
TEST(ViewerSearch, NextMovesOnPastAnOccurrenceAfterAZeroByte)
{
    Walk walk{{std::string("visible\0hidden needle needle", 28), "a needle"}, {}, {}};
    const auto cp = CodePage::ForId(1252);
    walk.state.searchText = "needle";
    walk.state.searchStart = 1;
    walk.state.firstPass = true;
    SearchItems items;
    items.count = 2;
    items.text = [&](int p) -> std::string_view { return walk.texts[static_cast<size_t>(p - 1)]; };
    items.showable = [&](int p, int pos, int length) {
        return SelectsExactly(walk.texts[static_cast<size_t>(p - 1)], *cp, ZeroByte::EndsText, pos - 1,
                              pos - 1 + length);
    };
    const auto m = RunSearch(walk.state, SearchDirection::Forward, {}, items, *cp);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, 2);
    EXPECT_EQ(m->offset, 3);
    walk.state.searchStart = 2;
    EXPECT_FALSE(RunSearch(walk.state, SearchDirection::Backward, {2, 8}, items, *cp));
}

} // namespace
} // namespace qv::core
