// SPDX-License-Identifier: MIT
// A save in place that did not finish: the complete earlier copy it left
// beside the file is offered when the file is opened, and qvl's readers
// say it is there. The kill test cuts real saves in place short with
// SIGKILL and reopens what they left.
#include "document/documentsession.h"

#include "testing/scripteddialogs.h"
#include "recordingview.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace qv::document;
namespace core = qv::core;
using core::MessageAnswer;

namespace {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes into the file, keeping its hard links.
void Overwrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray Encoded(const std::string &title, const std::string &text)
{
    core::HelpFileContents contents;
    contents.items = {{title, text, 0, {8, 1}}};
    return QByteArray::fromStdString(core::EncodeHelpFile(contents).bytes);
}

core::HelpFileContents Parsed(const QByteArray &bytes)
{
    return core::ParseHelpFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).contents;
}

struct QvlRun
{
    int exitCode = -1;
    QString err;
};

QvlRun RunQvl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QVL_BINARY), arguments);
    QvlRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

class InterruptedSave : public ::testing::Test
{
protected:
    InterruptedSave()
        : recent(dir.filePath("appQuorvel.ini"))
        , session(outline, view, dialogs, recent, core::CodePage::ForId(1252))
    {
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The document as the session holds it, in outline order.
    core::HelpFileContents shown() { return session.ContentsInTreeOrder(); }

    QTemporaryDir dir;
    core::Outline outline;
    test::RecordingView view;
    core::ScriptedDialogs dialogs;
    RecentFiles recent;
    DocumentSession session;
};

TEST_F(InterruptedSave, TheEarlierCopyIsOfferedOnOpen)
{
    const QByteArray earlier = Encoded("Earlier", "the whole earlier text");
    const QByteArray torn = Encoded("Torn", "cut sh");
    struct Case
    {
        const char *name;
        MessageAnswer answer;
    };
    for (const Case &c : {Case{"the earlier version", MessageAnswer::Yes}, Case{"the file as it is", MessageAnswer::No},
                          Case{"Cancel", MessageAnswer::Cancel}}) {
        SCOPED_TRACE(c.name);
        const QString doc = path("doc.qvl");
        const QString backup = path("doc.qvl.backup-Ab3dE6gH");
        Overwrite(doc, torn);
        Overwrite(backup, earlier);
        session.NewDocument(QString());
        dialogs.clearRecords();
        dialogs.answerMessage(c.answer);

        const auto outcome = session.LoadDocument(doc);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const core::MessageRequest &offer = dialogs.messages().front();
        EXPECT_EQ(offer.caption, QString::fromLatin1(kInterruptedSaveCaption));
        EXPECT_EQ(offer.buttons, core::MessageButtons::YesNoCancel);
        EXPECT_EQ(offer.text, core::InterruptedSaveText(doc, backup) + QStringLiteral("\n\n") +
                                  QString::fromLatin1(kInterruptedSaveQuestion));
        EXPECT_TRUE(offer.text.startsWith(doc) && offer.text.contains(backup)) << offer.text.toStdString();
        EXPECT_EQ(offer.buttonTexts,
                  (QStringList{QString::fromLatin1(kOpenEarlierButton), QString::fromLatin1(kOpenAsItIsButton)}));

        const HelpDocument &d = session.document();
        if (c.answer == MessageAnswer::Cancel) {
            // Nothing opened: the previous document stays.
            EXPECT_EQ(outcome, DocumentSession::LoadOutcome::Refused);
            EXPECT_EQ(d.documentPath, QString());
            EXPECT_TRUE(QFile::exists(backup));
            continue;
        }
        EXPECT_EQ(outcome, DocumentSession::LoadOutcome::Loaded);
        EXPECT_EQ(d.documentPath, doc);
        if (c.answer == MessageAnswer::No) {
            EXPECT_EQ(shown(), Parsed(torn));
            EXPECT_EQ(d.modified, ChangeState::Unchanged);
            EXPECT_TRUE(QFile::exists(backup));
            continue;
        }
        // The earlier version is the document, changed and not yet in the
        // file, until it is saved; then the copy has served and goes.
        EXPECT_EQ(shown(), Parsed(earlier));
        EXPECT_EQ(d.modified, ChangeState::Changed);
        EXPECT_EQ(ReadAll(doc), torn);
        ASSERT_TRUE(session.SaveDocument());
        EXPECT_EQ(ReadAll(doc), earlier);
        EXPECT_FALSE(QFile::exists(backup));
    }
}

TEST_F(InterruptedSave, OnlyACopyThatAnUnfinishedSaveLeftCounts)
{
    const QString doc = path("doc.qvl");
    Overwrite(doc, Encoded("Doc", "text"));
    // Copies of other files, names a save never makes, and a folder.
    Overwrite(path("other.qvl.backup-Ab3dE6gH"), Encoded("Other", ""));
    Overwrite(path("doc.qvl.backup-short"), Encoded("Short", ""));
    Overwrite(path("doc.qvl.backup-Ab3dE6gH~"), Encoded("Tilde", ""));
    ASSERT_TRUE(QDir().mkpath(path("doc.qvl.backup-F0lder00")));
    // A save running now holds its copy locked.
    const QString running = path("doc.qvl.backup-Running0");
    Overwrite(running, Encoded("Running", ""));
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(core::InterruptedSaveBackup(doc), std::nullopt);
    EXPECT_EQ(session.LoadDocument(doc), DocumentSession::LoadOutcome::Loaded);
    EXPECT_TRUE(dialogs.messages().empty());
    const QvlRun info = RunQvl({QStringLiteral("info"), doc});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, QString());

