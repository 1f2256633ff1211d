// SPDX-License-Identifier: MIT
#include "viewerfile.h"

#include "platform/bytereader.h"
#include "platform/files.h"

#include <QFile>

namespace qv::viewer {

namespace {

// A string of its stated length: the bytes that are there, then zero bytes
// for those the end of the file cut off.
std::string ReadPaddedString(platform::ByteReader &reader)
{
    const size_t length = reader.readUInt16();
    std::string s = reader.readBytes(length);
    s.resize(length, '\0');
    return s;
}

} // namespace

std::optional<ViewerDocument> ParseViewerFile(std::string_view bytes)
{
    // A file too short for the count holds no items.
    if (bytes.size() < 4)
        return std::nullopt;
    platform::ByteReader reader(bytes);
    const std::int32_t count = reader.readInt32();
    // Every item takes at least one byte in any real file, so a count above
    // the file's size is damage; refusing it here keeps a few bytes from
    // asking for billions of slots.
    if (count <= 0 || static_cast<std::uint64_t>(count) > bytes.size())
        return std::nullopt;

    const auto n = static_cast<size_t>(count);
    ViewerDocument doc;
    doc.texts.reserve(n);
    doc.titles.reserve(n);
    doc.levels.reserve(n);
    for (size_t i = 0; i < n; ++i)
        doc.texts.push_back(ReadPaddedString(reader));
    for (size_t i = 0; i < n; ++i)
        doc.titles.push_back(ReadPaddedString(reader));
    for (size_t i = 0; i < n; ++i)
        doc.levels.push_back(reader.readInt32());
    return doc;
}

std::optional<ViewerDocument> ReadViewerFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    return ParseViewerFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool IsViewerFile(const QString &path)
{
    // '?', '*' and ':' are ordinary characters of a file name here: such a
    // path is shown when it names a file, like any other.
    return platform::FileExists(path);
}

} // namespace qv::viewer
