// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#pragma once

#include "core/helpfile.h"
#include "core/codepage.h"

#include <QString>

#include <string>
#include <string_view>

namespace qv::cli {

// The format every built item gets: tab stops of 8 spaces, word wrap on.
constexpr core::ItemFormat kBuiltItemFormat{8, 1};

struct BuildResult
{
    bool ok = true;
    core::HelpFileContents contents;
    std::string bytes; // the whole file
    QString error;     // names the line or the item
};

// Converts the outline (see ParseMarkdownOutline) and the help title into the
// code page and lays out the file. Fails on any Markdown error, on a character
// the code page cannot hold, and on a string over 65535 bytes.
BuildResult BuildHelpFile(std::string_view markdownUtf8, const QString &helpTitle,
                          const core::CodePage &codePage);

} // namespace qv::cli
