// SPDX-License-Identifier: MIT
// Recovery copies of a document's unsaved work: the folder they live in, how
// they are named, what a copy holds, the clock that times them and when the
// next one is due.
#pragma once

#include "core/atomicwrite.h"
#include "core/helpfile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace qv::document {

// The folder of the recovery copies below a state folder: stateHome
// followed by "Marrowfen/appQuorvel/recovery/".
QString RecoveryFolderIn(const QString &stateHome);
// The user's: below $XDG_STATE_HOME, or ~/.local/state when that is unset
// or not a full path. Ends with '/'.
QString RecoveryFolder();

// A name no other window gives its copies: 16 random hexadecimal digits.
QString NewRecoveryInstance();
// The file name of the copy that the window instance keeps of the document
// at documentPath: "KEY-INSTANCE.qvlrecovery", where KEY is 16 hexadecimal
// digits of the path's SHA-256 for a document with a file and "new" for one
// never saved. Two windows never share a name, and a document's copies are
// found by their key.
QString RecoveryFileName(const QString &documentPath, const QString &instance);
// The copies in folder whose key is documentPath's ("" for never-saved
// documents), newest first. Whether a copy really is that document's is for
// its own description to say.
QStringList RecoveryCopiesFor(const QString &folder, const QString &documentPath);

// What a copy holds beside the document's bytes.
struct RecoveryDescription
{
    QString documentPath; // "" for a document never saved
    QDateTime changedAt;  // the last change it holds, UTC
};

// Writes a copy through the atomic writer: a line naming the format, a line
// of JSON with the description, the size and a checksum of the document's
// bytes, then the bytes, which are those of the help file a save would write.
core::WriteResult WriteRecoveryCopy(const QString &file, const RecoveryDescription &description,
                                    const std::string &documentBytes);

struct RecoveryRead
{
    bool ok = false;
    QString error; // why it cannot be read, for the user
    RecoveryDescription description;
    core::HelpFileContents contents;
};
// Reads and checks a copy: anything that is not a whole copy written by
// WriteRecoveryCopy (another file, a copy cut short or damaged, a document
// the reader refuses) is not ok, with the reason.
RecoveryRead ReadRecoveryCopy(const QString &file);

// The time and the wake-ups that the copies are timed by; tests drive their
// own.
class RecoveryClock
{
public:
    virtual ~RecoveryClock() = default;
    // Now, UTC.
    virtual QDateTime now() const = 0;
    // Calls wake once, delay from now, replacing any earlier wake-up.
    virtual void wakeAfter(std::chrono::milliseconds delay, std::function<void()> wake) = 0;
    virtual void cancelWake() = 0;
};

// The system's clock and a timer of the event loop.
class SystemRecoveryClock final : public RecoveryClock
{
public:
    SystemRecoveryClock();
    QDateTime now() const override;
    void wakeAfter(std::chrono::milliseconds delay, std::function<void()> wake) override;
    void cancelWake() override;

private:
    QTimer m_timer;
    std::function<void()> m_wake;
};

// When the next copy is due: a quiet spell after the last change, and never
// later than the longest wait after the first change that no copy holds, so
// that steady typing is kept too.
struct RecoveryTiming
{
    std::chrono::milliseconds quiet{3000};
    std::chrono::milliseconds longest{30000};
};

class RecoverySchedule final
{
public:
    explicit RecoverySchedule(RecoveryTiming timing = {})
        : m_timing(timing)
    {
    }

    // A change at now that no copy holds yet.
    void changed(const QDateTime &now);
    // Every change so far went into a copy.
    void taken();
    // No change waits for a copy.
    bool pending() const { return m_firstPending.has_value(); }
    // When the next copy is due; nothing while no change waits.
    std::optional<QDateTime> due() const;
    // The last change, pending or taken.
    const QDateTime &lastChange() const { return m_lastChange; }

private:
    RecoveryTiming m_timing;
    std::optional<QDateTime> m_firstPending;
    QDateTime m_lastChange;
};

} // namespace qv::document
