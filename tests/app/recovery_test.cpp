// SPDX-License-Identifier: MIT
// Recovery copies of the main window's unsaved work, on a clock the test
// moves: when a copy is written and what it holds, which answers and
// commands remove it, and the question that offers it back at start and
// open.
#include "filecommandstest.h"

#include "document/recovery.h"
#include "document/recoverycopy.h"

#include <QLocale>
#include <QLockFile>

using namespace qv::app;
using namespace qv::app::test;
using enum qv::app::CommandId;
using qv::core::MessageAnswer;
using qv::core::MessageButtons;
using qv::document::ChangeState;
using std::chrono::milliseconds;

namespace {

// How long a copy may take to appear or go: the writer thread flushes every
// copy to disk, which a busy machine can hold up for seconds.
constexpr int kWriterWait = 30000;

// Time that moves only when the test says so.
class ManualClock final : public qv::document::RecoveryClock
{
public:
    QDateTime now() const override { return m_now; }
    void wakeAfter(milliseconds delay, std::function<void()> wake) override
    {
        m_due = m_now.addMSecs(delay.count());
        m_wake = std::move(wake);
    }
    void cancelWake() override { m_wake = nullptr; }

    // The wake-up asked for, if any.
    std::optional<QDateTime> due() const { return m_wake ? std::optional(m_due) : std::nullopt; }
    // Moves on by step, waking what falls due on the way.
    void advance(milliseconds step)
    {
        const QDateTime end = m_now.addMSecs(step.count());
        while (m_wake && m_due <= end) {
            m_now = m_due;
            const std::function<void()> wake = std::move(m_wake);
            m_wake = nullptr;
            wake();
        }
        m_now = end;
    }

private:
    // Starts now: a copy is newer than the files the test has just written.
    QDateTime m_now = QDateTime::currentDateTimeUtc();
    QDateTime m_due;
    std::function<void()> m_wake;
};

QStringList Copies(const QString &folder)
{
    QStringList copies;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.qvlrecovery")}, QDir::Files))
        copies.append(folder + name);
    return copies;
}

// The text of item 1 in the one copy in folder, once it holds want.
bool CopyHolds(const QString &folder, const char *want)
{
    const QStringList copies = Copies(folder);
    if (copies.size() != 1)
        return false;
    const qv::document::RecoveryRead read = qv::document::ReadRecoveryCopy(copies[0]);
    return read.ok && read.contents.items.at(0).text == want;
}

QString Text(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

class RecoveryTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copyIsDueAfterAQuietSpellOrTheLongestWait();
    void copyHoldsTheTypedTextWithoutStoringIt();
    void copyGoes_data();
    void copyGoes();
    void restoreQuestion_data();
    void restoreQuestion();
    void notOffered_data();
    void notOffered();
    void neverSavedDocumentAtStart();
    void aCopyThatCannotBeWrittenIsToldOnce();
    void aDocumentsCodePageComesBackWithIt();

private:
    // A window on small.qvl with recovery in m_folder, typed into and its
    // first copy written.
    MainWindow &openTyped(WindowFixture &f);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    ManualClock m_clock;
};

void RecoveryTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = m_dir->path() + QStringLiteral("/recovery/");
    m_clock = ManualClock();
}

MainWindow &RecoveryTest::openTyped(WindowFixture &f)
{
    f.setRecovery(m_folder, &m_clock);
    MainWindow &w = f.openSmall();
    TypeText(f, QStringLiteral(" typed"));
    m_clock.advance(milliseconds(3000));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(m_folder, "Hello typed"), kWriterWait); }();
    return w;
}

void RecoveryTest::copyIsDueAfterAQuietSpellOrTheLongestWait()
{
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    f.openSmall();
    QVERIFY(!m_clock.due());
    const QDateTime start = m_clock.now();
    TypeText(f, QStringLiteral("a"));
    QCOMPARE(start.msecsTo(*m_clock.due()), 3000);
    // Typing on every two seconds never leaves a quiet spell: the copy is
    // due 30 s after the first key all the same.
    for (int i = 0; i < 14; ++i) {
        m_clock.advance(milliseconds(2000));
        QVERIFY(Copies(m_folder).isEmpty());
        QTest::keyClick(f.window().textBox(), Qt::Key_B);
    }
    QCOMPARE(start.msecsTo(*m_clock.due()), 30000);
    m_clock.advance(milliseconds(2000));
    QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(m_folder, "Helloabbbbbbbbbbbbbb"), kWriterWait);
    // Nothing new: nothing is due.
    QVERIFY(!m_clock.due());
}

