// SPDX-License-Identifier: MIT
// The program's folders, the settings file with the four-entry recent-file
// list, and the choice of the document opened at start-up.
#pragma once

#include <QString>

#include <array>
#include <functional>

namespace qv::document {

inline constexpr auto kSettingsFileName = "appQuorvel.ini";
inline constexpr auto kOwnHelpFileName = "appQuorvel.qvl";
// Below the program-files folder: where an installed copy lives.
inline constexpr auto kInstallSubfolder = "Marrowfen/appQuorvel/";
// Beside the program's folder: the data folder of an install into a prefix
// (bin/ and share/quorvel/).
inline constexpr auto kSharedDataSubfolder = "../share/quorvel";

struct AppFolders
{
    QString appDataFolder; // ends with '/'
    QString settingsPath;
    QString ownHelpPath;
    // Settings in the user's configuration folder rather than beside the
    // program.
    bool installed = false;
    // The user's documents folder: where the file dialogs of an installed
    // copy start when no document names a folder ("": the home folder).
    QString documentsFolder;
    // Where the recovery copies of unsaved work are kept ("": none are).
    QString recoveryFolder;
};

// Whether the user can write a folder (core::FolderWritable; tests
// answer for folders of their own).
using FolderWritableCheck = std::function<bool(const QString &folder)>;

// An installed program keeps its settings in the user's configuration
// folder; any other copy keeps them beside itself. A program counts as
// installed in exactly programFiles/Marrowfen/appQuorvel/ (letter case
// significant), and in any folder the user cannot write, where its settings
// could not be kept. The own help file of an installed program is looked
// for in the data folder first, then beside the program, then in
// ../share/quorvel/. Creates the data folder when it is missing.
AppFolders ChooseAppFolders(const QString &exeFolder, const QString &programFilesFolder,
                            const QString &userConfigFolder, const FolderWritableCheck &folderWritable = {});
// The same for the running program and this system's folders, with the
// user's recovery folder.
AppFolders ChooseAppFolders();

// True when two paths name the same file as this file system compares
// names (letter case significant here).
bool SamePath(const QString &a, const QString &b);

class RecentFiles final
{
public:
    static constexpr int kSize = 4;

    explicit RecentFiles(QString settingsPath = {});

    const QString &settingsPath() const { return m_settingsPath; }
    // Entry 1..4; "" for an entry not in use.
    const QString &entry(int n) const { return m_entries.at(static_cast<size_t>(n - 1)); }
    const std::array<QString, kSize> &entries() const { return m_entries; }
    int count() const;

    // Reads the settings file: every non-empty line of the first four goes
    // to the next free entry. A missing file leaves the list empty.
    void load();
    // The next update first merges the stored list, so a document named on
    // the command line does not wipe the list saved by earlier runs.
    void mergeStoredOnNextUpdate() { m_mergePending = true; }

    // Puts path at the top: an entry naming the same file moves up, a new
    // path pushes the fourth entry out. Rewrites the settings file. Returns
    // false when the settings file could not be written (the list in memory
    // is updated all the same); writeError() then says why.
    bool update(const QString &path);
    // The file and the reason of the last update that could not write.
    const QString &writeError() const { return m_writeError; }

    // Parses and formats the settings file's bytes.
    static std::array<QString, kSize> Parse(const QByteArray &bytes);
    static QByteArray Format(const std::array<QString, kSize> &entries);

private:
    void moveToTop(const QString &path);

    QString m_settingsPath;
    std::array<QString, kSize> m_entries;
    bool m_mergePending = false;
    QString m_writeError;
};

// The document to open at start-up: the first command-line argument when
// there is one (the stored list is then not read now, only merged at the next
// save), otherwise the most recent entry of the list.
QString ChooseStartupDocument(const QString &argument, RecentFiles &recent);

} // namespace qv::document
