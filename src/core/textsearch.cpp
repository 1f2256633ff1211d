// SPDX-License-Identifier: MIT
#include "core/textsearch.h"

#include "core/casefolding.h"
#include "core/codepage.h"
#include "core/displaytext.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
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

// The character whose UTF-8 sequence starts at 0-based k and its length in
// bytes; length 0 where the bytes hold no valid sequence.
struct Decoded
{
    char32_t c = 0;
    int length = 0;
};

Decoded DecodeAt(std::string_view s, int k)
{
    const auto *p = Bytes(s) + k;
    const int left = Length(s) - k;
    const unsigned lead = p[0];
    if (lead < 0x80)
        return {lead, 1};
    const auto continuation = [&](int i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1))
        return {((lead & 0x1F) << 6) | (p[1] & 0x3F), 2};
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        const char32_t c = ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? Decoded{} : Decoded{c, 3};
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        const char32_t c = ((lead & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return c < 0x10000 || c > 0x10FFFF ? Decoded{} : Decoded{c, 4};
    }
    return {};
}

// The character that ends just before 0-based end; length 0 where none
// does (the text's start, or bytes that hold no valid sequence).
Decoded DecodeBefore(std::string_view s, int end)
{
    int k = end - 1;
    while (k > 0 && k > end - 4 && (Bytes(s)[k] & 0xC0) == 0x80)
        --k;
    if (k < 0)
        return {};
    const Decoded d = DecodeAt(s, k);
    return k + d.length == end ? d : Decoded{};
}

std::string Utf8Of(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

// Whether a user could place the caret at 0-based offset: not inside a
// grapheme cluster (a letter and its combining marks, an emoji sequence)
// nor between the CR and LF of a line break. Only the characters around
// the offset are looked at.
bool IsGraphemeEdge(std::string_view s, int offset)
{
    if (offset <= 0 || offset >= Length(s))
        return true;
    const auto *h = Bytes(s);
    if (h[offset - 1] < 0x80 && h[offset] < 0x80)
        return !(h[offset - 1] == '\r' && h[offset] == '\n');
    constexpr int kAround = 64;
    int from = std::max(offset - kAround, 0);
    while (from < offset && (h[from] & 0xC0) == 0x80)
        ++from;
    const int to = std::min(offset + kAround, Length(s));
    const QString before = QString::fromUtf8(s.data() + from, offset - from);
    const QString text = before + QString::fromUtf8(s.data() + offset, to - offset);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(before.size());
    return finder.isAtBoundary();
}

} // namespace

std::string LowerSearchText(std::string_view text, const CodePage &codePage)
{
    if (!IsUtf8(codePage))
        return AnsiLower(text, codePage);
    return QString::fromUtf8(text.data(), Length(text)).toLower().toStdString();
}

bool IsUtf8(const CodePage &codePage)
{
    QString name = QString::fromStdString(codePage.name()).toUpper();
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char('_'));
    return name == QLatin1String("UTF8");
}