void RecoveryTest::copyHoldsTheTypedTextWithoutStoringIt()
{
    WindowFixture f;
    const QDateTime typedAt = m_clock.now();
    openTyped(f);
    const QStringList copies = Copies(m_folder);
    const qv::document::RecoveryRead read = qv::document::ReadRecoveryCopy(copies[0]);
    QCOMPARE(read.description.documentPath, f.path("small.qvl"));
    QCOMPARE(read.description.changedAt, typedAt);
    // The whole outline, in its order, as a save would write it.
    std::vector<qv::core::HelpItem> expected = SmallOutline();
    expected[0].text = "Hello typed";
    QCOMPARE(read.contents.items, expected);
    // The edit is still pending in the text box, as before the copy.
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(f.document().texts[1], std::string("Hello"));
    // Its bytes are those the save writes.
    const QByteArray copy = FileBytes(copies[0]);
    const QByteArray held = copy.mid(copy.indexOf('\n', copy.indexOf('\n') + 1) + 1);
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(f.window(), IDM_SAVE);
    QCOMPARE(FileBytes(f.path("small.qvl")), held);
}

void RecoveryTest::copyGoes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Save") << "save" << false;
    QTest::newRow("quit, Yes") << "quit yes" << false;
    QTest::newRow("quit, No") << "quit no" << false;
    QTest::newRow("quit, Cancel: still changed") << "quit cancel" << true;
    QTest::newRow("New, No to saving the old one") << "new" << false;
    QTest::newRow("every item deleted") << "delete all" << false;
    QTest::newRow("the window ends without the quit question") << "end" << true;
    QTest::newRow("undone back to the saved file") << "undo" << false;
    QTest::newRow("undone, then redone") << "undo redo" << true;
}

void RecoveryTest::copyGoes()
{
    QFETCH(QString, action);
    QFETCH(bool, kept);
    {
        WindowFixture f;
        MainWindow &w = openTyped(f);
        if (action == "save") {
            f.dialogs().answerMessage(MessageAnswer::Yes);
            Trigger(w, IDM_SAVE);
        } else if (action.startsWith("quit")) {
            f.dialogs().answerMessage(action == "quit yes"  ? MessageAnswer::Yes
                                      : action == "quit no" ? MessageAnswer::No
                                                            : MessageAnswer::Cancel);
            Trigger(w, IDM_EXIT);
        } else if (action == "new") {
            f.dialogs().answerMessage(MessageAnswer::No);
            Trigger(w, IDM_NEW);
        } else if (action == "delete all") {
            for (int i = 0; i < 2; ++i) {
                f.dialogs().answerMessage(MessageAnswer::Yes);
                w.Command(IDM_DELETEITEM);
            }
            QCOMPARE(f.document().itemCount, 0);
        } else if (action.startsWith("undo")) {
            // The typing is stored as a step by leaving the item, then
            // taken back: the document is the file again.
            f.clickNode(f.node(1));
            w.Command(IDM_UNDOSTEP);
            QCOMPARE(f.document().modified, ChangeState::Unchanged);
            if (action == "undo redo") {
                QTRY_VERIFY_WITH_TIMEOUT(Copies(m_folder).isEmpty(), kWriterWait);
                // Changed again: a copy is due again.
                w.Command(IDM_REDOSTEP);
                QCOMPARE(f.document().modified, ChangeState::Changed);
                m_clock.advance(milliseconds(3000));
                QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(m_folder, "Hello typed"), kWriterWait);
            }
        }
        QApplication::processEvents();
        CheckScriptDone(f);
        if (!kept)
            QTRY_VERIFY_WITH_TIMEOUT(Copies(m_folder).isEmpty(), kWriterWait);
    }
    // The window is gone, its writes done: a kept copy is still there.
    QCOMPARE(Copies(m_folder).size(), kept ? 1 : 0);
}

void RecoveryTest::restoreQuestion_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("answer");
    const int yes = int(MessageAnswer::Yes), no = int(MessageAnswer::No), cancel = int(MessageAnswer::Cancel);
    QTest::newRow("at start: Restore") << true << yes;
    QTest::newRow("at start: Discard") << true << no;
    QTest::newRow("at start: Cancel") << true << cancel;
    QTest::newRow("by Open: Restore") << false << yes;
    QTest::newRow("by Open: Discard") << false << no;
}

