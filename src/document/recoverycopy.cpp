// SPDX-License-Identifier: MIT
#include "recoverycopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <xxhash.h>

#include <algorithm>

namespace qv::document {

namespace {

// Relative and ending in '/', so the folder built from it ends in one as well.
constexpr auto kSubfolder = "Marrowfen/appQuorvel/recovery/";
constexpr auto kSuffix = ".qvlrecovery";
// Cannot clash with a hashed key, which is 16 characters of 0-9 and a-f.
constexpr auto kNewKey = "new";
// The first line of every copy.
constexpr std::string_view kMagic = "Quorvel recovery copy 1\n";

QString KeyOf(const QString &documentPath)
{
    if (documentPath.isEmpty())
        return QString::fromLatin1(kNewKey);
    // The path is hashed as given, so two spellings of one file get different keys. The 64 digits
    // are cut to 16; should two paths still share a key, the path stored inside the copy tells
    // them apart.
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(documentPath), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}

QString Checksum(std::string_view bytes)
{
    // Not padded, so a small value gives fewer than 16 digits; writer and reader both format it
    // here, so comparing the strings works.
    return QString::number(XXH3_64bits(bytes.data(), bytes.size()), 16);
}

} // namespace

QString RecoveryFolderIn(const QString &stateHome)
{
    QString folder = stateHome;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QLatin1String(kSubfolder);
}

QString RecoveryFolder()
{
    // A relative XDG_STATE_HOME is to be ignored, as the XDG rules say.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(state))
        return RecoveryFolderIn(state);
    return RecoveryFolderIn(QDir::homePath() + QStringLiteral("/.local/state"));
}

QString NewRecoveryInstance()
{
    // Padded with zeros to a fixed width: the value 0x2a gives 000000000000002a.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

QString RecoveryFileName(const QString &documentPath, const QString &instance)
{
    return KeyOf(documentPath) + QLatin1Char('-') + instance + QLatin1String(kSuffix);
}

QStringList RecoveryCopiesFor(const QString &folder, const QString &documentPath)
{
    const QDir dir(folder);
    // A key holds only letters and digits, so the '*' after the dash is the sole wildcard; for an
    // empty path the pattern is "new-*.qvlrecovery".
    const QStringList pattern{KeyOf(documentPath) + QStringLiteral("-*") + QLatin1String(kSuffix)};
    // Newest first; the lock files beside the copies do not match.
    QStringList copies;
    // The order is by the file's modification time, not by the "changed" time in its description.
    for (const QFileInfo &info : dir.entryInfoList(pattern, QDir::Files | QDir::Hidden, QDir::Time))
        copies.append(info.absoluteFilePath());
    return copies;
}

core::WriteResult WriteRecoveryCopy(const QString &file, const RecoveryDescription &description,
                                    const std::string &documentBytes)
{
    QJsonObject json;
    json[QStringLiteral("document")] = description.documentPath;
    // Stored in UTC with milliseconds, so the text reads back as the same moment in another time
    // zone.
    json[QStringLiteral("changed")] = description.changedAt.toUTC().toString(Qt::ISODateWithMs);
    json[QStringLiteral("bytes")] = static_cast<qint64>(documentBytes.size());
    json[QStringLiteral("xxh3")] = Checksum(documentBytes);
    // Compact JSON has no line breaks and escapes those inside strings, so a path containing one
    // cannot end the line early. The reader relies on this to find where the document starts.
    const QByteArray line = QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
    return core::WriteFileAtomically(
        file,
        [&](core::ByteSink &sink) {
            return sink.write(kMagic) && sink.write(std::string_view(line.constData(), line.size())) &&
                   sink.write(documentBytes);
        },
        core::SpecialTarget::Refuse);
}

RecoveryRead ReadRecoveryCopy(const QString &file)
{
    // Stays not ok through every early return below; the description and contents are filled only
    // after all checks have passed.
    RecoveryRead read;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        read.error = in.errorString();
        return read;
    }
    const QByteArray all = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        read.error = in.errorString();
        return read;
    }
    const std::string_view bytes(all.constData(), static_cast<size_t>(all.size()));
    if (!bytes.starts_with(kMagic)) {
        read.error = QCoreApplication::translate("qv::document::RecoveryCopy", "it is not a recovery copy");
        return read;
    }
    // The search starts after the magic, whose own '\n' would otherwise be found first.
    const size_t lineEnd = bytes.find('\n', kMagic.size());
    QJsonParseError parseError{};
    const QJsonDocument json = lineEnd == std::string_view::npos
                                   ? QJsonDocument()
                                   : QJsonDocument::fromJson(all.mid(static_cast<qsizetype>(kMagic.size()),
                                                                     static_cast<qsizetype>(lineEnd - kMagic.size())),
                                                             &parseError);
    const QJsonObject description = json.object();
    const QDateTime changedAt =
        QDateTime::fromString(description.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs);
    // This also catches a missing line end: the JSON document is then null and the function
    // returns here. Further down, npos + 1 would wrap to 0 and take the whole file as the
    // document.
    if (!json.isObject() || !changedAt.isValid() || !description.value(QStringLiteral("document")).isString()) {
        read.error = QCoreApplication::translate("qv::document::RecoveryCopy", "its description is damaged");
        return read;
    }
    const std::string_view document = bytes.substr(lineEnd + 1);
    // A missing or non-numeric size becomes -1, which no document size equals.
    if (description.value(QStringLiteral("bytes")).toInteger(-1) != static_cast<qint64>(document.size()) ||
        description.value(QStringLiteral("xxh3")).toString() != Checksum(document)) {
        read.error = QCoreApplication::translate("qv::document::RecoveryCopy", "it is cut short or damaged");
        return read;
    }
    // A matching checksum only shows that the bytes are those once written; the parser can still
    // refuse them.
    core::ReadResult parsed = core::ParseHelpFile(document);
    if (parsed.status != core::ReadStatus::Ok) {
        read.error = core::ReadErrorText(parsed, file);
        return read;
    }
    read.ok = true;
    read.description.documentPath = description.value(QStringLiteral("document")).toString();
    read.description.changedAt = changedAt.toUTC();
    read.contents = std::move(parsed.contents);
    return read;
}

