// SPDX-License-Identifier: MIT
#include "core/textsearch.h"

#include "core/codepage.h"
#include "core/displaytext.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::core {

namespace {

// Finds a lower-cased byte string in item texts, forward or backward. RunSearch builds one
// FoldedSearch per pass and walks the items; TestItem prepares each text and repeats the find
// until an occurrence is accepted or none is left. The find methods take and return 1-based
// positions with 0 for none, while the scans beneath them use 0-based indexes with -1 for none.
// The tables of lead bytes are shared by all searches and guarded by a mutex.
bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int Length(std::string_view s)
{
    return static_cast<int>(s.size());
}

const unsigned char *Bytes(std::string_view s)
{
    return reinterpret_cast<const unsigned char *>(s.data());
}

#if defined(__SSE2__)
// The lanes of 16 bytes that equal one of two bytes (the same twice when
// only one folds to the byte wanted).
inline __m128i EitherOf(__m128i block, __m128i a, __m128i b)
{
    return _mm_or_si128(_mm_cmpeq_epi8(block, a), _mm_cmpeq_epi8(block, b));
}
#endif

using LeadBytes = std::array<bool, 256>;

// The lead bytes of a double-byte code page: the bytes that, followed by a
// trail byte, make one character. nullptr when the code page has none (or
// is not one of that kind).
const LeadBytes *LeadBytesOf(const CodePage &codePage)
{
    // Each code page is probed once and kept by name, including the result that it has no lead
    // bytes. Entries are never erased and map nodes do not move, so the returned pointer stays
    // valid after the lock is released.
    static std::mutex mutex;
    static std::map<std::string, std::optional<LeadBytes>> tables;
    const std::lock_guard lock(mutex);
    auto it = tables.find(codePage.name());
    if (it == tables.end()) {
        LeadBytes lead{};
        bool any = false;
        for (int b = 0x80; b < 0x100; ++b) {
            // One trail byte that joins with b into a single character is enough. Two separate
            // one-byte characters decode to a size of 2 and do not count.
            for (const char trail : {'\x40', '\x41', '\x61', '\xA1'}) {
                const char pair[] = {static_cast<char>(b), trail};
                const QString decoded = codePage.toUnicode(std::string_view(pair, 2));
                if (decoded.size() == 1 && !decoded[0].isSurrogate() && decoded[0] != QChar::ReplacementCharacter) {
                    lead[static_cast<size_t>(b)] = true;
                    any = true;
                    break;
                }
            }
        }
        it = tables.emplace(codePage.name(), any ? std::optional<LeadBytes>(lead) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
}

} // namespace

// lowerText must arrive lowered, as it is compared with folded bytes and not folded here. Only a
// pointer to codePage is kept, so the code page must outlive the search.
FoldedSearch::FoldedSearch(std::string lowerText, const CodePage &codePage)
    : m_needle(std::move(lowerText))
    , m_singleByte(codePage.isSingleByte())
    , m_codePage(&codePage)
{
    if (m_singleByte) {
        m_fold = LowerTable(codePage);
    } else {
        m_leadBytes = LeadBytesOf(codePage);
        // The text is lowered before the search; a trail byte that looks
        // like a capital must then match as it is.
        for (size_t b = 0; b < m_fold.size(); ++b)
            m_fold[b] = static_cast<unsigned char>(b);
    }
    // front() and back() below need at least one byte. With an empty search text both counts stay
    // 0 and the find methods return 0.
    if (m_needle.empty())
        return;
    // Counts the stored bytes that fold to wanted and keeps the first two. If the table lowers
    // only A-Z, 'k' gives 'K' and 'k', a count of 2; with the identity table the count is 1 and
    // the byte is doubled, so that both vector comparisons have a valid operand.
    const auto bytesFoldingTo = [this](unsigned char wanted, std::array<unsigned char, 2> &into) {
        int count = 0;
        for (size_t b = 0; b < m_fold.size(); ++b) {
            if (m_fold[b] != wanted)
                continue;
            if (count < 2)
                into[static_cast<size_t>(count)] = static_cast<unsigned char>(b);
            ++count;
        }
        if (count == 1)
            into[1] = into[0];
        return count;
    };
    m_firstCount = bytesFoldingTo(static_cast<unsigned char>(m_needle.front()), m_firstBytes);
    m_lastCount = bytesFoldingTo(static_cast<unsigned char>(m_needle.back()), m_lastBytes);
    m_fast = m_firstCount >= 1 && m_firstCount <= 2 && m_lastCount >= 1 && m_lastCount <= 2;
}

// The result points into text or into buffer, so both must stay alive and unchanged while it is
// used.
std::string_view FoldedSearch::prepare(std::string_view text, std::string &buffer) const
{
    if (m_singleByte)
        return text;
    if (m_leadBytes == nullptr) {
        buffer = AnsiLower(text, *m_codePage);
        return buffer;
    }
    // A double-byte code page: the one-byte characters A-Z are lowered, a
    // lead byte and its trail byte stay as they are.
    buffer.assign(text);
    const LeadBytes &lead = *m_leadBytes;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const auto b = static_cast<unsigned char>(buffer[i]);
        // Skipping the trail byte keeps a pair intact: after a lead byte, 0x41 is half of a
        // character and not an 'A' to lower. A lead byte that ends the text has no trail and
        // stands alone. The length does not change here, so positions also hold in the stored
        // text.
        if (lead[b] && i + 1 < buffer.size())
            ++i;
        else if (b >= 'A' && b <= 'Z')
            buffer[i] = static_cast<char>(b - 'A' + 'a');
    }
    return buffer;
}

// Does no bounds check: h must have length() readable bytes, which the callers ensure by never
// starting past n - m.
bool FoldedSearch::matchesAt(const unsigned char *h) const
{
    const auto *n = reinterpret_cast<const unsigned char *>(m_needle.data());
    for (size_t j = 0; j < m_needle.size(); ++j) {
        if (m_fold[h[j]] != n[j])
            return false;
    }
    return true;
}

// The first candidate start in first..last (0-based) where the search text
// occurs, or -1.
int FoldedSearch::scanForward(const unsigned char *h, int first, int last) const
{
    int k = first;
#if defined(__SSE2__)
    if (m_fast) {
        // Sixteen starts at a time: the first and the last byte of the
        // search text must both fit before the whole of it is compared.
        const int tail = length() - 1;
        const __m128i f0 = _mm_set1_epi8(static_cast<char>(m_firstBytes[0]));
        const __m128i f1 = _mm_set1_epi8(static_cast<char>(m_firstBytes[1]));
        const __m128i l0 = _mm_set1_epi8(static_cast<char>(m_lastBytes[0]));
        const __m128i l1 = _mm_set1_epi8(static_cast<char>(m_lastBytes[1]));
        // Both loads stay inside the text because last is n - m: the second ends at k + 15 + m -
        // 1, at most n - 1. With n = 40 and m = 5, last is 35; blocks start at 0 and 16, and
        // starts 32..35 are left to the plain loop.
        for (; k + 15 <= last; k += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + k + tail));
            auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(EitherOf(a, f0, f1), EitherOf(b, l0, l1))));
            while (mask != 0) {
                // The lowest set bit is the earliest start, so the first full match is the answer;
                // a failed candidate's bit is cleared below.
                const int at = k + __builtin_ctz(mask);
                if (matchesAt(h + at))
                    return at;
                mask &= mask - 1;
            }
        }
    }
