// SPDX-License-Identifier: MIT
// Documents where something else gets in the way: a named pipe, a device or
// a socket in a document's place, and a file that another program (or
// another window) changed after this window read it.
#include "filecommandstest.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
using qv::core::MessageAnswer;
using qv::core::MessageButtons;
using qv::core::MessageIcon;
using qv::core::MessageRequest;

namespace {

// A named pipe, a socket or a link to a device at path, with what the
// refusal must call it. A pipe gets a reader that never waits, so that a
// write into it would succeed and be seen rather than block.
class NonFile final
{
public:
    NonFile(const QString &kind, const QString &path)
        : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("pipe")) {
            m_described = QStringLiteral("a named pipe");
            if (::mkfifo(name.constData(), 0600) == 0)
                m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
        } else if (kind == QLatin1String("link to a pipe")) {
            m_described = QStringLiteral("a named pipe");
            const QByteArray pipe = name + ".pipe";
            if (::mkfifo(pipe.constData(), 0600) == 0 && ::symlink(pipe.constData(), name.constData()) == 0)
                m_fd = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        } else if (kind == QLatin1String("link to /dev/zero")) {
            m_described = QStringLiteral("a device");
            if (::symlink("/dev/zero", name.constData()) == 0)
                m_fd = ::open("/dev/null", O_RDONLY);
        } else if (kind == QLatin1String("socket")) {
            m_described = QStringLiteral("a socket");
            m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
            if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
    }
    ~NonFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NonFile(const NonFile &) = delete;
    NonFile &operator=(const NonFile &) = delete;

    bool made() const { return m_fd >= 0; }
    const QString &described() const { return m_described; }
    // What a writer put into the pipe (nothing for the other kinds).
    QByteArray written() const
    {
        QByteArray bytes(4096, '\0');
        const ssize_t n = ::read(m_fd, bytes.data(), bytes.size());
        return n > 0 ? bytes.left(n) : QByteArray();
    }

private:
    QString m_path;
    QString m_described;
    int m_fd = -1;
};

// Rewrites the file's bytes in place, as an editor that keeps the file's
// identity does, with the same size and the modification time put back: a
// change that only the bytes themselves can show.
void RewriteKeepingSizeAndTime(const QString &path, char from, char to)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    struct stat before = {};
    QVERIFY(::fstat(file.handle(), &before) == 0);
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.flush());
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QVERIFY(::futimens(file.handle(), times) == 0);
}

// Puts new bytes in place of the file through a rename, as most programs
// save.
void ReplaceByRename(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".other");
    QFile file(temporary);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    QVERIFY(::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
}

bool IsChangedQuestion(const MessageRequest &m, const QString &path)
{
    return m.caption == QLatin1String(kChangedOnDiskCaption) &&
           m.text == QString::fromLatin1(kChangedOnDiskText).arg(path) && m.buttons == MessageButtons::YesNoCancel &&
           m.icon == MessageIcon::Warning &&
           m.buttonTexts == QStringList{QLatin1String(kOverwriteButton), QLatin1String(kSaveElsewhereButton)} &&
           m.defaultAnswer == MessageAnswer::Cancel;
}

} // namespace

class FileSafetyTest final : public QObject
{
    Q_OBJECT

private slots:
    void nonFilesAreRefused_data();
    void nonFilesAreRefused();
    void changedFileAsksBeforeSaving_data();
    void changedFileAsksBeforeSaving();
    void twoWindowsOnOneFile();
};

void FileSafetyTest::nonFilesAreRefused_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("kind");

    QTest::newRow("start: a named pipe") << "start"
                                         << "pipe";
    QTest::newRow("start: a link to a named pipe") << "start"
                                                   << "link to a pipe";
    QTest::newRow("Open: a socket") << "open"
                                    << "socket";
    QTest::newRow("Open: a link to /dev/zero") << "open"
                                               << "link to /dev/zero";
    QTest::newRow("recent entry: a named pipe") << "recent"
                                                << "pipe";
    QTest::newRow("Save: a named pipe put in the file's place") << "save"
                                                                << "pipe";
    QTest::newRow("Save As: a named pipe") << "save as"
                                           << "pipe";
    QTest::newRow("Save As: a link to /dev/zero") << "save as"
                                                  << "link to /dev/zero";
}

