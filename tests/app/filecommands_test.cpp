// SPDX-License-Identifier: MIT
// The File menu's commands through the window, with every question and
// dialog answered from a script: New, Open, the recent entries, Save, Save
// As and Help title.
#include "filecommandstest.h"

#include "app/editoraids.h"
#include "widgets/qtdialogs.h"

#include <QComboBox>
#include <QDir>
#include <QScopeGuard>
#include <QFileDialog>

using namespace qv::app;
using enum qv::app::CommandId;
using qv::document::ChangeState;
using namespace qv::app::test;
using qv::core::MessageAnswer;
using qv::core::MessageButtons;
using qv::core::MessageIcon;
using qv::core::MessageRequest;
using qv::core::PromptAnswer;

class FileCommandsTest final : public QObject
{
    Q_OBJECT

private slots:
    void newDocument_data();
    void newDocument();
    void openDialogAndChoices();
    void realDialogsShowTheFilterNames();
    void openAfterQuestion_data();
    void openAfterQuestion();
    void recentEntries();
    void saveQuestionAndRecentList();
    void neverSavedGoesThroughSaveAs();
    void failedSaveKeepsEverything();
    void saveAsReplacesOnlyWhenComplete();
    void helpTitle_data();
    void helpTitle();
    void pathsAreFullPaths();
    void dialogsStartWhereTheUsersFilesAre_data();
    void dialogsStartWhereTheUsersFilesAre();
};

void FileCommandsTest::newDocument_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("named");
    // Answers to "Save current file?" and, for an unnamed document, the Save File dialog.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::addColumn<bool>("expectWritten");

    QTest::newRow("unchanged: no question") << false << true << -1 << false << false;
    QTest::newRow("changed, No") << true << true << int(MessageAnswer::No) << false << false;
    QTest::newRow("changed, Yes") << true << true << int(MessageAnswer::Yes) << false << true;
    QTest::newRow("never saved, Yes, Save As") << true << false << int(MessageAnswer::Yes) << false << true;
    // Cancelling the Save File dialog still goes on with New.
    QTest::newRow("never saved, Yes, Save As cancelled") << true << false << int(MessageAnswer::Yes) << true << false;
}

void FileCommandsTest::newDocument()
{
    QFETCH(bool, changed);
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, saveAsCancelled);
    QFETCH(bool, expectWritten);

    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QString target = named ? small : f.path("named.qvl");
    if (!named)
        f.session().SetDocumentPath(QString());
    if (changed)
        TypeText(f, " typed");
    const QByteArray before = FileBytes(small);

    if (answer >= 0)
        f.dialogs().answerMessage(MessageAnswer(answer));
    if (!named)
        f.dialogs().answerFile(saveAsCancelled ? std::nullopt : std::optional<QString>(target));
    Trigger(w, IDM_NEW);

    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(changed ? 1 : 0));
    if (changed)
        QVERIFY(IsQuestion(messages[0], kSaveCurrentText, kSaveCurrentCaption, MessageButtons::YesNo));
    if (expectWritten) {
        QVERIFY(FileBytes(target).contains("Hello typed"));
        QCOMPARE(Recent(w).front(), target);
    } else {
        QCOMPARE(FileBytes(small), before);
        QVERIFY(!QFile::exists(f.path("named.qvl")));
    }

    // The new document: one topic, no path, counted as changed, the help
    // title of the previous document kept.
    QCOMPARE(f.document().itemCount, 1);
    QCOMPARE(f.outline().count(), 1);
    QCOMPARE(f.outline().title(f.outline().caret()), QStringLiteral("First Topic"));
    QCOMPARE(f.document().documentPath, QString());
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QCOMPARE(f.document().helpTitle, std::string("Help"));
    QCOMPARE(w.textBox()->toPlainText(), QString());
    // The first title is open for editing, as Rename opens it.
    QVERIFY(f.titleEditor() != nullptr);
    QCOMPARE(w.titleEditing().labelEditMode(), LabelEditMode::Rename);
    CheckScriptDone(f);
}

