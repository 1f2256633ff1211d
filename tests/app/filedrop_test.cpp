// SPDX-License-Identifier: MIT
// Files dragged from a file manager: one help file dropped anywhere on the
// main window opens as Open does, with its question first; every other drag
// of addresses is refused and leaves the document and the text box as they
// are; the viewer takes no drop at all.
#include "filecommandstest.h"

#include "viewer/viewertextbox.h"

#include <QMimeData>
#include <QUrl>

using namespace qv::app;
using namespace qv::app::test;
using qv::core::MessageAnswer;
using qv::core::MessageButtons;

namespace {

struct DragOutcome
{
    bool enterAccepted = false;
    bool moveAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The control a drag over pos (in window's coordinates) is delivered to, as
// the window system finds it: the one under the point, or the nearest of
// its parents that takes drops; nullptr when none does.
QWidget *DropTarget(QWidget *window, const QPoint &pos)
{
    QWidget *widget = window->childAt(pos);
    if (widget == nullptr)
        widget = window;
    while (widget != nullptr && !widget->isWindow() && !widget->acceptDrops())
        widget = widget->parentWidget();
    return widget != nullptr && widget->acceptDrops() ? widget : nullptr;
}

// Drags mime over the middle of control and drops it there, with real drag
// events to the control that receives them, offering copy, move and link
// as a file manager does; then lets a posted open run.
DragOutcome DragAndDrop(QWidget *control, const QMimeData &mime)
{
    DragOutcome outcome;
    QWidget *window = control->window();
    const QPoint at = control->mapTo(window, control->rect().center());
    QWidget *target = DropTarget(window, at);
    if (target == nullptr)
        return outcome;
    const QPoint pos = target->mapFrom(window, at);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    QDragEnterEvent enter(pos, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    outcome.enterAccepted = enter.isAccepted();
    if (!outcome.enterAccepted) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return outcome;
    }
    QDragMoveEvent move(pos, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    outcome.moveAccepted = move.isAccepted();
    QDropEvent drop(pos, offered, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    outcome.dropAccepted = drop.isAccepted();
    outcome.action = drop.dropAction();
    QApplication::processEvents();
    return outcome;
}

// What a file manager puts on a drag: the addresses, and their paths as
// text for programs that take text only.
void SetAddresses(QMimeData &mime, const QList<QUrl> &urls)
{
    mime.setUrls(urls);
    QStringList paths;
    for (const QUrl &url : urls)
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    mime.setText(paths.join(QLatin1Char('\n')));
}

} // namespace

class FileDropTest final : public QObject
{
    Q_OBJECT

private slots:
    void helpFileOpens_data();
    void helpFileOpens();
    void otherDragsAreRefused_data();
    void otherDragsAreRefused();
    void theOpenFileIsNotReadAgain();
    void ontoATitleBeingEdited();
    void viewerTakesNoDrop();
};

enum class Control { Window, TextBox, Tree, TitleLabel, StatusBar };

QWidget *ControlOf(MainWindow &w, Control control)
{
    switch (control) {
    case Control::Window: return &w;
    case Control::TextBox: return w.textBox();
    case Control::Tree: return w.tree();
    case Control::TitleLabel: return w.titleLabel();
    case Control::StatusBar: return w.statusBar();
    }
    return nullptr;
}

void FileDropTest::helpFileOpens_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer"); // to "Save current file?"; -1: not asked

    QTest::newRow("nominal: onto the tree") << int(Control::Tree) << "other.qvl" << false << -1;
    QTest::newRow("nominal: onto the text box, not pasted") << int(Control::TextBox) << "other.qvl" << false << -1;
    QTest::newRow("nominal: onto the title label") << int(Control::TitleLabel) << "other.qvl" << false << -1;
    QTest::newRow("nominal: onto the status bar") << int(Control::StatusBar) << "other.qvl" << false << -1;
    QTest::newRow("name: letter case of the ending") << int(Control::Tree) << "OTHER.QVL" << false << -1;
    QTest::newRow("changed: Yes saves first")
        << int(Control::TextBox) << "other.qvl" << true << int(MessageAnswer::Yes);
    QTest::newRow("changed: No opens without saving")
        << int(Control::Tree) << "other.qvl" << true << int(MessageAnswer::No);
}

void FileDropTest::helpFileOpens()
{
    QFETCH(int, control);
    QFETCH(QString, name);
    QFETCH(bool, changed);
    QFETCH(int, answer);

    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QString other = f.writeDocument(name, {Item("Other", "other text"), Item("Its note", "", 1)});
    if (changed)
        TypeText(f, " typed");
    if (answer >= 0)
        f.dialogs().answerMessage(MessageAnswer(answer));

    QMimeData mime;
    SetAddresses(mime, {QUrl::fromLocalFile(other)});
    const DragOutcome outcome = DragAndDrop(ControlOf(w, Control(control)), mime);
    QVERIFY(outcome.enterAccepted);
    QVERIFY(outcome.moveAccepted);
    QVERIFY(outcome.dropAccepted);
    // Copied, never moved: the file manager keeps its file.
    QCOMPARE(outcome.action, Qt::CopyAction);

    const auto &messages = f.dialogs().messages();
    QCOMPARE(messages.size(), size_t(changed ? 1 : 0));
    if (changed)
        QVERIFY(IsQuestion(messages[0], kSaveCurrentText, kSaveCurrentCaption, MessageButtons::YesNo));
    QCOMPARE(FileBytes(small).contains("Hello typed"), answer == int(MessageAnswer::Yes));
    QVERIFY(f.dialogs().fileDialogs().empty());

    // The dropped document, as the window shows it.
    QCOMPARE(f.document().documentPath, other);
    QCOMPARE(w.statusBar()->text(0), other);
    QCOMPARE(f.outline().count(), 2);
    QCOMPARE(f.outline().title(f.outline().root()), QStringLiteral("Other"));
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("other text"));
    QCOMPARE(f.document().modified, ChangeState::Unchanged);
    CheckScriptDone(f);
}

void FileDropTest::otherDragsAreRefused_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QStringList>("addresses"); // names in the folder, or whole addresses with "://"
    QTest::addColumn<bool>("textOnly");

