// SPDX-License-Identifier: MIT
// The viewer's own reader of a help file: the item count, the texts, the
// titles and the levels; the format records and the help title are ignored.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::viewer {

// The items of a help file in file order. Item number i (1-based) is
// element i - 1 of each vector.
struct ViewerDocument
{
    std::vector<std::string> texts;
    std::vector<std::string> titles;
    std::vector<std::int32_t> levels;

    int count() const { return static_cast<int>(texts.size()); }
    const std::string &text(int item) const { return texts[static_cast<size_t>(item - 1)]; }
    const std::string &title(int item) const { return titles[static_cast<size_t>(item - 1)]; }
    std::int32_t level(int item) const { return levels[static_cast<size_t>(item - 1)]; }
};

// Reads the items from a file's bytes. Nothing is returned when the file
// holds no items: a count of 0 or less (also a file shorter than four
// bytes), or a count larger than the file has bytes, which no file can hold.
// Bytes missing at the end read as zero bytes: a missing length or level is
// 0 and a string cut off by the end is padded with zero bytes to its length.
std::optional<ViewerDocument> ParseViewerFile(std::string_view bytes);

// Reads the file at path; a file that cannot be read holds no items.
std::optional<ViewerDocument> ReadViewerFile(const QString &path);

// True when path names a file the viewer can show: an existing regular file
// (not a folder, not a missing file).
bool IsViewerFile(const QString &path);

} // namespace qv::viewer