#endif
    const unsigned char first0 = static_cast<unsigned char>(m_needle.front());
    // Takes the fewer than sixteen starts left over, or the whole range when no block loop ran.
    for (; k <= last; ++k) {
        if (m_fold[h[k]] == first0 && matchesAt(h + k))
            return k;
    }
    return -1;
}

// The last candidate start in first..last (0-based) where the search text
// occurs, or -1.
int FoldedSearch::scanBackward(const unsigned char *h, int first, int last) const
{
    int k = last;
#if defined(__SSE2__)
    if (m_fast) {
        const int tail = length() - 1;
        const __m128i f0 = _mm_set1_epi8(static_cast<char>(m_firstBytes[0]));
        const __m128i f1 = _mm_set1_epi8(static_cast<char>(m_firstBytes[1]));
        const __m128i l0 = _mm_set1_epi8(static_cast<char>(m_lastBytes[0]));
        const __m128i l1 = _mm_set1_epi8(static_cast<char>(m_lastBytes[1]));
        // Blocks of the sixteen starts k - 15..k.
        for (; k - 15 >= first; k -= 16) {
            const int base = k - 15;
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + base));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + base + tail));
            auto mask =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(EitherOf(a, f0, f1), EitherOf(b, l0, l1))));
            while (mask != 0) {
                // The highest set bit is the latest start in the block, which a backward search
                // must try first. The loop condition keeps mask from being 0, for which
                // __builtin_clz is undefined.
                const int bit = 31 - __builtin_clz(mask);
                if (matchesAt(h + base + bit))
                    return base + bit;
                mask &= ~(1U << bit);
            }
        }
    }
#endif
    const unsigned char first0 = static_cast<unsigned char>(m_needle.front());
    for (; k >= first; --k) {
        if (m_fold[h[k]] == first0 && matchesAt(h + k))
            return k;
    }
    return -1;
}

int FoldedSearch::findForward(std::string_view prepared, int from) const
{
    const int m = length();
    const int n = Length(prepared);
    if (m == 0 || from < 1 || (m_firstCount == 0 || m_lastCount == 0))
        return 0;
    const int last = n - m;
    // Also covers a text shorter than the search text, where last is negative. With n = 10 and m =
    // 3, from = 8 is the last start that fits and 9 gives 0.
    if (from - 1 > last)
        return 0;
    const int at = scanForward(Bytes(prepared), from - 1, last);
    return at < 0 ? 0 : at + 1;
}