void FileCommandsTest::openDialogAndChoices()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QString other = f.writeDocument("other.qvl", {Item("Other", "other text")});

    // The dialog; cancelled, nothing changes.
    f.dialogs().answerFile(std::nullopt);
    Trigger(w, IDM_OPEN);
    QCOMPARE(f.dialogs().messages().size(), size_t(0));
    QCOMPARE(f.dialogs().fileDialogs().size(), size_t(1));
    const auto &dialog = f.dialogs().fileDialogs()[0];
    QCOMPARE(dialog.caption, QStringLiteral("Open File"));
    QCOMPARE(dialog.filters, QStringList({"Quorvel (.qvl) (*.qvl)", "All Files (*.*) (*)"}));
    QVERIFY(dialog.hideFilterPatterns);
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("qvl"));
    QCOMPARE(dialog.initialFolder, f.folders().appDataFolder);
    QCOMPARE(dialog.initialName, QString());
    QVERIFY(!dialog.overwritePrompt);
    QCOMPARE(dialog.owner, &w);
    QCOMPARE(f.document().documentPath, small);

    // The open file itself is not read again: a change not yet saved stays,
    // after No to the question whether to save it.
    TypeText(f, " typed");
    f.dialogs().answerMessage(MessageAnswer::No);
    f.dialogs().answerFile(small);
    Trigger(w, IDM_OPEN);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello typed"));
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(f.outline().count(), 4);

    // Letter case is part of a name on this file system: a name that differs
    // only in case is another file, and it is read (No again to the question).
    const QString upper = f.writeDocument("SMALL.qvl", {Item("Upper", "upper text")});
    f.dialogs().answerMessage(MessageAnswer::No);
    f.dialogs().answerFile(upper);
    Trigger(w, IDM_OPEN);
    QCOMPARE(f.document().documentPath, upper);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("upper text"));
    QCOMPARE(f.dialogs().messages().size(), size_t(2));
    QVERIFY(!FileBytes(small).contains("typed"));
    f.dialogs().clearRecords();

    // Another file is loaded; opening changes no recent entry.
    f.dialogs().answerFile(other);
    Trigger(w, IDM_OPEN);
    QCOMPARE(f.document().documentPath, other);
    QCOMPARE(f.outline().count(), 1);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("other text"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(w.session().recentFiles().count(), 0);
    QVERIFY(w.menus().recentActions().empty());

    // A file without items is refused; the open document stays.
    const QString empty = f.path("empty.qvl");
    {
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4, '\0'));
    }
    f.dialogs().answerFile(empty);
    Trigger(w, IDM_OPEN);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.dialogs().messages()[0].icon, MessageIcon::Error);
    QCOMPARE(f.document().documentPath, other);
    QCOMPARE(f.outline().count(), 1);

    // A name without a file runs New: an unnamed new document, its first
    // title open for editing.
    f.dialogs().answerFile(f.path("typed name.qvl"));
    Trigger(w, IDM_OPEN);
    QVERIFY(f.titleEditor() != nullptr);
    QCOMPARE(w.titleEditing().labelEditMode(), LabelEditMode::Rename);
    QCOMPARE(f.document().documentPath, QString());
    QCOMPARE(f.outline().title(f.outline().caret()), QStringLiteral("First Topic"));
    QCOMPARE(f.document().modified, ChangeState::Changed);
    QVERIFY(!QFile::exists(f.path("typed name.qvl")));
    CheckScriptDone(f);
}

namespace {

struct FileDialogSeen
{
    QString caption;
    QStringList filterNames;
    QString selectedFilter;
    QString folder;
};

// Runs a command that opens a real file dialog; the dialog is looked at and
// cancelled from inside the call.
FileDialogSeen WatchFileDialog(const std::function<void()> &command)
{
    FileDialogSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll.stop();
        seen.caption = dialog->windowTitle();
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                seen.filterNames << types->itemText(i);
            seen.selectedFilter = types->currentText();
        }
        seen.folder = dialog->directory().absolutePath() + QLatin1Char('/');
        dialog->reject();
    });
    poll.start(10);
    command();
    return seen;
}

} // namespace

