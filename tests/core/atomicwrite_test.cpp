// SPDX-License-Identifier: MIT
// Saving over a file: what the file keeps, and what a failure leaves.
#include "core/atomicwrite.h"

#include "support/filebytes.h"
#include "support/filesystems.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv::core;
using qv::test::ReadAll;
using qv::test::WriteRaw;

namespace {

// Saves over files of many kinds through WriteFileAtomically and then looks at the disk: owner,
// mode, inode, contents and the names left in the folder. A file with a single name is expected to
// be replaced by a rename, one with several names or an owner that cannot be given to be written
// in place with a backup copy beside it. The tests set up one of these cases, often acting as
// another user, and compare the exact error text, which tells the two ways apart. Those that need
// root or a small file system are skipped without it.
struct stat StatOf(const QString &path)
{
    // Zeroed so that a failed call returns defined values; the function returns a value, so it can
    // only use EXPECT and has to carry on.
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Every name in the folder, hidden ones included: a save leaves nothing.
QStringList Names(const QString &folder)
{
    // QDir::System adds pipes, devices and broken links, which a plain listing would leave out.
    // Sorting makes two listings comparable as a whole.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    return names;
}

} // namespace

TEST(AtomicWrite, KeepsAnotherUsersOwnerGroupAndMode)
{
    // Giving a file to another user takes root, so for other users there is nothing to test here.
    if (const char *reason = qv::test::NotRootReason())
        GTEST_SKIP() << reason;
    QTemporaryDir dir;
    const QString path = dir.filePath("theirs.qvl");
    WriteRaw(path, "old contents");
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), qv::test::kOtherUser, qv::test::kOtherGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);

    ASSERT_TRUE(WriteFileAtomically(path, "new").ok);
    const struct stat st = StatOf(path);
    EXPECT_EQ(st.st_uid, qv::test::kOtherUser);
    EXPECT_EQ(st.st_gid, qv::test::kOtherGroup);
    // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("theirs.qvl")});
}

TEST(AtomicWrite, EveryHardLinkAndSymbolicLinkSeesTheNewContents)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("a.qvl");
    const QString second = dir.filePath("b.qvl");
    const QString symlink = dir.filePath("link.qvl");
    // Much longer than the next contents: if the file were not cut to its new length, 4993 old
    // bytes would follow the seven of "shorter".
    WriteRaw(first, std::string(5000, 'o'));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    ASSERT_TRUE(QFile::link(first, symlink));
    const ino_t inode = StatOf(first).st_ino;

    // Shorter than before, through one name: no old tail, both names.
    ASSERT_TRUE(WriteFileAtomically(second, "shorter").ok);
    EXPECT_EQ(ReadAll(first), "shorter");
    // A rename would put a new inode under one name and leave the old contents under the other.
    // The same inode and a count of 2 show that the pair still belongs together; the symbolic link
    // does not count.
    EXPECT_EQ(StatOf(first).st_ino, inode);
    EXPECT_EQ(StatOf(first).st_nlink, 2u);

    // Through the symbolic link: it stays a link, its file changes.
    ASSERT_TRUE(WriteFileAtomically(symlink, "via the link").ok);
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    // The link points to the first name, and reading through the second shows that the hard link
    // also survived this save.
    EXPECT_EQ(ReadAll(second), "via the link");
    EXPECT_EQ(Names(dir.path()), (QStringList{"a.qvl", "b.qvl", "link.qvl"}));
}

TEST(AtomicWrite, AnOwnerThatCannotBeGivenIsKeptByWritingInPlace)
{
    if (const char *reason = qv::test::NotRootReason())
        GTEST_SKIP() << reason;
    // A file of a third user, writable by the group we act in, in a folder
    // anyone may write: a new file could not be given the file's owner.
    QTemporaryDir dir;
    // QTemporaryDir makes a folder for its owner alone, which the other user could not even enter.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("shared.qvl");
    WriteRaw(path, std::string(3000, 'o'));
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), qv::test::kThirdUser, qv::test::kOtherGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);

    WriteResult written;
    {
        const qv::test::ActingAs other(qv::test::kOtherUser, qv::test::kOtherGroup);
        ASSERT_TRUE(other.ok());
        written = WriteFileAtomically(path, "new contents");
    }
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    const struct stat st = StatOf(path);
    // An unchanged owner is the sign of a write in place, since a file created by the acting user
    // would belong to that user.
    EXPECT_EQ(st.st_uid, qv::test::kThirdUser);
    EXPECT_EQ(st.st_gid, qv::test::kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadAll(path), "new contents");
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("shared.qvl")}); // the backup copy is gone
}

