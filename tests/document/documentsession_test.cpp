// SPDX-License-Identifier: MIT
#include "document/documentsession.h"

#include "testing/scripteddialogs.h"
#include "recordingview.h"
#include "support/filesystems.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv::document;
namespace core = qv::core;
using qv::core::NodeHandle;
using qv::core::Outline;
using qv::core::OutlineObserver;

namespace {

// Stands in for the window's selection-change handling: records every
// caret change the outline reports while the session works.
struct SelectionLog final : OutlineObserver
{
    explicit SelectionLog(const HelpDocument &d)
        : doc(d)
    {
    }
    void caretChanged(NodeHandle, NodeHandle current) override
    {
        if (doc.fillingTree)
            ++duringFill;
        else
            selected.push_back(current);
    }
    const HelpDocument &doc;
    std::vector<NodeHandle> selected;
    int duringFill = 0;
};

class SessionTest : public ::testing::Test
{
protected:
    // The settings file lies in the temporary folder, so no test touches the user's own list. The
    // log is registered in the body, once all members exist, and hears each caret change from then
    // on.
    SessionTest()
        : recent(dir.filePath("appQuorvel.ini"))
        , session(outline, view, dialogs, recent, qv::core::CodePage::ForId(1252))
        , log(session.document())
    {
        outline.addObserver(&log);
    }
    // Takes the log off while both it and the outline still live. Members are destroyed in reverse
    // order, log first, so without this the outline would keep a pointer to a dead observer.
    ~SessionTest() override { outline.removeObserver(&log); }

    // The document holds items, loaded from a file as the window loads one;
    // what the load showed and selected is forgotten.
    void setItems(const std::vector<core::HelpItem> &items)
    {
        const QString path = dir.filePath("items.qvl");
        core::HelpFileContents contents;
        contents.items = items;
        ASSERT_TRUE(core::WriteHelpFile(path, contents).ok);
        ASSERT_EQ(session.LoadDocument(path), DocumentSession::LoadOutcome::Loaded);
        session.SetDocumentPath(QString());
        log.selected.clear();
        log.duringFill = 0;
        view.itemMenuActivations = 0;
        view.modifiedFlagClears = 0;
    }

    // "A(a1,a2) B" with titles, or with item numbers when values is set.
    std::string shape(bool values = false) const
    {
        std::string s;
        // With values set, each node is named by the item number it carries, which shows what slot
        // it stands for even when titles would look right.
        auto name = [&](NodeHandle n) {
            return values ? std::to_string(outline.value(n)) : outline.title(n).toStdString();
        };
        for (NodeHandle t = outline.root(); t != nullptr; t = outline.next(t)) {
            s += (s.empty() ? "" : " ") + name(t);
            if (NodeHandle n = outline.firstChild(t)) {
                s += '(';
                for (; n != nullptr; n = outline.next(n))
                    s += name(n) + (outline.next(n) ? "," : "");
                s += ')';
            }
        }
        return s;
    }

    // The order of these members matters, since they are built from top to bottom: recent needs
    // the path from dir, session takes the four members before it, and log takes the session's
    // document.
    QTemporaryDir dir;
    Outline outline;
    qv::document::test::RecordingView view;
    qv::core::ScriptedDialogs dialogs;
    RecentFiles recent;
    DocumentSession session;
    SelectionLog log;
};

} // namespace

TEST_F(SessionTest, FillTreeBuildsTheTwoLevelOutline)
{
    // Notes before the first topic stand at the root and adopt nothing.
    setItems({{"n0", "first text", 1, {}},
              {"n1", "", 2, {}},
              {"A", "text of A", 0, {}},
              {"a1", "", 1, {}},
              {"B", "", 0, {}},
              {"b1", "", 1, {}},
              {"b2", "", -3, {}}});
    session.SetDocumentPath("/docs/x.qvl");
    session.FillTree();

    EXPECT_EQ(shape(), "n0 n1 A(a1) B(b1,b2)");
    EXPECT_EQ(shape(true), "1 2 3(4) 5(6,7)");
    EXPECT_TRUE(outline.isExpanded(outline.child(nullptr, 2)));
    EXPECT_TRUE(outline.isExpanded(outline.child(nullptr, 3)));
    // The first item is selected through the ordinary selection change.
    ASSERT_EQ(log.selected.size(), 1u);
    EXPECT_EQ(log.selected[0], outline.root());
    EXPECT_EQ(view.label, QStringLiteral("     n0"));
    EXPECT_EQ(view.textBox, QStringLiteral("first text"));
    EXPECT_EQ(view.statusPath, QStringLiteral("/docs/x.qvl"));
    EXPECT_EQ(view.itemMenuActivations, 1);
    EXPECT_EQ(session.document().treeCount, 7);

    // Filling again clears the old outline under fillingTree.
    const int clears = log.duringFill;
    session.FillTree();
    EXPECT_EQ(log.duringFill, clears + 1);
    EXPECT_EQ(outline.count(), 7);
}

