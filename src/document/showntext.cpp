// SPDX-License-Identifier: MIT
#include "document/showntext.h"

#include "core/codepage.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace qv::document {

namespace {

constexpr char32_t kBreak = U'\n';

// Characters the text box turns into a line break of its own.
bool IsBreakCharacter(char32_t c)
{
    return c == U'\n' || c == U'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

// Alignments costlier than this many inserted and removed elements are not
// searched further: the region counts as rewritten. Lines are aligned
// first, so the character limit only applies inside changed lines.
constexpr int kMaxLineEdits = 2000;
constexpr int kMaxCharacterEdits = 1000;

using Pairs = std::vector<std::pair<int, int>>;

// Index pairs (i, j), both increasing, of a longest common subsequence of
// two sequences of lengths n and m, by Myers' O(ND) algorithm; nothing when
// more than maxEdits insertions and deletions are needed.
template<class Equal> std::optional<Pairs> CommonSubsequence(int n, int m, const Equal &equal, int maxEdits)
{
    if (std::abs(n - m) > maxEdits)
        return std::nullopt;
    const int limit = std::min(n + m, maxEdits);
    const int offset = limit + 1;
    std::vector<int> v(static_cast<size_t>(2 * limit + 3), 0);
    const auto at = [&v, offset](int k) -> int & { return v[static_cast<size_t>(offset + k)]; };
    // trace[d][k + d]: the furthest x reached on diagonal k with d edits.
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= limit; ++d) {
        std::vector<int> row(static_cast<size_t>(2 * d + 1), 0);
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && equal(x, y)) {
                ++x;
                ++y;
            }
            at(k) = x;
            row[static_cast<size_t>(k + d)] = x;
            if (x < n || y < m)
                continue;

            trace.push_back(std::move(row));
            Pairs pairs;
            int px = n;
            int py = m;
            for (int e = d; e > 0; --e) {
                const std::vector<int> &previous = trace[static_cast<size_t>(e - 1)];
                const auto before = [&previous, e](int kk) { return previous[static_cast<size_t>(kk + e - 1)]; };
                const int kk = px - py;
                const bool down = kk == -e || (kk != e && before(kk - 1) < before(kk + 1));
                const int previousK = down ? kk + 1 : kk - 1;
                const int previousX = before(previousK);
                const int snakeStart = down ? previousX : previousX + 1;
                while (px > snakeStart) {
                    --px;
                    --py;
                    pairs.emplace_back(px, py);
                }
                px = previousX;
                py = previousX - previousK;
            }
            while (px > 0 && py > 0) {
                --px;
                --py;
                pairs.emplace_back(px, py);
            }
            std::reverse(pairs.begin(), pairs.end());
            return pairs;
        }
        trace.push_back(std::move(row));
    }
    return std::nullopt;
}

// The pieces of a byte string, one per character: how many bytes each takes
// and how many UTF-16 units of decoded it gives.
struct Pieces
{
    QString decoded;
    std::vector<std::pair<int, int>> sizes; // bytes, units
};

// A single-byte code page gives one piece per byte; for a multi-byte one
// each decoded character is encoded again to learn its length, and a string
// that does not survive that (invalid sequences) is taken byte by byte.
Pieces SplitCharacters(std::string_view bytes, const core::CodePage &codePage)
{
    Pieces pieces;
    pieces.decoded = codePage.toUnicode(bytes);
    const QString &all = pieces.decoded;
    if (codePage.isSingleByte() && all.size() == static_cast<qsizetype>(bytes.size())) {
        pieces.sizes.assign(bytes.size(), {1, 1});
        return pieces;
    }
    if (!codePage.isSingleByte()) {
        size_t used = 0;
        for (qsizetype i = 0; i < all.size();) {
            const int units = (all[i].isHighSurrogate() && i + 1 < all.size()) ? 2 : 1;
            const int size = static_cast<int>(codePage.fromUnicode(all.mid(i, units)).size());
            used += static_cast<size_t>(size);
            pieces.sizes.emplace_back(size, units);
            i += units;
        }
        if (used == bytes.size() && codePage.fromUnicode(all) == bytes)
            return pieces;
    }
    pieces.decoded.clear();
    pieces.sizes.clear();
    for (const char byte : bytes) {
        const QString one = codePage.toUnicode(std::string_view(&byte, 1));
        pieces.decoded += one;
        pieces.sizes.emplace_back(1, static_cast<int>(one.size()));
    }
    return pieces;
}

