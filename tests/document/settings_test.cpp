// SPDX-License-Identifier: MIT
#include "document/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::document;

namespace {

// Runs the recent-files list, the choice of the startup document and the choice of the program's
// folders against real files, mostly inside a QTemporaryDir that is deleted when the test ends.
// The helpers write an ini file's raw bytes, read them back and turn a list into plain strings for
// comparison. The folder tests build a directory tree first, because the result depends on which
// folders and help files exist at the time of the call.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A file that can't be opened reads as empty, so a missing file and an empty one look the same
    // to the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs a function returning void and leaves only this helper; the calling test
    // runs on after a failure.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Includes the empty slots, so a list of two paths compares as two paths followed by two empty
// strings.
std::vector<std::string> Entries(const RecentFiles &r)
{
    std::vector<std::string> v;
    for (const QString &e : r.entries())
        v.push_back(e.toStdString());
    return v;
}

} // namespace

TEST(RecentFiles, UpdateMovesAndDrops)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("appQuorvel.ini");
    // Four entries fill the list, so the next unknown path has to push one out.
    WriteAll(ini, "/d/1.qvl\r\n/d/2.qvl\r\n/d/3.qvl\r\n/d/4.qvl\r\n");
    RecentFiles r(ini);
    r.load();

    r.update("/d/2.qvl"); // the second becomes first
    EXPECT_EQ(Entries(r), (std::vector<std::string>{"/d/2.qvl", "/d/1.qvl", "/d/3.qvl", "/d/4.qvl"}));
    r.update("/d/new.qvl"); // a new path drops the fourth
    EXPECT_EQ(Entries(r), (std::vector<std::string>{"/d/new.qvl", "/d/2.qvl", "/d/1.qvl", "/d/3.qvl"}));
    r.update("/d/3.qvl"); // the last moves up, the others down by one
    EXPECT_EQ(Entries(r), (std::vector<std::string>{"/d/3.qvl", "/d/new.qvl", "/d/2.qvl", "/d/1.qvl"}));
    // Letter case matters on this file system: a different file.
    r.update("/D/3.QVL");
    // entry() counts from 1, the most recent file first.
    EXPECT_EQ(r.entry(1), "/D/3.QVL");
    EXPECT_EQ(r.entry(2), "/d/3.qvl");

    // update() has also written the list to disk. The five calls leave the newest four paths, each
    // ended by CR LF; /d/1.qvl was the last to drop out.
    EXPECT_EQ(ReadAll(ini), QByteArray("/D/3.QVL\r\n/d/3.qvl\r\n/d/new.qvl\r\n/d/2.qvl\r\n"));
}

TEST(RecentFiles, ParsingClosesGapsAndReadsFourLines)
{
    // CR LF, a lone CR, a lone LF and the byte 1A each end a line. Blank lines are squeezed out,
    // yet they count towards the four lines read: two blanks before /a still leave it in first
    // place, while four blanks before /fifth use up the limit and nothing is found.
    const std::pair<QByteArray, std::vector<std::string>> cases[] = {
        {"", {"", "", "", ""}},
        {"\r\n\r\n/a\r\n\r\n", {"/a", "", "", ""}},
        {"/a\r\n/b", {"/a", "/b", "", ""}},
        {"/a\n/b\r/c\x1A/d\r\n/e\r\n", {"/a", "/b", "/c", "/d"}},
        {"\r\n\r\n\r\n\r\n/fifth\r\n", {"", "", "", ""}},
    };
    for (const auto &[bytes, expected] : cases) {
        std::vector<std::string> got;
        for (const QString &e : RecentFiles::Parse(bytes))
            got.push_back(e.toStdString());
        EXPECT_EQ(got, expected) << bytes.toStdString();
    }
    std::array<QString, 4> two{"/a", "/b", "", ""};
    // Format writes four lines whatever the number of entries, so two paths are followed by two
    // bare CR LF pairs.
    EXPECT_EQ(RecentFiles::Format(two), QByteArray("/a\r\n/b\r\n\r\n\r\n"));
}

