// SPDX-License-Identifier: MIT
// The search through the items' texts of both windows, apart from any
// widget: a case-insensitive search that folds the stored bytes while it
// compares them, the test of one item with its whole-word restarts, and the
// viewer's walk over the items in display order.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::core {

class CodePage;

enum class SearchDirection { Forward, Backward };

// The search text as the search state keeps it: trimmed by the caller, then
// lower-cased as the code page lowers (AnsiLower), or in a UTF-8 document
// with Unicode's lower-casing.
std::string LowerSearchText(std::string_view text, const CodePage &codePage);

// True for a UTF-8 code page, whose texts the search compares by
// characters.
bool IsUtf8(const CodePage &codePage);

// One lower-cased search text, ready to be found in texts as they are
// stored. A single-byte code page folds every byte through its lower-case
// table while comparing, so no lower-cased copy of a text is made; the
// positions found are exactly those of the search text in the lower-cased
// form of the text (AnsiLower). In a multi-byte code page the text is
// lowered first, as AnsiLower does, and then searched.
//
// In UTF-8 the search compares characters with Unicode's full case
// folding, in place on the stored bytes: an occurrence begins and ends on
// a character's edge and never inside a grapheme cluster (an e followed by
// a combining accent is no e), and its bytes may differ in number from the
// search text's ("STRASSE" finds "Straße").
class FoldedSearch final
{
public:
    FoldedSearch(std::string lowerText, const CodePage &codePage);

    const std::string &text() const { return m_needle; }
    int length() const { return static_cast<int>(m_needle.size()); }
    // True in UTF-8, where an occurrence's bytes may differ in number from
    // the search text's.
    bool comparesCharacters() const { return m_unicode; }

    // The bytes the searches below look at: text itself in a single-byte
    // code page or in UTF-8, else its lower-cased form kept in buffer.
    std::string_view prepare(std::string_view text, std::string &buffer) const;
    // On prepared bytes: the 1-based position of the first occurrence that
    // begins at or after from, of the last one that begins at or before
    // lastStart; 0 when there is none.
    int findForward(std::string_view prepared, int from) const;
    int findBackward(std::string_view prepared, int lastStart) const;
    // How many bytes the occurrence found at pos takes: the search text's
    // length except in UTF-8.
    int occurrenceLength(std::string_view prepared, int pos) const;
    // True unless the character before or after the occurrence at pos is a
    // word character: an ASCII letter or digit as the lower-cased text holds
    // it; in UTF-8 a letter, a decimal digit or a combining mark of any
    // script, except that next to a character of a script written without
    // blanks (Han, Kana, Thai...) every character edge is a word's.
    bool isWholeWord(std::string_view prepared, int pos) const;

private:
    int scanForward(const unsigned char *h, int first, int last) const;
    int scanBackward(const unsigned char *h, int first, int last) const;
    bool matchesAt(const unsigned char *h) const;

    // UTF-8: the bytes an occurrence at 0-based k takes, 0 when none is there.
    int unicodeMatch(std::string_view text, int k) const;
    bool mayMatchAt(const unsigned char *h, int k, int n) const;
    int unicodeScanForward(std::string_view text, int first) const;
    int unicodeScanBackward(std::string_view text, int last) const;
    bool unicodeWholeWord(std::string_view text, int pos) const;
    void prepareUnicode();

