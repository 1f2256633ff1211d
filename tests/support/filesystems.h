// SPDX-License-Identifier: MIT
// Real file systems and identities for the tests of saving: a small tmpfs
// that fills up, and another user's identity for a moment. Both need root;
// each says why when it cannot be had, for the test to skip with.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace qv::test {

// A tmpfs of a given size mounted over a temporary folder, unmounted again
// when it goes. Mounting needs root (CI runs the tests as root); elsewhere
// skipReason() says so.
class SmallFilesystem final
{
public:
    explicit SmallFilesystem(const QString &size)
    {
        if (::geteuid() != 0) {
            m_skipReason = "mounting a small tmpfs to fill up needs root";
            return;
        }
        if (!m_dir.isValid()) {
            m_skipReason = "no temporary folder";
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + size, QStringLiteral("quorvel-test"), m_dir.path()});
        if (!mount.waitForFinished(30000) || mount.exitCode() != 0) {
            m_skipReason = "mount -t tmpfs failed: " + mount.readAllStandardError().toStdString();
            return;
        }
        m_mounted = true;
    }
    ~SmallFilesystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool mounted() const { return m_mounted; }
    const std::string &skipReason() const { return m_skipReason; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

    // Fills the file system up to its last bytes with one file.
    void fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {}
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    std::string m_skipReason;
};

// Another user and group that exist nowhere but as numbers: root can give
// files to them and act as them without creating accounts.
constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4343;
constexpr uid_t kThirdUser = 4244;

inline const char *NotRootReason()
{
    return ::geteuid() == 0 ? nullptr : "giving files to another owner needs root";
}

// Runs as another user (effective ids only) for its lifetime; root only.
class ActingAs final
{
public:
    ActingAs(uid_t user, gid_t group) { m_ok = ::setegid(group) == 0 && ::seteuid(user) == 0; }
    ~ActingAs()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            std::abort();
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

} // namespace qv::test