FoldedSearch::FoldedSearch(std::string lowerText, const CodePage &codePage)
    : m_needle(std::move(lowerText))
    , m_singleByte(codePage.isSingleByte())
    , m_unicode(IsUtf8(codePage))
    , m_codePage(&codePage)
{
    if (m_unicode) {
        prepareUnicode();
        return;
    }
    if (m_singleByte) {
        m_fold = LowerTable(codePage);
    } else {
        m_leadBytes = LeadBytesOf(codePage);
        // The text is lowered before the search; a trail byte that looks
        // like a capital must then match as it is.
        for (size_t b = 0; b < m_fold.size(); ++b)
            m_fold[b] = static_cast<unsigned char>(b);
    }
    if (m_needle.empty())
        return;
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

void FoldedSearch::prepareUnicode()
{
    const QString folded = CaseFolded(QString::fromUtf8(m_needle.data(), length()));
    for (const char32_t c : folded.toUcs4())
        m_folded.push_back(c);
    if (m_folded.empty())
        return;
    // While a text's bytes are ASCII each folds into one ASCII character,
    // so the search text's ASCII head is compared with them byte by byte.
    for (const char32_t c : m_folded) {
        if (c >= 0x80 || m_asciiHead.size() == 8)
            break;
        m_asciiHead.push_back(static_cast<char>(c));
    }
    // Every character that can open an occurrence: the first folded
    // character itself and those that fold into something beginning with it.
    std::vector<char32_t> openers = FoldsBeginningWith(m_folded[0]);
    openers.push_back(m_folded[0]);
    for (const char32_t c : openers) {
        const std::string bytes = Utf8Of(c);
        const auto first = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 1) {
            m_asciiFirst[first] = true;
        } else {
            m_wideFirst[first] = true;
            m_wideSecond[static_cast<unsigned char>(bytes[1])] = true;
        }
    }
    // After a one-byte opener comes the next character, which must fold
    // into something that begins with the second folded character.
    m_anySecond = m_folded.size() == 1;
    if (!m_anySecond) {
        std::vector<char32_t> seconds = FoldsBeginningWith(m_folded[1]);
        seconds.push_back(m_folded[1]);
        for (const char32_t c : seconds)
            m_asciiSecond[static_cast<unsigned char>(Utf8Of(c)[0])] = true;
    }
    m_blockScan = !m_anySecond;
    const std::array<const std::array<bool, 256> *, 4> sets = {&m_asciiFirst, &m_asciiSecond, &m_wideFirst,
                                                               &m_wideSecond};
    for (size_t i = 0; i < sets.size(); ++i) {
        std::vector<unsigned char> bytes;
        for (size_t b = 0; b < 256; ++b) {
            if ((*sets[i])[b])
                bytes.push_back(static_cast<unsigned char>(b));
        }
        if (bytes.size() > m_lanes[i].size()) {
            m_blockScan = false;
            continue;
        }
        m_laneCounts[i] = static_cast<int>(bytes.size());
        // A set repeats its last byte in the lanes it does not fill; an
        // empty one holds a byte no sequence of it starts with here.
        const unsigned char filler = bytes.empty() ? (i == 0 || i == 2 ? 0xFF : 0x00) : bytes.back();
        for (size_t lane = 0; lane < m_lanes[i].size(); ++lane)
            m_lanes[i][lane] = lane < bytes.size() ? bytes[lane] : filler;
    }
}

// False when the ASCII bytes at k already differ from the folded search
// text's ASCII head: most candidates end there, without a full comparison.
inline bool FoldedSearch::mayMatchAt(const unsigned char *h, int k, int n) const
{
    const int head = static_cast<int>(m_asciiHead.size());
    for (int j = 0; j < head; ++j) {
        if (k + j >= n)
            return false;
        const unsigned char b = h[k + j];
        if (b >= 0x80)
            return true;
        const unsigned char folded = b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b;
        if (folded != static_cast<unsigned char>(m_asciiHead[static_cast<size_t>(j)]))
            return false;
    }
    return true;
}

int FoldedSearch::unicodeMatch(std::string_view text, int k) const
{
    const int n = Length(text);
    const auto *h = Bytes(text);
    size_t j = 0;
    int i = k;
    while (j < m_folded.size()) {
        if (i >= n)
            return 0;
        if (h[i] < 0x80) {
            const unsigned char b = h[i];
            const char32_t folded = b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b;
            if (m_folded[j] != folded)
                return 0;
            ++j;
            ++i;
            continue;
        }
        const Decoded d = DecodeAt(text, i);
        if (d.length == 0)
            return 0;
        const FoldedCharacter folded = CaseFold(d.c);
        for (int f = 0; f < folded.count; ++f, ++j) {
            if (j >= m_folded.size() || m_folded[j] != folded.characters[static_cast<size_t>(f)])
                return 0;
        }
        i += d.length;
    }
    // What the user sees as one character is never cut.
    if (!IsGraphemeEdge(text, k) || !IsGraphemeEdge(text, i))
        return 0;
    return i - k;
}