void FileCommandsTest::realDialogsShowTheFilterNames()
{
    // The dialogs as the user sees them: each filter by its name alone, the
    // first one selected, opening in the data folder.
    WindowFixture f;
    qv::widgets::QtDialogs dialogs;
    MainWindow w(dialogs, StartupInputs{{}, f.folders()});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    const FileDialogSeen open = WatchFileDialog([&] { Trigger(w, IDM_OPEN); });
    QCOMPARE(open.caption, QStringLiteral("Open File"));
    QCOMPARE(open.filterNames, QStringList({"Quorvel (.qvl)", "All Files (*.*)"}));
    QCOMPARE(open.selectedFilter, QStringLiteral("Quorvel (.qvl)"));
    QCOMPARE(open.folder, f.folders().appDataFolder);

    const FileDialogSeen save = WatchFileDialog([&] { Trigger(w, IDM_SAVEAS); });
    QCOMPARE(save.caption, QStringLiteral("Save File"));
    QCOMPARE(save.filterNames, QStringList({"Quorvel", "All Files"}));
    QCOMPARE(save.selectedFilter, QStringLiteral("Quorvel"));
    QCOMPARE(save.folder, f.folders().appDataFolder);
    QCOMPARE(w.session().document().itemCount, 0);
}

void FileCommandsTest::openAfterQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("chooseMissing");
    QTest::newRow("Yes, then another file") << int(MessageAnswer::Yes) << false;
    QTest::newRow("No, then another file") << int(MessageAnswer::No) << false;
    // New asks again, since the document still has its changes.
    QTest::newRow("No, then a missing name") << int(MessageAnswer::No) << true;
    QTest::newRow("Yes, then a missing name") << int(MessageAnswer::Yes) << true;
}

void FileCommandsTest::openAfterQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, chooseMissing);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QString other = f.writeDocument("other.qvl", {Item("Other", "")});
    const QString missing = f.path("missing.qvl");
    TypeText(f, " typed");

    const bool yes = answer == int(MessageAnswer::Yes);
    f.dialogs().answerMessage(MessageAnswer(answer));
    f.dialogs().answerFile(chooseMissing ? missing : other);
    if (chooseMissing && !yes)
        f.dialogs().answerMessage(MessageAnswer::Yes); // New's own question
    Trigger(w, IDM_OPEN);

    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(chooseMissing && !yes ? 2 : 1));
    for (const MessageRequest &m : messages)
        QVERIFY(IsQuestion(m, kSaveCurrentText, kSaveCurrentCaption, MessageButtons::YesNo));
    // The question comes before the dialog.
    QCOMPARE(f.dialogs().fileDialogs().size(), size_t(1));
    // Whichever question said Yes, the document went to its own file, never
    // to the typed name.
    QCOMPARE(FileBytes(small).contains("Hello typed"), yes || chooseMissing);
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(f.document().documentPath, chooseMissing ? QString() : other);
    QCOMPARE(f.outline().count(), 1);
    CheckScriptDone(f);
}

void FileCommandsTest::recentEntries()
{
    WindowFixture f;
    const QString first = f.writeDocument("first.qvl", SmallOutline());
    const QString second = f.writeDocument("second.qvl", {Item("Second", "second text")});
    const QString gone = f.path("gone.qvl");
    f.writeSettings({first, gone, second});
    MainWindow &w = f.open({});
    QCOMPARE(f.document().documentPath, first);
    QCOMPARE(RecentMenuTexts(w), QStringList({"&1 " + first, "&2 " + gone, "&3 " + second}));

    // An entry whose file is gone: its path in an error box, nothing else.
    TypeText(f, " typed");
    TriggerRecent(w, 2);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    const MessageRequest &notFound = f.dialogs().messages()[0];
    QCOMPARE(notFound.text, gone);
    QCOMPARE(notFound.caption, QStringLiteral("File not found"));
    QCOMPARE(notFound.buttons, MessageButtons::Ok);
    QCOMPARE(notFound.icon, MessageIcon::Error);
    QCOMPARE(f.document().documentPath, first);
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(Recent(w)[1], gone);

    // A changed document is not replaced silently: No discards the changes.
    f.dialogs().clearRecords();
    f.dialogs().answerMessage(MessageAnswer::No);
    TriggerRecent(w, 3);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QVERIFY(IsQuestion(f.dialogs().messages()[0], kSaveCurrentText, kSaveCurrentCaption, MessageButtons::YesNo));
    QCOMPARE(f.document().documentPath, second);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("second text"));
    QVERIFY(!FileBytes(first).contains("typed"));
    // Opening changes no entry.
    QCOMPARE(Recent(w), std::vector<QString>({first, gone, second, QString()}));

    // Yes saves it first, and the save puts it at the top of the list.
    TypeText(f, " more");
    f.dialogs().answerMessage(MessageAnswer::Yes);
    TriggerRecent(w, 1);
    QVERIFY(FileBytes(second).contains("second text more"));
    QCOMPARE(f.document().documentPath, first);
    QCOMPARE(f.outline().count(), 4);
    QCOMPARE(Recent(w), std::vector<QString>({second, first, gone, QString()}));
    QCOMPARE(RecentMenuTexts(w), QStringList({"&1 " + second, "&2 " + first, "&3 " + gone}));

    // Unchanged: no question.
    f.dialogs().clearRecords();
    TriggerRecent(w, 1);
    QCOMPARE(f.dialogs().messages().size(), size_t(0));
    QCOMPARE(f.document().documentPath, second);
    CheckScriptDone(f);
}

