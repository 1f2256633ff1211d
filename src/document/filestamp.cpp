// SPDX-License-Identifier: MIT
#include "filestamp.h"

#include <QFile>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace qv::document {

namespace {

// Changes this close together may share a time stamp: file systems keep
// times as coarse as two seconds.
constexpr std::int64_t kClockTickNs = 2'000'000'000;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

FileStamp StampOf(const struct stat &status)
{
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    stamp.size = static_cast<std::int64_t>(status.st_size);
    // The seconds are widened to 64 bits before the multiplication; 5 s and 20 ns become
    // 5'000'000'020.
    stamp.modifiedNs = std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    return stamp;
}

// The checksum of everything the descriptor reads from its start.
std::optional<std::uint64_t> ChecksumOf(int fd)
{
    XXH3_state_t *state = XXH3_createState();
    if (state == nullptr)
        return std::nullopt;
    XXH3_64bits_reset(state);
    std::string buffer(size_t{1} << 18, '\0');
    // Stays empty until the end of the file is reached, so a read error part way yields nothing
    // rather than the checksum of a part.
    std::optional<std::uint64_t> result;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A signal interrupted the read before any data came; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        if (n == 0) {
            result = XXH3_64bits_digest(state);
            break;
        }
        XXH3_64bits_update(state, buffer.data(), static_cast<size_t>(n));
    }
    XXH3_freeState(state);
    return result;
}

// Opens a regular file to read without ever blocking; -1 for anything else.
int OpenRegular(const QString &path, struct stat *status)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
    // turn it down.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Leaves the checksum out: ChangedSince compares that separately, since it costs a read of the
// whole file.
bool SameFile(const FileStamp &a, const FileStamp &b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
}

} // namespace

std::optional<FileStamp> StampFile(const QString &path)
{
    struct stat status = {};
    const int fd = OpenRegular(path, &status);
    if (fd < 0)
        return std::nullopt;
    // Status and checksum both come from the one descriptor, so they describe the same file even
    // if another is renamed onto path meanwhile.
    FileStamp stamp = StampOf(status);
    // A file modified 1.5 s ago is read, one modified 3 s ago is not. A modification time in the
    // future gives a negative difference, so that file is read too.
    if (NowNs() - stamp.modifiedNs < kClockTickNs)
        stamp.checksum = ChecksumOf(fd);
    ::close(fd);
    return stamp;
}

std::optional<FileStamp> StampWrittenFile(const QString &path, std::uint64_t checksum)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileStamp stamp = StampOf(status);
    // Kept whatever the file's age, so ChangedSince will compare the bytes whenever the other
    // fields match.
    stamp.checksum = checksum;
    return stamp;
}

bool ChangedSince(const QString &path, const FileStamp &stamp)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    if (!SameFile(StampOf(status), stamp))
        return true;
    if (!stamp.checksum)
        return false;
    const int fd = OpenRegular(path, &status);
    // The name still exists but cannot be opened as a regular file, so its bytes cannot be
    // confirmed: it counts as changed.
    if (fd < 0)
        return true;
    const std::optional<std::uint64_t> now = ChecksumOf(fd);
    ::close(fd);
    // A failed read leaves now empty, which differs from the stored checksum and so also reports a
    // change.
    return now != stamp.checksum;
}

struct ChecksumSink::State
{
    XXH3_state_t *xxh = XXH3_createState();
    ~State() { XXH3_freeState(xxh); }
};

ChecksumSink::ChecksumSink(core::ByteSink &next)
    : m_next(next)
    , m_state(std::make_unique<State>())
{
    XXH3_64bits_reset(m_state->xxh);
}

ChecksumSink::~ChecksumSink() = default;

bool ChecksumSink::write(std::string_view bytes)
{
    // The bytes are counted before they are passed on, even if the next sink then refuses them:
    // the checksum matches the output only when every write succeeded.
    XXH3_64bits_update(m_state->xxh, bytes.data(), bytes.size());
    return m_next.write(bytes);
}

std::uint64_t ChecksumSink::checksum() const
{
    // Taking the digest leaves the state as it was, so more bytes may follow.
    return XXH3_64bits_digest(m_state->xxh);
}

} // namespace qv::document
