// SPDX-License-Identifier: MIT
// The quit procedure on every way of closing the window, Help for this App
// (F1) and Run created Help (F5) with the viewer they show, and a typed
// document through save, quit and reopen.
#include "filecommandstest.h"

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
using qv::core::MessageAnswer;
using qv::core::MessageButtons;

class QuitAndHelpTest final : public QObject
{
    Q_OBJECT

private slots:
    void quit_data();
    void quit();
    void quitClosesViewer();
    void quitWhileHelpShows_data();
    void quitWhileHelpShows();
    void ownHelp();
    void helpWhileAViewerIsOpen();
    void ownHelpBesideTheProgram();
    void runCreatedHelp();
    void typedDocumentSurvivesSaveQuitReopen();
};

namespace {

enum class Close { Exit, CloseBox };

} // namespace

void QuitAndHelpTest::quit_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("setup"); // saved, typed, unnamed, empty, failing, flagOnly
    QTest::addColumn<int>("answer");    // -1: no question expected
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::addColumn<bool>("expectClosed");
    QTest::addColumn<bool>("expectWritten");

    const int no = int(MessageAnswer::No), yes = int(MessageAnswer::Yes), cancel = int(MessageAnswer::Cancel);
    for (Close route : {Close::Exit, Close::CloseBox}) {
        const char *r = route == Close::Exit ? "Exit" : "close box";
        const int ri = int(route);
        QTest::addRow("%s: unchanged", r) << ri << "saved" << -1 << false << true << false;
        QTest::addRow("%s: changed, Cancel", r) << ri << "typed" << cancel << false << false << false;
        QTest::addRow("%s: changed, No", r) << ri << "typed" << no << false << true << false;
        QTest::addRow("%s: changed, Yes", r) << ri << "typed" << yes << false << true << true;
        QTest::addRow("%s: never saved, Yes, Save As", r) << ri << "unnamed" << yes << false << true << true;
        QTest::addRow("%s: never saved, Yes, Save As cancelled", r) << ri << "unnamed" << yes << true << false << false;
        QTest::addRow("%s: Yes, the write fails", r) << ri << "failing" << yes << false << false << false;
    }
    QTest::newRow("emptied tree: no question") << int(Close::Exit) << "empty" << -1 << false << true << false;
    QTest::newRow("text box modified only") << int(Close::Exit) << "flagOnly" << cancel << false << false << false;
}

void QuitAndHelpTest::quit()
{
    QFETCH(int, route);
    QFETCH(QString, setup);
    QFETCH(int, answer);
    QFETCH(bool, saveAsCancelled);
    QFETCH(bool, expectClosed);
    QFETCH(bool, expectWritten);

    WindowFixture f;
    const QString target = f.path("target.qvl");
    MainWindow &w = f.openSmall();
    const QString small = f.path("small.qvl");
    const QByteArray before = FileBytes(small);
    if (setup == "empty") {
        // Both topics deleted, with their notes: a changed document without items.
        for (int i = 0; i < 2; ++i) {
            f.dialogs().answerMessage(MessageAnswer::Yes);
            w.Command(IDM_DELETEITEM);
        }
        QCOMPARE(f.document().itemCount, 0);
        QCOMPARE(f.outline().count(), 0);
        QVERIFY(f.document().modified != ChangeState::Unchanged);
        f.dialogs().clearRecords();
    } else if (setup != "saved") {
        TypeText(f, " typed");
    }
    if (setup == "unnamed")
        f.session().SetDocumentPath(QString());
    if (setup == "failing")
        f.session().SetDocumentPath(f.path("nowhere/doc.qvl"));
    if (setup == "flagOnly")
        f.session().MarkUnchanged();

    if (answer >= 0)
        f.dialogs().answerMessage(MessageAnswer(answer));
    if (setup == "unnamed" && answer == int(MessageAnswer::Yes))
        f.dialogs().answerFile(saveAsCancelled ? std::nullopt : std::optional<QString>(target));
    if (Close(route) == Close::Exit)
        Trigger(w, IDM_EXIT);
    else
        w.windowHandle()->close();
    QApplication::processEvents();

    const auto &messages = f.dialogs().messages();
    QVERIFY(!messages.empty() || answer < 0);
    if (answer >= 0) {
        const char *text = setup == "unnamed" ? kQuitNewText : kQuitChangedText;
        QVERIFY(IsQuestion(messages[0], text, kQuitCaption, MessageButtons::YesNoCancel));
    }
    QCOMPARE(messages.size(), size_t(answer < 0 ? 0 : setup == "failing" ? 2 : 1));
    QCOMPARE(!w.isVisible(), expectClosed);
    const QString written = setup == "unnamed" ? target : small;
    QCOMPARE(FileBytes(written).contains("Hello typed"), expectWritten);
    if (!expectWritten)
        QCOMPARE(FileBytes(small), before);
    if (!expectClosed)
        QVERIFY(f.document().modified != ChangeState::Unchanged || w.textBox()->document()->isModified());
    CheckScriptDone(f);
}

