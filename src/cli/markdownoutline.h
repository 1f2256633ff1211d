// SPDX-License-Identifier: MIT
// Reads a help outline written in Markdown: "# " starts a topic, "## " a note.
#pragma once

#include "core/largememory.h"

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {
class CodePage;
}

namespace qv::cli {

struct OutlineOptions
{
    // Markdown as other tools write it: headings of any depth, setext
    // headings, a YAML front matter block, text before the first heading.
    bool import = false;
    // The title of the topic that holds the text before the first heading
    // when importing (the source file's name).
    QString prefaceTitle;
};

struct TextLine
{
    int number = 0; // 1-based line of the source
    QString text;
};

struct OutlineEntry
{
    QString title;
    QString text;     // the lines under the heading, joined with CR LF
    int level = 0;    // 0: topic, 1: note, or the level a qvl comment gives
    int line = 0;     // 1-based line of the heading
    int textLine = 0; // the line where the text starts
    // The item's format when a qvl comment gives it.
    std::optional<std::int32_t> tabSpaces;
    std::optional<std::int32_t> wordWrap;
    std::vector<TextLine> lines; // the text's lines, with the lines they came from
};

struct OutlineSource
{
    bool ok = true;
    std::vector<OutlineEntry> entries;
    std::optional<QString> helpTitle; // from a qvl comment or the front matter
    // The code page the source's qvl comment names for the file built from
    // it; null when it names none.
    std::shared_ptr<const core::CodePage> codePage;
    int errorLine = 0; // 1-based; 0 when the error belongs to no line
    QString error;
};

// Splits UTF-8 Markdown into headed entries.
//
// A heading is a line that starts with one or two '#' followed by a blank or
// the end of the line; "#Title" is text, as in CommonMark, so a text may hold
// lines like "#include". The title is the rest of the line with blanks
// trimmed. Lines end at LF, CR LF or a CR alone. The lines up to the next
// heading are the entry's text: leading and trailing blank lines are dropped,
// and the rest is joined with CR LF, every other character kept.
//
// Lines inside a fenced code block (``` or ~~~, up to its closing fence) are
// text as written: never a heading, a qvl comment or a backslash escape.
// Outside code, a line "<!-- qvl: ... -->" is a qvl comment: before the first
// heading helpTitle="..." and codePage="NAME" (the code page of the file
// built from it, opened as it is read); right after a heading level=N, tabSpaces=N,
// wordWrap=N and title="..."; in a text line="..." stands for one text line,
// given exactly. A line of backslashes followed by a heading, a fence or a
// qvl comment is text without its first backslash (so a fence line written
// that way opens no fence).
//
// Errors: a non-blank line before the first heading, a heading of three or
// more '#', a fence that is never closed, a malformed or misplaced qvl
// comment, a code page that cannot be opened, bytes that are not UTF-8,
// and a source without any heading. In
// import mode the first two are not errors, and an HTML comment block (a
// line starting with "<!--" up to the line holding "-->") is text like
// fenced code; one that is never closed is an error.
OutlineSource ParseMarkdownOutline(std::string_view utf8, const OutlineOptions &options = {});

// One text line of a SourceEntry: its UTF-8 bytes in the source, or the
// characters a qvl comment gives for it.
struct SourceLine
{
    std::string_view utf8;
    std::optional<QString> literal;
    int number = 0;
};

// What few entries of a SourceEntry have, kept apart so that the rest stays
// small.
struct SourceEntryRare
{
    std::optional<std::string> joinedTitle; // a setext heading's lines, joined with blanks
    std::optional<QString> titleText;       // a title from a qvl comment, or the preface's
    // The text's lines when the range cannot stand for them (a line given
    // by a qvl comment, or lines that are not next to each other).
    std::vector<SourceLine> lines;
};

// Copies of short strings side by side in large blocks, which never move:
// the titles of a large outline, read again in order when they are written.
class StringArena final
{
public:
    // The copy, valid as long as the arena.
    std::string_view keep(std::string_view bytes);

private:
    static constexpr size_t kBlock = size_t{1} << 20;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr;
    size_t m_left = 0;
};

// An entry as ParseMarkdownOutline reads it, before its strings are decoded:
// views into the source wherever the bytes stand there as they are.
struct SourceEntry
{
    std::string_view titleUtf8; // the title's bytes (in the outline's arena), unless rare gives another
    // The text as a range of the source from the first text line to the
    // end of the last, its line ends as written; used when lines() is empty.
    std::string_view textUtf8;
    size_t joinedSize = 0; // the bytes of textUtf8's lines joined with CR LF
    int level = 0;
    int line = 0;
    int textLine = 0;
    std::optional<std::int32_t> tabSpaces;
    std::optional<std::int32_t> wordWrap;
    std::unique_ptr<SourceEntryRare> rare;

