// SPDX-License-Identifier: MIT
#include "core/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using qv::core::FolderWritable;

TEST(FolderWritable, TriesToCreateAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(FolderWritable(dir.path()));
    EXPECT_TRUE(FolderWritable(dir.path() + "/"));
    // The trial leaves nothing behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    EXPECT_FALSE(FolderWritable(dir.filePath("missing")));
    EXPECT_FALSE(FolderWritable(QString()));
    QFile file(dir.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(FolderWritable(file.fileName()));
    // A kernel folder refuses new files whoever asks.
    EXPECT_FALSE(FolderWritable("/proc"));
}

namespace {

// Runs check as the user nobody when the test runs as root, who may write
// every folder whatever its permissions; as the test's own user otherwise.
bool AsUnprivilegedUser(const std::function<bool()> &check)
{
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        _exit(check() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become nobody";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

} // namespace

TEST(FolderWritable, FollowsThePermissionsTheUserHas)
{
    QTemporaryDir dir;
    const auto all =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), all | QFile::WriteOwner));
    const QString locked = dir.filePath("locked");
    const QString open = dir.filePath("open");
    ASSERT_TRUE(QDir().mkpath(locked) && QDir().mkpath(open));
    ASSERT_TRUE(QFile::setPermissions(locked, all));
    ASSERT_TRUE(QFile::setPermissions(open, all | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));

    EXPECT_FALSE(AsUnprivilegedUser([&] { return FolderWritable(locked); }));
    EXPECT_TRUE(AsUnprivilegedUser([&] { return FolderWritable(open); }));
    // Root does write the locked folder, so for root it is writable.
    if (geteuid() == 0) {
        EXPECT_TRUE(FolderWritable(locked));
    }
    QFile::setPermissions(locked, all | QFile::WriteOwner);
}
