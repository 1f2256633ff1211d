// SPDX-License-Identifier: MIT
// What a document's file was when the window read or wrote it, so that a
// save can tell whether another program has changed or replaced it since.
#pragma once

#include "core/atomicwrite.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace qv::document {

struct FileStamp
{
    // The file's identity, size and modification time.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    // A checksum of its bytes, kept when the time alone cannot tell: the
    // file was changed so shortly before the stamp that another change
    // within the same tick of the file system's clock would leave the same
    // time behind.
    std::optional<std::uint64_t> checksum;
};

// The file at path as it is now; nothing when there is no regular file.
// The checksum is taken (by reading the file) only when it is needed.
std::optional<FileStamp> StampFile(const QString &path);
// The same for a file just written with the given checksum of its bytes.
std::optional<FileStamp> StampWrittenFile(const QString &path, std::uint64_t checksum);

// True when the file at path is no longer the one stamp describes: another
// file has taken its name, or its size, its time or (where the stamp keeps
// one) its bytes differ. A file that is gone has not been changed: saving
// loses nothing of anyone's.
bool ChangedSince(const QString &path, const FileStamp &stamp);

// A sink that passes everything on and keeps a checksum of it, the same
// one a stamp keeps.
class ChecksumSink final : public core::ByteSink
{
public:
    explicit ChecksumSink(core::ByteSink &next);
    ~ChecksumSink() override;
    ChecksumSink(const ChecksumSink &) = delete;
    ChecksumSink &operator=(const ChecksumSink &) = delete;

    bool write(std::string_view bytes) override;
    std::uint64_t checksum() const;

private:
    struct State;
    core::ByteSink &m_next;
    std::unique_ptr<State> m_state;
};

} // namespace qv::document