    const QStringList helpFile{"other.qvl"};
    QTest::newRow("several files, even all help files")
        << int(Control::Tree) << QStringList{"other.qvl", "third.qvl"} << false;
    QTest::newRow("several files onto the text box")
        << int(Control::TextBox) << QStringList{"other.qvl", "third.qvl"} << false;
    QTest::newRow("a folder named like a help file") << int(Control::TextBox) << QStringList{"folder.qvl"} << false;
    QTest::newRow("a file of another kind") << int(Control::TextBox) << QStringList{"notes.txt"} << false;
    QTest::newRow("a help file without its ending") << int(Control::Tree) << QStringList{"other"} << false;
    QTest::newRow("a web address") << int(Control::TextBox) << QStringList{"https://marrowfen.example/other.qvl"}
                                   << false;
    QTest::newRow("a file's path as text only, onto the window") << int(Control::TitleLabel) << helpFile << true;
    QTest::newRow("a file's path as text only, onto the tree") << int(Control::Tree) << helpFile << true;
}

void FileDropTest::otherDragsAreRefused()
{
    QFETCH(int, control);
    QFETCH(QStringList, addresses);
    QFETCH(bool, textOnly);

    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    for (const QString &name : {QStringLiteral("other.qvl"), QStringLiteral("third.qvl"), QStringLiteral("other"),
                                QStringLiteral("notes.txt")})
        f.writeDocument(name, {Item("Other", "other text")});
    QVERIFY(QDir().mkpath(f.path("folder.qvl")));
    // A change not yet saved: a drop that opened anything would ask.
    TypeText(f, " typed");

    QList<QUrl> urls;
    for (const QString &address : addresses)
        urls << (address.contains(QLatin1String("://")) ? QUrl(address) : QUrl::fromLocalFile(f.path(address)));
    QMimeData mime;
    if (textOnly)
        mime.setText(f.path(addresses.front()));
    else
        SetAddresses(mime, urls);
    const DragOutcome outcome = DragAndDrop(ControlOf(w, Control(control)), mime);
    QVERIFY(!outcome.enterAccepted);
    QVERIFY(!outcome.dropAccepted);

    QVERIFY(f.dialogs().messages().empty());
    QCOMPARE(f.document().documentPath, small);
    QCOMPARE(f.outline().count(), 4);
    // Nothing was pasted into the text box either.
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello typed"));
    QCOMPARE(f.document().modified, ChangeState::TextPending);
}

void FileDropTest::theOpenFileIsNotReadAgain()
{
    // As with Open: the question, then nothing, so the change stays.
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    TypeText(f, " typed");
    f.dialogs().answerMessage(MessageAnswer::No);

    QMimeData mime;
    SetAddresses(mime, {QUrl::fromLocalFile(small)});
    QVERIFY(DragAndDrop(w.tree(), mime).dropAccepted);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QCOMPARE(f.document().documentPath, small);
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("Hello typed"));
    QCOMPARE(f.document().modified, ChangeState::TextPending);
    CheckScriptDone(f);
}