// The first 0-based start at or after first where an occurrence begins, or
// -1. A candidate start holds one of the openers' first bytes (never a
// continuation byte, so it begins a character), and the byte after it
// what the opener's kind allows; only candidates are compared in full.
int FoldedSearch::unicodeScanForward(std::string_view text, int first) const
{
    const int n = Length(text);
    const auto *h = Bytes(text);
    int k = std::max(first, 0);
#if defined(__SSE2__)
    if (m_blockScan) {
        __m128i lanes[16];
        for (size_t set = 0; set < m_lanes.size(); ++set) {
            for (size_t lane = 0; lane < 4; ++lane)
                lanes[set * 4 + lane] = _mm_set1_epi8(static_cast<char>(m_lanes[set][lane]));
        }
        // As few comparisons as each set needs; the same branch is taken
        // for every block.
        const std::array<int, 4> counts = m_laneCounts;
        const auto anyOf = [&lanes, &counts](__m128i block, size_t set) {
            switch (counts[set]) {
            case 0: return _mm_setzero_si128();
            case 1: return _mm_cmpeq_epi8(block, lanes[set * 4]);
            case 2: return EitherOf(block, lanes[set * 4], lanes[set * 4 + 1]);
            default:
                return _mm_or_si128(EitherOf(block, lanes[set * 4], lanes[set * 4 + 1]),
                                    EitherOf(block, lanes[set * 4 + 2], lanes[set * 4 + 3]));
            }
        };
        for (; k + 16 < n; k += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + k));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + k + 1));
            const __m128i ascii = _mm_and_si128(anyOf(a, 0), anyOf(b, 1));
            const __m128i wide = _mm_and_si128(anyOf(a, 2), anyOf(b, 3));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(ascii, wide)));
            while (mask != 0) {
                const int at = k + __builtin_ctz(mask);
                if (mayMatchAt(h, at, n) && unicodeMatch(text, at) > 0)
                    return at;
                mask &= mask - 1;
            }
        }
    }
#endif
    for (; k < n; ++k) {
        const unsigned char a = h[k];
        const unsigned char b = k + 1 < n ? h[k + 1] : 0;
        const bool candidate = (m_asciiFirst[a] && (m_anySecond || (k + 1 < n && m_asciiSecond[b]))) ||
                               (m_wideFirst[a] && k + 1 < n && m_wideSecond[b]);
        if (candidate && mayMatchAt(h, k, n) && unicodeMatch(text, k) > 0)
            return k;
    }
    return -1;
}

// The last 0-based start at or before last where an occurrence begins, or -1.
int FoldedSearch::unicodeScanBackward(std::string_view text, int last) const
{
    const int n = Length(text);
    const auto *h = Bytes(text);
    int k = std::min(last, n - 1);
    for (; k >= 0; --k) {
        const unsigned char a = h[k];
        const unsigned char b = k + 1 < n ? h[k + 1] : 0;
        const bool candidate = (m_asciiFirst[a] && (m_anySecond || (k + 1 < n && m_asciiSecond[b]))) ||
                               (m_wideFirst[a] && k + 1 < n && m_wideSecond[b]);
        if (candidate && mayMatchAt(h, k, n) && unicodeMatch(text, k) > 0)
            return k;
    }
    return -1;
}

bool FoldedSearch::unicodeWholeWord(std::string_view text, int pos) const
{
    const int start = pos - 1;
    const int end = start + unicodeMatch(text, start);
    const auto touches = [](const Decoded &outside, const Decoded &inside) {
        return outside.length > 0 && IsWordCharacter(outside.c) &&
               !(IsUnspacedScript(outside.c) || (inside.length > 0 && IsUnspacedScript(inside.c)));
    };
    const bool before = start > 0 && touches(DecodeBefore(text, start), DecodeAt(text, start));
    const bool after = end < Length(text) && touches(DecodeAt(text, end), DecodeBefore(text, end));
    return !before && !after;
}

std::string_view FoldedSearch::prepare(std::string_view text, std::string &buffer) const
{
    if (m_singleByte || m_unicode)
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
    if (m_unicode) {
        if (m_folded.empty() || from < 1 || from > Length(prepared))
            return 0;
        return unicodeScanForward(prepared, from - 1) + 1;
    }
    const int m = length();
    const int n = Length(prepared);
    if (m == 0 || from < 1 || (m_firstCount == 0 || m_lastCount == 0))
        return 0;
    const int last = n - m;
    if (from - 1 > last)
        return 0;
    const int at = scanForward(Bytes(prepared), from - 1, last);
    return at < 0 ? 0 : at + 1;
}