int FoldedSearch::findBackward(std::string_view prepared, int lastStart) const
{
    const int m = length();
    const int n = Length(prepared);
    if (m == 0 || lastStart < 1 || m > n || (m_firstCount == 0 || m_lastCount == 0))
        return 0;
    // A lastStart too near the end is pulled back to the last start that fits: n = 10, m = 3 and
    // lastStart = 10 give index 7, position 8.
    const int last = std::min(lastStart - 1, n - m);
    const int at = scanBackward(Bytes(prepared), 0, last);
    return at < 0 ? 0 : at + 1;
}

bool FoldedSearch::isWholeWord(std::string_view prepared, int pos) const
{
    const int m = length();
    const auto folded = [&](int index) { return m_fold[Bytes(prepared)[index]]; };
    // pos is 1-based, so the byte before it has index pos - 2 and the byte after the occurrence
    // has index pos + m - 1. For "dog" at 5 in "cat dog", index 3 is a space and nothing follows,
    // so it is a whole word.
    const bool before = pos > 1 && IsAsciiAlnum(folded(pos - 2));
    const bool after = pos + m <= Length(prepared) && IsAsciiAlnum(folded(pos + m - 1));
    return !before && !after;
}

ItemTest TestItem(const FoldedSearch &search, std::string_view text, SearchDirection direction, int limit,
                  bool wholeWord, const ShowableOccurrence &showable)
{
    std::string buffer;
    const std::string_view s = search.prepare(text, buffer);
    const int m = search.length();
    ItemTest result;
    for (;;) {
        const int f =
            direction == SearchDirection::Forward ? search.findForward(s, limit) : search.findBackward(s, limit);
        result.rawPos = f;
        if (f == 0)
            return result;
        // showable is asked only about occurrences that passed the whole-word test.
        const bool accepted = (!wholeWord || search.isWholeWord(s, f)) && (!showable || showable(f, m));
        if (accepted) {
            result.pos = f;
            return result;
        }
        if (direction == SearchDirection::Forward) {
            // Nothing can begin after an occurrence that ends the text.
            if (f + m > Length(s))
                return result;
            // Advances one byte, not m, so overlapping occurrences are tested too. For the whole
            // word "cat" in "concat cat", position 4 is rejected, the search resumes at 5 and
            // position 8 is accepted.
            limit = f + 1;
        } else {
            if (f <= 1)
                return result;
            limit = f - 1;
        }
        result.restarted = true;
    }
}

std::optional<SearchMatch> RunSearch(SearchState &state, SearchDirection direction, ByteSelection selection,
                                     const SearchItems &items, const CodePage &codePage)
{
    // Taken before the early return, so a pass with nothing to search uses the flag up as well.
    const bool firstPass = std::exchange(state.firstPass, false);
    if (state.searchText.empty() || items.count <= 0)
        return std::nullopt;
    state.searchEnded = false;
    const FoldedSearch search(state.searchText, codePage);
    const int m = search.length();
    // The check above guarantees a count of at least 1, which std::clamp needs for its bounds to
    // be in order. A searchStart of 0 becomes 1.
    const int first = std::clamp(state.searchStart, 1, items.count);

    const auto test = [&](int p, int limit) {
        ShowableOccurrence showable;
        if (items.showable)
            showable = [&items, p](int pos, int length) { return items.showable(p, pos, length); };
        const ItemTest t = TestItem(search, items.text(p), direction, limit, state.wholeWord, showable);
        state.foundPos = t.rawPos;
        // Only a restarted test moves searchStart, even if the item then gives no match. The walk
        // is unaffected, since first was fixed before it.
        if (t.restarted)
            state.searchStart = p;
        return t.pos;
    };

    if (direction == SearchDirection::Forward) {
        for (int p = first; p <= items.count; ++p) {
            if (p + kPrefetchItems <= items.count)
                PrefetchText(items.text(p + kPrefetchItems));
            // selection.end is 0-based and exclusive, so adding 1 gives the 1-based position just
            // after the selection: bytes 4..6 selected means end = 7 and a search from 8.
            const int from = (p == first && !firstPass) ? selection.end + 1 : 1;
            if (const int f = test(p, from); f > 0)
                return SearchMatch{p, f};
            // Reached only without a match, so a match in the last item leaves searchEnded false.
            if (p == items.count)
                state.searchEnded = true;
            if (items.passed)
                items.passed(p);
        }
        return std::nullopt;
    }

    for (int p = first; p >= 1; --p) {
        if (p - kPrefetchItems >= 1)
            PrefetchText(items.text(p - kPrefetchItems));
        // The first item: occurrences whose last byte lies at or before the
        // selection's start, counted 1-based.
        const int last = p == first ? selection.start - m + 1 : Length(items.text(p)) - m + 1;
        // With selection.start = 7 and m = 3, last is 5: that occurrence covers positions 5..7 and
        // ends just before the selection. When there is too little room, last falls below 1 and
        // findBackward returns 0.
        if (const int f = test(p, last); f > 0)
            return SearchMatch{p, f};
        if (p == 1)
            state.searchEnded = true;
        if (items.passed)
            items.passed(p);
    }
    return std::nullopt;
}

} // namespace qv::core