TEST_F(SessionTest, FillTreeWithoutItemsLeavesTheOutline)
{
    outline.insert(nullptr, Outline::Place::Last, "kept");
    session.FillTree();
    EXPECT_EQ(shape(), "kept");
}

TEST_F(SessionTest, SavingFollowsTheOutlineNotTheArrays)
{
    setItems({{"A", "a", 0, {8, 1}}, {"a1", "note\r\n\ttab \xE9", 1, {4, 0}}, {"B", "b", 0, {}}, {"C", "c", 0, {}}});
    session.SetHelpTitle("Help");
    session.FillTree();

    // Move B in front of A (only the tree changes), delete C: the session
    // learns of it from the outline alone.
    NodeHandle b = outline.child(nullptr, 1);
    NodeHandle c = outline.child(nullptr, 2);
    outline.remove(b);
    outline.insert(nullptr, Outline::Place::First, "B", 3);
    outline.remove(c);
    session.MarkChanged();

    const QString path = dir.filePath("doc.qvl");
    session.SetDocumentPath(path);
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_EQ(session.document().modified, ChangeState::Unchanged);
    EXPECT_EQ(recent.entry(1), path);
    EXPECT_EQ(view.recentRefreshes, 1);

    const core::ReadResult read = core::ReadHelpFile(path);
    ASSERT_EQ(read.status, core::ReadStatus::Ok);
    const std::vector<core::HelpItem> expected{
        {"B", "b", 0, {}}, {"A", "a", 0, {8, 1}}, {"a1", "note\r\n\ttab \xE9", 1, {4, 0}}};
    EXPECT_EQ(read.contents.items, expected);
    EXPECT_EQ(read.contents.helpTitle, "Help");

    // Reloading numbers the items by their place again.
    ASSERT_EQ(session.LoadDocument(path), DocumentSession::LoadOutcome::Loaded);
    EXPECT_EQ(shape(true), "1 2(3)");
    EXPECT_EQ(session.document().itemCount, 3);
}

TEST_F(SessionTest, AFailedSaveKeepsTheDocumentChanged)
{
    setItems({{"A", "", 0, {}}});
    session.FillTree();
    session.MarkChanged();
    session.SetDocumentPath(dir.filePath("no/such/folder/doc.qvl"));
    EXPECT_FALSE(session.SaveDocument());
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
    EXPECT_EQ(recent.count(), 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains(QLatin1String("doc.qvl")));

    // A string too long for its length field refuses the save, naming the item.
    session.SetDocumentPath(dir.filePath("doc.qvl"));
    session.MakeCurrent(1);
    view.textBox = QString(70000, QLatin1Char('x'));
    session.StoreCurrentText();
    EXPECT_FALSE(session.SaveDocument());
    EXPECT_FALSE(QFile::exists(dir.filePath("doc.qvl")));
    EXPECT_TRUE(dialogs.messages().back().text.contains(QLatin1String("item 1")));
}