void FileDropTest::ontoATitleBeingEdited()
{
    // New opens the first title for editing; the drop lands on the editor,
    // which takes no path as text, and the new document's question comes.
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString other = f.writeDocument("other.qvl", {Item("Other", "other text")});
    Trigger(w, CommandId::IDM_NEW);
    QLineEdit *editor = f.titleEditor();
    QVERIFY(editor != nullptr);
    f.dialogs().answerMessage(MessageAnswer::No);

    QMimeData mime;
    SetAddresses(mime, {QUrl::fromLocalFile(other)});
    QVERIFY(DragAndDrop(editor, mime).dropAccepted);
    QCOMPARE(f.dialogs().messages().size(), size_t(1));
    QVERIFY(IsQuestion(f.dialogs().messages()[0], kSaveCurrentText, kSaveCurrentCaption, MessageButtons::YesNo));
    QCOMPARE(f.document().documentPath, other);
    QTRY_VERIFY(f.titleEditor() == nullptr);
    QCOMPARE(f.outline().title(f.outline().root()), QStringLiteral("Other"));
    QCOMPARE(w.textBox()->toPlainText(), QStringLiteral("other text"));
    CheckScriptDone(f);
}

void FileDropTest::viewerTakesNoDrop()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    const QString small = f.document().documentPath;
    const QString other = f.writeDocument("other.qvl", {Item("Other", "other text")});
    QPointer<qv::viewer::ViewerWindow> shown = qv::viewer::OpenHelpViewer(f.dialogs(), small, QString(), &w);
    QVERIFY(shown != nullptr);

    QMimeData mime;
    SetAddresses(mime, {QUrl::fromLocalFile(other)});
    for (QWidget *control : std::initializer_list<QWidget *>{shown->textBox(), shown->tree(), shown}) {
        const DragOutcome outcome = DragAndDrop(control, mime);
        QVERIFY(!outcome.enterAccepted);
        QVERIFY(!outcome.dropAccepted);
    }
    // A drop sent to the text box even without its drag entering first.
    QDropEvent drop(QPoint(20, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown->textBox()->viewport(), &drop);
    QApplication::processEvents();

    QCOMPARE(shown->textBox()->toPlainText(), QStringLiteral("Hello"));
    QCOMPARE(qv::viewer::viewerFile(), small);
    QCOMPARE(shown->outline().count(), 4);
    // Nor did the main window open the file.
    QCOMPARE(f.document().documentPath, small);
    QVERIFY(f.dialogs().messages().empty());
    shown->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(FileDropTest)
#include "filedrop_test.moc"
