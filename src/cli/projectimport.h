// SPDX-License-Identifier: MIT
// Reads a documentation project as one help outline: a folder of Markdown
// files, a MkDocs project (its mkdocs.yml) or an mdBook (its SUMMARY.md).
#pragma once

#include "markdownoutline.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv::cli {

struct ProjectOptions
{
    // Each file's levels from its own headings: a single top heading is the
    // topic and its next level of sections the notes, deeper headings stay
    // in the text.
    bool levelsAuto = false;
    // A page the project names that is missing is skipped and told, not refused.
    bool skipMissing = false;
};

struct ProjectOutline
{
    bool ok = true;
    QString error;         // names the file and line, or the project's entry
    OutlineSource outline; // every page's entries in the project's order
    QStringList skipped;   // a message for each missing page that was skipped
    int pages = 0;
};

// Whether path names a project rather than one Markdown file: a folder, a
// mkdocs.yml or a SUMMARY.md.
bool IsProject(const QString &path);

using FileProgress = std::function<void(std::size_t done, std::size_t total)>;

// Reads the project at path (or, with levelsAuto, a single Markdown file
// the same way). Each page's headings map to topics and notes as a single
// file's do on import; a page nested under another gives notes of the
// topic above it. Titles lose their inline Markdown. A page named twice,
// outside the project's folder, missing (unless skipMissing), or a loop of
// included projects is refused, naming the entry.
ProjectOutline ReadProject(const QString &path, const ProjectOptions &options, const FileProgress &progress = {});

// A heading's inline Markdown reduced to its text: `code`, [text](url),
// ![alt](src), emphasis, backslash escapes and a trailing {#id .class}.
QString PlainTitle(const QString &title);

} // namespace qv::cli