// The text box's content as elements: one per character, '\n' for each line
// break whatever its form.
std::vector<char32_t> Elements(const QString &content)
{
    std::vector<char32_t> elements;
    elements.reserve(static_cast<size_t>(content.size()));
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c == QLatin1Char('\r') && i + 1 < content.size() && content[i + 1] == QLatin1Char('\n'))
            ++i;
        if (c.isHighSurrogate() && i + 1 < content.size() && content[i + 1].isLowSurrogate()) {
            elements.push_back(QChar::surrogateToUcs4(c, content[i + 1]));
            ++i;
        } else {
            elements.push_back(IsBreakCharacter(c.unicode()) ? kBreak : c.unicode());
        }
    }
    return elements;
}

// Lines of elements[start, end): each ends after a break, the last at end.
std::vector<std::pair<int, int>> Lines(const std::vector<char32_t> &elements, int start, int end)
{
    std::vector<std::pair<int, int>> lines;
    int lineStart = start;
    for (int i = start; i < end; ++i) {
        if (elements[static_cast<size_t>(i)] == kBreak) {
            lines.emplace_back(lineStart, i + 1);
            lineStart = i + 1;
        }
    }
    if (lineStart < end)
        lines.emplace_back(lineStart, end);
    return lines;
}

// For every element of b, the element of a it is the same character as
// (-1 for none): equal beginnings and ends first, then equal lines, then the
// characters inside the lines that differ.
std::vector<int> Align(const std::vector<char32_t> &a, const std::vector<char32_t> &b)
{
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    std::vector<int> matchOfB(b.size(), -1);
    const auto match = [&matchOfB](int i, int j) { matchOfB[static_cast<size_t>(j)] = i; };

    int prefix = 0;
    while (prefix < n && prefix < m && a[static_cast<size_t>(prefix)] == b[static_cast<size_t>(prefix)]) {
        match(prefix, prefix);
        ++prefix;
    }
    int suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           a[static_cast<size_t>(n - 1 - suffix)] == b[static_cast<size_t>(m - 1 - suffix)]) {
        match(n - 1 - suffix, m - 1 - suffix);
        ++suffix;
    }
    if (prefix + suffix == n || prefix + suffix == m)
        return matchOfB;

    // The characters of a[aStart, aEnd) and b[bStart, bEnd).
    const auto alignCharacters = [&](int aStart, int aEnd, int bStart, int bEnd) {
        const auto equal = [&](int i, int j) {
            return a[static_cast<size_t>(aStart + i)] == b[static_cast<size_t>(bStart + j)];
        };
        if (const auto pairs = CommonSubsequence(aEnd - aStart, bEnd - bStart, equal, kMaxCharacterEdits)) {
            for (const auto &[i, j] : *pairs)
                match(aStart + i, bStart + j);
        }
    };

    const auto aLines = Lines(a, prefix, n - suffix);
    const auto bLines = Lines(b, prefix, m - suffix);
    std::unordered_map<std::u32string, int> ids;
    const auto idsOf = [&ids](const std::vector<char32_t> &elements, const std::vector<std::pair<int, int>> &lines) {
        std::vector<int> out;
        out.reserve(lines.size());
        for (const auto &[start, end] : lines) {
            std::u32string line(elements.begin() + start, elements.begin() + end);
            out.push_back(ids.emplace(std::move(line), static_cast<int>(ids.size())).first->second);
        }
        return out;
    };
    const std::vector<int> aIds = idsOf(a, aLines);
    const std::vector<int> bIds = idsOf(b, bLines);
    const auto sameLine = [&](int i, int j) { return aIds[static_cast<size_t>(i)] == bIds[static_cast<size_t>(j)]; };
    const auto linePairs =
        CommonSubsequence(static_cast<int>(aLines.size()), static_cast<int>(bLines.size()), sameLine, kMaxLineEdits);
    if (!linePairs) {
        alignCharacters(prefix, n - suffix, prefix, m - suffix);
        return matchOfB;
    }

    int aNext = prefix;
    int bNext = prefix;
    for (const auto &[i, j] : *linePairs) {
        const auto &[aStart, aEnd] = aLines[static_cast<size_t>(i)];
        const auto &[bStart, bEnd] = bLines[static_cast<size_t>(j)];
        if (aNext < aStart && bNext < bStart)
            alignCharacters(aNext, aStart, bNext, bStart);
        for (int e = 0; e < aEnd - aStart; ++e)
            match(aStart + e, bStart + e);
        aNext = aEnd;
        bNext = bEnd;
    }
    if (aNext < n - suffix && bNext < m - suffix)
        alignCharacters(aNext, n - suffix, bNext, m - suffix);
    return matchOfB;
}

