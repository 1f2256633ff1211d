// SPDX-License-Identifier: MIT
// Writes a help file as the Markdown outline that qvl build reads back to the
// same document.
#pragma once

#include "core/helpfile.h"
#include "core/codepage.h"

#include <QString>

#include <string>

namespace qv::cli {

struct MarkdownExport
{
    bool ok = true;
    std::string markdown; // UTF-8
    QString error;        // names the item that cannot be written
};

// The outline as Markdown: "# " for a topic, "## " for a note, the text
// below. What plain Markdown cannot carry goes into qvl comments (the code
// page and the help title; a level other than 0 or 1, a format other than {8, 1} and a title
// that a heading line cannot hold, right after the heading; a text line with
// a lone CR or LF, or a leading or trailing blank line, in its place), and a
// text line that would read as a heading, a fence or a qvl comment gets a
// backslash in front. Lines inside fenced code are written as they are; a
// fence that the text never closes, or that holds a line a fence cannot
// carry (a lone CR or LF, a CR at its end), gets a backslash before its
// opening line and its lines are written as outside code. Refuses a string
// whose bytes the code page does not give back unchanged; the result is
// checked by building it. A document whose file names its code page is
// read in that page and the Markdown names it first (a qvl comment
// codePage="NAME"), so that it builds back to the same bytes, the extension
// block included; fallback is the page of a document that names none, and
// its Markdown names no page.
MarkdownExport ExportMarkdown(const core::HelpFileContents &contents, const core::CodePage &fallback);

} // namespace qv::cli
