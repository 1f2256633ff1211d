// SPDX-License-Identifier: MIT
// Reads a help outline written in Markdown.
#include "markdownoutline.h"

#include "markdownsyntax.h"

#include "core/codepage.h"

#include <QSet>
#include <QStringList>
#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace qv::cli {

namespace {

// One UTF-8 decoder for every line and piece of the source, reset before
// each so that every piece decodes as if alone (a sequence cut off at its end
// is an error rather than bytes held back for more input).
QStringDecoder &Utf8Decoder()
{
    thread_local QStringDecoder decoder(QStringDecoder::Utf8,
                                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    decoder.resetState();
    return decoder;
}

bool IsAsciiAlphanumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsValidUtf8(std::string_view bytes)
{
    // Plain ASCII, as most sources are, needs no decoder.
    if (IsAscii(bytes))
        return true;
    QStringDecoder &decoder = Utf8Decoder();
    const QString decoded = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

QString FromUtf8(std::string_view s)
{
    return Utf8Decoder()(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

// The value of a YAML scalar as a front matter block writes a title: plain,
// 'single-quoted' or "double-quoted". Block scalars give nothing.
std::optional<QString> YamlScalar(std::string_view value)
{
    value = TrimBlanks(value);
    if (value.empty() || value.front() == '|' || value.front() == '>')
        return std::nullopt;
    if (value.front() == '\'') {
        QString text;
        for (size_t i = 1; i < value.size(); ++i) {
            if (value[i] != '\'') {
                const size_t next = std::min(value.find('\'', i), value.size());
                text += FromUtf8(value.substr(i, next - i));
                i = next - 1;
                continue;
            }
            if (i + 1 < value.size() && value[i + 1] == '\'') {
                text += QLatin1Char('\'');
                ++i;
                continue;
            }
            return text;
        }
        return std::nullopt;
    }
    if (value.front() == '"') {
        std::string text;
        for (size_t i = 1; i < value.size(); ++i) {
            const char c = value[i];
            if (c == '"')
                return QString::fromStdString(text);
            if (c != '\\' || i + 1 >= value.size()) {
                text += c;
                continue;
            }
            const char e = value[++i];
            text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        return std::nullopt;
    }
    // A plain scalar ends before a comment.
    const size_t comment = value.find(" #");
    if (comment != std::string_view::npos)
        value = TrimBlanks(value.substr(0, comment));
    return FromUtf8(value);
}

// A line "key:" or "key: value" of a YAML mapping, its key a plain word or
// a quoted string.
bool IsYamlKeyLine(std::string_view line)
{
    if (line.empty())
        return false;
    size_t end = 0;
    if (line.front() == '"' || line.front() == '\'') {
        end = line.find(line.front(), 1);
        if (end == std::string_view::npos)
            return false;
        ++end;
    } else {
        while (end < line.size() &&
               (IsAsciiAlphanumeric(line[end]) || line[end] == '_' || line[end] == '-' || line[end] == '.'))
            ++end;
        if (end == 0)
            return false;
    }
    return end < line.size() && line[end] == ':' && (end + 1 == line.size() || IsBlank(line[end + 1]));
}

// A line a YAML front matter block may hold after its first key: another
// key, an indented line (a nested value, the lines of a block scalar), a
// list entry, a comment, or a blank line.
bool IsYamlLine(std::string_view line)
{
    if (line.empty() || IsBlank(line.front()) || line.front() == '#')
        return true;
    if (line.front() == '-' && (line.size() == 1 || IsBlank(line[1])))
        return true;
    return IsYamlKeyLine(line);
}

class OutlineReader final
{
public:
    OutlineReader(std::string_view utf8, const OutlineOptions &options)
        : m_options(options)
    {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (utf8.starts_with(kByteOrderMark))
            utf8.remove_prefix(kByteOrderMark.size());
        m_result.ascii = true; // until a line says otherwise
        m_source = utf8;
    }

    SourceOutline read()
    {
        // LF, CR LF and a CR alone all end a line, as editors on every
        // system write them.
        LineSplitter lines(m_source);
        int number = 0;
        if (m_options.import && !readFrontMatter(lines, &number))
            return std::move(m_result);
        std::string_view line;
        bool ascii = true;
        while (lines.next(&line, &ascii)) {
            if (!readLine(line, ascii, ++number))
                return std::move(m_result);
        }
        if (m_fence) {
            fail(m_fenceLine, QStringLiteral("this code fence is never closed: end it with a line of %1 or more '%2'")
                                  .arg(QString::number(m_fence->length), QString(QLatin1Char(m_fence->marker))));
            return std::move(m_result);
        }
        if (m_commentLine > 0) {
            fail(m_commentLine, QStringLiteral("this HTML comment is never closed: end it with \"-->\""));
            return std::move(m_result);
        }
        finishEntry();
        if (m_result.entries.empty()) {
            fail(0, m_options.import ? QStringLiteral("no heading and no text to import")
                                     : QStringLiteral("no heading: a help file needs at least one \"# Title\" or "
                                                      "\"## Title\""));
        }
        return std::move(m_result);
    }

private:
    struct Pending
    {
        // A constructor, so that emplace_back can make one in place also
        // with clang 14 (which builds the fuzzers and cannot do that for an
        // aggregate).
        Pending() = default;
        Pending(std::string_view line, int literalIndex, bool paragraphLine, int lineNumber)
            : raw(line)
            , literal(literalIndex)
            , paragraph(paragraphLine)
            , number(lineNumber)
        {
        }

        std::string_view raw;
        int literal = -1;       // in m_literals: from a qvl comment or an escaped line, never blank or a heading
        bool paragraph = false; // a line of ordinary text outside code
        int number = 0;

        bool isLiteral() const { return literal >= 0; }
        bool blank() const { return !isLiteral() && IsBlankLine(raw); }
    };

    // Checks each line while it is at hand, so that a large source is read
    // from memory once. Line ends are ASCII bytes, which never stand inside
    // a UTF-8 sequence, so a source is valid when its lines are: the rest of
    // the source from its first line that is not ASCII is checked in one go,
    // and lines one by one only when that finds a fault.
    bool isValidLine(std::string_view line, bool ascii)
    {
        if (ascii)
            return true;
        m_result.ascii = false;
        if (m_validFrom != nullptr && line.data() >= m_validFrom)
            return true;
        if (!m_checkedRest) {
            m_checkedRest = true;
            const auto offset = static_cast<size_t>(line.data() - m_source.data());
            if (IsValidUtf8(m_source.substr(offset))) {
                m_validFrom = line.data();
                return true;
            }
        }
        return IsValidUtf8(line);
    }

    bool fail(int line, const QString &message)
    {
        m_result.ok = false;
        m_result.errorLine = line;
        m_result.error = line > 0 ? QStringLiteral("line %1: %2").arg(QString::number(line), message) : message;
        m_result.entries.clear();
        m_result.helpTitle.reset();
        m_result.codePage = nullptr;
        return false;
    }

    // A block of YAML lines between a first line "---" and a line "---" or
    // "...": its title is the help title and the block is not text. Moves
    // lines past the block, counting its lines in *number. Anything else
    // after a first "---" (a thematic break above a heading or a paragraph)
    // is content and stays where it is.
    bool readFrontMatter(LineSplitter &lines, int *number)
    {
        LineSplitter ahead = lines;
        std::string_view first;
        if (!ahead.next(&first) || TrimBlanks(first) != "---" || first.front() != '-')
            return true;
        std::vector<std::string_view> block;
        std::string_view line;
        while (ahead.next(&line)) {
            const std::string_view closing = TrimBlanks(line);
            if (closing != "---" && closing != "...") {
                // The block opens with a key, and every line of it is YAML.
                if (block.empty() ? !IsYamlKeyLine(line) : !IsYamlLine(line))
                    return true;
                block.push_back(line);
                continue;
            }
            if (block.empty())
                return true;
            for (size_t i = 0; i < block.size(); ++i) {
                if (!isValidLine(block[i], IsAscii(block[i])))
                    return fail(static_cast<int>(i + 2), QStringLiteral("the line is not valid UTF-8"));
                if (block[i].starts_with("title:")) {
                    if (auto title = YamlScalar(block[i].substr(6)))
                        m_result.helpTitle = *title;
                }
            }
            lines = ahead;
            *number = static_cast<int>(block.size()) + 2;
            return true;
        }
        return true; // never closed: an ordinary line
    }

    bool readLine(std::string_view line, bool ascii, int number)
    {
        if (!isValidLine(line, ascii))
            return fail(number, QStringLiteral("the line is not valid UTF-8"));
        // Inside fenced code (and, when importing, inside an HTML comment)
        // every line is text as written, so that a help text can show qvl's
        // own syntax or a shell snippet: no heading, no qvl comment, no
        // backslash escape.
        if (m_fence) {
            m_attributesOpen = false;
            if (ClosesFence(line, *m_fence))
                m_fence.reset();
            return addText(line, -1, false, number);
        }
        if (m_commentLine > 0) {
            if (ClosesHtmlComment(line))
                m_commentLine = 0;
            return addText(line, -1, false, number);
        }
        // A line that starts with a letter or a digit is ordinary text, as
        // most lines are: no heading, fence, comment or escape starts so.
        if (!line.empty() && IsAsciiAlphanumeric(line.front())) {
            m_attributesOpen = false;
            return addText(line, -1, true, number);
        }
        if (IsQvlCommentLine(line))
            return readComment(line, number);
        m_attributesOpen = false;

        if (IsEscapedSpecialLine(line))
            return addLiteral(line, FromUtf8(line.substr(1)), number);
        if (const auto fence = OpeningFence(line)) {
            m_fence = fence;
            m_fenceLine = number;
            return addText(line, -1, false, number);
        }
        if (m_options.import && OpensHtmlComment(line)) {
            m_commentLine = number;
            return addText(line, -1, false, number);
        }

        if (!m_options.import) {
            const int depth = StrictHeadingDepth(line);
            if (depth > 2) {
                return fail(number, QStringLiteral("a heading of %1 '#' is too deep: use # for a topic and ## for a "
                                                   "note (or qvl build --import)")
                                        .arg(depth));
            }
            if (depth > 0) {
                startEntry(TrimBlanks(line.substr(static_cast<size_t>(depth))), depth - 1, number);
                return true;
            }
        } else if (const auto heading = ParseAtxHeading(line)) {
            startEntry(heading->title, heading->depth == 1 ? 0 : 1, number);
            return true;
        } else if (const int underline = SetextUnderline(line); underline > 0 && takeSetextHeading(underline)) {
            return true;
        }
        // A thematic break ends the paragraph above it and starts none, so
        // that an underline after the next line makes that line a heading.
        return addText(line, -1, !IsThematicBreakLine(line), number);
    }

    bool addLiteral(std::string_view line, const QString &literal, int number)
    {
        m_literals.push_back(literal);
        return addText(line, static_cast<int>(m_literals.size() - 1), false, number);
    }

    // Made in place in the list: most lines of a source pass here.
    bool addText(std::string_view raw, int literal, bool paragraph, int number)
    {
        if (m_result.entries.empty()) [[unlikely]]
            return addTextBeforeHeading({raw, literal, paragraph, number});
        m_pending.emplace_back(raw, literal, paragraph, number);
        return true;
    }

    bool addTextBeforeHeading(const Pending &pending)
    {
        if (pending.blank())
            return true;
        if (!m_options.import)
            return fail(pending.number, QStringLiteral("text before the first heading: start with \"# Title\""));
        // The preface (badges, an introduction) becomes a first topic.
        SourceEntry preface;
        preface.rareParts().titleText = m_options.prefaceTitle;
        preface.line = pending.number;
        m_result.entries.push_back(std::move(preface));
        m_inPreface = true;
        m_pending.push_back(pending);
        return true;
    }

    // Turns the paragraph above a setext underline into a heading; false when
    // there is no such paragraph (the line is then text: a thematic break or
    // a line of '=').
    bool takeSetextHeading(int underline)
    {
        size_t start = m_pending.size();
        while (start > 0 && m_pending[start - 1].paragraph && !m_pending[start - 1].blank())
            --start;
        if (start == m_pending.size() || Indentation(m_pending[start].raw) >= 4)
            return false;
        for (size_t i = start; i < m_pending.size(); ++i) {
            if (StartsNonParagraphBlock(m_pending[i].raw))
                return false;
        }
        std::string words;
        for (size_t i = start; i < m_pending.size(); ++i) {
            if (i > start)
                words += ' ';
            words += TrimBlanks(m_pending[i].raw);
        }
        const int line = m_pending[start].number;
        m_pending.resize(start);
        const bool onlyBlank =
            std::all_of(m_pending.begin(), m_pending.end(), [](const Pending &p) { return p.blank(); });
        if (m_inPreface && onlyBlank) {
            // The preface was only this heading's paragraph.
            m_result.entries.pop_back();
            m_pending.clear();
            m_inPreface = false;
        }
        startEntry({}, underline - 1, line);
        m_result.entries.back().rareParts().joinedTitle = std::move(words);
        return true;
    }

    void startEntry(std::string_view title, int level, int line)
    {
        finishEntry();
        SourceEntry entry;
        // Kept apart from the source, so that the titles, which a help
        // file stores one after the other, are read in order.
        entry.titleUtf8 = m_result.titles.keep(title);
        entry.level = level;
        entry.line = line;
        m_result.entries.push_back(std::move(entry));
        m_sawHeading = true;
        m_inPreface = false;
        m_attributesOpen = true;
        if (!m_attributeKeys.isEmpty())
            m_attributeKeys.clear();
    }

    // Gives the current entry its pending lines, leaving out leading and
    // trailing blank lines and joining the rest with CR LF.
    void finishEntry()
    {
        if (m_result.entries.empty()) {
            m_pending.clear();
            return;
        }
        SourceEntry &entry = m_result.entries.back();
        auto first = std::find_if_not(m_pending.begin(), m_pending.end(), [](const Pending &p) { return p.blank(); });
        auto last = std::find_if_not(m_pending.rbegin(), std::make_reverse_iterator(first), [](const Pending &p) {
                        return p.blank();
                    }).base();
        entry.textLine = first != last ? first->number : entry.line + 1;
        // Source lines next to each other stand as one range of the source.
        bool asWritten = true;
        for (auto it = first; it != last && asWritten; ++it)
            asWritten = !it->isLiteral() && (it == first || it->number == (it - 1)->number + 1);
        if (asWritten && first != last) {
            const std::string_view back = (last - 1)->raw;
            entry.textUtf8 =
                std::string_view(first->raw.data(), static_cast<size_t>(back.data() + back.size() - first->raw.data()));
            entry.joinedSize = static_cast<size_t>(last - first - 1) * 2;
            for (auto it = first; it != last; ++it)
                entry.joinedSize += it->raw.size();
        } else if (!asWritten) {
            for (auto it = first; it != last; ++it) {
                entry.rareParts().lines.push_back(
                    {it->raw,
                     it->isLiteral() ? std::optional<QString>(m_literals[static_cast<size_t>(it->literal)])
                                     : std::nullopt,
                     it->number});
            }
        }
        m_pending.clear();
        m_literals.clear();
    }

    bool readComment(std::string_view line, int number)
    {
        const QvlComment comment = ParseQvlComment(line);
        if (!comment.ok)
            return fail(number, comment.error);
        const auto has = [&comment](QLatin1String key) {
            return std::any_of(comment.values.begin(), comment.values.end(),
                               [key](const QvlCommentValue &v) { return v.key == key; });
        };
        const auto stringValue = [&](const QvlCommentValue &value) {
            if (!value.isString)
                fail(number, QStringLiteral("%1 needs a quoted string").arg(value.key));
            return value.isString;
        };

        if (has(QLatin1String("line"))) {
            if (comment.values.size() != 1)
                return fail(number, QStringLiteral("line=\"...\" stands alone in its qvl comment"));
            m_attributesOpen = false;
            if (!stringValue(comment.values.front()))
                return false;
            return addLiteral(line, comment.values.front().text, number);
        }
        if (has(QLatin1String("codePage"))) {
            if (comment.values.size() != 1)
                return fail(number, QStringLiteral("codePage=\"...\" stands alone in its qvl comment"));
            if (m_sawHeading)
                return fail(number, QStringLiteral("the qvl comment with codePage belongs before the first heading"));
            if (m_codePageLine > 0)
                return fail(number,
                            QStringLiteral("the code page is given twice (first on line %1)").arg(m_codePageLine));
            if (!stringValue(comment.values.front()))
                return false;
            // Opened here, so that a page that cannot be used is refused at
            // its line.
            core::CodePageOpening opened = core::CodePage::Open(comment.values.front().text.toStdString());
            if (!opened.page)
                return fail(number, opened.error);
            m_result.codePage = std::move(opened.page);
            m_codePageLine = number;
            return true;
        }
        if (has(QLatin1String("helpTitle"))) {
            if (comment.values.size() != 1)
                return fail(number, QStringLiteral("helpTitle=\"...\" stands alone in its qvl comment"));
            if (m_sawHeading)
                return fail(number, QStringLiteral("the qvl comment with helpTitle belongs before the first heading"));
            if (m_helpTitleLine > 0)
                return fail(number,
                            QStringLiteral("the help title is given twice (first on line %1)").arg(m_helpTitleLine));
            if (!stringValue(comment.values.front()))
                return false;
            m_result.helpTitle = comment.values.front().text;
            m_helpTitleLine = number;
            return true;
        }
        if (!m_attributesOpen) {
            return fail(number, QStringLiteral("a qvl comment with level, tabSpaces, wordWrap or title belongs right "
                                               "after its heading"));
        }
        SourceEntry &entry = m_result.entries.back();
        for (const QvlCommentValue &value : comment.values) {
            if (m_attributeKeys.contains(value.key))
                return fail(number, QStringLiteral("%1 is given twice for this item").arg(value.key));
            m_attributeKeys.insert(value.key);
            if (value.key == QLatin1String("title")) {
                if (!stringValue(value))
                    return false;
                entry.rareParts().titleText = value.text;
                continue;
            }
            std::int32_t *number32 = nullptr;
            std::optional<std::int32_t> *format = nullptr;
            if (value.key == QLatin1String("level"))
                number32 = &entry.level;
            else if (value.key == QLatin1String("tabSpaces"))
                format = &entry.tabSpaces;
            else if (value.key == QLatin1String("wordWrap"))
                format = &entry.wordWrap;
            else
                return fail(number, QStringLiteral("unknown key %1 in the qvl comment").arg(value.key));
            if (value.isString || value.number < std::numeric_limits<std::int32_t>::min() ||
                value.number > std::numeric_limits<std::int32_t>::max()) {
                return fail(number, QStringLiteral("%1 needs a whole number from %2 to %3")
                                        .arg(value.key, QString::number(std::numeric_limits<std::int32_t>::min()),
                                             QString::number(std::numeric_limits<std::int32_t>::max())));
            }
            const auto v = static_cast<std::int32_t>(value.number);
            if (number32 != nullptr)
                *number32 = v;
            else
                *format = v;
        }
        return true;
    }

    const OutlineOptions &m_options;
    std::string_view m_source;
    const char *m_validFrom = nullptr; // the source is valid UTF-8 from here on
    bool m_checkedRest = false;
    SourceOutline m_result;
    std::vector<Pending> m_pending;  // the current entry's text lines
    std::vector<QString> m_literals; // the literal lines among them
    std::optional<Fence> m_fence;    // the open code fence
    int m_fenceLine = 0;
    int m_commentLine = 0; // the line that opened the HTML comment being read, when importing
    int m_helpTitleLine = 0;
    int m_codePageLine = 0;
    bool m_sawHeading = false;
    bool m_inPreface = false;      // the current entry holds the text before the first heading
    bool m_attributesOpen = false; // the lines so far since the heading were qvl comments
    QSet<QString> m_attributeKeys;
};

} // namespace

char *CopyJoinedLines(std::string_view text, char *to)
{
    const char *from = text.data();
    const char *const last = from + text.size();
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (last - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), block);
        const auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        if (ends == 0) {
            from += 16;
            to += 16;
            continue;
        }
        const auto at = static_cast<unsigned>(__builtin_ctz(ends));
        to += at;
        from += at;
        *to++ = '\r';
        *to++ = '\n';
        from += (*from == '\r' && from + 1 < last && from[1] == '\n') ? 2 : 1;
    }
#endif
    for (; from < last; ++from) {
        if (*from == '\n' || *from == '\r') {
            *to++ = '\r';
            *to++ = '\n';
            if (*from == '\r' && from + 1 < last && from[1] == '\n')
                ++from;
        } else {
            *to++ = *from;
        }
    }
    return to;
}

std::string_view StringArena::keep(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    char *copy = nullptr;
    if (bytes.size() >= kBlock / 4) {
        // A long string gets a block of its own, and the current one stays.
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes.size()));
        copy = m_blocks.back().get();
    } else {
        if (bytes.size() > m_left) {
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
            m_free = m_blocks.back().get();
            m_left = kBlock;
        }
        copy = m_free;
        m_free += bytes.size();
        m_left -= bytes.size();
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    return {copy, bytes.size()};
}

SourceOutline ReadMarkdownOutline(std::string_view utf8, const OutlineOptions &options)
{
    // On the heap: g++ 12 takes the move of the outline out of a reader on
    // the stack for a read of uninitialised memory (-Wmaybe-uninitialized).
    const auto reader = std::make_unique<OutlineReader>(utf8, options);
    return reader->read();
}

OutlineSource ParseMarkdownOutline(std::string_view utf8, const OutlineOptions &options)
{
    SourceOutline read = ReadMarkdownOutline(utf8, options);
    OutlineSource source;
    source.ok = read.ok;
    source.helpTitle = std::move(read.helpTitle);
    source.codePage = std::move(read.codePage);
    source.errorLine = read.errorLine;
    source.error = std::move(read.error);
    source.entries.reserve(read.entries.size());
    for (const SourceEntry &from : read.entries) {
        OutlineEntry entry;
        entry.title = from.titleText() ? *from.titleText() : FromUtf8(from.titleBytes());
        entry.level = from.level;
        entry.line = from.line;
        entry.textLine = from.textLine;
        entry.tabSpaces = from.tabSpaces;
        entry.wordWrap = from.wordWrap;
        if (from.lines().empty() && !from.textUtf8.empty()) {
            LineSplitter lines(from.textUtf8);
            std::string_view line;
            int number = from.textLine;
            while (lines.next(&line))
                entry.lines.push_back({number++, FromUtf8(line)});
        }
        for (const SourceLine &line : from.lines())
            entry.lines.push_back({line.number, line.literal ? *line.literal : FromUtf8(line.utf8)});
        QStringList texts;
        for (const TextLine &line : entry.lines)
            texts << line.text;
        entry.text = texts.join(QLatin1String("\r\n"));
        source.entries.push_back(std::move(entry));
    }
    return source;
}

} // namespace qv::cli