void AppendElement(QString &text, char32_t element)
{
    if (element == kBreak) {
        text += QStringLiteral("\r\n");
    } else if (QChar::requiresSurrogates(element)) {
        text += QChar(QChar::highSurrogate(element));
        text += QChar(QChar::lowSurrogate(element));
    } else {
        text += QChar(static_cast<char16_t>(element));
    }
}

} // namespace

ShownText::ShownText(std::string bytes, const core::CodePage &codePage)
    : m_bytes(std::move(bytes))
{
    if (!codePage.isSingleByte()) {
        m_maps = std::make_shared<const Maps>(BuildMaps(m_bytes, codePage, &m_display));
        return;
    }
    // One character per byte: the display is the decoded text with each
    // break made one '\n', in place.
    m_display = codePage.toUnicode(m_bytes);
    m_oneBytePerCharacter = true;
    QChar *out = m_display.data();
    const QChar *in = out;
    const QChar *const end = in + m_display.size();
    while (in < end) {
        const QChar c = *in++;
        if (c == QLatin1Char('\r')) {
            if (in < end && *in == QLatin1Char('\n'))
                ++in;
            *out++ = QLatin1Char('\n');
        } else if (IsBreakCharacter(c.unicode())) {
            *out++ = QLatin1Char('\n');
        } else {
            // A surrogate of its own would pair with its neighbour in the
            // content: such a text takes the maps.
            if (c.isSurrogate())
                m_oneBytePerCharacter = false;
            *out++ = c;
        }
    }
    m_display.truncate(out - m_display.constData());
}

ShownText::Maps ShownText::BuildMaps(const std::string &bytes, const core::CodePage &codePage, QString *display)
{
    Maps maps;
    std::vector<char32_t> &elements = maps.elements;
    std::vector<Source> &sources = maps.sources;
    std::vector<int> &sourceOf = maps.sourceOf;
    QString shown;
    const Pieces pieces = SplitCharacters(bytes, codePage);
    elements.reserve(pieces.sizes.size());
    sourceOf.reserve(pieces.sizes.size());
    sources.reserve(pieces.sizes.size());
    shown.reserve(static_cast<qsizetype>(pieces.sizes.size()));
    int byteOffset = 0;
    int leading = 0;
    qsizetype unit = 0;
    for (size_t p = 0; p < pieces.sizes.size(); ++p) {
        auto [byteCount, units] = pieces.sizes[p];
        const QStringView text = QStringView(pieces.decoded).mid(unit, units);
        unit += units;
        Source source{byteOffset, byteCount, static_cast<int>(elements.size()), 0};
        if (text.size() == 1 && IsBreakCharacter(text[0].unicode())) {
            // CR LF is one break; a lone CR or LF is one too.
            if (text[0] == QLatin1Char('\r') && p + 1 < pieces.sizes.size() && pieces.sizes[p + 1].second == 1 &&
                pieces.decoded[unit] == QLatin1Char('\n')) {
                source.byteCount += pieces.sizes[p + 1].first;
                ++unit;
                ++p;
            }
            elements.push_back(kBreak);
            shown += QLatin1Char('\n');
        } else if (text.size() == 1) {
            elements.push_back(text[0].unicode());
            shown += text;
        } else {
            const std::vector<char32_t> characters = Elements(text.toString());
            elements.insert(elements.end(), characters.begin(), characters.end());
            shown += text;
        }
        byteOffset += source.byteCount;
        source.elementCount = static_cast<int>(elements.size()) - source.firstElement;
        if (source.elementCount == 0) {
            // Bytes that show nothing go with the character before them, or
            // at the start with the first one after them.
            if (sources.empty())
                leading += source.byteCount;
            else
                sources.back().byteCount += source.byteCount;
            continue;
        }
        source.byteStart -= leading;
        source.byteCount += leading;
        leading = 0;
        sourceOf.resize(elements.size(), static_cast<int>(sources.size()));
        sources.push_back(source);
    }
    if (display != nullptr)
        *display = std::move(shown);
    return maps;
}