    // A name with wildcard characters matches only itself.
    Overwrite(path("doc[1].qvl"), Encoded("Brackets", ""));
    Overwrite(path("doc1.qvl.backup-Ab3dE6gH"), Encoded("Doc1", ""));
    EXPECT_EQ(core::InterruptedSaveBackup(path("doc[1].qvl")), std::nullopt);

    // Once that save is gone, its copy is one an unfinished save left.
    ::close(held);
    EXPECT_EQ(core::InterruptedSaveBackup(doc), running);
}

TEST_F(InterruptedSave, QvlSaysTheCopyIsThere)
{
    const QString doc = path("doc.qvl");
    const QString backup = path("doc.qvl.backup-Ab3dE6gH");
    Overwrite(doc, Encoded("Torn", "cut sh"));
    Overwrite(backup, Encoded("Earlier", "the whole earlier text"));
    // Through a symbolic link too: the copy lies beside the file itself.
    ASSERT_EQ(::symlink(QFile::encodeName(doc).constData(), QFile::encodeName(path("link.qvl")).constData()), 0);
    // Cut off early, the file reads as damaged: the copy is named all the same.
    const QString damaged = path("damaged.qvl");
    Overwrite(damaged, QByteArray("\xA0\x86\x01\x00\x05\x00"
                                  "abc",
                                  9));
    Overwrite(path("damaged.qvl.backup-Ab3dE6gH"), Encoded("Earlier", ""));
    struct Case
    {
        QString file;
        QString copy;
        int exitCode;
        QString refusal;
    };
    const QString refused =
        QStringLiteral("qvl: %1\n").arg(core::ReadErrorText(core::ReadHelpFile(damaged).status, damaged));
    for (const QString &command : {QStringLiteral("info"), QStringLiteral("dump")}) {
        for (const Case &c : {Case{doc, backup, 0, {}}, Case{path("link.qvl"), backup, 0, {}},
                              Case{damaged, damaged + QStringLiteral(".backup-Ab3dE6gH"), 1, refused}}) {
            SCOPED_TRACE((command + QLatin1Char(' ') + c.file).toStdString());
            const QvlRun run = RunQvl({command, c.file});
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_EQ(run.err, c.refusal + QStringLiteral("qvl: %1\n").arg(core::InterruptedSaveText(c.file, c.copy)));
        }
    }
}