void RecoveryTest::restoreQuestion()
{
    QFETCH(bool, atStart);
    QFETCH(int, answer);
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    const QString small = f.writeDocument(QStringLiteral("small.qvl"), SmallOutline());
    const QByteArray before = FileBytes(small);
    // What a window killed a minute after it last wrote the file left.
    std::vector<qv::core::HelpItem> left = SmallOutline();
    left[0].text = "Hello restored";
    left[1].title = "Renamed note";
    const QDateTime changedAt = QFileInfo(small).lastModified().toUTC().addSecs(60);
    QDir().mkpath(m_folder);
    const QString copy = m_folder + qv::document::RecoveryFileName(small, QStringLiteral("00000000000000aa"));
    QVERIFY(
        qv::document::WriteRecoveryCopy(copy, {small, changedAt}, qv::core::EncodeHelpFile({left, "Help"}).bytes).ok);

    f.dialogs().answerMessage(MessageAnswer(answer));
    MainWindow *w = nullptr;
    if (atStart) {
        w = &f.open(small);
    } else {
        w = &f.open(QString());
        f.dialogs().answerFile(small);
        Trigger(*w, IDM_OPEN);
    }
    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(1));
    const qv::core::MessageRequest &question = messages[0];
    QCOMPARE(question.caption, Text(qv::document::kRecoverCaption));
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.buttonTexts,
             QStringList({Text(qv::document::kRestoreButton), Text(qv::document::kDiscardButton)}));
    // It names the document and the time of the last change kept.
    QVERIFY(question.text.contains(small));
    QVERIFY2(question.text.contains(QLocale().toString(changedAt.toLocalTime(), QLocale::LongFormat)),
             qPrintable(question.text));

    if (answer == int(MessageAnswer::Yes)) {
        // Shown as a changed document; the file is as it was.
        QCOMPARE(w->textBox()->toPlainText(), QStringLiteral("Hello restored"));
        QCOMPARE(f.outline().title(f.node(1)), QStringLiteral("Renamed note"));
        QCOMPARE(f.document().modified, ChangeState::Changed);
        QCOMPARE(f.document().documentPath, small);
        QCOMPARE(FileBytes(small), before);
        QCOMPARE(Copies(m_folder), QStringList{copy});
        // Saved, it is in the file and its copy goes.
        f.dialogs().answerMessage(MessageAnswer::Yes);
        Trigger(*w, IDM_SAVE);
        QCOMPARE(FileBytes(small), Encoded(left, "Help"));
        QTRY_VERIFY_WITH_TIMEOUT(Copies(m_folder).isEmpty(), kWriterWait);
    } else {
        QCOMPARE(w->textBox()->toPlainText(), QStringLiteral("Hello"));
        QCOMPARE(f.document().modified, ChangeState::Unchanged);
        QCOMPARE(Copies(m_folder), answer == int(MessageAnswer::No) ? QStringList() : QStringList{copy});
    }
    CheckScriptDone(f);
}

void RecoveryTest::notOffered_data()
{
    QTest::addColumn<QString>("copyIs");
    QTest::addColumn<bool>("told");
    QTest::newRow("older than the file") << "older" << false;
    QTest::newRow("another document's with the same key") << "other document" << false;
    QTest::newRow("kept by a window that runs") << "locked" << false;
    QTest::newRow("unreadable: told, kept") << "unreadable" << true;
}

void RecoveryTest::notOffered()
{
    QFETCH(QString, copyIs);
    QFETCH(bool, told);
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    const QString small = f.writeDocument(QStringLiteral("small.qvl"), SmallOutline());
    const QDateTime modified = QFileInfo(small).lastModified().toUTC();
    QDir().mkpath(m_folder);
    const QString copy = m_folder + qv::document::RecoveryFileName(small, QStringLiteral("00000000000000aa"));
    const qv::document::RecoveryDescription description{copyIs == "other document" ? f.path("other.qvl") : small,
                                                        copyIs == "older" ? modified.addSecs(-60)
                                                                          : modified.addSecs(60)};
    QVERIFY(qv::document::WriteRecoveryCopy(copy, description, Encoded(SmallOutline(), "Help").toStdString()).ok);
    QLockFile lock(copy + QStringLiteral(".lock"));
    if (copyIs == "locked")
        QVERIFY(lock.tryLock(0));
    QByteArray bytes = FileBytes(copy);
    if (copyIs == "unreadable") {
        bytes.chop(1);
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    if (told)
        f.dialogs().answerMessage(MessageAnswer::Ok);
    MainWindow &w = f.open(small);
    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(told ? 1 : 0));
    if (told) {
        // It says why, names the document and where the copy is left.
        QCOMPARE(messages[0].buttons, MessageButtons::Ok);
        QVERIFY(messages[0].text.contains(small));
        QVERIFY(messages[0].text.contains(copy));
        QVERIFY2(messages[0].text.contains(QStringLiteral("cut short or damaged")), qPrintable(messages[0].text));
    }
    // The file as it is; the copy left untouched.
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(FileBytes(copy), bytes);
    CheckScriptDone(f);
}