TEST_F(SessionTest, AFailedSaveSaysWhyAndThatTheFileWasNotChanged)
{
    const std::string text(50000, 'x');
    setItems({{"A", text, 0, {}}, {"B", text, 0, {}}, {"C", text, 0, {}}, {"D", text, 0, {}}});
    session.FillTree();
    const auto lastMessage = [this] {
        return dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString();
    };

    // A folder the user may not write, holding a file the user may write.
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("doc.qvl");
        ASSERT_TRUE(core::WriteFileAtomically(path, "old").ok);
        session.SetDocumentPath(path);
        session.MarkChanged();
        if (::geteuid() == 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), qv::test::kOtherUser, qv::test::kOtherGroup), 0);
            const qv::test::ActingAs other(qv::test::kOtherUser, qv::test::kOtherGroup);
            ASSERT_TRUE(other.ok());
            EXPECT_FALSE(session.SaveDocument());
        } else {
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
            EXPECT_FALSE(session.SaveDocument());
            ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        }
        EXPECT_EQ(lastMessage(), QStringLiteral("%1: the folder %2 does not allow the temporary file that a save "
                                                "writes first (Permission denied); the file was not changed")
                                     .arg(path, folder.path())
                                     .toStdString());
        EXPECT_EQ(session.document().modified, ChangeState::Changed);
    }

    // A full disk.
    const qv::test::SmallFilesystem fs(QStringLiteral("128k"));
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    const QString path = fs.filePath("doc.qvl");
    ASSERT_TRUE(core::WriteFileAtomically(path, "old").ok);
    session.SetDocumentPath(path);
    EXPECT_FALSE(session.SaveDocument());
    EXPECT_EQ(lastMessage(),
              (path + QStringLiteral(": No space left on device; the file was not changed")).toStdString());
    EXPECT_EQ(dialogs.messages().back().caption, QStringLiteral("Save file"));
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
}

TEST_F(SessionTest, ASettingsFileThatCannotBeWrittenIsReportedOnce)
{
    // A folder in the settings file's place: no user, root included, can
    // write the file.
    ASSERT_TRUE(QDir().mkpath(recent.settingsPath()));
    setItems({{"A", "a", 0, {}}});
    session.FillTree();
    dialogs.answerMessage(qv::core::MessageAnswer::Ok);

    const QString first = dir.filePath("first.qvl");
    session.SetDocumentPath(first);
    session.MarkChanged();
    EXPECT_TRUE(session.SaveDocument());
    // The document is saved all the same, and the list goes on in memory.
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(session.document().modified, ChangeState::Unchanged);
    EXPECT_EQ(recent.entry(1), first);
    EXPECT_EQ(view.recentRefreshes, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const qv::core::MessageRequest &told = dialogs.messages()[0];
    EXPECT_EQ(told.caption, QStringLiteral("Recent files"));
    EXPECT_EQ(told.icon, qv::core::MessageIcon::Warning);
    EXPECT_TRUE(told.text.contains(recent.settingsPath())) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QLatin1String("is a folder"))) << told.text.toStdString();

    // Later saves of the run fail the same way and say nothing more.
    const QString second = dir.filePath("second.qvl");
    session.SetDocumentPath(second);
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_TRUE(session.SaveDocument());
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(recent.entry(1), second);
    EXPECT_EQ(recent.entry(2), first);
    EXPECT_EQ(dialogs.unanswered(), 0);
}

TEST_F(SessionTest, ARefusedLoadKeepsThePreviousDocument)
{
    const QString good = dir.filePath("good.qvl");
    core::HelpFileContents contents;
    contents.items.push_back({"Kept", "kept text", 0, {}});
    ASSERT_TRUE(core::WriteHelpFile(good, contents).ok);
    ASSERT_EQ(session.LoadDocument(good), DocumentSession::LoadOutcome::Loaded);

    session.MarkChanged();

    // A file that names a code page this program does not know.
    contents.codePage = core::CodePage::ForName("UTF-8");
    std::string unknownPage = core::EncodeHelpFile(contents).bytes;
    unknownPage.replace(unknownPage.rfind("UTF-8"), 5, "KOI-9");
    const std::pair<QByteArray, QString> refused[] = {
        {QByteArray(4, '\0'), QStringLiteral("Cannot open... no items")},
        {QByteArray("\xFB\xFF\xFF\xFF", 4), QStringLiteral("Cannot open... no items")},
        {QByteArray("\xFF\xFF\xFF\x7F\0\0", 6), QStringLiteral("damaged")},
        {QByteArray::fromStdString(unknownPage), QStringLiteral(": the file cannot be read: unknown code page KOI-9")},
    };
    for (const auto &[bytes, message] : refused) {
        SCOPED_TRACE(message.toStdString());
        const QString bad = dir.filePath("bad.qvl");
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();

        const size_t before = dialogs.messages().size();
        EXPECT_EQ(session.LoadDocument(bad), DocumentSession::LoadOutcome::Refused);
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_TRUE(dialogs.messages().back().text.contains(message));
        EXPECT_EQ(dialogs.messages().back().icon, qv::core::MessageIcon::Error);
        // The previous document stays whole, its change state too.
        EXPECT_EQ(session.document().documentPath, good);
        EXPECT_EQ(session.document().itemCount, 1);
        EXPECT_EQ(session.document().texts[1], "kept text");
        EXPECT_EQ(session.document().modified, ChangeState::Changed);
        EXPECT_EQ(shape(), "Kept");
        EXPECT_EQ(outline.value(outline.root()), 1);
    }
}