const ShownText::Maps &ShownText::maps(const core::CodePage &codePage) const
{
    if (!m_maps)
        m_maps = std::make_shared<const Maps>(BuildMaps(m_bytes, codePage, nullptr));
    return *m_maps;
}

std::string ShownText::storeBack(const QString &content, const core::CodePage &codePage) const
{
    if (content == m_display)
        return m_bytes;
    if (const std::optional<Edit> edit = findEdit(0, 0, content, codePage)) {
        std::string out;
        out.reserve(m_bytes.size() - (edit->byteEnd - edit->byteStart) + edit->replacement.size());
        out.append(m_bytes, 0, edit->byteStart);
        out += edit->replacement;
        out.append(m_bytes, edit->byteEnd);
        return out;
    }
    return storeBackByMaps(content, codePage);
}

ShownText ShownText::storedBack(const QString &content, const core::CodePage &codePage) const
{
    if (content == m_display)
        return *this;
    ShownText stored = *this;
    if (stored.storeEdit(0, 0, content, codePage) != EditStored::NotTaken)
        return stored;
    return ShownText(storeBackByMaps(content, codePage), codePage);
}

ShownText::EditStored ShownText::storeEdit(qsizetype keptStart, qsizetype keptEnd, QStringView middle,
                                           const core::CodePage &codePage)
{
    std::optional<Edit> edit = findEdit(keptStart, keptEnd, middle, codePage);
    if (!edit)
        return EditStored::NotTaken;
    m_bytes.replace(edit->byteStart, edit->byteEnd - edit->byteStart, edit->replacement);
    m_maps.reset();
    if (!edit->readsBack) {
        *this = ShownText(std::move(m_bytes), codePage);
        return EditStored::ShownAsStored;
    }
    m_display.replace(edit->start, edit->removed, edit->inserted);
    return EditStored::ShownAsContent;
}