TEST(AtomicWrite, AFullDiskNamesTheCauseAndLeavesTheFileAsItWas)
{
    // Everyone: a device written in place.
    const WriteResult full = WriteFileAtomically(QStringLiteral("/dev/full"), "bytes");
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.error, QStringLiteral("/dev/full: No space left on device"));

    const qv::test::SmallFilesystem fs(QStringLiteral("512k"));
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    const std::string old(8000, 'o');
    const QString plain = fs.filePath("plain.qvl");
    const QString linked = fs.filePath("linked.qvl");
    WriteRaw(plain, old);
    WriteRaw(linked, old);
    ASSERT_EQ(
        ::link(QFile::encodeName(linked).constData(), QFile::encodeName(fs.filePath("other-name.qvl")).constData()), 0);
    // Room for a backup copy of the old file, not for the new contents.
    WriteRaw(fs.filePath("spacer"), std::string(64 * 1024, 's'));
    fs.fill();
    ASSERT_TRUE(QFile::remove(fs.filePath("spacer")));
    // Taken after the spacer is gone, so it lists what must be there after each failed save.
    const QStringList before = Names(fs.path());

    const std::string bigger(300 * 1024, 'n');
    struct Case
    {
        const char *name;
        QString path;
        const char *outcome;
    };
    const Case cases[] = {
        {"a new file", fs.filePath("new.qvl"), "nothing was written"},
        {"a file replaced by a rename", plain, "the file was not changed"},
        {"a file with two names, written in place", linked, "the file was not changed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WriteResult written = WriteFileAtomically(c.path, bigger);
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.error, c.path + QStringLiteral(": No space left on device; ") + QLatin1String(c.outcome));
        // A leftover would also use up the little room that the next case depends on.
        EXPECT_EQ(Names(fs.path()), before);
    }
    EXPECT_EQ(ReadAll(plain), old);
    EXPECT_EQ(ReadAll(linked), old);
}

TEST(AtomicWrite, AFolderThatAllowsNoNewFileIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mine.qvl");
    const QString second = dir.filePath("linked.qvl");
    WriteRaw(path, "old");
    WriteRaw(second, "old");
    // Two names make the save of this file go in place, while the first file has one name and is
    // replaced by a rename. Both ways need to create a file in the folder.
    ASSERT_EQ(
        ::link(QFile::encodeName(second).constData(), QFile::encodeName(dir.filePath("other-name.qvl")).constData()),
        0);
    // Root may write any folder: the folder stays root's and the files go
    // to the user we act as.
    const bool root = ::geteuid() == 0;
    for (const QString &file : {path, second}) {
        if (root) {
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), qv::test::kOtherUser, qv::test::kOtherGroup), 0);
        }
    }
    // Without write permission on the folder no file can be created in it. As root the mode 0755
    // already shuts out the acting user; otherwise the owner's own write bit has to go, and until
    // it is set back the files could not be removed either.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), root ? 0755 : 0555), 0);
    const auto write = [root](const QString &file) {
        if (!root)
            return WriteFileAtomically(file, "new");
        const qv::test::ActingAs other(qv::test::kOtherUser, qv::test::kOtherGroup);
        // If the change of user fails, this made-up error makes the comparisons below fail,
        // instead of a save as root passing for the real case.
        return other.ok() ? WriteFileAtomically(file, "new") : WriteResult{false, QStringLiteral("cannot act")};
    };
    const WriteResult renamed = write(path);
    const WriteResult inPlace = write(second);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);

    // The two messages differ in what could not be created, a temporary file or a backup copy, and
    // so prove which way each save took.
    EXPECT_EQ(renamed.error, QStringLiteral("%1: the folder %2 does not allow the temporary file that a save writes "
                                            "first (Permission denied); the file was not changed")
                                 .arg(path, dir.path()));
    EXPECT_EQ(inPlace.error, QStringLiteral("%1: the folder %2 does not allow the backup copy that a save in place "
                                            "makes first (Permission denied); the file was not changed")
                                 .arg(second, dir.path()));
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(ReadAll(second), "old");
}