TEST_F(SessionTest, LoadingShowsTheFirstItemAndClearsTheChangeState)
{
    const QString path = dir.filePath("doc.qvl");
    core::HelpFileContents contents;
    contents.helpTitle = "Loaded help";
    contents.items = {{"A", "text of A", 0, {8, 1}}, {"a1", "", 1, {}}};
    ASSERT_TRUE(core::WriteHelpFile(path, contents).ok);
    session.TextEdited();
    const int clearsBefore = view.modifiedFlagClears;

    ASSERT_EQ(session.LoadDocument(path), DocumentSession::LoadOutcome::Loaded);
    const HelpDocument &d = session.document();
    EXPECT_EQ(d.modified, ChangeState::Unchanged);
    EXPECT_GT(view.modifiedFlagClears, clearsBefore);
    EXPECT_EQ(d.documentPath, path);
    EXPECT_EQ(d.helpTitle, "Loaded help");
    EXPECT_EQ(d.formats[1], (core::ItemFormat{8, 1}));
    EXPECT_EQ(shape(), "A(a1)");
    EXPECT_EQ(view.label, QStringLiteral("     A"));
    EXPECT_EQ(view.textBox, QStringLiteral("text of A"));
    EXPECT_EQ(view.statusPath, path);
}

TEST_F(SessionTest, ANewDocumentKeepsTheHelpTitle)
{
    session.SetHelpTitle("Old help");
    const QString path = dir.filePath("new.qvl");
    EXPECT_EQ(session.LoadDocument(path), DocumentSession::LoadOutcome::NewDocument);
    const HelpDocument &d = session.document();
    EXPECT_EQ(d.itemCount, 1);
    EXPECT_EQ(d.titles[1], "First Topic");
    EXPECT_EQ(d.formats[1], (core::ItemFormat{0, 0}));
    EXPECT_EQ(d.documentPath, path);
    EXPECT_EQ(shape(), "First Topic");

    session.MarkChanged();
    ASSERT_TRUE(session.SaveDocument());
    EXPECT_EQ(core::ReadHelpFile(path).contents.helpTitle, "Old help");

    // Without a help title the new document is the 33 bytes of the example.
    session.SetHelpTitle(QString());
    const QString fresh = dir.filePath("fresh.qvl");
    EXPECT_EQ(session.LoadDocument(fresh), DocumentSession::LoadOutcome::NewDocument);
    ASSERT_TRUE(session.SaveDocument());
    QFile written(fresh);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\x01\0\0\0"
                                            "\0\0"
                                            "\x0B\0First Topic"
                                            "\0\0\0\0"
                                            "\0\0\0\0\0\0\0\0"
                                            "\0\0",
                                            33));
}

TEST_F(SessionTest, EverySaveWritesTheOutlineAsItStandsThen)
{
    setItems({{"A", "a", 0, {}}, {"B", "b", 0, {}}, {"C", "c", 0, {}}});
    session.FillTree();
    session.SetDocumentPath(dir.filePath("doc.qvl"));
    const auto savedTitles = [this] {
        std::string titles;
        if (!session.SaveDocument())
            return std::string("not saved");
        for (const core::HelpItem &item : core::ReadHelpFile(session.document().documentPath).contents.items)
            titles += item.title + (item.level == 0 ? " " : "* ");
        return titles;
    };
    // Added as the window adds it, removed and reordered behind the
    // session's back, in turn: each save in between sees the change.
    session.AddItem(DocumentSession::ItemKind::Note, "a1");
    EXPECT_EQ(savedTitles(), "A a1* B C ");
    outline.remove(outline.child(nullptr, 1));
    EXPECT_EQ(savedTitles(), "A a1* C ");
    outline.insert(nullptr, Outline::Place::First, "B", 2);
    EXPECT_EQ(savedTitles(), "B A a1* C ");
    EXPECT_EQ(session.document().treeCount, 4);
}