void FileSafetyTest::nonFilesAreRefused()
{
    QFETCH(QString, route);
    QFETCH(QString, kind);

    WindowFixture f;
    const QString small = f.writeDocument("small.qvl", SmallOutline());
    const QString target = f.path("target.qvl");
    const bool opening =
        route == QLatin1String("start") || route == QLatin1String("open") || route == QLatin1String("recent");
    std::unique_ptr<NonFile> nonFile;
    if (opening) {
        nonFile = std::make_unique<NonFile>(kind, target);
        QVERIFY(nonFile->made());
    }
    if (route == QLatin1String("recent"))
        f.writeSettings({small, target});

    MainWindow &w = f.open(route == QLatin1String("start")    ? target
                           : route == QLatin1String("recent") ? QString()
                                                              : small);
    if (route == QLatin1String("open")) {
        f.dialogs().answerFile(target);
        Trigger(w, IDM_OPEN);
    } else if (route == QLatin1String("recent")) {
        TriggerRecent(w, 2);
    } else if (!opening) {
        TypeText(f, " typed");
        if (route == QLatin1String("save")) {
            // Another program puts the pipe where the document was.
            QVERIFY(QFile::remove(small));
            nonFile = std::make_unique<NonFile>(kind, small);
            f.dialogs().answerMessage(MessageAnswer::Yes);
            Trigger(w, IDM_SAVE);
        } else {
            nonFile = std::make_unique<NonFile>(kind, target);
            f.dialogs().answerFile(target);
            Trigger(w, IDM_SAVEAS);
        }
        QVERIFY(nonFile->made());
    }

    // One refusal, naming the file and what it is.
    const auto &messages = f.dialogs().messages();
    QVERIFY(!messages.empty());
    const MessageRequest &refusal = messages.back();
    const QString named = route == QLatin1String("save") ? small : target;
    QCOMPARE(refusal.icon, MessageIcon::Error);
    QVERIFY2(refusal.text.contains(named) && refusal.text.contains(nonFile->described()), qPrintable(refusal.text));
    CheckScriptDone(f);

    if (opening) {
        // Nothing of it was taken: the window keeps what it had.
        if (route == QLatin1String("start")) {
            QCOMPARE(f.document().itemCount, 0);
            QCOMPARE(f.document().documentPath, QString());
        } else {
            QCOMPARE(f.document().documentPath, small);
            QCOMPARE(f.outline().count(), 4);
        }
        return;
    }
    // Nothing was written into it, the document keeps its name and its
    // changes, and the name never enters the recent-file list.
    QCOMPARE(nonFile->written(), QByteArray());
    QCOMPARE(f.document().documentPath, small);
    QVERIFY(f.document().modified != ChangeState::Unchanged);
    QCOMPARE(w.session().recentFiles().count(), 0);
    QVERIFY(!QFileInfo::exists(f.folders().settingsPath));
    QCOMPARE(w.statusBar()->text(0), small);
}

void FileSafetyTest::changedFileAsksBeforeSaving_data()
{
    QTest::addColumn<QString>("change");
    // The answer to the question; -1: no question is asked.
    QTest::addColumn<int>("answer");

    QTest::newRow("unchanged: no question") << "none" << -1;
    QTest::newRow("deleted: no question, written anew") << "deleted" << -1;
    QTest::newRow("replaced, Overwrite") << "replaced" << int(MessageAnswer::Yes);
    QTest::newRow("replaced, Save as") << "replaced" << int(MessageAnswer::No);
    QTest::newRow("replaced, Cancel") << "replaced" << int(MessageAnswer::Cancel);
    QTest::newRow("rewritten in place, same size and time, Cancel") << "same stamp" << int(MessageAnswer::Cancel);
    QTest::newRow("rewritten in place, same size and time, Overwrite") << "same stamp" << int(MessageAnswer::Yes);
}