void FileCommandsTest::saveQuestionAndRecentList()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QByteArray before = FileBytes(small);
    TypeText(f, " typed");

    // No: nothing written.
    f.dialogs().answerMessage(MessageAnswer::No);
    Trigger(w, IDM_SAVE);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QVERIFY(IsQuestion(f.dialogs().messages()[0], kSaveNowText, kSaveNowCaption, MessageButtons::YesNo));
    QCOMPARE(FileBytes(small), before);
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    QCOMPARE(Recent(w).front(), QString());

    // Yes: the text box is stored and written; the path heads the list and the menu.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QVERIFY(!w.textBox()->document()->isModified());
    auto items = SmallOutline();
    items[0].text = "Hello typed";
    QCOMPARE(FileBytes(small), Encoded(items, "Help"));
    QCOMPARE(Recent(w), std::vector<QString>({small, {}, {}, {}}));
    QCOMPARE(RecentMenuTexts(w), QStringList({"&1 " + small}));
    QCOMPARE(FileBytes(f.folders().settingsPath), (small + "\r\n\r\n\r\n\r\n").toLocal8Bit());

    // Save As into the data folder: listed by its name, the older entry moves down.
    const QString inData = f.folders().appDataFolder + "Copy.qvl";
    f.dialogs().answerFile(inData);
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.document().documentPath, inData);
    QCOMPARE(FileBytes(inData), FileBytes(small));
    QCOMPARE(RecentMenuTexts(w), QStringList({"&1 Copy.qvl", "&2 " + small}));
    CheckScriptDone(f);
}

void FileCommandsTest::neverSavedGoesThroughSaveAs()
{
    WindowFixture f;
    MainWindow &w = f.open({});
    Trigger(w, IDM_NEW);
    TypeText(f, "new text");
    const QString target = f.path("fresh.qvl");

    // Save, Yes, the dialog cancelled: nothing written, still changed, no path.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    f.dialogs().answerFile(std::nullopt);
    Trigger(w, IDM_SAVE);
    QCOMPARE(f.dialogs().fileDialogs().size(), size_t(1));
    const auto &dialog = f.dialogs().fileDialogs()[0];
    QCOMPARE(dialog.caption, QStringLiteral("Save File"));
    QCOMPARE(dialog.filters, QStringList({"Quorvel (*.qvl)", "All Files (*)"}));
    QVERIFY(dialog.hideFilterPatterns);
    QCOMPARE(dialog.defaultSuffix, QStringLiteral("qvl"));
    QCOMPARE(dialog.initialFolder, f.folders().appDataFolder);
    QCOMPARE(dialog.initialName, QString());
    QVERIFY(dialog.overwritePrompt);
    QCOMPARE(dialog.owner, &w);
    QCOMPARE(f.document().documentPath, QString());
    QVERIFY(f.document().modified != ChangeState::Unchanged);
    QCOMPARE(w.session().recentFiles().count(), 0);
    QVERIFY(!QFile::exists(f.folders().settingsPath));
    QCOMPARE(w.statusBar()->text(0), QString());

    // Save As with no question: written under the chosen name.
    f.dialogs().answerFile(target);
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.document().documentPath, target);
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    QCOMPARE(FileBytes(target), Encoded({{"First Topic", "new text", 0, {0, 0}}}, ""));
    QCOMPARE(RecentMenuTexts(w), QStringList({"&1 " + target}));
    // The status bar names the file now edited, not the one before.
    QCOMPARE(w.statusBar()->text(0), target);
    CheckScriptDone(f);
}

