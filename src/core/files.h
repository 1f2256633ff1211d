// SPDX-License-Identifier: MIT
// File and folder services: existence tests, folder creation, the running
// program's folder and the special folders.
#pragma once

#include <QString>

namespace qv::core {

// True for an existing regular file (not a folder, not a device).
bool FileExists(const QString &path);
bool FolderExists(const QString &path);

// Creates every missing level of path. Failures are ignored: callers go on
// with the path they computed.
void MakeFolderPath(const QString &path);

// True when this user can create a file in folder. It is tried, not
// worked out from the permission bits: root passes those everywhere, yet
// cannot write a read-only mount or a kernel folder such as /proc. The
// trial file is removed at once.
bool FolderWritable(const QString &folder);

// The folder of the running program, ending with '/'.
QString ExecutableFolder();

enum class SpecialFolder {
    ProgramFiles, // where packages install programs: /opt
    UserConfig,   // the user's XDG configuration folder
    Documents,    // the user's documents folder, else the home folder
};

// The folder without a trailing '/', or "" when it cannot be found.
QString SpecialFolderPath(SpecialFolder folder);

// Ensures a folder path ends with exactly one '/'; "" stays "".
QString WithTrailingSlash(const QString &folder);

// The full path of a file named relative to the current folder, without
// "." and ".." parts; "" stays "".
QString AbsolutePath(const QString &path);

} // namespace qv::core
