// SPDX-License-Identifier: MIT
// qvl build killed with SIGKILL at moments spread over a whole run: the
// target is always the old file or the complete new one, and nothing else
// is left in its folder (but a complete copy of the old file, where it was
// being written in place).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Rewrites the file's contents in place, keeping its hard links.
void Overwrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList Names(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    return names;
}

class KilledBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // About 7 MB of help: 14,000 items of eight lines.
        QFile source(m_dir.filePath(QStringLiteral("big.md")));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        for (int i = 0; i < 14000; ++i) {
            source.write(QByteArray(i % 4 == 0 ? "# Topic " : "## Note ") + QByteArray::number(i) + "\n");
            for (int line = 0; line < 8; ++line)
                source.write(QByteArray("line ") + QByteArray::number(line) + " of item " + QByteArray::number(i) +
                             QByteArray(40, 'x') + "\n");
        }
        source.close();
        m_source = source.fileName();

        // The complete output, and how long a whole run takes.
        const QString complete = m_reference.filePath(QStringLiteral("complete.qvl"));
        QElapsedTimer timer;
        timer.start();
        ASSERT_EQ(run(complete), 0);
        m_runTime = timer.nsecsElapsed() / 1000;
        m_complete = ReadAll(complete);
        ASSERT_GT(m_complete.size(), 7'000'000);
    }

    int run(const QString &target) const { return QProcess::execute(QStringLiteral(QVL_BINARY), arguments(target)); }

    QStringList arguments(const QString &target) const
    {
        return {QStringLiteral("build"), m_source, QStringLiteral("-o"), target, QStringLiteral("--codepage"),
                QStringLiteral("CP1252")};
    }

    // The moments swept: from 40% of a whole run, when the Markdown is still
    // being read, to 150%, when the build has ended; most fall into the
    // writing.
    qint64 delay(int round) const { return m_runTime * (40 + 110 * round / kRounds) / 100; }

    // Starts a build and kills it after delay microseconds (or lets it end).
    void killAfter(const QString &target, qint64 delay) const
    {
        QProcess process;
        process.start(QStringLiteral(QVL_BINARY), arguments(target));
        ASSERT_TRUE(process.waitForStarted());
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(60000));
    }

    // Starts a build and kills it once it has opened a file in the target's
    // folder (its new contents or the target itself), plus after
    // microseconds: into the writing itself.
    void killWhileWriting(const QString &target, qint64 after) const
    {
        QProcess process;
        process.start(QStringLiteral(QVL_BINARY), arguments(target));
        ASSERT_TRUE(process.waitForStarted());
        const std::string fds = "/proc/" + std::to_string(process.processId()) + "/fd";
        const std::string folder = QFile::encodeName(m_dir.path()).toStdString() + "/";
        const std::string source = QFile::encodeName(m_source).toStdString();
        QElapsedTimer waited;
        waited.start();
        while (!WritesInto(fds, folder, source) && waited.nsecsElapsed() / 1000 < 3 * m_runTime)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(60000));
    }

    // Runs both kinds of kill: odd rounds into the writing, 0 to 3.5 ms after
    // the output is opened.
    void killInRound(const QString &target, int round) const
    {
        if (round % 2 == 0)
            killAfter(target, delay(round));
        else
            killWhileWriting(target, (round / 2) * 250);
    }

    static bool WritesInto(const std::string &fds, const std::string &folder, const std::string &source)
    {
        QDir dir(QString::fromStdString(fds));
        for (const QString &fd : dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            char link[4096];
            const ssize_t n = ::readlink((fds + "/" + fd.toStdString()).c_str(), link, sizeof(link) - 1);
            if (n <= 0)
                continue;
            const std::string target(link, static_cast<size_t>(n));
            if (target.starts_with(folder) && target != source)
                return true;
        }
        return false;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_reference;
    QString m_source;
    QByteArray m_complete;
    qint64 m_runTime = 0; // microseconds
    const QByteArray m_old = QByteArray("\x01\0\0\0\x03\0old\x01\0T\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 27);
    static constexpr int kRounds = 30;
};

TEST_F(KilledBuild, LeavesTheOldFileOrTheCompleteOneAndAtMostTheNamedNewOne)
{
    const QString target = m_dir.filePath(QStringLiteral("out.qvl"));
    int kept = 0;
    int completed = 0;
    int named = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Overwrite(target, m_old);
        killInRound(target, round);
        const QByteArray now = ReadAll(target);
        ASSERT_TRUE(now == m_old || now == m_complete) << "a target of " << now.size() << " bytes";
        (now == m_old ? kept : completed) += 1;
        QStringList names = Names(m_dir.path());
        const QStringList newNames = names.filter(QStringLiteral(".out.qvl.save-"));
        ASSERT_LE(newNames.size(), 1);
        if (!newNames.isEmpty()) {
            // Killed between naming the new file and renaming it over the
            // old one (two system calls): the new file is whole and the
            // old one untouched.
            ++named;
            ASSERT_EQ(ReadAll(m_dir.filePath(newNames.front())), m_complete);
            ASSERT_EQ(now, m_old);
            ASSERT_TRUE(QFile::remove(m_dir.filePath(newNames.front())));
            names.removeAll(newNames.front());
        }
        ASSERT_EQ(names, (QStringList{QStringLiteral("big.md"), QStringLiteral("out.qvl")}));
    }
    std::cout << "old file kept " << kept << " times, complete " << completed << " times, the new file left named "
              << named << " times\n";
}

TEST_F(KilledBuild, WritingInPlaceLeavesTheOldFileTheCompleteOneOrAWholeCopy)
{
    // A second name makes the build write the file in place.
    const QString target = m_dir.filePath(QStringLiteral("out.qvl"));
    const QString other = m_dir.filePath(QStringLiteral("other.qvl"));
    Overwrite(target, m_old);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
    int copies = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Overwrite(target, m_old);
        killInRound(target, round);
        const QByteArray now = ReadAll(target);
        EXPECT_EQ(ReadAll(other), now);
        QStringList names = Names(m_dir.path());
        const QStringList copyNames = names.filter(QStringLiteral("out.qvl.backup-"));
        ASSERT_LE(copyNames.size(), 1);
        if (!copyNames.isEmpty()) {
            // The copy is whole whatever the file holds.
            ++copies;
            ASSERT_EQ(ReadAll(m_dir.filePath(copyNames.front())), m_old);
            ASSERT_TRUE(QFile::remove(m_dir.filePath(copyNames.front())));
            names.removeAll(copyNames.front());
        } else {
            ASSERT_TRUE(now == m_old || now == m_complete) << "a target of " << now.size() << " bytes";
        }
        ASSERT_EQ(names,
                  (QStringList{QStringLiteral("big.md"), QStringLiteral("other.qvl"), QStringLiteral("out.qvl")}));
    }
    std::cout << "a copy of the old file was left " << copies << " times\n";
}

} // namespace
