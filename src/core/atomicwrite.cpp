// SPDX-License-Identifier: MIT
// Replaces a file through a new file and a rename, or in place after a
// backup copy where a rename would lose the file's owner or hard links.
#include "core/atomicwrite.h"

#include "core/files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::core {

namespace {

QString Cause(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Shown(const QByteArray &path)
{
    return QFile::decodeName(path);
}

WriteResult Failure(const QString &path, const QString &cause, const QString &outcome)
{
    WriteResult result;
    result.ok = false;
    result.error = outcome.isEmpty() ? QStringLiteral("%1: %2").arg(path, cause)
                                     : QStringLiteral("%1: %2; %3").arg(path, cause, outcome);
    return result;
}

QString Outcome(bool existed)
{
    return existed ? QCoreApplication::translate("AtomicWrite", "the file was not changed")
                   : QCoreApplication::translate("AtomicWrite", "nothing was written");
}

bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// A file descriptor that closes itself.
class Descriptor final
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Writes all of data; false with the errno in *error when a write fails.
bool WriteAll(int fd, const char *data, size_t size, int *error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Gathers the callback's pieces and writes them in large blocks.
class DescriptorSink final : public ByteSink
{
public:
    explicit DescriptorSink(int fd)
        : m_fd(fd)
    {
        m_buffer.reserve(kBufferSize);
    }

    bool write(std::string_view bytes) override
    {
        if (m_error != 0)
            return false;
        if (m_buffer.size() + bytes.size() > kBufferSize) {
            if (!flush())
                return false;
            if (bytes.size() >= kBufferSize)
                return writeOut(bytes.data(), bytes.size());
        }
        m_buffer.append(bytes);
        return true;
    }

    bool flush()
    {
        if (m_error != 0)
            return false;
        const bool ok = writeOut(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }

    int error() const { return m_error; }
    off_t written() const { return m_written; }

private:
    bool writeOut(const char *data, size_t size)
    {
        if (!WriteAll(m_fd, data, size, &m_error))
            return false;
        m_written += static_cast<off_t>(size);
        return true;
    }

    static constexpr size_t kBufferSize = size_t{1} << 18;
    int m_fd;
    std::string m_buffer;
    int m_error = 0;
    off_t m_written = 0;
};

// Runs the callback into fd. Returns 0 on success, else the cause's errno;
// *gaveUp is set when the callback stopped without a failed write.
int Produce(int fd, const WriteBytes &writeBytes, off_t *size, bool *gaveUp)
{
    DescriptorSink sink(fd);
    const bool produced = writeBytes(sink);
    if (sink.error() != 0)
        return sink.error();
    if (!produced) {
        *gaveUp = true;
        return ECANCELED;
    }
    if (!sink.flush())
        return sink.error();
    *size = sink.written();
    return 0;
}

QString ProduceCause(int error, bool gaveUp)
{
    return gaveUp ? QCoreApplication::translate("AtomicWrite", "the contents could not be laid out") : Cause(error);
}

int SyncDescriptor(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes a folder's new or removed names last through a crash.
void SyncFolder(const QByteArray &folder)
{
    const Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

constexpr int kSuffixLength = 8;

QByteArray RandomSuffix()
{
    static thread_local std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray suffix(kSuffixLength, '\0');
    for (char &c : suffix)
        c = kLetters[random() % (sizeof(kLetters) - 1)];
    return suffix;
}

// Creates a new, empty file beside the target whose name begins with
// prefix; returns its descriptor or -1 with errno set.
int CreateBeside(const QByteArray &prefix, mode_t mode, QByteArray *name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = prefix + RandomSuffix();
        const int fd = ::open(name->constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the unnamed file fd the name dest; false with errno when dest exists
// or the link cannot be made.
bool LinkUnnamed(int fd, const QByteArray &dest)
{
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, dest.constData(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != ENOENT)
        return false;
    return ::linkat(fd, "", AT_FDCWD, dest.constData(), AT_EMPTY_PATH) == 0;
}

// Copies everything from one descriptor to the other, both from their start.
int CopyAll(int from, int to)
{
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0)
        return errno;
    std::string buffer(size_t{1} << 18, '\0');
    for (;;) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        int error = 0;
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(n), &error))
            return error;
    }
}

struct Target
{
    QString shown;     // the path as the caller gave it, for messages
    QByteArray path;   // the file itself, symbolic links resolved
    QByteArray folder; // its folder
    QByteArray name;   // its name in the folder
    bool exists = false;
    struct stat status = {};
};

// Writes the file in place: a complete copy of it goes beside it first, so
// that a crash in the middle leaves that copy; the copy is put back when the
// write fails and removed once it has succeeded.
WriteResult WriteInPlace(const Target &target, const WriteBytes &writeBytes)
{
    const Descriptor file(::open(target.path.constData(), O_RDWR | O_CLOEXEC));
    if (!file.valid())
        return Failure(target.shown, Cause(errno), Outcome(true));

    // The copy is made without a name where the file system allows and
    // named once it is complete, so a copy that is there is a whole one.
    QByteArray backupName;
    Descriptor backup(::open(target.folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    const bool unnamed = backup.valid();
    if (!unnamed && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        backup.reset(CreateBeside(target.folder + '/' + target.name + ".backup-", 0600, &backupName));
    if (!backup.valid()) {
        const int error = errno;
        if (FolderRefuses(error)) {
            return Failure(target.shown,
                           QCoreApplication::translate(
                               "AtomicWrite", "the folder %1 does not allow the backup copy that a save in place "
                                              "makes first (%2)")
                               .arg(Shown(target.folder), Cause(error)),
                           Outcome(true));
        }
        return Failure(target.shown, Cause(error), Outcome(true));
    }
    // Held while the write runs, so that a copy still in use is never taken
    // for one an unfinished save left behind (the lock ends with the process).
    ::flock(backup.get(), LOCK_EX | LOCK_NB);
    // The copy is readable by those who could read the file, where the
    // owner and group can be given to it.
    if (::fchown(backup.get(), target.status.st_uid, target.status.st_gid) == 0)
        ::fchmod(backup.get(), target.status.st_mode & 0666);
    const auto dropBackup = [&] {
        if (backupName.isEmpty())
            return;
        ::unlink(backupName.constData());
        SyncFolder(target.folder);
    };
    int error = CopyAll(file.get(), backup.get());
    if (error == 0)
        error = SyncDescriptor(backup.get());
    if (error == 0 && unnamed) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            backupName = target.folder + '/' + target.name + ".backup-" + RandomSuffix();
            if (LinkUnnamed(backup.get(), backupName)) {
                error = 0;
                break;
            }
            error = errno;
            backupName.clear();
            if (error != EEXIST)
                break;
        }
    }
    if (error != 0) {
        dropBackup();
        return Failure(
            target.shown,
            QCoreApplication::translate("AtomicWrite", "the backup copy cannot be written (%1)").arg(Cause(error)),
            Outcome(true));
    }
    SyncFolder(target.folder);

    bool gaveUp = false;
    off_t size = 0;
    error = ::lseek(file.get(), 0, SEEK_SET) < 0 ? errno : Produce(file.get(), writeBytes, &size, &gaveUp);
    if (error == 0 && ::ftruncate(file.get(), size) != 0)
        error = errno;
    if (error == 0)
        error = SyncDescriptor(file.get());
    if (error == 0) {
        dropBackup();
        return {};
    }

    // Put the old contents back from the copy.
    int restore = CopyAll(backup.get(), file.get());
    if (restore == 0 && ::ftruncate(file.get(), target.status.st_size) != 0)
        restore = errno;
    if (restore == 0)
        restore = SyncDescriptor(file.get());
    if (restore == 0) {
        dropBackup();
        return Failure(target.shown, ProduceCause(error, gaveUp), Outcome(true));
    }
    return Failure(
        target.shown, ProduceCause(error, gaveUp),
        QCoreApplication::translate("AtomicWrite", "its old contents are kept in %1").arg(Shown(backupName)));
}

// A device or a named pipe: renaming a new file over it would put a plain
// file there.
WriteResult WriteDevice(const Target &target, const WriteBytes &writeBytes)
{
    const Descriptor device(::open(target.path.constData(), O_WRONLY | O_CLOEXEC));
    if (!device.valid())
        return Failure(target.shown, Cause(errno), {});
    bool gaveUp = false;
    off_t size = 0;
    const int error = Produce(device.get(), writeBytes, &size, &gaveUp);
    if (error != 0)
        return Failure(target.shown, ProduceCause(error, gaveUp), {});
    return {};
}

} // namespace

WriteResult WriteFileAtomically(const QString &path, const WriteBytes &writeBytes, SpecialTarget special)
{
    Target target;
    target.shown = path;
    target.path = QFile::encodeName(path);
    if (path.isEmpty())
        return Failure(path, Cause(ENOENT), Outcome(false));
    if (::stat(target.path.constData(), &target.status) == 0) {
        target.exists = true;
        if (S_ISDIR(target.status.st_mode))
            return Failure(path, QCoreApplication::translate("AtomicWrite", "is a folder"), {});
        if (!S_ISREG(target.status.st_mode)) {
            if (special == SpecialTarget::Refuse) {
                const QString kind = NonFileKind(path);
                return Failure(path, QCoreApplication::translate("AtomicWrite", "not a regular file (%1)").arg(kind),
                               Outcome(false));
            }
            return WriteDevice(target, writeBytes);
        }
        // The folder may allow a rename over a file the user may not write;
        // a save does not replace such a file.
        if (::faccessat(AT_FDCWD, target.path.constData(), W_OK, AT_EACCESS) != 0)
            return Failure(path, Cause(errno), Outcome(true));
        // A symbolic link stays one: its file is what is replaced.
        if (char *real = ::realpath(target.path.constData(), nullptr)) {
            target.path = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        return Failure(path, Cause(errno), Outcome(false));
    }
    const qsizetype slash = target.path.lastIndexOf('/');
    target.folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.path.left(slash);
    target.name = target.path.mid(slash + 1);

    // A new file would give the new contents to one name only.
    if (target.exists && target.status.st_nlink > 1)
        return WriteInPlace(target, writeBytes);

    // The new contents go to a file without a name where the file system
    // has them, so that a process killed while writing leaves nothing.
    QByteArray tempName;
    Descriptor temp(::open(target.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!temp.valid() && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
        temp.reset(CreateBeside(target.folder + "/." + target.name + ".save-", 0666, &tempName));
    if (!temp.valid()) {
        const int error = errno;
        if (FolderRefuses(error) && target.exists) {
            return Failure(path,
                           QCoreApplication::translate(
                               "AtomicWrite", "the folder %1 does not allow the temporary file that a save writes "
                                              "first (%2)")
                               .arg(Shown(target.folder), Cause(error)),
                           Outcome(true));
        }
        if (FolderRefuses(error)) {
            return Failure(path,
                           QCoreApplication::translate("AtomicWrite", "the folder %1 does not allow a new file (%2)")
                               .arg(Shown(target.folder), Cause(error)),
                           Outcome(false));
        }
        return Failure(path, Cause(error), Outcome(target.exists));
    }
    const auto dropTemp = [&] {
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
    };

    if (target.exists) {
        struct stat created = {};
        const bool owned = ::fstat(temp.get(), &created) == 0 && created.st_uid == target.status.st_uid &&
                           created.st_gid == target.status.st_gid;
        // Owner and group first: changing them clears the set-id bits.
        if ((!owned && ::fchown(temp.get(), target.status.st_uid, target.status.st_gid) != 0) ||
            ::fchmod(temp.get(), target.status.st_mode & 07777) != 0) {
            temp.reset();
            dropTemp();
            return WriteInPlace(target, writeBytes);
        }
    }

    bool gaveUp = false;
    off_t size = 0;
    int error = Produce(temp.get(), writeBytes, &size, &gaveUp);
    if (error == 0)
        error = SyncDescriptor(temp.get());
    if (error != 0) {
        temp.reset();
        dropTemp();
        return Failure(path, ProduceCause(error, gaveUp), Outcome(target.exists));
    }

    if (tempName.isEmpty() && !target.exists) {
        // A new file: its name appears with all its contents at once.
        if (LinkUnnamed(temp.get(), target.path)) {
            SyncFolder(target.folder);
            return {};
        }
        if (errno != EEXIST)
            return Failure(path, Cause(errno), Outcome(false));
    }
    if (tempName.isEmpty()) {
        // rename() needs a name: the named moment lasts two calls.
        bool linked = false;
        for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
            tempName = target.folder + "/." + target.name + ".save-" + RandomSuffix();
            linked = LinkUnnamed(temp.get(), tempName);
            if (!linked && errno != EEXIST)
                break;
        }
        if (!linked) {
            error = errno;
            tempName.clear();
            return Failure(path, Cause(error), Outcome(target.exists));
        }
    }
    if (::rename(tempName.constData(), target.path.constData()) != 0) {
        error = errno;
        dropTemp();
        return Failure(path, Cause(error), Outcome(target.exists));
    }
    SyncFolder(target.folder);
    return {};
}

WriteResult WriteFileAtomically(const QString &path, std::string_view bytes, SpecialTarget special)
{
    return WriteFileAtomically(
        path, [bytes](ByteSink &sink) { return sink.write(bytes); }, special);
}

std::optional<QString> InterruptedSaveBackup(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // The copy lies beside the file itself, where a symbolic link leads.
    const QFileInfo file(path);
    const QString real = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    const QFileInfo resolved(real);
    const QString prefix = resolved.fileName() + QStringLiteral(".backup-");
    const QDir folder = resolved.absoluteDir();
    std::optional<QString> newest;
    QDateTime newestTime;
    // Compared by hand: the file's name may hold wildcard characters.
    const QFileInfoList found = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &candidate : found) {
        if (!candidate.fileName().startsWith(prefix))
            continue;
        const QString suffix = candidate.fileName().mid(prefix.size());
        if (suffix.size() != kSuffixLength || !std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                return c.isLetterOrNumber() && c.unicode() < 128;
            }))
            continue;
        const QByteArray name = QFile::encodeName(candidate.filePath());
        const Descriptor copy(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat status = {};
        if (!copy.valid() || ::fstat(copy.get(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // A save running now holds its copy locked.
        if (::flock(copy.get(), LOCK_SH | LOCK_NB) != 0)
            continue;
        ::flock(copy.get(), LOCK_UN);
        if (!newest || candidate.lastModified() > newestTime) {
            newest = candidate.filePath();
            newestTime = candidate.lastModified();
        }
    }
    return newest;
}

QString InterruptedSaveText(const QString &path, const QString &backup)
{
    return QCoreApplication::translate(
               "AtomicWrite",
               "%1 may be incomplete: a save of it did not finish. The complete earlier version was kept "
               "as %2.")
        .arg(path, backup);
}

} // namespace qv::core
