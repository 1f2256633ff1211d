// SPDX-License-Identifier: MIT
// Reads a help outline written in Markdown: "# " starts a topic, "## " a note.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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
    int errorLine = 0;                // 1-based; 0 when the error belongs to no line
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
// heading helpTitle="..."; right after a heading level=N, tabSpaces=N,
// wordWrap=N and title="..."; in a text line="..." stands for one text line,
// given exactly. A line of backslashes followed by a heading, a fence or a
// qvl comment is text without its first backslash (so a fence line written
// that way opens no fence).
//
// Errors: a non-blank line before the first heading, a heading of three or
// more '#', a fence that is never closed, a malformed or misplaced qvl
// comment, bytes that are not UTF-8, and a source without any heading. In
// import mode the first two are not errors, and an HTML comment block (a
// line starting with "<!--" up to the line holding "-->") is text like
// fenced code; one that is never closed is an error.
OutlineSource ParseMarkdownOutline(std::string_view utf8, const OutlineOptions &options = {});

} // namespace qv::cli