    std::string m_needle;
    bool m_singleByte = true;
    bool m_unicode = false;
    // UTF-8: the folded search text, and the bytes a candidate start must
    // hold: an ASCII first byte followed by the first byte of the second
    // character's preimages, or the first two bytes of a longer character
    // that folds into the first one.
    std::u32string m_folded;
    std::string m_asciiHead; // its first ASCII characters, up to eight
    std::array<bool, 256> m_asciiFirst{};
    std::array<bool, 256> m_asciiSecond{};
    std::array<bool, 256> m_wideFirst{};
    std::array<bool, 256> m_wideSecond{};
    bool m_anySecond = false; // a one-character search text: no second byte to test
    // The same four sets as up to four bytes each, for the block scan;
    // false when a set is larger.
    std::array<std::array<unsigned char, 4>, 4> m_lanes{};
    std::array<int, 4> m_laneCounts{};
    bool m_blockScan = false;
    // The lead bytes of a double-byte code page, which lowers a text in one
    // walk over its bytes; null: lowered as AnsiLower does.
    const std::array<bool, 256> *m_leadBytes = nullptr;
    const CodePage *m_codePage = nullptr;
    std::array<unsigned char, 256> m_fold{};
    // The stored bytes that fold to the search text's first and last byte;
    // a count above two goes through the plain loop.
    std::array<unsigned char, 2> m_firstBytes{};
    std::array<unsigned char, 2> m_lastBytes{};
    int m_firstCount = 0;
    int m_lastCount = 0;
    bool m_fast = false;
};

// Whether the text box can select exactly the occurrence at pos (1-based)
// of length bytes: empty means every occurrence can be shown.
using ShowableOccurrence = std::function<bool(int pos, int length)>;

// The test of one item: what the last search found before the whole-word
// and the showable checks (rawPos), the accepted occurrence (pos, 0 when
// none) and whether a rejected occurrence made the test start again.
struct ItemTest
{
    int pos = 0;
    int length = 0; // the accepted occurrence's bytes in the text
    int rawPos = 0;
    bool restarted = false;
};

// Tests one item's text (as stored). Forward: the occurrences beginning at
// or after limit; a rejected occurrence that does not end the text is
// followed by a new test from the byte after its first. Backward: the
// occurrences whose last byte lies at or before limit; a rejected
// occurrence that does not begin the text is followed by a test of those
// beginning before it.
// An occurrence is rejected when whole words are asked for and it is not
// one, or when showable says the text box cannot show it.
ItemTest TestItem(const FoldedSearch &search, std::string_view text, SearchDirection direction, int limit,
                  bool wholeWord, const ShowableOccurrence &showable = {});

// The search state of a viewer window. Positions are 1-based byte
// positions in an item's text; item positions are 1-based display positions.
struct SearchState
{
    std::string searchText; // trimmed and lower-cased; empty: no search
    bool wholeWord = false;
    int searchStart = 0; // display position where the next pass begins
    bool searchEnded = false;
    int foundPos = 0;        // the last occurrence tested, accepted or not
    int lastMatchPos = 0;    // the last accepted match; 0: none since Find text
    int lastMatchLength = 0; // its bytes in the text
    bool firstPass = false;  // the next Next is the one Find text starts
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
    int length = 0;   // its bytes there
};

// What the walk needs from the window: the number of items, the stored text
// of the item at a display position, whether an occurrence can be shown in
// it (empty: always), and the step after an item that gave no match (the
// window takes its bold drawing off).
struct SearchItems
{
    int count = 0;
    std::function<std::string_view(int position)> text;
    std::function<bool(int position, int pos, int length)> showable;
    std::function<void(int position)> passed;
};

// Asks the processor to start fetching a text that a search will read next,
// so that a pass over texts larger than the caches does not wait for each
// one in turn.
inline void PrefetchText(std::string_view text)
{
    constexpr size_t kLine = 64;
    constexpr size_t kAtMost = 1024; // longer texts are streamed by the processor itself
    const size_t bytes = text.size() < kAtMost ? text.size() : kAtMost;
    for (size_t at = 0; at < bytes; at += kLine)
        __builtin_prefetch(text.data() + at);
}

// How many items ahead of the one it tests a pass fetches.
inline constexpr int kPrefetchItems = 4;

// One Next or Prev: tests the items from state.searchStart on in the given
// direction and returns the first match, or nothing when the last item in
// that direction gave none. Updates searchStart, searchEnded and foundPos
// (not lastMatchPos: showing the match is the caller's). selection is the
// text box's selection, used for the first item unless this is the pass
// that Find text starts.
std::optional<SearchMatch> RunSearch(SearchState &state, SearchDirection direction, ByteSelection selection,
                                     const SearchItems &items, const CodePage &codePage);

} // namespace qv::core