void FileSafetyTest::changedFileAsksBeforeSaving()
{
    QFETCH(QString, change);
    QFETCH(int, answer);

    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString path = f.document().documentPath;
    const QString elsewhere = f.path("elsewhere.qvl");
    TypeText(f, " typed");

    const QByteArray theirs = Encoded({Item("Theirs", "their text")}, "Their help");
    if (change == QLatin1String("deleted"))
        QVERIFY(QFile::remove(path));
    else if (change == QLatin1String("replaced"))
        ReplaceByRename(path, theirs);
    else if (change == QLatin1String("same stamp"))
        RewriteKeepingSizeAndTime(path, 'H', 'J');
    const QByteArray before = FileBytes(path);

    f.dialogs().answerMessage(MessageAnswer::Yes); // Save file now?
    if (answer >= 0)
        f.dialogs().answerMessage(static_cast<MessageAnswer>(answer));
    if (answer == int(MessageAnswer::No))
        f.dialogs().answerFile(elsewhere);
    Trigger(w, IDM_SAVE);
    CheckScriptDone(f);

    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(answer >= 0 ? 2 : 1));
    if (answer >= 0)
        QVERIFY2(IsChangedQuestion(messages[1], path), qPrintable(messages[1].text));

    const QString written = answer == int(MessageAnswer::No) ? elsewhere : path;
    if (answer == int(MessageAnswer::Cancel)) {
        // Nothing written, nothing forgotten.
        QCOMPARE(FileBytes(path), before);
        QVERIFY(f.document().modified != ChangeState::Unchanged);
        QCOMPARE(w.session().recentFiles().count(), 0);
        return;
    }
    const auto read = qv::core::ReadHelpFile(written);
    QCOMPARE(read.status, qv::core::ReadStatus::Ok);
    QCOMPARE(QByteArray::fromStdString(read.contents.items.front().text), QByteArray("Hello typed"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(f.document().documentPath, written);
    if (written != path)
        QCOMPARE(FileBytes(path), before);

    // The file is this window's own now: the next save asks nothing.
    f.dialogs().clearRecords();
    TypeText(f, " more");
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    CheckScriptDone(f);
}

void FileSafetyTest::twoWindowsOnOneFile()
{
    // Two windows on one file: the second to save is told about the first's
    // save, and Cancel there keeps the first's edits in the file. A quit
    // that meets the same question and is cancelled keeps the window open.
    WindowFixture first;
    const QString path = first.writeDocument("shared.qvl", SmallOutline());
    MainWindow &a = first.open(path);
    WindowFixture second;
    MainWindow &b = second.open(path);

    TypeText(first, " from the first");
    first.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(a, IDM_SAVE);
    QCOMPARE(first.dialogs().messages().size(), size_t(1));
    const QByteArray saved = FileBytes(path);

    TypeText(second, " from the second");
    second.dialogs().answerMessage(MessageAnswer::Yes);
    second.dialogs().answerMessage(MessageAnswer::Cancel);
    Trigger(b, IDM_SAVE);
    QCOMPARE(second.dialogs().messages().size(), size_t(2));
    QVERIFY(IsChangedQuestion(second.dialogs().messages()[1], path));
    QCOMPARE(FileBytes(path), saved);

    second.dialogs().clearRecords();
    second.dialogs().answerMessage(MessageAnswer::Yes); // save it before quitting?
    second.dialogs().answerMessage(MessageAnswer::Cancel);
    QVERIFY(!b.close());
    QVERIFY(b.isVisible());
    QCOMPARE(second.dialogs().messages().size(), size_t(2));
    QCOMPARE(FileBytes(path), saved);
    CheckScriptDone(second);
}

QTEST_MAIN(FileSafetyTest)
#include "filesafety_test.moc"