void QuitAndHelpTest::quitClosesViewer()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString shown = f.writeDocument("shown.qvl", SmallOutline());

    // Quitting a document ends the open viewer with it.
    QPointer<QWidget> viewer = qv::viewer::OpenHelpViewer(f.dialogs(), shown, "Shown", &w);
    QVERIFY(viewer != nullptr && viewer->isVisible());
    Trigger(w, IDM_EXIT);
    QVERIFY(!w.isVisible());
    QTRY_VERIFY(viewer == nullptr);

    // Cancelling the quit leaves it open.
    WindowFixture g;
    MainWindow &w2 = g.openSmall();
    TypeText(g, "x");
    viewer = qv::viewer::OpenHelpViewer(g.dialogs(), shown, "Shown", &w2);
    g.dialogs().answerMessage(MessageAnswer::Cancel);
    Trigger(w2, IDM_EXIT);
    QVERIFY(w2.isVisible());
    QApplication::processEvents();
    QVERIFY(viewer != nullptr && viewer->isVisible());
    viewer->close();
    QTRY_VERIFY(viewer == nullptr);

    // With an emptied tree the window closes at once and the viewer stays.
    WindowFixture h;
    MainWindow &w3 = h.open(h.path("missing.qvl"));
    viewer = qv::viewer::OpenHelpViewer(h.dialogs(), shown, "Shown", &w3);
    Trigger(w3, IDM_EXIT);
    QVERIFY(!w3.isVisible());
    QApplication::processEvents();
    QVERIFY(viewer != nullptr && viewer->isVisible());
    viewer->close();
    QTRY_VERIFY(viewer == nullptr);
    CheckScriptDone(f);
    CheckScriptDone(g);
}

void QuitAndHelpTest::quitWhileHelpShows_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("expectClosed");
    QTest::newRow("unchanged") << false << -1 << true;
    QTest::newRow("changed, Yes") << true << int(MessageAnswer::Yes) << true;
    QTest::newRow("changed, Cancel") << true << int(MessageAnswer::Cancel) << false;
}

void QuitAndHelpTest::quitWhileHelpShows()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, expectClosed);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QVERIFY(QFile::copy(f.path("small.qvl"), f.folders().ownHelpPath));
    if (changed)
        TypeText(f, " typed");
    if (answer >= 0)
        f.dialogs().answerMessage(MessageAnswer(answer));

    // The window is closed while F1 waits for its viewer: a quit ends the
    // viewer, and F1 returns to a window that is still whole.
    bool viewerShown = false;
    bool viewerAfterQuit = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        viewerShown = qv::viewer::viewerWindow() != nullptr;
        Trigger(w, IDM_EXIT);
        viewerAfterQuit = qv::viewer::viewerWindow() != nullptr;
        if (QWidget *viewer = qv::viewer::viewerWindow())
            viewer->close();
    });
    QTest::keyClick(w.tree(), Qt::Key_F1);
    QVERIFY(viewerShown);
    QCOMPARE(viewerAfterQuit, !expectClosed);
    QCOMPARE(!w.isVisible(), expectClosed);
    QTRY_VERIFY(qv::viewer::viewerWindow() == nullptr);
    QCOMPARE(FileBytes(f.path("small.qvl")).contains("Hello typed"), changed && expectClosed);
    QCOMPARE(f.dialogs().messages().size(), size_t(answer < 0 ? 0 : 1));
    CheckScriptDone(f);
}

