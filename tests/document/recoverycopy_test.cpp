// SPDX-License-Identifier: MIT
// Recovery copies: their folder, their names, what they hold and how a
// damaged one is refused, and when the next one is due.
#include "document/recoverycopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace qv::document;
using std::chrono::milliseconds;

// Two entries: the first carries the caller's text, the second a CR LF, so a round trip that
// altered line breaks would fail the comparison of contents.
qv::core::HelpFileContents Contents(const char *text)
{
    qv::core::HelpFileContents contents;
    contents.items = {{"Topic", text, 0, {8, 1}}, {"Note", "a\r\nb", 1, {4, 0}}};
    contents.helpTitle = "Help";
    return contents;
}

// WriteRecoveryCopy takes a document already encoded while ReadRecoveryCopy gives it back decoded,
// so the tests encode here and compare contents, not bytes.
std::string Bytes(const qv::core::HelpFileContents &contents)
{
    return qv::core::EncodeHelpFile(contents).bytes;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves only this helper, not the calling test. The bytes are flushed and
// the file closed when the QFile goes out of scope, so a caller may read the file right after.
void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(RecoveryFolder, BelowTheStateFolderElseLocalState)
{
    // An unset variable is saved as an empty value and put back as one, which RecoveryFolder
    // treats as no state folder, as the loop below shows.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/state");
    EXPECT_EQ(RecoveryFolder(), "/var/tmp/state/Marrowfen/appQuorvel/recovery/");
    // A relative or empty value is no state folder.
    for (const char *ignored : {"relative/state", ""}) {
        qputenv("XDG_STATE_HOME", ignored);
        EXPECT_EQ(RecoveryFolder(), QDir::homePath() + "/.local/state/Marrowfen/appQuorvel/recovery/") << ignored;
    }
    qputenv("XDG_STATE_HOME", saved);
}

TEST(RecoveryNames, NoTwoWindowsOrDocumentsShareOne)
{
    const QString first = NewRecoveryInstance();
    const QString second = NewRecoveryInstance();
    ASSERT_NE(first, second);
    const QString a = RecoveryFileName("/docs/a.qvl", first);
    // The same path and instance must give the same name again, so nothing that changes from call
    // to call may go into it.
    EXPECT_EQ(a, RecoveryFileName("/docs/a.qvl", first));
    // Two windows on one document, two documents in one window, two
    // documents never saved: every pair has two names.
    const QStringList names{a,
                            RecoveryFileName("/docs/a.qvl", second),
                            RecoveryFileName("/docs/b.qvl", first),
                            RecoveryFileName("/Docs/a.qvl", first),
                            RecoveryFileName("", first),
                            RecoveryFileName("", second)};
    // The set drops duplicates: six different names leave six entries, one shared name leaves
    // five. /Docs and /docs count as different documents.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(' ').toStdString();
    EXPECT_TRUE(RecoveryFileName("", first).startsWith("new-"));
    EXPECT_TRUE(a.endsWith(".qvlrecovery"));
}

TEST(RecoveryNames, ADocumentsCopiesAreFoundByItsName)
{
    QTemporaryDir dir;
    // The trailing slash belongs to the folder, as in what RecoveryFolder returns; names are
    // appended to it as they are.
    const QString folder = dir.path() + '/';
    const auto touch = [&](const QString &name) { Write(folder + name, "x"); };
    const QString mine = RecoveryFileName("/docs/a.qvl", "0000000000000001");
    touch(mine);
    touch(RecoveryFileName("/docs/a.qvl", "0000000000000002"));
    touch(RecoveryFileName("/docs/b.qvl", "0000000000000001"));
    touch(RecoveryFileName("", "0000000000000001"));
    // This name begins with the whole name of a copy, so a search by the start of the name alone
    // would count three files instead of two.
    touch(mine + ".lock");

    const QStringList found = RecoveryCopiesFor(folder, "/docs/a.qvl");
    // Of the five files, the two copies of a.qvl match, whichever instance wrote them. They come
    // back as paths with the folder in front.
    ASSERT_EQ(found.size(), 2);
    EXPECT_TRUE(found.contains(folder + mine));
    // An empty path asks for the copies of documents never saved, of which there is one, not for
    // every file in the folder.
    EXPECT_EQ(RecoveryCopiesFor(folder, "").size(), 1);
    EXPECT_TRUE(RecoveryCopiesFor(folder, "/docs/c.qvl").isEmpty());
    EXPECT_TRUE(RecoveryCopiesFor(folder + "missing/", "/docs/a.qvl").isEmpty());
}

TEST(RecoveryCopy, ReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("copy.qvlrecovery");
    // Both rounds use the same file, so the second write must replace the copy left by the first.
    // The empty path stands for a document never saved.
    for (const QString &path : {QString("/docs/a b.qvl"), QString()}) {
        // The time ends in 123 ms, so a format that kept whole seconds only would fail the
        // comparison of changedAt.
        const RecoveryDescription description{path, QDateTime::fromMSecsSinceEpoch(1798000000123, Qt::UTC)};
        ASSERT_TRUE(WriteRecoveryCopy(file, description, Bytes(Contents("typed"))).ok);
        const RecoveryRead read = ReadRecoveryCopy(file);
        ASSERT_TRUE(read.ok) << read.error.toStdString();
        EXPECT_EQ(read.description.documentPath, path);
        EXPECT_EQ(read.description.changedAt, description.changedAt);
        EXPECT_EQ(read.contents, Contents("typed"));
    }
}

TEST(RecoveryCopy, ADamagedCopyIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.qvlrecovery");
    ASSERT_TRUE(WriteRecoveryCopy(good, {"/docs/a.qvl", QDateTime::currentDateTimeUtc()}, Bytes(Contents("x"))).ok);
    const QByteArray bytes = Read(good);
    // The body starts after the second line end. In "m\nd\nB" the line ends are at 1 and 3, so the
    // body is at 4.
    const qsizetype body = bytes.indexOf('\n', bytes.indexOf('\n') + 1) + 1;

    QByteArray flipped = bytes;
    // One bit of the third byte from the end changes and the size stays the same, so a check of
    // the length alone would not notice it.
    flipped[flipped.size() - 3] = static_cast<char>(flipped[flipped.size() - 3] ^ 0x20);
    QByteArray noItems = bytes.left(body);
    // Built by count, because a string literal passed as a plain pointer would end at its first
    // zero byte.
    QByteArray countZero = QByteArray(4, '\0') + QByteArray(2, '\0');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const std::vector<Case> cases{
        {"another file", "\x01\x00\x00\x00", "not a recovery copy"},
        {"an empty file", "", "not a recovery copy"},
        {"a broken description", bytes.left(30) + "}\n" + bytes.mid(body), "description is damaged"},
        {"cut short", bytes.left(bytes.size() - 5), "cut short or damaged"},
        {"a changed byte", flipped, "cut short or damaged"},
        {"the description alone", noItems, "cut short or damaged"},
    };
    for (const Case &c : cases) {
        // Each case gets a file of its own, so one refusal cannot affect the next.
        const QString file = dir.filePath(QString::fromLatin1(c.name) + ".qvlrecovery");
        Write(file, c.bytes);
        const RecoveryRead read = ReadRecoveryCopy(file);
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.error.contains(QLatin1String(c.reason))) << c.name << ": " << read.error.toStdString();
        EXPECT_EQ(Read(file), c.bytes) << c.name << ": a refused copy is left as it is";
    }
    // A whole copy of a document the reader refuses: no items.
    const QString empty = dir.filePath("empty.qvlrecovery");
    // Writing succeeds because WriteRecoveryCopy does not refuse bytes that hold no usable
    // document; the refusal comes when the copy is read.
    ASSERT_TRUE(WriteRecoveryCopy(empty, {"", QDateTime::currentDateTimeUtc()}, countZero.toStdString()).ok);
    EXPECT_FALSE(ReadRecoveryCopy(empty).ok);
    EXPECT_FALSE(ReadRecoveryCopy(dir.filePath("missing.qvlrecovery")).ok);
}