TEST(AtomicWrite, AFileTheUserMayNotWriteIsNotReplaced)
{
    // The folder would allow a rename over it.
    QTemporaryDir dir;
    // Anyone may create and rename here, so the file's own mode is the one thing that can stop the
    // save.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("read-only.qvl");
    WriteRaw(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    WriteResult written;
    // Root may write a file whatever its mode says, so the save has to be made as another user for
    // 0444 to count.
    if (::geteuid() == 0) {
        const qv::test::ActingAs other(qv::test::kOtherUser, qv::test::kOtherGroup);
        ASSERT_TRUE(other.ok());
        written = WriteFileAtomically(path, "new");
    } else {
        written = WriteFileAtomically(path, "new");
    }
    EXPECT_EQ(written.error, path + QStringLiteral(": Permission denied; the file was not changed"));
    EXPECT_EQ(ReadAll(path), "old");
}

TEST(AtomicWrite, TheBytesMayComeInPiecesAndAWriterMayGiveUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pieces.qvl");
    std::string expected;
    // The callback produces the contents piece by piece, and its return value tells whether they
    // are complete. The 100000 numbers with their commas come to 588890 bytes, and a failed write
    // is passed on by returning false.
    const WriteResult written = WriteFileAtomically(path, [&expected](ByteSink &sink) {
        for (int i = 0; i < 100000; ++i) {
            const std::string piece = std::to_string(i) + ",";
            expected += piece;
            if (!sink.write(piece))
                return false;
        }
        return true;
    });
    ASSERT_TRUE(written.ok);
    EXPECT_EQ(ReadAll(path), expected);

    // Some bytes have gone out before the callback gives up. The target must still hold all of the
    // earlier contents, and the partial file must be gone.
    const WriteResult refused = WriteFileAtomically(path, [](ByteSink &sink) {
        sink.write("partial");
        return false;
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, path + QStringLiteral(": the contents could not be laid out; the file was not changed"));
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("pieces.qvl")});
}

TEST(AtomicWrite, ACopyInUseByARunningSaveIsNoLeftover)
{
    // Written in place (a second hard link): while the bytes go out, the
    // copy is there, and it is not taken for one an unfinished save left.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qvl");
    WriteRaw(path, "old contents");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("second.qvl")).constData()),
              0);
    QStringList duringWrite;
    // Starts with a value that cannot pass, so the comparison with nullopt fails if the callback
    // was not called.
    std::optional<QString> leftover = QStringLiteral("not looked at");
    const WriteResult written = WriteFileAtomically(path, [&](ByteSink &sink) {
        // Looked up from inside the callback, the one moment when the test can see the save half
        // done. The copy is named after the path the save was given, not after the second link.
        duringWrite = QDir(dir.path()).entryList({QStringLiteral("doc.qvl.backup-*")}, QDir::Files);
        leftover = InterruptedSaveBackup(path);
        return sink.write("new contents");
    });
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    EXPECT_EQ(duringWrite.size(), 1);
    EXPECT_EQ(leftover, std::nullopt);
    // Once the save is over its copy is removed, so nothing is reported as left behind.
    EXPECT_EQ(InterruptedSaveBackup(path), std::nullopt);
    EXPECT_EQ(ReadAll(path), "new contents");
}

TEST(AtomicWrite, ARegularFileOnlyWriteRefusesPipesAndDevices)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.qvl");
    // Opening a pipe for writing normally waits for a reader, and there is none here, so a save
    // that did not refuse first would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.qvl");
    // A symbolic link to the device: the kind is judged by what the link leads to.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const auto &[path, kind] : {std::pair{pipe, "a named pipe"}, std::pair{zero, "a device"}}) {
        SCOPED_TRACE(kind);
        bool produced = false;
        const WriteResult written = WriteFileAtomically(
            path,
            [&produced](ByteSink &sink) {
                produced = true;
                return sink.write("x");
            },
            SpecialTarget::Refuse);
        EXPECT_FALSE(written.ok);
        // The refusal has to come before the contents are asked for, so the callback must not have
        // run at all.
        EXPECT_FALSE(produced);
        EXPECT_EQ(written.error, QStringLiteral("%1: not a regular file (%2); nothing was written").arg(path, kind));
    }
    // A program's output may still be one.
    EXPECT_TRUE(WriteFileAtomically(QStringLiteral("/dev/null"), "x").ok);
}