    SourceEntryRare &rareParts()
    {
        if (!rare)
            rare = std::make_unique<SourceEntryRare>();
        return *rare;
    }
    std::string_view titleBytes() const
    {
        return rare && rare->joinedTitle ? std::string_view(*rare->joinedTitle) : titleUtf8;
    }
    // The title's characters when they are not titleBytes() decoded.
    const QString *titleText() const { return rare && rare->titleText ? &*rare->titleText : nullptr; }
    const std::vector<SourceLine> &lines() const
    {
        static const std::vector<SourceLine> none;
        return rare ? rare->lines : none;
    }
};

struct SourceOutline
{
    bool ok = true;
    // A million items hold 80 MB of entries.
    std::vector<SourceEntry, core::LargeAllocator<SourceEntry>> entries;
    StringArena titles;
    bool ascii = false; // the whole source is ASCII
    std::optional<QString> helpTitle;
    std::shared_ptr<const core::CodePage> codePage;
    int errorLine = 0;
    QString error;
};

// The outline ParseMarkdownOutline gives, with its strings left as they
// stand in utf8 (which must outlive the result).
SourceOutline ReadMarkdownOutline(std::string_view utf8, const OutlineOptions &options = {});

// Copies text to `to` with every line end (LF, CR LF or a CR alone) written
// as CR LF, finding the line ends sixteen bytes at a time as it copies, and
// gives the end of the copy. Whole blocks are stored where the text has a
// line end in them: the copy is never shorter than what is left to read, so
// they stay within it.
char *CopyJoinedLines(std::string_view text, char *to);

// The lines of a text one after the other, each ending at LF, CR LF or a CR
// alone: "a\nb" gives "a" and "b", "a\n" gives "a" and "", "" gives "".
class LineSplitter final
{
public:
    explicit LineSplitter(std::string_view text)
        : m_text(text)
    {
    }

    // The next line, and whether it is all ASCII when ascii is given; false
    // after the last. The line end and the bytes' high bits are looked for
    // in one pass, sixteen bytes at a time.
    bool next(std::string_view *line, bool *ascii = nullptr)
    {
        const size_t size = m_text.size();
        if (m_pos > size)
            return false;
        const char *bytes = m_text.data();
        size_t i = m_pos;
        size_t end = size;
        unsigned highs = 0;
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        const __m128i cr = _mm_set1_epi8('\r');
        for (; i + 16 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            const auto ends = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(block));
            if (ends != 0) {
                const auto at = static_cast<unsigned>(__builtin_ctz(ends));
                highs |= high & ((1U << at) - 1);
                end = i + at;
                break;
            }
            highs |= high;
        }
        if (end == size)
#endif
        {
            for (; i < size; ++i) {
                const char c = bytes[i];
                if (c == '\n' || c == '\r') {
                    end = i;
                    break;
                }
                highs |= static_cast<unsigned char>(c) & 0x80U;
            }
        }
        *line = m_text.substr(m_pos, end - m_pos);
        if (ascii != nullptr)
            *ascii = highs == 0;
        m_pos = end + (end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace qv::cli
