// SPDX-License-Identifier: MIT
// What the viewer keeps of a help file: the texts, the titles and the
// levels, read by the help file reader in its viewer mode.
#pragma once

#include "core/helpfile.h"

#include <QString>

#include <memory>
#include <optional>
#include <string_view>

namespace qv::viewer {

// The items of a help file in file order; item numbers are 1-based.
struct ViewerDocument
{
    std::vector<core::HelpItem> items;
    // The code page the file's extension block names; null: none, the
    // strings are in the locale's page.
    std::shared_ptr<const core::CodePage> codePage = nullptr;

    int count() const { return static_cast<int>(items.size()); }
    const std::string &text(int item) const { return items[static_cast<size_t>(item - 1)].text; }
    const std::string &title(int item) const { return items[static_cast<size_t>(item - 1)].title; }
    std::int32_t level(int item) const { return items[static_cast<size_t>(item - 1)].level; }
};

// The items of a file's bytes, or nothing when the file holds no items (a
// count of 0 or less, a file shorter than four bytes, or a count larger than
// the file has bytes).
std::optional<ViewerDocument> ParseViewerFile(std::string_view bytes);
// The same for the file at path; a file that cannot be read holds no items.
// A file whose extension block names a code page that cannot be opened holds
// none either, and refusal (when given) gets the sentence that says why.
std::optional<ViewerDocument> ReadViewerFile(const QString &path, QString *refusal = nullptr);

// True when path names a file the viewer can show: an existing regular file
// (not a folder, not a missing file).
bool IsViewerFile(const QString &path);

} // namespace qv::viewer