TEST(RecoverySchedule, DueAfterAQuietSpellAndNeverLaterThanTheLongestWait)
{
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1798000000000, Qt::UTC);
    // All times are passed in as offsets from a fixed start, so the test neither waits nor depends
    // on the clock.
    const auto at = [&](int ms) { return t0.addMSecs(ms); };
    struct Case
    {
        const char *name;
        std::vector<int> changes; // ms after t0
        int due;                  // ms after t0
    };
    // Due is the earlier of the last change plus 3000 and the first change plus 30000. Changes at
    // 0, 1000 and 2500 give 5500; with a last change at 28000 the quiet spell would end at 31000,
    // so 30000 holds.
    const std::vector<Case> cases{
        {"one change", {0}, 3000},
        {"changes with pauses", {0, 1000, 2500}, 5500},
        {"steady typing",
         {0, 2000, 4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000, 28000},
         30000},
        {"a change just before the longest wait", {0, 29000}, 30000},
    };
    for (const Case &c : cases) {
        RecoverySchedule schedule(RecoveryTiming{milliseconds(3000), milliseconds(30000)});
        // Without a change there is no due time at all, so due() must be tested before it is
        // dereferenced.
        EXPECT_FALSE(schedule.due()) << c.name;
        for (const int ms : c.changes)
            schedule.changed(at(ms));
        ASSERT_TRUE(schedule.due()) << c.name;
        EXPECT_EQ(t0.msecsTo(*schedule.due()), c.due) << c.name;
        EXPECT_EQ(schedule.lastChange(), at(c.changes.back())) << c.name;
    }

    // Once a copy holds the changes, nothing is due; the longest wait counts
    // from the first change after it.
    RecoverySchedule schedule;
    schedule.changed(at(0));
    schedule.taken();
    EXPECT_FALSE(schedule.pending());
    EXPECT_FALSE(schedule.due());
    // The steady typing of the table again, moved by 40000 ms: changes 2000 ms apart leave no
    // quiet spell of 3000 ms between them.
    for (int ms = 40000; ms <= 68000; ms += 2000)
        schedule.changed(at(ms));
    // 40000 + 30000. Had taken() kept the change at 0 as the start of the wait, the result would
    // be 30000.
    EXPECT_EQ(t0.msecsTo(*schedule.due()), 70000);
}

} // namespace