TEST_F(SessionTest, StoreCurrentTextConvertsTheTextBox)
{
    setItems({{"A", "", 0, {}}, {"B", "", 0, {}}});
    session.FillTree();
    session.MakeCurrent(2);
    view.textBox = QStringLiteral("caf\u00E9\r\n\u20AC \u0416");
    session.StoreCurrentText();
    EXPECT_EQ(session.document().texts[2], "caf\xE9\r\n\x80 ?");

    session.MakeCurrent(0);
    view.textBox = "ignored";
    session.StoreCurrentText();
    EXPECT_EQ(session.document().texts[1], "");
}

TEST_F(SessionTest, MarkChangedStoresAPendingTextFirst)
{
    setItems({{"A", "old", 0, {}}});
    session.FillTree();
    session.MakeCurrent(1);
    view.textBox = QStringLiteral("typed");
    session.MarkChanged();
    EXPECT_EQ(session.document().texts[1], "old"); // nothing was pending
    EXPECT_EQ(session.document().modified, ChangeState::Changed);

    session.TextEdited();
    session.MarkChanged();
    EXPECT_EQ(session.document().texts[1], "typed");
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
}

TEST_F(SessionTest, RemovingANodeSelectsItsFollowerAndTheLastEmptiesTheDocument)
{
    setItems({{"A", "a", 0, {}}, {"a1", "", 1, {}}, {"a2", "", 1, {}}, {"B", "b", 0, {}}});
    session.FillTree();
    NodeHandle a = outline.root();
    NodeHandle b = outline.next(a);

    // A note: its next sibling, else its previous one, else its topic.
    session.RemoveNode(outline.firstChild(a));
    EXPECT_EQ(shape(), "A(a2) B");
    EXPECT_EQ(outline.title(outline.caret()), QStringLiteral("a2"));
    session.RemoveNode(outline.firstChild(a));
    EXPECT_EQ(outline.caret(), a);
    // The last topic with its notes: the previous topic; the slots stay.
    session.RemoveNode(b);
    EXPECT_EQ(outline.caret(), a);
    EXPECT_EQ(session.document().itemCount, 4);
    const int activations = view.itemMenuActivations;

    // The last node: no items, nothing shown, the Item menu active.
    session.RemoveNode(a);
    EXPECT_EQ(outline.count(), 0);
    EXPECT_EQ(session.document().itemCount, 0);
    EXPECT_EQ(session.document().currentItem, 0);
    const NodeHandle added = session.AddItem(DocumentSession::ItemKind::Topic, "again");
    EXPECT_EQ(outline.value(added), 1);
    EXPECT_EQ(view.label, QString());
    EXPECT_EQ(view.textBox, QString());
    EXPECT_EQ(view.itemMenuActivations, activations + 1);
}

TEST_F(SessionTest, ATopicGoesWithItsNotesInOneRemoval)
{
    // A view hears of each removal and redoes its rows for it: a topic with
    // three notes is one removal, and its follower is selected.
    setItems({{"A", "a", 0, {}}, {"a1", "", 1, {}}, {"a2", "", 1, {}}, {"a3", "", 1, {}}, {"B", "b", 0, {}}});
    session.FillTree();
    struct Removals final : OutlineObserver
    {
        std::vector<NodeHandle> removed;
        void nodeAboutToBeRemoved(NodeHandle node) override { removed.push_back(node); }
    } removals;
    outline.addObserver(&removals);
    const NodeHandle a = outline.root();
    session.RemoveNode(a);
    outline.removeObserver(&removals);
    EXPECT_EQ(removals.removed, std::vector<NodeHandle>{a});
    EXPECT_EQ(shape(), "B");
    EXPECT_EQ(outline.title(outline.caret()), QStringLiteral("B"));
}