void FileCommandsTest::failedSaveKeepsEverything()
{
    WindowFixture f;
    QVERIFY(QDir().mkpath(f.path("folder")));
    const QString doomed = f.path("folder/doc.qvl");
    QVERIFY(QFile::copy(f.writeDocument("src.qvl", SmallOutline()), doomed));
    const QString earlier = f.path("earlier.qvl");
    f.writeSettings({earlier});
    MainWindow &w = f.open({doomed});
    TypeText(f, " typed");
    QVERIFY(QDir(f.path("folder")).removeRecursively());

    // Save: the error names the file; still changed, the list untouched.
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    QCOMPARE(f.dialogs().messages().size(), size_t(2));
    const MessageRequest &error = f.dialogs().messages()[1];
    QCOMPARE(error.icon, MessageIcon::Error);
    QVERIFY2(error.text.contains(doomed), qPrintable(error.text));
    QVERIFY(f.document().modified != ChangeState::Unchanged);
    QCOMPARE(w.session().recentFiles().count(), 0);
    QVERIFY(w.menus().recentActions().empty());
    QCOMPARE(FileBytes(f.folders().settingsPath), (earlier + "\r\n").toLocal8Bit());

    // New after Yes and a failed write keeps the document rather than lose it.
    f.dialogs().clearRecords();
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_NEW);
    QCOMPARE(f.dialogs().messages().size(), size_t(2));
    QCOMPARE(f.document().documentPath, doomed);
    QCOMPARE(f.outline().count(), 4);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello typed"));

    // Save As to a folder that is not there: the document keeps its own name.
    f.dialogs().clearRecords();
    f.dialogs().answerFile(f.path("nowhere/doc.qvl"));
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.document().documentPath, doomed);
    QVERIFY(f.document().modified != ChangeState::Unchanged);
    QCOMPARE(w.statusBar()->text(0), doomed);
    CheckScriptDone(f);
}

void FileCommandsTest::saveAsReplacesOnlyWhenComplete()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString existing = f.writeDocument("existing.qvl", {Item("Old", std::string(3000, 'o').c_str())});
    const QByteArray old = FileBytes(existing);

    // A write that cannot complete (a text too long for the format, pasted
    // into the last item) leaves the existing file as it was.
    f.clickNode(f.node(3));
    f.clickTextBox();
    w.textBox()->selectAll();
    w.textBox()->insertPlainText(QString(qsizetype(qv::core::kMaxStringBytes + 1), QLatin1Char('x')));
    f.dialogs().answerFile(existing);
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.dialogs().messages()[0].icon, MessageIcon::Error);
    QVERIFY(f.dialogs().messages()[0].text.startsWith(existing + ": The text of item 4 is longer"));
    QCOMPARE(FileBytes(existing), old);
    QCOMPARE(f.document().documentPath, f.path("small.qvl"));

    // A complete write replaces it whole: no old tail behind the new content.
    w.textBox()->selectAll();
    w.textBox()->insertPlainText(QStringLiteral("Use it"));
    f.dialogs().answerFile(existing);
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(FileBytes(existing), Encoded(SmallOutline(), "Help"));
    CheckScriptDone(f);
}

void FileCommandsTest::helpTitle_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expectTitle");
    QTest::addColumn<ChangeState>("expectModified");
    QTest::newRow("Ok: trimmed") << true << "  My Help  " << QByteArray("My Help") << ChangeState::Changed;
    QTest::newRow("Ok, empty: cleared") << true << "" << QByteArray() << ChangeState::Changed;
    QTest::newRow("Cancel: all kept") << false << "ignored" << QByteArray("Help") << ChangeState::Unchanged;
}

void FileCommandsTest::helpTitle()
{
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expectTitle);
    QFETCH(ChangeState, expectModified);
    WindowFixture f;
    MainWindow &w = f.openSmall();
    // Set by an earlier find; the title's box clears it as every input box does.
    f.setWholeWordByAFind();

    PromptAnswer answer;
    answer.accepted = accepted;
    answer.text = typed;
    f.dialogs().answerPrompt(answer);
    Trigger(w, IDM_HELPTITLE);
    QCOMPARE(f.dialogs().prompts().size(), size_t(1));
    const auto &prompt = f.dialogs().prompts()[0];
    QCOMPARE(prompt.prompt, QStringLiteral("Title:"));
    QCOMPARE(prompt.caption, QStringLiteral("Title for created help file   "));
    QCOMPARE(prompt.defaultText, QString());
    QCOMPARE(prompt.optionText, QString());
    QCOMPARE(prompt.owner, &w);
    QCOMPARE(QByteArray::fromStdString(f.document().helpTitle), expectTitle);
    QCOMPARE(f.document().modified, expectModified);
    QVERIFY(!w.search().state().findWholeWord);
    CheckScriptDone(f);
}