TEST(RecentFiles, ACommandLineDocumentMergesWithTheStoredList)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("appQuorvel.ini");
    WriteAll(ini, "/d/1.qvl\r\n/d/2.qvl\r\n\r\n\r\n");

    RecentFiles fromCommandLine(ini);
    // An argument wins and the stored list isn't loaded, hence the count of 0 below.
    EXPECT_EQ(ChooseStartupDocument("/d/arg.qvl", fromCommandLine), "/d/arg.qvl");
    EXPECT_EQ(fromCommandLine.count(), 0); // the menu shows no entries
    fromCommandLine.update("/d/arg.qvl");
    // The stored entries survive although load() was never called here: update() merges the new
    // path with what the file holds. Starting from the empty list in memory would have lost
    // /d/1.qvl and /d/2.qvl.
    EXPECT_EQ(Entries(fromCommandLine), (std::vector<std::string>{"/d/arg.qvl", "/d/1.qvl", "/d/2.qvl", ""}));

    RecentFiles fromList(ini);
    // Without an argument the list is loaded and its first entry chosen, here the one the update
    // above saved.
    EXPECT_EQ(ChooseStartupDocument("", fromList), "/d/arg.qvl");
    EXPECT_EQ(fromList.count(), 3);

    RecentFiles none(dir.filePath("missing.ini"));
    EXPECT_EQ(ChooseStartupDocument("", none), "");
}

TEST(AppFolders, InstalledOnlyInTheExactInstallFolder)
{
    QTemporaryDir dir;
    const QString programFiles = dir.filePath("opt");
    const QString config = dir.filePath("config");
    const QString installed = programFiles + "/Marrowfen/appQuorvel/";
    QDir().mkpath(installed);
    WriteAll(installed + "appQuorvel.qvl", "help");

    // The temporary folder is writable, so it is the match with the path below programFiles that
    // makes this count as installed.
    const AppFolders inInstall = ChooseAppFolders(installed, programFiles, config);
    EXPECT_TRUE(inInstall.installed);
    EXPECT_EQ(inInstall.appDataFolder, config + "/Marrowfen/appQuorvel/");
    // Nothing above created this folder; ChooseAppFolders did.
    EXPECT_TRUE(QDir(inInstall.appDataFolder).exists());
    EXPECT_EQ(inInstall.settingsPath, config + "/Marrowfen/appQuorvel/appQuorvel.ini");
    // The help installed beside the program is found.
    EXPECT_EQ(inInstall.ownHelpPath, installed + "appQuorvel.qvl");

    // Differs from the install folder only in letter case, which is enough to be treated as an
    // ordinary writable folder.
    const QString otherCase = programFiles + "/marrowfen/appquorvel/";
    QDir().mkpath(otherCase);
    const AppFolders beside = ChooseAppFolders(otherCase, programFiles, config);
    EXPECT_FALSE(beside.installed);
    EXPECT_EQ(beside.appDataFolder, otherCase);
    EXPECT_EQ(beside.settingsPath, otherCase + "appQuorvel.ini");
    EXPECT_EQ(beside.ownHelpPath, otherCase + "appQuorvel.qvl");

    const QString build = dir.filePath("build/bin");
    QDir().mkpath(build);
    // Passed without a final slash, returned with one, so callers can append a file name directly.
    EXPECT_EQ(ChooseAppFolders(build, programFiles, config).appDataFolder, build + "/");
}

