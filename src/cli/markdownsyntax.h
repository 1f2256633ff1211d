// SPDX-License-Identifier: MIT
// The line-level syntax of qvl's Markdown, shared by the reader (qvl build)
// and the writer (qvl export): headings, code fences, qvl comments and the
// backslash that makes a special line plain text.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::cli {

// UTF-8 as a QString, keeping a U+FEFF at its start (QString::fromUtf8 drops
// it, and a text may start with one).
QString DecodeUtf8(std::string_view utf8);

// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);
bool IsBlank(char c);
bool IsBlankLine(std::string_view line);
std::string_view TrimBlanks(std::string_view s);

// The number of leading '#' when the line is a heading as qvl build reads it
// by default ('#' in the first column, then a blank or the end), else 0.
int StrictHeadingDepth(std::string_view line);

struct AtxHeading
{
    int depth = 0;          // 1 to 6
    std::string_view title; // blanks and the closing '#' run removed
};

// A CommonMark ATX heading: up to three spaces, one to six '#', then a blank
// or the end of the line.
std::optional<AtxHeading> ParseAtxHeading(std::string_view line);

// 1 for a setext underline of '=', 2 for one of '-', else 0.
int SetextUnderline(std::string_view line);

// True for a thematic break: three or more of one of '-', '*', '_' with
// nothing but blanks between them, after up to three spaces.
bool IsThematicBreakLine(std::string_view line);

// True when the line starts a block that a setext underline cannot turn into
// a heading: a list item, a block quote, a thematic break, an HTML block or a
// table row. Such a line, and the lines that follow it, are not a paragraph.
bool StartsNonParagraphBlock(std::string_view line);

// The number of columns of leading indentation (a tab counts up to the next
// multiple of four).
int Indentation(std::string_view line);

struct Fence
{
    char marker = '`'; // '`' or '~'
    size_t length = 0; // three or more
};

// A CommonMark opening code fence: up to three spaces, then three or more
// backticks (with no backtick in the rest of the line) or tildes.
std::optional<Fence> OpeningFence(std::string_view line);
// A closing fence for fence: up to three spaces, at least as many markers,
// then only blanks.
bool ClosesFence(std::string_view line, const Fence &fence);

// A line that starts a CommonMark HTML comment block (up to three spaces,
// then "<!--") without ending it: no "-->" on the line.
bool OpensHtmlComment(std::string_view line);
// A line that ends an HTML comment block: it holds "-->".
bool ClosesHtmlComment(std::string_view line);

// "<!-- qvl:" at the start of a line.
bool IsQvlCommentLine(std::string_view line);

// A line of one or more backslashes followed by what would otherwise be a
// heading, a code fence or a qvl comment. The reader drops the first
// backslash and takes the rest as text; the writer adds one to such a line.
bool IsEscapedSpecialLine(std::string_view line);

struct QvlCommentValue
{
    QString key;
    bool isString = false;
    QString text;            // a string value
    std::int64_t number = 0; // an integer value
};

struct QvlComment
{
    bool ok = true;
    QString error;
    std::vector<QvlCommentValue> values;
};

// Parses a line "<!-- qvl: key=value ... -->": values are integers or
// double-quoted strings with the escapes \\ \" \r \n \t and \uXXXX.
QvlComment ParseQvlComment(std::string_view line);

// A string as a double-quoted qvl comment value. Line breaks, tabs, control
// characters, quotes, backslashes and '>' (so that no "-->" can end the
// comment early) are escaped.
QString QuoteQvlValue(const QString &text);

} // namespace qv::cli