// qvl build writing a large document in place (the file has a second hard
// link) is killed at moments spread over its writing; the window then opens
// what is left, taking the earlier copy whenever it is offered.
TEST_F(InterruptedSave, KilledSavesInPlaceReopenAsTheOldOrTheNewDocument)
{
    constexpr int kRounds = 30;
    const QString source = path("big.md");
    {
        // About 10 MB: 100,000 topics, each with its text.
        QFile md(source);
        ASSERT_TRUE(md.open(QIODevice::WriteOnly));
        QByteArray all;
        for (int i = 0; i < 100000; ++i)
            all += "# Topic " + QByteArray::number(i) + "\ntext of topic " + QByteArray::number(i) + " " +
                   QByteArray(60, 'x') + "\n";
        ASSERT_EQ(md.write(all), all.size());
    }
    const QStringList build{QStringLiteral("build"),      source,
                            QStringLiteral("-o"),         path("doc.qvl"),
                            QStringLiteral("--codepage"), QStringLiteral("CP1252")};
    const QString complete = path("complete.qvl");
    QStringList completeBuild = build;
    completeBuild[3] = complete;
    ASSERT_EQ(QProcess::execute(QStringLiteral(QVL_BINARY), completeBuild), 0);
    const core::HelpFileContents newDocument = Parsed(ReadAll(complete));
    const QByteArray oldBytes = Encoded("Old", "the old text");
    const core::HelpFileContents oldDocument = Parsed(oldBytes);

    const QString doc = path("doc.qvl");
    Overwrite(doc, oldBytes);
    ASSERT_EQ(::link(QFile::encodeName(doc).constData(), QFile::encodeName(path("second.qvl")).constData()), 0);
    const auto backups = [this] {
        return QDir(dir.path()).entryList({QStringLiteral("doc.qvl.backup-*")}, QDir::Files | QDir::Hidden);
    };

    // Starts a save and waits until the copy is named, once it is whole, just
    // before the file is written.
    const auto startSave = [&](QProcess &qvl, QElapsedTimer &sinceCopy) {
        qvl.start(QStringLiteral(QVL_BINARY), build);
        ASSERT_TRUE(qvl.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (backups().isEmpty() && qvl.state() == QProcess::Running && waited.elapsed() < 30000)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        sinceCopy.start();
    };
    // How long the writing takes, from one save left to finish.
    qint64 writing = 0;
    {
        QProcess qvl;
        QElapsedTimer sinceCopy;
        startSave(qvl, sinceCopy);
        ASSERT_TRUE(qvl.waitForFinished(60000));
        writing = sinceCopy.nsecsElapsed() / 1000;
        ASSERT_EQ(qvl.exitCode(), 0);
    }

    int offered = 0;
    int torn = 0;
    int completed = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        Overwrite(doc, oldBytes);
        QProcess qvl;
        QElapsedTimer sinceCopy;
        startSave(qvl, sinceCopy);
        // The kills are spread from the start of the writing to well past
        // its end, most of them early, while the bytes go out (the flush to
        // the disk takes the rest).
        const qint64 delay = writing * 13 * round * round / (10 * (kRounds - 1) * (kRounds - 1));
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        qvl.kill();
        ASSERT_TRUE(qvl.waitForFinished(60000));

        const QStringList left = backups();
        ASSERT_LE(left.size(), 1);
        const core::HelpFileContents onDisk = Parsed(ReadAll(doc));
        if (onDisk != oldDocument && onDisk != newDocument)
            ++torn;

        // qvl says so whenever a copy is there, also when the torn file
        // reads as damaged.
        const QvlRun info = RunQvl({QStringLiteral("info"), doc});
        EXPECT_TRUE(info.exitCode == 0 || (info.exitCode == 1 && info.err.contains(QStringLiteral("damaged"))))
            << info.err.toStdString();
        EXPECT_EQ(info.err.contains(QStringLiteral("may be incomplete")), !left.isEmpty()) << info.err.toStdString();

        session.NewDocument(QString());
        dialogs.clearRecords();
        if (!left.isEmpty())
            dialogs.answerMessage(MessageAnswer::Yes);
        ASSERT_EQ(session.LoadDocument(doc), DocumentSession::LoadOutcome::Loaded);
        EXPECT_EQ(dialogs.messages().size(), left.isEmpty() ? 0u : 1u);
        const core::HelpFileContents reopened = shown();
        if (!left.isEmpty()) {
            ++offered;
            EXPECT_EQ(reopened, oldDocument);
        } else {
            EXPECT_TRUE(reopened == oldDocument || reopened == newDocument) << reopened.items.size() << " items";
            completed += reopened == newDocument ? 1 : 0;
        }
        for (const QString &name : left)
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
    }
    std::cout << "writing takes " << writing / 1000 << " ms; " << kRounds << " rounds: the earlier copy offered "
              << offered << " times (the file itself torn " << torn << " times), the new document complete "
              << completed << " times\n";
    // The kills fell into the writing.
    EXPECT_GT(offered, 0);
}

} // namespace