void RecoveryTest::neverSavedDocumentAtStart()
{
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    // A window on a new document, typed into and then gone without its
    // quit question, as a killed one is.
    {
        WindowFixture first;
        first.setRecovery(m_folder, &m_clock);
        MainWindow &w = first.open(QString());
        Trigger(w, IDM_NEW);
        QTest::keyClick(first.titleEditor(), Qt::Key_Return);
        TypeText(first, QStringLiteral("never saved"));
        m_clock.advance(milliseconds(3000));
        QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(m_folder, "never saved"), kWriterWait);
        QVERIFY(Copies(m_folder).at(0).contains(QStringLiteral("/new-")));
    }

    f.dialogs().answerMessage(MessageAnswer::Yes);
    MainWindow &w = f.open(QString());
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QVERIFY(!f.dialogs().messages()[0].text.contains(QStringLiteral("%")));
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("never saved"));
    QCOMPARE(f.outline().title(f.node(0)), QStringLiteral("First Topic"));
    QCOMPARE(f.document().documentPath, QString());
    QCOMPARE(f.document().modified, ChangeState::Changed);
    CheckScriptDone(f);
}

void RecoveryTest::aCopyThatCannotBeWrittenIsToldOnce()
{
    // The recovery folder's place is taken by a file.
    QFile blocker(m_dir->path() + QStringLiteral("/recovery"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    MainWindow &w = f.openSmall();
    f.dialogs().answerMessage(MessageAnswer::Ok);
    for (const char *typed : {" one", " two"}) {
        TypeText(f, QString::fromLatin1(typed));
        m_clock.advance(milliseconds(3000));
        QTRY_VERIFY_WITH_TIMEOUT(f.dialogs().messages().size() == 1, kWriterWait);
    }
    // The work is still the window's.
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello one two"));
    // Closing waits for the second write: its failure is not told again.
    f.dialogs().answerMessage(MessageAnswer::No);
    Trigger(w, IDM_EXIT);
    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(2));
    QCOMPARE(messages[0].caption, Text(qv::document::kRecoverCaption));
    QVERIFY2(messages[0].text.contains(m_folder), qPrintable(messages[0].text));
    QCOMPARE(messages[1].caption, Text(kQuitCaption));
    CheckScriptDone(f);
}

void RecoveryTest::aDocumentsCodePageComesBackWithIt()
{
    WindowFixture f;
    f.setRecovery(m_folder, &m_clock);
    const QString file = f.path("unicode.qvl");
    qv::core::HelpFileContents contents{{Item("Intro", "Hello")}, "Help", qv::core::CodePage::ForName("UTF-8")};
    QVERIFY(qv::core::WriteHelpFile(file, contents).ok);
    {
        WindowFixture first;
        first.setRecovery(m_folder, &m_clock);
        first.open(file);
        first.clickTextBox();
        QTest::keyClick(first.window().textBox(), Qt::Key_End, Qt::ControlModifier);
        // Typed as keys that carry their character.
        for (const char32_t c : QStringLiteral(" \u552F\u7136 \u2713").toUcs4())
            QTest::sendKeyEvent(QTest::Click, first.window().textBox(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
        m_clock.advance(milliseconds(3000));
        QTRY_VERIFY_WITH_TIMEOUT(CopyHolds(m_folder, "Hello \xE5\x94\xAF\xE7\x84\xB6 \xE2\x9C\x93"), kWriterWait);
        const qv::document::RecoveryRead read = qv::document::ReadRecoveryCopy(Copies(m_folder).at(0));
        QVERIFY(read.contents.codePage != nullptr);
        QCOMPARE(read.contents.codePage->name(), std::string("UTF-8"));
    }
    f.dialogs().answerMessage(MessageAnswer::Yes);
    MainWindow &w = f.open(file);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello \u552F\u7136 \u2713"));
    QCOMPARE(w.session().codePage().name(), std::string("UTF-8"));
    CheckScriptDone(f);
}

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