SystemRecoveryClock::SystemRecoveryClock()
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The wake-up may ask for the next one.
        const std::function<void()> wake = std::move(m_wake);
        // Cleared before the call, not after it, or a wake-up that the callback sets through
        // wakeAfter would be lost.
        m_wake = nullptr;
        if (wake)
            wake();
    });
}

QDateTime SystemRecoveryClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

void SystemRecoveryClock::wakeAfter(std::chrono::milliseconds delay, std::function<void()> wake)
{
    m_wake = std::move(wake);
    // Starting a running timer restarts it, which drops the earlier wake-up. A due time already
    // past gives a negative delay; it becomes 0 and fires from the event loop, not inside this
    // call.
    m_timer.start(std::max(delay, std::chrono::milliseconds(0)));
}

void SystemRecoveryClock::cancelWake()
{
    m_timer.stop();
    m_wake = nullptr;
}

void RecoverySchedule::changed(const QDateTime &now)
{
    // Later changes leave the first one's time alone, so the longest wait is not pushed back by
    // further typing.
    if (!m_firstPending)
        m_firstPending = now;
    m_lastChange = now;
}

void RecoverySchedule::taken()
{
    // m_lastChange is kept, as lastChange() also answers for changes already taken.
    m_firstPending.reset();
}

std::optional<QDateTime> RecoverySchedule::due() const
{
    if (!m_firstPending)
        return std::nullopt;
    const QDateTime afterQuiet = m_lastChange.addMSecs(m_timing.quiet.count());
    const QDateTime latest = m_firstPending->addMSecs(m_timing.longest.count());
    // With the default 3 s and 30 s, a single change at 0 s is due at 3 s. With a change every
    // second up to 28 s, the quiet spell would end at 31 s, so the limit of 30 s wins.
    return std::min(afterQuiet, latest);
}

} // namespace qv::document