int FoldedSearch::findBackward(std::string_view prepared, int lastStart) const
{
    if (m_unicode) {
        if (m_folded.empty() || lastStart < 1)
            return 0;
        return unicodeScanBackward(prepared, lastStart - 1) + 1;
    }
    const int m = length();
    const int n = Length(prepared);
    if (m == 0 || lastStart < 1 || m > n || (m_firstCount == 0 || m_lastCount == 0))
        return 0;
    const int last = std::min(lastStart - 1, n - m);
    const int at = scanBackward(Bytes(prepared), 0, last);
    return at < 0 ? 0 : at + 1;
}

int FoldedSearch::occurrenceLength(std::string_view prepared, int pos) const
{
    return m_unicode ? unicodeMatch(prepared, pos - 1) : length();
}

bool FoldedSearch::isWholeWord(std::string_view prepared, int pos) const
{
    if (m_unicode)
        return unicodeWholeWord(prepared, pos);
    const int m = length();
    const auto folded = [&](int index) { return m_fold[Bytes(prepared)[index]]; };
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
    // Backward: the last start allowed, the last byte allowed staying
    // where limit put it.
    // An occurrence in UTF-8 may take fewer bytes than the search text (İ
    // for i and a combining dot), so any start up to the last byte may do.
    const int lastEnd = limit;
    int lastStart = 0;
    if (direction == SearchDirection::Backward)
        lastStart = search.comparesCharacters() ? limit : limit - m + 1;
    for (;;) {
        int f = 0;
        int length = 0;
        if (direction == SearchDirection::Forward) {
            f = search.findForward(s, limit);
            length = f > 0 ? search.occurrenceLength(s, f) : 0;
        } else {
            // An occurrence may take other bytes than the search text (in
            // UTF-8): one running past the last byte allowed is no
            // occurrence here, and an earlier one is looked for.
            for (;;) {
                f = search.findBackward(s, lastStart);
                length = f > 0 ? search.occurrenceLength(s, f) : 0;
                if (f == 0 || f + length - 1 <= lastEnd)
                    break;
                lastStart = f - 1;
            }
        }
        result.rawPos = f;
        if (f == 0)
            return result;
        const bool accepted = (!wholeWord || search.isWholeWord(s, f)) && (!showable || showable(f, length));
        if (accepted) {
            result.pos = f;
            result.length = length;
            return result;
        }
        if (direction == SearchDirection::Forward) {
            // Nothing can begin after an occurrence that ends the text.
            if (f + length > Length(s))
                return result;
            limit = f + 1;
        } else {
            if (f <= 1)
                return result;
            lastStart = f - 1;
        }
        result.restarted = true;
    }
}

std::optional<SearchMatch> RunSearch(SearchState &state, SearchDirection direction, ByteSelection selection,
                                     const SearchItems &items, const CodePage &codePage)
{
    const bool firstPass = std::exchange(state.firstPass, false);
    if (state.searchText.empty() || items.count <= 0)
        return std::nullopt;
    state.searchEnded = false;
    const FoldedSearch search(state.searchText, codePage);
    const int first = std::clamp(state.searchStart, 1, items.count);

    const auto test = [&](int p, int limit) {
        ShowableOccurrence showable;
        if (items.showable)
            showable = [&items, p](int pos, int length) { return items.showable(p, pos, length); };
        const ItemTest t = TestItem(search, items.text(p), direction, limit, state.wholeWord, showable);
        state.foundPos = t.rawPos;
        if (t.restarted)
            state.searchStart = p;
        return t;
    };

    if (direction == SearchDirection::Forward) {
        for (int p = first; p <= items.count; ++p) {
            if (p + kPrefetchItems <= items.count)
                PrefetchText(items.text(p + kPrefetchItems));
            const int from = (p == first && !firstPass) ? selection.end + 1 : 1;
            if (const ItemTest t = test(p, from); t.pos > 0)
                return SearchMatch{p, t.pos, t.length};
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
        const int last = p == first ? selection.start : Length(items.text(p));
        if (const ItemTest t = test(p, last); t.pos > 0)
            return SearchMatch{p, t.pos, t.length};
        if (p == 1)
            state.searchEnded = true;
        if (items.passed)
            items.passed(p);
    }
    return std::nullopt;
}

} // namespace qv::core
