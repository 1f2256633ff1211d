// SPDX-License-Identifier: MIT
#include "viewerfile.h"

#include "core/files.h"

namespace qv::viewer {

namespace {

std::optional<ViewerDocument> DocumentOf(core::ReadResult &&read)
{
    if (read.status != core::ReadStatus::Ok)
        return std::nullopt;
    return ViewerDocument{std::move(read.contents.items), std::move(read.contents.codePage)};
}

} // namespace

std::optional<ViewerDocument> ParseViewerFile(std::string_view bytes)
{
    return DocumentOf(core::ParseHelpFile(bytes, core::ReadMode::Viewer));
}

std::optional<ViewerDocument> ReadViewerFile(const QString &path, QString *refusal)
{
    core::ReadResult read = core::ReadHelpFile(path, core::ReadMode::Viewer);
    if (refusal != nullptr && read.status == core::ReadStatus::Unusable)
        *refusal = core::ReadErrorText(read, path);
    return DocumentOf(std::move(read));
}

bool IsViewerFile(const QString &path)
{
    // '?', '*' and ':' are ordinary characters of a file name here: such a
    // path is shown when it names a file, like any other.
    return core::FileExists(path);
}

} // namespace qv::viewer
