// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#pragma once

#include "core/atomicwrite.h"
#include "core/codepage.h"
#include "core/helpfile.h"
#include "markdownoutline.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::cli {

// The format of a built item unless a qvl comment gives another: tab stops
// of 8 spaces, word wrap on.
constexpr core::ItemFormat kBuiltItemFormat{8, 1};

struct BuildOptions
{
    // Replaces the help title that the source gives (in a qvl comment or its
    // front matter).
    std::optional<QString> helpTitle;
    OutlineOptions outline;
    // Writes '?' for each character the code page cannot hold instead of
    // refusing the source.
    bool replace = false;
    // When set, the file is built in this code page instead of the one the
    // call gives, and names it in an extension block, so that every reader
    // takes its strings in that page.
    std::shared_ptr<const core::CodePage> namedPage;
};

// How many characters of one item (0: the help title) were written as '?'.
struct Replacement
{
    int item = 0;
    QString what; // "note \"Title\" (item 3)" or "the help title"
    int count = 0;
};

struct BuildResult
{
    bool ok = true;
    core::HelpFileContents contents;
    std::string bytes; // the whole file
    QString error;     // names the line or the item
    std::vector<Replacement> replacements;
};

// Converts the outline (see ParseMarkdownOutline) and the help title into the
// code page and lays out the file. A source whose qvl comment names a code
// page is built in that page, whatever the call and options.namedPage give,
// and its file names the page in an extension block; so is a source without
// one when options.namedPage is set; any other file has no block. Fails on any Markdown error, on a character
// the code page cannot hold (unless options.replace), and on a string over
// 65535 bytes.
BuildResult BuildHelpFile(std::string_view markdownUtf8, const BuildOptions &options, const core::CodePage &codePage);
// The same with the strict outline rules; a help title that is not empty
// replaces the source's.
BuildResult BuildHelpFile(std::string_view markdownUtf8, const QString &helpTitle, const core::CodePage &codePage);
// Builds the file from an outline already read (the pages of a project).
BuildResult BuildFromOutline(const OutlineSource &outline, const BuildOptions &options, const core::CodePage &codePage);
// Builds as BuildHelpFile does and writes the file to path with
// WriteFileAtomically (*written says how that went), a piece at a time,
// instead of laying it out in bytes: the result holds no contents and no
// bytes. Nothing is written when the build fails.
BuildResult WriteBuiltHelpFile(std::string_view markdownUtf8, const BuildOptions &options,
                               const core::CodePage &codePage, const QString &path, core::WriteResult *written);

} // namespace qv::cli