// A path typed relative to the current folder names the same file from any
// folder once it is held: the document's path and the recent-file list keep
// it in full, however the document was opened or saved.
void FileCommandsTest::pathsAreFullPaths()
{
    WindowFixture f;
    const QString full = f.writeDocument(QStringLiteral("s1.qvl"), SmallOutline());
    f.writeDocument(QStringLiteral("s2.qvl"), SmallOutline());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.path(QString())));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    QVERIFY(QDir().mkdir(QStringLiteral("t")));

    // The argument, in every spelling of the folder.
    MainWindow &w = f.open(QStringLiteral("./t/../s1.qvl"));
    QCOMPARE(f.document().documentPath, full);
    QCOMPARE(w.statusBar()->text(0), full);
    f.dialogs().answerMessage(MessageAnswer::Yes);
    Trigger(w, IDM_SAVE);
    QCOMPARE(Recent(w).front(), full);
    QCOMPARE(FileBytes(f.folders().settingsPath), (full + "\r\n\r\n\r\n\r\n").toLocal8Bit());

    // Open and Save As answered with relative names.
    f.dialogs().answerFile(QStringLiteral("s2.qvl"));
    Trigger(w, IDM_OPEN);
    QCOMPARE(f.document().documentPath, f.path(QStringLiteral("s2.qvl")));
    f.dialogs().answerFile(QStringLiteral("t/s3.qvl"));
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.document().documentPath, f.path(QStringLiteral("t/s3.qvl")));
    QVERIFY(QFile::exists(f.path(QStringLiteral("t/s3.qvl"))));
    QCOMPARE(Recent(w), std::vector<QString>({f.path(QStringLiteral("t/s3.qvl")), full, {}, {}}));

    // An argument that names no file yet: saved later under its full name.
    WindowFixture g;
    g.open(QStringLiteral("t/new.qvl"));
    QCOMPARE(g.document().documentPath, f.path(QStringLiteral("t/new.qvl")));
    CheckScriptDone(f);
}

void FileCommandsTest::dialogsStartWhereTheUsersFilesAre_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("document"); // "": no document; "gone/": in a folder that went away
    QTest::addColumn<QString>("expected"); // data, documents or the document's folder
    QTest::newRow("beside the program, with a document") << false << "sub/"
                                                         << "data";
    QTest::newRow("beside the program, no document") << false << ""
                                                     << "data";
    QTest::newRow("installed, with a document") << true << "sub/"
                                                << "sub/";
    QTest::newRow("installed, no document") << true << ""
                                            << "documents";
    QTest::newRow("installed, its folder gone") << true << "gone/"
                                                << "documents";
}

// Open and Save As start in the data folder of a copy that keeps its
// settings beside itself; an installed copy keeps them in a hidden folder
// and starts in the document's folder, else in the user's documents folder.
void FileCommandsTest::dialogsStartWhereTheUsersFilesAre()
{
    QFETCH(bool, installed);
    QFETCH(QString, document);
    QFETCH(QString, expected);
    WindowFixture f;
    const QString documents = f.path(QStringLiteral("Documents/"));
    QVERIFY(QDir().mkpath(documents));
    if (installed)
        f.setInstalled(documents);
    QString argument;
    if (!document.isEmpty()) {
        QVERIFY(QDir().mkpath(f.path(document)));
        argument = f.writeDocument(document + QStringLiteral("doc.qvl"), SmallOutline());
    }
    MainWindow &w = f.open(argument);
    if (document == QLatin1String("gone/"))
        QVERIFY(QDir(f.path(document)).removeRecursively());
    const QString folder = expected == QLatin1String("data")        ? f.folders().appDataFolder
                           : expected == QLatin1String("documents") ? documents
                                                                    : f.path(expected);
    f.dialogs().answerFile(std::nullopt);
    Trigger(w, IDM_OPEN);
    f.dialogs().answerFile(std::nullopt);
    Trigger(w, IDM_SAVEAS);
    QCOMPARE(f.dialogs().fileDialogs().size(), size_t(2));
    for (const auto &dialog : f.dialogs().fileDialogs())
        QCOMPARE(dialog.initialFolder, folder);
}

QTEST_MAIN(FileCommandsTest)
#include "filecommands_test.moc"