namespace {

// The length of the common start of two runs of UTF-16, compared a block at
// a time.
qsizetype CommonPrefix(const QChar *a, const QChar *b, qsizetype length)
{
    constexpr qsizetype kBlock = 512;
    qsizetype i = 0;
    while (i + kBlock <= length && std::memcmp(a + i, b + i, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < length && a[i] == b[i])
        ++i;
    return i;
}

// The length of the common end of a[0, n) and b[0, m), at most limit.
qsizetype CommonSuffix(const QChar *a, qsizetype n, const QChar *b, qsizetype m, qsizetype limit)
{
    constexpr qsizetype kBlock = 512;
    qsizetype i = 0;
    while (i + kBlock <= limit && std::memcmp(a + n - i - kBlock, b + m - i - kBlock, kBlock * sizeof(QChar)) == 0)
        i += kBlock;
    while (i < limit && a[n - 1 - i] == b[m - 1 - i])
        ++i;
    return i;
}

// Steps through the bytes of a text of one byte per character, where only a
// CR LF makes one element of two bytes, from element to element.
class ByteWalk final
{
public:
    explicit ByteWalk(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    // The first byte of element e (not before the current one).
    size_t byteOf(qsizetype e)
    {
        while (m_element < e) {
            // Up to the next CR every byte is an element of its own.
            const size_t span = std::min(m_bytes.size() - m_byte, static_cast<size_t>(e - m_element));
            const void *cr = std::memchr(m_bytes.data() + m_byte, '\r', span);
            if (cr == nullptr) {
                m_byte += span;
                m_element += static_cast<qsizetype>(span);
                break;
            }
            const auto skipped = static_cast<size_t>(static_cast<const char *>(cr) - (m_bytes.data() + m_byte));
            m_byte += skipped;
            m_element += static_cast<qsizetype>(skipped);
            if (m_element == e)
                break;
            m_byte += sizeAt(m_byte);
            ++m_element;
        }
        return m_byte;
    }
    // How many bytes the element starting at byte takes.
    size_t sizeAt(size_t byte) const
    {
        return m_bytes[byte] == '\r' && byte + 1 < m_bytes.size() && m_bytes[byte + 1] == '\n' ? 2 : 1;
    }

private:
    std::string_view m_bytes;
    size_t m_byte = 0;
    qsizetype m_element = 0;
};

} // namespace

std::optional<ShownText::Edit> ShownText::findEdit(qsizetype keptStart, qsizetype keptEnd, QStringView middle,
                                                   const core::CodePage &codePage) const
{
    const qsizetype n = m_display.size();
    if (!m_oneBytePerCharacter || !codePage.isSingleByte() || keptStart < 0 || keptEnd < 0 || keptStart + keptEnd > n)
        return std::nullopt;
    // The content in three parts: the display's start, middle, the
    // display's end.
    const QChar *a = m_display.constData();
    const qsizetype midEnd = keptStart + middle.size();
    const qsizetype m = midEnd + keptEnd;
    const QChar *tail = a + n - keptEnd; // content[midEnd + i] is tail[i]
    // The content's units [from, to), put together from its parts.
    const auto contentPart = [&](qsizetype from, qsizetype to) {
        QString part;
        part.reserve(to - from);
        if (from < keptStart)
            part.append(a + from, std::min(to, keptStart) - from);
        if (from < midEnd && to > keptStart) {
            const qsizetype f = std::max(from, keptStart);
            part.append(middle.mid(f - keptStart, std::min(to, midEnd) - f));
        }
        if (to > midEnd) {
            const qsizetype f = std::max(from, midEnd);
            part.append(tail + (f - midEnd), to - f);
        }
        return part;
    };

    // The longest equal start and end, as comparing the whole texts would
    // find them: the kept parts are equal already.
    const qsizetype limit = std::min(n, m);
    qsizetype prefix = keptStart;
    prefix += CommonPrefix(a + prefix, middle.data(), std::min(limit, midEnd) - prefix);
    if (prefix == midEnd)
        prefix += CommonPrefix(a + prefix, tail, limit - prefix);
    // (The end cannot run past the middle: the start covers the kept start.)
    qsizetype suffix = std::min(keptEnd, limit - prefix);
    if (suffix == keptEnd)
        suffix +=
            CommonSuffix(a, n - suffix, middle.data(), middle.size(), std::min(middle.size(), limit - prefix - suffix));
    // What the edit left between the equal ends. The display holds no CR and
    // no break but '\n', so equal ends are equal characters and breaks.
    const QStringView before(a + prefix, n - prefix - suffix);
    const QString afterText = contentPart(prefix, m - suffix);
    const QStringView after(afterText);
    for (const QChar c : after) {
        if (c == QLatin1Char('\r') || (c != QLatin1Char('\n') && IsBreakCharacter(c.unicode())) || c.isSurrogate())
            return std::nullopt;
    }

    // Inside the edited part, the characters that stayed, as the maps would
    // align them.
    std::vector<int> matchOfB(static_cast<size_t>(after.size()), -1);
    if (!before.empty() && !after.empty()) {
        const auto elementsOf = [](QStringView text) {
            std::vector<char32_t> elements;
            elements.reserve(static_cast<size_t>(text.size()));
            for (const QChar c : text)
                elements.push_back(c.unicode());
            return elements;
        };
        matchOfB = Align(elementsOf(before), elementsOf(after));
    }

    Edit edit;
    edit.start = prefix;
    edit.removed = before.size();
    ByteWalk walk(m_bytes);
    edit.byteStart = walk.byteOf(prefix);
    std::string &out = edit.replacement;
    // A lone CR followed by a lone LF would read back as one break.
    const auto lastByte = [&] {
        return out.empty() ? (edit.byteStart > 0 ? m_bytes[edit.byteStart - 1] : '\0') : out.back();
    };
    const auto append = [&](std::string_view bytes) {
        if (lastByte() == '\r' && !bytes.empty() && bytes.front() == '\n')
            out += '\r';
        out += bytes;
    };
    QString typed;
    const auto flushTyped = [&] {
        if (typed.isEmpty())
            return;
        const std::string encoded = codePage.fromUnicode(typed);
        edit.readsBack = edit.readsBack && codePage.toUnicode(encoded) == typed;
        append(encoded);
        typed.clear();
    };
    for (qsizetype j = 0; j < after.size(); ++j) {
        const int i = matchOfB[static_cast<size_t>(j)];
        if (i >= 0) {
            flushTyped();
            const size_t byte = walk.byteOf(prefix + i);
            append(std::string_view(m_bytes).substr(byte, walk.sizeAt(byte)));
        } else {
            AppendElement(typed, after[j].unicode());
        }
    }
    flushTyped();
    edit.byteEnd = walk.byteOf(n - suffix);
    if (lastByte() == '\r' && edit.byteEnd < m_bytes.size() && m_bytes[edit.byteEnd] == '\n')
        out += '\r';
    edit.inserted = afterText;
    return edit;
}

std::string ShownText::storeBackByMaps(const QString &content, const core::CodePage &codePage) const
{
    const Maps &maps = this->maps(codePage);
    const std::vector<char32_t> &elements = maps.elements;
    const std::vector<Source> &sources = maps.sources;
    const std::vector<int> &sourceOf = maps.sourceOf;
    const std::vector<char32_t> edited = Elements(content);
    const std::vector<int> matchOfB = Align(elements, edited);
    std::vector<int> matchOfA(elements.size(), -1);
    for (size_t j = 0; j < matchOfB.size(); ++j) {
        if (matchOfB[j] >= 0)
            matchOfA[static_cast<size_t>(matchOfB[j])] = static_cast<int>(j);
    }
    // A source keeps its bytes when all of its elements stayed, in a row.
    const auto kept = [&](int i) {
        const Source &source = sources[static_cast<size_t>(sourceOf[static_cast<size_t>(i)])];
        const int first = matchOfA[static_cast<size_t>(source.firstElement)];
        for (int e = 0; e < source.elementCount; ++e) {
            const int j = matchOfA[static_cast<size_t>(source.firstElement + e)];
            if (first < 0 || j != first + e)
                return false;
        }
        return true;
    };

    std::string out;
    out.reserve(m_bytes.size() + static_cast<size_t>(content.size()));
    const auto append = [&out](std::string_view bytes) {
        // A lone CR followed by a lone LF would read back as one break.
        if (!out.empty() && out.back() == '\r' && !bytes.empty() && bytes.front() == '\n')
            out += '\r';
        out += bytes;
    };
    QString typed;
    const auto flushTyped = [&] {
        if (typed.isEmpty())
            return;
        append(codePage.fromUnicode(typed));
        typed.clear();
    };
    for (size_t j = 0; j < edited.size(); ++j) {
        const int i = matchOfB[j];
        if (i >= 0 && kept(i)) {
            flushTyped();
            const Source &source = sources[static_cast<size_t>(sourceOf[static_cast<size_t>(i)])];
            if (source.firstElement == i)
                append(std::string_view(m_bytes).substr(static_cast<size_t>(source.byteStart),
                                                        static_cast<size_t>(source.byteCount)));
        } else {
            AppendElement(typed, edited[j]);
        }
    }
    flushTyped();
    return out;
}

} // namespace qv::document
