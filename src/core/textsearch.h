// SPDX-License-Identifier: MIT
// The viewer's search through the items' texts, apart from any widget: the
// test of one item and the walk over the items in display order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::core {

// The search state of a viewer window. Positions are 1-based byte
// positions in an item's text; item positions are 1-based display positions.
struct SearchState
{
    std::string searchText; // trimmed and lower-cased; empty: no search
    bool wholeWord = false;
    int searchStart = 0; // display position where the next pass begins
    bool searchEnded = false;
    int foundPos = 0;       // the last occurrence tested, accepted or not
    int lastMatchPos = 0;   // the last accepted match; 0: none since Find text
    bool firstPass = false; // the next Next is the one Find text starts
};

// The text box selection as 0-based byte offsets, end exclusive.
struct ByteSelection
{
    int start = 0;
    int end = 0;
};

struct SearchMatch
{
    int position = 0; // display position of the item
    int offset = 0;   // 1-based position of the match in its text
};

enum class SearchDirection { Forward, Backward };

// 1-based position of the first occurrence of needle in text that begins at
// or after from, or 0.
int FindForward(std::string_view text, std::string_view needle, int from);
// 1-based position of the last occurrence that begins at or before last, or 0.
int FindBackward(std::string_view text, std::string_view needle, int last);
// True unless the byte before or after the occurrence at f (1-based, length
// m) is an ASCII letter or digit.
bool IsWholeWord(std::string_view text, int f, int m);

// What the walk needs from the window: the number of items, the lower-cased
// text of the item at a display position, and the step after an item that
// gave no match (the window takes its bold drawing off).
struct SearchItems
{
    int count = 0;
    std::function<std::string(int position)> lowerText;
    std::function<void(int position)> passed;
};

// One Next or Prev: tests the items from state.searchStart on in the given
// direction and returns the first match, or nothing when the last item in
// that direction gave none. Updates searchStart, searchEnded and foundPos
// (not lastMatchPos: showing the match is the caller's). selection is the
// text box's selection, used for the first item unless this is the pass
// that Find text starts.
std::optional<SearchMatch> RunSearch(SearchState &state, SearchDirection direction, ByteSelection selection,
                                     const SearchItems &items);

} // namespace qv::core