void QuitAndHelpTest::helpWhileAViewerIsOpen()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    QVERIFY(QFile::copy(f.path("small.qvl"), f.folders().ownHelpPath));
    const QString shown = f.writeDocument("shown.qvl", {Item("Shown", "")});
    QPointer<QWidget> viewer = qv::viewer::OpenHelpViewer(f.dialogs(), shown, "Shown", &w);
    QVERIFY(viewer != nullptr);

    // F1 and F5 return at once and leave the open viewer as it is.
    QTest::keyClick(w.tree(), Qt::Key_F1);
    QTest::keyClick(w.tree(), Qt::Key_F5);
    QCOMPARE(qv::viewer::viewerWindow(), viewer.data());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Shown"));
    QCOMPARE(qv::viewer::viewerFile(), shown);
    QVERIFY(f.dialogs().messages().empty());

    // Quitting then ends it.
    Trigger(w, IDM_EXIT);
    QVERIFY(!w.isVisible());
    QTRY_VERIFY(viewer == nullptr);
    CheckScriptDone(f);
}

void QuitAndHelpTest::ownHelp()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();

    // The own help file is missing: the viewer says so.
    ViewerSeen seen = RunViewer([&] { QTest::keyClick(w.tree(), Qt::Key_F1); });
    QVERIFY(!seen.opened);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.dialogs().messages()[0].text, QStringLiteral("No help available"));

    // F1 shows it under the document's help title, or the program's own
    // title when that is empty; the call returns once the viewer is closed.
    QVERIFY(QFile::copy(f.path("small.qvl"), f.folders().ownHelpPath));
    seen = RunViewer([&] { QTest::keyClick(w.tree(), Qt::Key_F1); });
    QVERIFY(seen.opened);
    QVERIFY(seen.closedOnReturn);
    QCOMPARE(seen.file, f.folders().ownHelpPath);
    QCOMPARE(seen.caption, QStringLiteral("Help"));

    f.session().SetHelpTitle(QString());
    f.session().MarkUnchanged();
    seen = RunViewer([&] { Trigger(w, IDM_HELPAPP); });
    QCOMPARE(seen.caption, QStringLiteral("Applicaton help file"));
    // Nothing about the document changed.
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    CheckScriptDone(f);
}

void QuitAndHelpTest::ownHelpBesideTheProgram()
{
    // The programs are built into bin/ beside the tests' folder; a copy run
    // from there finds its help beside itself.
    const QString bin = QDir(QCoreApplication::applicationDirPath() + "/../bin").canonicalPath() + "/";
    QTemporaryDir config;
    const qv::document::AppFolders folders =
        qv::document::ChooseAppFolders(bin, config.path() + "/programs", config.path());
    QCOMPARE(folders.ownHelpPath, bin + "appQuorvel.qvl");
    QVERIFY2(QFile::exists(folders.ownHelpPath), "build the program's own help (target quorvel_own_help)");

    qv::document::AppFolders isolated = folders;
    isolated.settingsPath = config.path() + "/appQuorvel.ini";
    qv::core::ScriptedDialogs dialogs;
    MainWindow w(dialogs, StartupInputs{{}, isolated});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ViewerSeen seen = RunViewer([&] { QTest::keyClick(w.tree(), Qt::Key_F1); });
    QVERIFY(seen.opened);
    QCOMPARE(seen.file, folders.ownHelpPath);
    QCOMPARE(seen.caption, QStringLiteral("Applicaton help file"));
    QVERIFY(seen.items > 10);
    QVERIFY(dialogs.messages().empty());
}

