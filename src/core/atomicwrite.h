// SPDX-License-Identifier: MIT
// Replacing a file's contents so that a failure or a crash never loses it:
// the file keeps its owner, group, mode and hard links, and every failure
// says why, naming the file.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace qv::core {

struct WriteResult
{
    bool ok = true;
    QString error; // names the file, the cause and what became of the file
};

// Where a writing callback puts the bytes of a file, in order, as many
// pieces as it likes. write() returns false once a write has failed; the
// callback should then stop and return false.
class ByteSink
{
public:
    virtual ~ByteSink() = default;
    virtual bool write(std::string_view bytes) = 0;
};

// Produces the whole contents of a file into the sink; false when it gave up.
using WriteBytes = std::function<bool(ByteSink &)>;

// What a write does with an existing target that is neither a regular file
// nor a folder: a device, a named pipe or a socket, or a link to one.
enum class SpecialTarget {
    WriteInto, // written in place, as a program's output may be (-o /dev/stdout)
    Refuse,    // refused without being opened: a document is a regular file
};

// Replaces the file at path with the bytes that writeBytes produces.
//
// The bytes go to a new file in the same folder, which is given the old
// file's owner, group and mode and then renamed over it, so the file is
// either the old one or the new one at every moment. The new file has no name
// until it is complete; it is then named ".NAME.save-XXXXXXXX" and renamed
// over the file, so a process killed between those two calls leaves that
// complete new file beside the old one. Where a rename would
// lose something (the file has other hard links, or its owner or group cannot
// be given to a new file), the file is written in place instead, after a
// complete copy of it has been made beside it; the copy is removed once the
// write has succeeded, and put back if the write fails. A folder, a missing
// folder or a folder that allows no new file is refused without touching the
// file. An existing device or named pipe is written in place, or refused
// with special set to Refuse.
WriteResult WriteFileAtomically(const QString &path, const WriteBytes &writeBytes,
                                SpecialTarget special = SpecialTarget::WriteInto);
WriteResult WriteFileAtomically(const QString &path, std::string_view bytes,
                                SpecialTarget special = SpecialTarget::WriteInto);

// The complete copy that a write in place left beside the file at path
// because it did not finish (the process was killed, the machine stopped):
// the file itself may then be torn. A copy that a write running now still
// holds is not one; of several, the newest. Nothing when there is none.
std::optional<QString> InterruptedSaveBackup(const QString &path);
// The sentence that tells of such a copy, naming the file and the copy.
QString InterruptedSaveText(const QString &path, const QString &backup);

} // namespace qv::core