// The fill after the window shows makes the outline again only when
// something happened to it, or to the document's state, since the last fill.
TEST_F(SessionTest, TheFillAfterTheFirstShowIsNotRepeatedForNothing)
{
    setItems({{"A", "text", 0, {}}, {"a1", "", 1, {}}, {"B", "", 0, {}}});
    session.FillTree();
    const NodeHandle first = outline.root();
    ASSERT_EQ(log.selected.size(), 1u);

    const int clears = log.duringFill;
    session.FillTreeUnlessShown();
    EXPECT_EQ(outline.root(), first);
    EXPECT_EQ(log.selected.size(), 1u);
    EXPECT_EQ(log.duringFill, clears);

    struct Case
    {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a bold mark", [&] { outline.setBold(outline.root(), true); }},
        {"another caret", [&] { outline.select(outline.child(nullptr, 1)); }},
        {"a text typed", [&] { session.TextEdited(); }},
        {"a closed topic", [&] { outline.setExpanded(outline.root(), false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        session.FillTree();
        c.change();
        const size_t selections = log.selected.size();
        session.FillTreeUnlessShown();
        EXPECT_GT(log.selected.size(), selections);
        EXPECT_EQ(log.selected.back(), outline.root());
        EXPECT_EQ(shape(), "A(a1) B");
    }
}

// The history keeps its last steps: the oldest go, and with them the way
// back to the file as loaded, so the document stays changed at the end.
TEST_F(SessionTest, TheHistoryKeepsItsLastStepsOnly)
{
    setItems({{"A", "text", 0, {8, 1}}});
    const int steps = DocumentSession::kHistorySteps + 5;
    for (int i = 1; i <= steps; ++i)
        session.SetHelpTitle(QStringLiteral("t%1").arg(i));
    EXPECT_EQ(session.history().count(), DocumentSession::kHistorySteps);
    int undone = 0;
    for (; session.history().canUndo(); ++undone)
        session.Undo();
    EXPECT_EQ(undone, DocumentSession::kHistorySteps);
    EXPECT_EQ(session.document().helpTitle, "t5");
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
}

// Deleting the last topic empties the arrays; undone, the document has its
// items and their numbers back, and the step made again empties it again.
TEST_F(SessionTest, UndoingTheDeletionThatEmptiedTheDocumentBringsItsItemsBack)
{
    setItems({{"A", "text A", 0, {4, 0}}, {"a1", "text a1", 1, {}}});
    session.RemoveNode(outline.root());
    ASSERT_EQ(session.document().itemCount, 0);
    session.Undo();
    EXPECT_EQ(shape(), "A(a1)");
    EXPECT_EQ(shape(true), "1(2)");
    EXPECT_EQ(session.document().texts[1], "text A");
    EXPECT_EQ(session.document().formats[1], (core::ItemFormat{4, 0}));
    // Selected again: the window's selection change shows it.
    EXPECT_EQ(outline.caret(), outline.root());
    EXPECT_EQ(session.document().modified, ChangeState::Unchanged);
    session.Redo();
    EXPECT_EQ(outline.count(), 0);
    EXPECT_EQ(session.document().itemCount, 0);
    EXPECT_EQ(view.label, QString());
    EXPECT_EQ(view.textBox, QString());
}

// Past the bytes the history may hold, its oldest steps are forgotten:
// Undo ends above them, and the newest step is always kept.
TEST_F(SessionTest, TheHistoryForgetsItsOldestStepsBeyondItsBytes)
{
    Outline otherOutline;
    test::RecordingView otherView;
    DocumentSession limited(otherOutline, otherView, dialogs, recent, core::CodePage::ForId(1252), 3000);
    const QString path = dir.filePath("limited.qvl");
    core::HelpFileContents contents;
    contents.items = {{"A", "", 0, {8, 1}}};
    ASSERT_TRUE(core::WriteHelpFile(path, contents).ok);
    ASSERT_EQ(limited.LoadDocument(path), DocumentSession::LoadOutcome::Loaded);
    limited.ItemSelected(1);
    // Each text replaces the whole one before: a step holds both.
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        otherView.textBox = QString(1000, QLatin1Char(letter));
        limited.TextEdited();
        limited.StorePendingText();
    }
    limited.Undo();
    EXPECT_EQ(limited.document().texts[1], std::string(1000, 'c'));
    EXPECT_FALSE(limited.CanUndo());
    limited.Undo();
    EXPECT_EQ(limited.document().texts[1], std::string(1000, 'c'));
    limited.Redo();
    EXPECT_EQ(limited.document().texts[1], std::string(1000, 'd'));
    EXPECT_FALSE(limited.CanRedo());
}

TEST_F(SessionTest, AFileSavedUnchangedKeepsItsBytes)
{
    // A file written before files named their code page, with every kind of
    // byte a Western text holds (an undefined 0x81, a lone CR, a zero), and
    // a UTF-8 file that names its page.
    core::HelpFileContents old;
    old.items = {{"Caf\xE9", "\x80 5\r\nline\rlone \x81 end", 0, {8, 1}}, {"Note \xFC", "", 1, {0, 0}}};
    old.items[0].text.push_back('\0');
    old.helpTitle = "Hilfe \xA9";
    core::HelpFileContents utf8 = old;
    utf8.items = {{"\xE5\x94\xAF\xE7\x84\xB6", "\xE2\x9C\x93 \xF0\x9F\x98\x80\r\n", 0, {8, 1}}};
    utf8.codePage = core::CodePage::ForName("UTF-8");
    for (const core::HelpFileContents &contents : {old, utf8}) {
        const std::string bytes = core::EncodeHelpFile(contents).bytes;
        const QString path = dir.filePath("unchanged.qvl");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        ASSERT_EQ(session.LoadDocument(path), DocumentSession::LoadOutcome::Loaded);
        EXPECT_EQ(session.codePage().name(), contents.codePage ? "UTF-8" : "CP1252");
        session.StoreCurrentText();
        ASSERT_TRUE(session.SaveDocument());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), bytes);
        file.close();
    }
}

