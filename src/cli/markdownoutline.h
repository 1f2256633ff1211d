// SPDX-License-Identifier: MIT
// Reads a help outline written in Markdown: "# " starts a topic, "## " a note.
#pragma once

#include <QString>

#include <string_view>
#include <vector>

namespace qv::cli {

struct OutlineEntry
{
    QString title;
    QString text;  // the lines under the heading, joined with CR LF
    int level = 0; // 0: topic, 1: note
    int line = 0;  // 1-based line of the heading
    int textLine = 0; // the line where the text starts
};

struct OutlineSource
{
    bool ok = true;
    std::vector<OutlineEntry> entries;
    int errorLine = 0; // 1-based; 0 when the error belongs to no line
    QString error;
};

// Splits UTF-8 Markdown into headed entries.
//
// A heading is a line that starts with one or two '#' followed by a blank or
// the end of the line; "#Title" is text, as in CommonMark, so a text may hold
// lines like "#include". The title is the rest of the line with blanks
// trimmed. The lines up to the next heading are the entry's text: a CR at the
// end of a line is dropped, leading and trailing blank lines are dropped, and
// the rest is joined with CR LF, every other character kept.
//
// Errors: a non-blank line before the first heading, a heading of three or
// more '#', bytes that are not UTF-8, and a source without any heading.
OutlineSource ParseMarkdownOutline(std::string_view utf8);

} // namespace qv::cli
