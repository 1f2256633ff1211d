// SPDX-License-Identifier: MIT
#include "settings.h"

#include "core/helpfile.h"
#include "core/files.h"
#include "document/recoverycopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace qv::document {

AppFolders ChooseAppFolders(const QString &exeFolder, const QString &programFilesFolder,
                            const QString &userConfigFolder, const FolderWritableCheck &folderWritable)
{
    AppFolders folders;
    const QString exe = core::WithTrailingSlash(exeFolder);
    const QString installedFolder = core::WithTrailingSlash(programFilesFolder) + QLatin1String(kInstallSubfolder);
    // A copy installed elsewhere (cmake --install into /usr/local) sits in a
    // folder only the administrator writes: beside it, every save of the
    // recent-file list would fail.
    const auto writable = [&folderWritable](const QString &folder) {
        return folderWritable ? folderWritable(folder) : core::FolderWritable(folder);
    };
    folders.installed = exe == installedFolder || !writable(exe);
    folders.appDataFolder =
        folders.installed ? core::WithTrailingSlash(userConfigFolder) + QLatin1String(kInstallSubfolder) : exe;
    if (!core::FolderExists(folders.appDataFolder))
        core::MakeFolderPath(folders.appDataFolder);
    folders.settingsPath = folders.appDataFolder + QLatin1String(kSettingsFileName);

    // An installed package puts its help beside the program; a copy of its
    // own in the data folder wins.
    folders.ownHelpPath = folders.appDataFolder + QLatin1String(kOwnHelpFileName);
    if (folders.installed && !core::FileExists(folders.ownHelpPath))
        folders.ownHelpPath = exe + QLatin1String(kOwnHelpFileName);
    // An install into a prefix such as /usr/local keeps programs in bin/ and
    // their data in share/quorvel/.
    if (!core::FileExists(folders.ownHelpPath)) {
        const QString shared = QDir::cleanPath(exe + QLatin1String(kSharedDataSubfolder)) + QLatin1Char('/') +
                               QLatin1String(kOwnHelpFileName);
        if (core::FileExists(shared))
            folders.ownHelpPath = shared;
    }
    return folders;
}

AppFolders ChooseAppFolders()
{
    AppFolders folders =
        ChooseAppFolders(core::ExecutableFolder(), core::SpecialFolderPath(core::SpecialFolder::ProgramFiles),
                         core::SpecialFolderPath(core::SpecialFolder::UserConfig));
    folders.documentsFolder = core::SpecialFolderPath(core::SpecialFolder::Documents);
    folders.recoveryFolder = RecoveryFolder();
    return folders;
}

bool SamePath(const QString &a, const QString &b)
{
    return a == b;
}

RecentFiles::RecentFiles(QString settingsPath)
    : m_settingsPath(std::move(settingsPath))
{
}

int RecentFiles::count() const
{
    int n = 0;
    for (const QString &e : m_entries)
        n += e.isEmpty() ? 0 : 1;
    return n;
}

std::array<QString, RecentFiles::kSize> RecentFiles::Parse(const QByteArray &bytes)
{
    std::array<QString, kSize> entries;
    size_t next = 0;
    qsizetype pos = 0;
    for (int line = 0; line < kSize; ++line) {
        qsizetype end = pos;
        // A line ends at CR (a following LF is skipped), at LF, or at 0x1A.
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\x1A')
            ++end;
        const QByteArray text = bytes.mid(pos, end - pos);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        pos = end + 1;
        if (!text.isEmpty())
            entries[next++] = QFile::decodeName(text);
    }
    return entries;
}

QByteArray RecentFiles::Format(const std::array<QString, kSize> &entries)
{
    QByteArray bytes;
    for (const QString &e : entries) {
        bytes += QFile::encodeName(e);
        bytes += "\r\n";
    }
    return bytes;
}

void RecentFiles::load()
{
    m_entries = {};
    if (!core::FileExists(m_settingsPath))
        return;
    QFile file(m_settingsPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_entries = Parse(file.read(64 * 1024));
}

bool RecentFiles::update(const QString &path)
{
    if (path.isEmpty())
        return true;
    // The list was not read at start-up (a document was named on the
    // command line) and nothing changed it since: take the stored entries.
    if (m_mergePending) {
        m_mergePending = false;
        load();
    }
    // Full paths only: a relative one would name another file, or none,
    // once Quorvel starts from another folder.
    moveToTop(core::AbsolutePath(path));

    if (m_settingsPath.isEmpty()) {
        m_writeError = QCoreApplication::translate("Settings", "no folder for the settings file");
        return false;
    }
    const QByteArray bytes = Format(m_entries);
    // The settings file is a regular file: a pipe in its place is refused.
    const core::WriteResult written = core::WriteFileAtomically(
        m_settingsPath, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
        core::SpecialTarget::Refuse);
    if (!written.ok)
        m_writeError = written.error;
    return written.ok;
}

void RecentFiles::moveToTop(const QString &path)
{
    int pos = kSize;
    for (int i = 1; i <= kSize; ++i) {
        if (SamePath(entry(i), path)) {
            pos = i;
            break;
        }
    }
    for (int i = pos; i >= 2; --i)
        m_entries[static_cast<size_t>(i - 1)] = m_entries[static_cast<size_t>(i - 2)];
    m_entries[0] = path;
}

QString ChooseStartupDocument(const QString &argument, RecentFiles &recent)
{
    if (!argument.isEmpty()) {
        recent.mergeStoredOnNextUpdate();
        return argument;
    }
    recent.load();
    return recent.entry(1);
}

} // namespace qv::document