TEST_F(SessionTest, TheCodePageChangesToUtf8AndBackOnlyWhenEveryCharacterFits)
{
    std::vector<core::HelpItem> items{{"Caf\xE9", "\x80 5\r\n", 0, {8, 1}}, {"B", "b", 1, {8, 1}}};
    for (int i = 0; i < 6; ++i)
        items.push_back({"T" + std::to_string(i), "", 0, {8, 1}});
    setItems(items);
    const QString path = dir.filePath("items.qvl");
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    session.SetDocumentPath(path);

    const auto utf8 = core::CodePage::ForName("UTF-8");
    ASSERT_TRUE(session.ChangeCodePage(utf8).changed);
    EXPECT_EQ(session.document().titles[1], "Caf\xC3\xA9");
    EXPECT_EQ(session.document().texts[1], "\xE2\x82\xAC 5\r\n");
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
    ASSERT_TRUE(session.SaveDocument());
    core::ReadResult read = core::ReadHelpFile(path);
    EXPECT_EQ(read.contents.codePage, utf8);
    EXPECT_EQ(read.contents.items[0].title, "Caf\xC3\xA9");

    // Characters the locale's page lacks, one typed and not yet stored:
    // the way back is refused, naming the first items, and nothing changes.
    session.MakeCurrent(2);
    session.ShowItemText(2);
    view.textBox = QStringLiteral("b \u2713");
    session.TextEdited();
    for (int item = 3; item <= 8; ++item) {
        session.MakeCurrent(item);
        session.SetCurrentTitle(QStringLiteral("\u5506 %1").arg(item));
    }
    session.MakeCurrent(2);
    const DocumentSession::CodePageChange refused = session.ChangeCodePage(session.localeCodePage());
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.items, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(refused.itemCount, 7U);
    EXPECT_EQ(session.codePage().name(), "UTF-8");
    EXPECT_EQ(session.document().modified, ChangeState::TextPending);

    // Once they are gone it goes back, and the file is as it was.
    view.textBox = QStringLiteral("b");
    for (int item = 3; item <= 8; ++item) {
        session.MakeCurrent(item);
        session.SetCurrentTitle(QStringLiteral("T%1").arg(item - 3));
    }
    session.MakeCurrent(2);
    ASSERT_TRUE(session.ChangeCodePage(session.localeCodePage()).changed);
    EXPECT_EQ(session.codePage().name(), "CP1252");
    ASSERT_TRUE(session.SaveDocument());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
}

// Every byte the history holds is in the document's code page: changing the
// page starts the history anew, and the document stays changed.
TEST_F(SessionTest, ChangingTheCodePageStartsTheHistoryAnew)
{
    setItems({{"Caf\xE9", "text", 0, {8, 1}}});
    session.SetHelpTitle(QStringLiteral("Manual"));
    ASSERT_TRUE(session.CanUndo());
    ASSERT_TRUE(session.ChangeCodePage(core::CodePage::ForName("UTF-8")).changed);
    EXPECT_FALSE(session.CanUndo());
    session.Undo();
    EXPECT_EQ(session.document().helpTitle, "Manual");
    EXPECT_EQ(session.document().titles[1], "Caf\xC3\xA9");
    EXPECT_EQ(session.document().modified, ChangeState::Changed);
}
