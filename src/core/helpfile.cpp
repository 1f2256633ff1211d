// SPDX-License-Identifier: MIT
#include "helpfile.h"

#include "core/bytereader.h"

#include <QFile>
#include <QFileInfo>

namespace qv::core {

namespace {

void PutUInt16(std::string &out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutInt32(std::string &out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

void PutString(std::string &out, const std::string &s)
{
    PutUInt16(out, static_cast<std::uint16_t>(s.size()));
    out += s;
}

} // namespace

ReadResult ParseHelpFile(std::string_view bytes, ReadMode mode)
{
    ReadResult result;
    result.fileSize = static_cast<std::int64_t>(bytes.size());
    const bool viewer = mode == ReadMode::Viewer;
    ByteReader in(bytes);
    const std::int32_t count = in.readInt32();
    if (count <= 0) {
        result.status = ReadStatus::NoItems;
        return result;
    }
    // Every item needs at least one byte in any file that is not damaged;
    // refusing larger counts bounds what a hostile file can make us allocate.
    if (static_cast<std::int64_t>(count) > result.fileSize) {
        result.status = ReadStatus::TooManyItems;
        return result;
    }

    const auto readString = [&in, viewer] {
        const size_t length = in.readUInt16();
        std::string s = in.readBytes(length);
        if (viewer)
            s.resize(length, '\0');
        return s;
    };
    auto &items = result.contents.items;
    items.resize(static_cast<size_t>(count));
    for (auto &item : items)
        item.text = readString();
    for (auto &item : items)
        item.title = readString();
    for (auto &item : items)
        item.level = in.readInt32();
    if (viewer)
        return result;
    for (auto &item : items) {
        item.format.tabSpaces = in.readInt32();
        item.format.wordWrap = in.readInt32();
    }
    result.contents.helpTitle = in.readBytes(in.readUInt16());
    return result;
}

ReadResult ReadHelpFile(const QString &path, ReadMode mode)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    return ParseHelpFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), mode);
}

QString ReadErrorText(ReadStatus status, const QString &path)
{
    switch (status) {
    case ReadStatus::Ok: return {};
    case ReadStatus::NoItems: return QStringLiteral("Cannot open... no items");
    case ReadStatus::TooManyItems:
        return QStringLiteral("%1: the file is damaged (its item count is larger than the file)").arg(path);
    case ReadStatus::Missing: return QStringLiteral("%1: no such file").arg(path);
    case ReadStatus::NotAFile: return QStringLiteral("%1: not a regular file").arg(path);
    case ReadStatus::Unreadable: return QStringLiteral("%1: the file cannot be read").arg(path);
    }
    return {};
}

EncodeResult EncodeHelpFile(const HelpFileContents &contents)
{
    EncodeResult result;
    const auto &items = contents.items;
    for (size_t i = 0; i < items.size(); ++i) {
        const char *which = items[i].text.size() > kMaxStringBytes    ? "text"
                            : items[i].title.size() > kMaxStringBytes ? "title"
                                                                      : nullptr;
        if (which != nullptr) {
            result.ok = false;
            result.badItem = static_cast<int>(i + 1);
            result.error = QStringLiteral("The %1 of item %2 is longer than %3 bytes and cannot be saved")
                               .arg(QLatin1String(which))
                               .arg(i + 1)
                               .arg(kMaxStringBytes);
            return result;
        }
    }
    if (contents.helpTitle.size() > kMaxStringBytes) {
        result.ok = false;
        result.error =
            QStringLiteral("The help title is longer than %1 bytes and cannot be saved").arg(kMaxStringBytes);
        return result;
    }

    std::string &out = result.bytes;
    size_t size = 4 + 12 * items.size() + 2 + contents.helpTitle.size();
    for (const auto &item : items)
        size += 4 + item.text.size() + item.title.size();
    out.reserve(size);
    PutInt32(out, static_cast<std::int32_t>(items.size()));
    for (const auto &item : items)
        PutString(out, item.text);
    for (const auto &item : items)
        PutString(out, item.title);
    for (const auto &item : items)
        PutInt32(out, item.level);
    for (const auto &item : items) {
        PutInt32(out, item.format.tabSpaces);
        PutInt32(out, item.format.wordWrap);
    }
    PutString(out, contents.helpTitle);
    return result;
}

WriteResult WriteHelpFile(const QString &path, const HelpFileContents &contents)
{
    const EncodeResult encoded = EncodeHelpFile(contents);
    if (!encoded.ok)
        return {false, encoded.error};
    return WriteFileAtomically(path, encoded.bytes);
}

} // namespace qv::core