void QuitAndHelpTest::runCreatedHelp()
{
    WindowFixture f;
    const QString small = f.writeDocument(QStringLiteral("small.qvl"), SmallOutline());
    // Bytes behind the help title, which readers ignore and a save would
    // not write: they show whether the file was written again.
    {
        QFile file(small);
        QVERIFY(file.open(QIODevice::Append));
        file.write("tail");
    }
    MainWindow &w = f.open(small);
    const QByteArray onDisk = FileBytes(small);

    // Unchanged: the file on disk, not written again, under the help title.
    ViewerSeen seen = RunViewer([&] { QTest::keyClick(w.tree(), Qt::Key_F5); });
    QVERIFY(seen.opened);
    QVERIFY(seen.closedOnReturn);
    QCOMPARE(seen.file, small);
    QCOMPARE(seen.caption, QStringLiteral("Help"));
    QCOMPARE(FileBytes(small), onDisk);
    QVERIFY(f.dialogs().messages().empty());

    // Changed: saved first without a question, then shown.
    TypeText(f, " typed");
    seen = RunViewer([&] { QTest::keyClick(w.textBox(), Qt::Key_F5); });
    QVERIFY(seen.opened);
    QVERIFY(f.dialogs().messages().empty());
    QVERIFY(FileBytes(small).contains("Hello typed"));
    QVERIFY(!FileBytes(small).endsWith("tail"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);

    // The text box's own change flag alone also counts.
    TypeText(f, " more");
    f.session().MarkUnchanged();
    seen = RunViewer([&] { QTest::keyClick(w.textBox(), Qt::Key_F5); });
    QVERIFY(seen.opened);
    QVERIFY(FileBytes(small).contains("Hello typed more"));
    QVERIFY(!w.textBox()->document()->isModified());

    // An empty help title lets the viewer use its own caption.
    f.session().SetHelpTitle(QString());
    seen = RunViewer([&] { Trigger(w, IDM_RUNHELP); });
    QCOMPARE(seen.caption, QStringLiteral("Application Help"));

    // Never saved, the Save File dialog cancelled: the viewer gets no path.
    Trigger(w, IDM_NEW);
    f.dialogs().answerFile(std::nullopt);
    seen = RunViewer([&] { Trigger(w, IDM_RUNHELP); });
    QVERIFY(!seen.opened);
    QCOMPARE(f.dialogs().fileDialogs().size(), size_t(1));
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.dialogs().messages()[0].text, QStringLiteral("No help available"));
    QCOMPARE(qv::viewer::viewerFile(), QString());
    QCOMPARE(f.document().modified, ChangeState::Changed);
    CheckScriptDone(f);
}

void QuitAndHelpTest::typedDocumentSurvivesSaveQuitReopen()
{
    WindowFixture f;
    MainWindow &w = f.open({});
    Trigger(w, IDM_NEW);
    // Line breaks, blanks at the ends and a character beyond ASCII.
    TypeText(f, "  Caf");
    QTest::sendKeyEvent(QTest::Click, w.textBox(), Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::keyClicks(w.textBox(), " au lait  ");
    QTest::keyClick(w.textBox(), Qt::Key_Return);
    QTest::keyClick(w.textBox(), Qt::Key_Return);
    QTest::keyClicks(w.textBox(), "last line ");
    const std::string typed = "  Caf\xe9 au lait  \r\n\r\nlast line ";

    const QString path = f.path("typed.qvl");
    f.dialogs().answerMessage(MessageAnswer::Yes);
    f.dialogs().answerFile(path);
    Trigger(w, IDM_SAVE);
    const QByteArray bytes = FileBytes(path);
    QCOMPARE(bytes, Encoded({{"First Topic", typed, 0, {0, 0}}}, ""));

    // Quit without a question, then open the file again.
    Trigger(w, IDM_EXIT);
    QVERIFY(!w.isVisible());
    QVERIFY(f.dialogs().messages().size() == 1);

    WindowFixture g;
    MainWindow &again = g.open(path);
    QCOMPARE(g.document().texts[1], typed);
    QCOMPARE(again.textBox()->storedText(), QString::fromLatin1(typed.c_str()));
    // Saved again unchanged, it gives the same bytes.
    g.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(again, IDM_SAVE);
    QCOMPARE(FileBytes(path), bytes);
    CheckScriptDone(f);
    CheckScriptDone(g);
}

QTEST_MAIN(QuitAndHelpTest)
#include "quithelp_test.moc"
