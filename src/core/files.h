// SPDX-License-Identifier: MIT
// File and folder services: existence tests, folder creation, the running
// program's folder and the special folders.
#pragma once

#include <QString>

namespace qv::core {

// True for an existing regular file (not a folder, not a device).
bool FileExists(const QString &path);
bool FolderExists(const QString &path);

// True for an existing entry that is neither a regular file nor a folder: a
// named pipe, a device or a socket, or a symbolic link to one. Opening one
// for a document could block for ever or read without end, so it is
// refused, naming what it is (NonFileKind).
bool IsSpecialFile(const QString &path);
// What path names when it is no regular file, for messages: "a named
// pipe", "a device", "a socket", "a folder"; "" for a regular or missing file.
QString NonFileKind(const QString &path);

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
