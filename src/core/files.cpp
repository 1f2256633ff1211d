// SPDX-License-Identifier: MIT
#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace qv::core {

// Answers questions about paths by asking the file system at the time of the call, so an answer
// can be out of date soon after. The existence tests use QFileInfo, while the special-file test
// and the naming of kinds share one stat call; both ways follow symbolic links, so a dangling link
// counts as missing. The folder functions build on these tests and on WithTrailingSlash.
bool FileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

bool FolderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

namespace {

// The entry's type, symbolic links followed; 0 when there is none.
mode_t TypeOf(const QString &path)
{
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

} // namespace

bool IsSpecialFile(const QString &path)
{
    // A failed stat also gives 0, so an entry that cannot be reached is reported as not special.
    const mode_t type = TypeOf(path);
    return type != 0 && type != S_IFREG && type != S_IFDIR;
}

QString NonFileKind(const QString &path)
{
    switch (TypeOf(path)) {
    case 0:
    case S_IFREG: return {};
    case S_IFDIR: return QCoreApplication::translate("Files", "a folder");
    case S_IFIFO: return QCoreApplication::translate("Files", "a named pipe");
    case S_IFCHR:
    case S_IFBLK: return QCoreApplication::translate("Files", "a device");
    case S_IFSOCK: return QCoreApplication::translate("Files", "a socket");
    }
    return QCoreApplication::translate("Files", "a special file");
}

void MakeFolderPath(const QString &path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
}

bool FolderWritable(const QString &folder)
{
    if (!FolderExists(folder))
        return false;
    // open() replaces the XXXXXX with unique characters, so no existing file is touched; the
    // destructor deletes the file on return.
    QTemporaryFile trial(WithTrailingSlash(folder) + QStringLiteral(".quorvel-write-check-XXXXXX"));
    return trial.open();
}

QString ExecutableFolder()
{
    // applicationDirPath() needs the application object; before there is one, the /proc link is
    // resolved instead.
    QString folder = QCoreApplication::instance() != nullptr
                         ? QCoreApplication::applicationDirPath()
                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return WithTrailingSlash(folder);
}

QString SpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::ProgramFiles: return QStringLiteral("/opt");
    case SpecialFolder::UserConfig: {
        QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Stopping at one character keeps the root: "/a//" becomes "/a", but "/" stays.
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return path;
    }
    case SpecialFolder::Documents: {
        // A documents folder the user never had stands for the home folder.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return FolderExists(documents) ? documents : QDir::homePath();
    }
    }
    return {};
}

QString AbsolutePath(const QString &path)
{
    if (path.isEmpty())
        return path;
    // cleanPath works on the text alone: "/a/link/../b" becomes "/a/b" even where link points
    // elsewhere.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString WithTrailingSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace qv::core