TEST(AppFolders, AProgramFolderTheUserCannotWriteCountsAsInstalled)
{
    // As after cmake --install into a prefix of the administrator's.
    QTemporaryDir dir;
    const QString programFiles = dir.filePath("opt");
    const QString config = dir.filePath("config");
    const QString bin = dir.filePath("usr/local/bin");
    QDir().mkpath(bin);
    WriteAll(bin + "/appQuorvel.qvl", "help");
    // Records each folder the check is asked about, to show both that it is asked and with which
    // spelling.
    QStringList asked;
    const FolderWritableCheck readOnly = [&asked](const QString &folder) {
        asked.append(folder);
        return false;
    };

    const AppFolders folders = ChooseAppFolders(bin, programFiles, config, readOnly);
    // Asked exactly once, and with the final slash already added.
    EXPECT_EQ(asked, QStringList{bin + "/"});
    EXPECT_TRUE(folders.installed);
    EXPECT_EQ(folders.appDataFolder, config + "/Marrowfen/appQuorvel/");
    EXPECT_TRUE(QDir(folders.appDataFolder).exists());
    EXPECT_EQ(folders.settingsPath, config + "/Marrowfen/appQuorvel/appQuorvel.ini");
    // The own help is looked for as for the package: the data folder's copy
    // first, then the one beside the program.
    EXPECT_EQ(folders.ownHelpPath, bin + "/appQuorvel.qvl");
    WriteAll(folders.appDataFolder + "appQuorvel.qvl", "own copy");
    // The same arguments now give another path, because the help file is looked up afresh on each
    // call.
    EXPECT_EQ(ChooseAppFolders(bin, programFiles, config, readOnly).ownHelpPath,
              folders.appDataFolder + "appQuorvel.qvl");

    // The same folder, writable, keeps everything beside the program.
    const AppFolders writable = ChooseAppFolders(bin, programFiles, config, [](const QString &) { return true; });
    // The copy written to the data folder above still exists but is ignored here, since a writable
    // program folder is its own data folder.
    EXPECT_FALSE(writable.installed);
    EXPECT_EQ(writable.appDataFolder, bin + "/");
    EXPECT_EQ(writable.ownHelpPath, bin + "/appQuorvel.qvl");

    // The package's folder counts as installed without asking.
    asked.clear();
    const QString installed = programFiles + "/Marrowfen/appQuorvel/";
    QDir().mkpath(installed);
    EXPECT_TRUE(ChooseAppFolders(installed, programFiles, config, readOnly).installed);
    EXPECT_TRUE(asked.isEmpty());
}

TEST(AppFolders, AFolderNobodyCanWriteWithTheRealCheck)
{
    // /proc takes no new files, not even from root.
    QTemporaryDir dir;
    // No check is passed, so the default one decides. No help file exists in either place, and the
    // path beside the program is the fallback.
    const AppFolders folders = ChooseAppFolders("/proc", dir.filePath("opt"), dir.filePath("config"));
    EXPECT_TRUE(folders.installed);
    EXPECT_EQ(folders.appDataFolder, dir.filePath("config") + "/Marrowfen/appQuorvel/");
    EXPECT_EQ(folders.ownHelpPath, "/proc/appQuorvel.qvl");
}

TEST(AppFolders, APrefixInstallFindsItsHelpBelowShare)
{
    QTemporaryDir dir;
    const QString programFiles = dir.filePath("opt");
    const QString config = dir.filePath("config");
    const QString bin = dir.filePath("usr/local/bin/");
    // Reached from bin by going up one level and down into share/quorvel. The comparison is
    // between strings, so the returned path must not contain "..".
    const QString shared = dir.filePath("usr/local/share/quorvel/appQuorvel.qvl");
    QDir().mkpath(bin);
    QDir().mkpath(dir.filePath("usr/local/share/quorvel"));

    // No help anywhere: the path beside the program stays.
    EXPECT_EQ(ChooseAppFolders(bin, programFiles, config).ownHelpPath, bin + "appQuorvel.qvl");

    WriteAll(shared, "help");
    EXPECT_EQ(ChooseAppFolders(bin, programFiles, config).ownHelpPath, shared);

    // A help beside the program wins.
    WriteAll(bin + "appQuorvel.qvl", "help");
    EXPECT_EQ(ChooseAppFolders(bin, programFiles, config).ownHelpPath, bin + "appQuorvel.qvl");
}
