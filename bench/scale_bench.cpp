// SPDX-License-Identifier: MIT
// Opening, saving, searching and converting help files of 1,000 to
// 1,000,000 items, each case beside its floor measured in the same run: a
// plain C parse, a copy of the file, memmem over the texts, cat, reading and
// writing the bytes. The windows run under the offscreen platform, qvl as a
// program of its own. The main window's interactive commands (Expand all,
// Collapse all, the structural edits, a click into a long text, a typed key)
// arrive as the user's input does and are timed until the event loop is
// quiet again, beside the viewer's bulk expand, a one-row change of a flat
// list view and a bare text box.
//
//   scale_bench [benchmark options]      the timed cases
//   scale_bench --peak window|viewer N   one line of JSON: the peak memory
//                                        of opening N items beyond an empty
//                                        window, and the file's size
#include "benchfiles.h"

#include "app/mainwindow.h"
#include "app/menus.h"
#include "app/textbox.h"
#include "core/helpfile.h"
#include "document/documentsession.h"
#include "document/settings.h"
#include "spelling/dictionaries.h"
#include "spelling/speller.h"
#include "testing/scripteddialogs.h"
#include "widgets/outlineview.h"
#include "viewer/viewerresults.h"
#include "viewer/viewerwindow.h"
#include "widgets/fonts.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include <functional>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using qv::bench::BenchFiles;
using qv::bench::FilesFor;

constexpr int kSizes[] = {1000, 100000, 1000000};
constexpr char kMissing[] = "zqxjv";

qv::document::AppFolders Folders(const std::string &scratch)
{
    qv::document::AppFolders folders;
    folders.appDataFolder = QString::fromStdString(scratch) + QLatin1Char('/');
    folders.settingsPath = folders.appDataFolder + QStringLiteral("appQuorvel.ini");
    folders.ownHelpPath = folders.appDataFolder + QStringLiteral("appQuorvel.qvl");
    return folders;
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The main window on path until its outline is shown; path "" gives the
// empty window.
std::unique_ptr<qv::app::MainWindow> OpenWindow(qv::core::Dialogs &dialogs, const std::string &path,
                                                const std::string &scratch)
{
    // The spelling check off, whatever the locale: the cases that time it
    // open windows of their own.
    auto window = std::make_unique<qv::app::MainWindow>(
        dialogs, qv::app::StartupInputs{
                     QString::fromStdString(path), Folders(scratch), nullptr, {}, qv::spelling::SpellingSetup{}});
    window->show();
    Settle();
    // Drawn once, as the screen would show it.
    benchmark::DoNotOptimize(window->grab());
    return window;
}

qv::viewer::ViewerWindow *OpenViewer(qv::core::Dialogs &dialogs, const std::string &path)
{
    auto *window = new qv::viewer::ViewerWindow(dialogs, QStringLiteral("Scale"));
    if (!window->initialise(QString::fromStdString(path)))
        std::abort();
    window->show();
    Settle();
    benchmark::DoNotOptimize(window->grab());
    return window;
}

void CloseViewer(qv::viewer::ViewerWindow *window)
{
    delete window;
    Settle();
}

void Items(benchmark::State &state, const BenchFiles &files)
{
    state.counters["items"] = static_cast<double>(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(files.qvlBytes);
}

// --- floors --------------------------------------------------------------

void BM_FloorParse(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = std::make_unique<qv::bench::CParsed>();
        qv::bench::CParse(files.qvl, *parsed);
        state.PauseTiming();
        parsed.reset();
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_FloorParseUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = std::make_unique<qv::bench::CParsed>();
        qv::bench::CParse(files.qvl, *parsed);
        state.PauseTiming();
        parsed.reset();
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_FloorCopy(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string target = qv::bench::ScratchFolder() + "/copy.qvl";
    for (auto _ : state)
        qv::bench::CopyFile(files.qvl, target);
    Items(state, files);
}

void BM_FloorMemmem(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    qv::bench::CParsed parsed;
    qv::bench::CParse(files.qvl, parsed);
    const size_t needle = std::strlen(kMissing);
    for (auto _ : state) {
        size_t found = 0;
        for (size_t i = 0; i < parsed.texts.size(); ++i)
            found += memmem(parsed.texts[i], parsed.textLengths[i], kMissing, needle) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    Items(state, files);
}

// The same over the UTF-8 document's texts.
void BM_FloorMemmemUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    qv::bench::CParsed parsed;
    qv::bench::CParse(files.qvl, parsed);
    const size_t needle = std::strlen(kMissing);
    for (auto _ : state) {
        size_t found = 0;
        for (size_t i = 0; i < parsed.texts.size(); ++i)
            found += memmem(parsed.texts[i], parsed.textLengths[i], kMissing, needle) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    Items(state, files);
}

void BM_FloorCatParse(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qv::bench::CatFile(files.qvl);
        auto parsed = std::make_unique<qv::bench::CParsed>();
        qv::bench::CParse(files.qvl, *parsed);
        state.PauseTiming();
        parsed.reset();
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_FloorReadWrite(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string target = qv::bench::ScratchFolder() + "/built.qvl";
    for (auto _ : state) {
        qv::bench::CatFile(files.markdown);
        qv::bench::WriteBytes(target, files.qvlBytes);
    }
    Items(state, files);
}

// --- the programs --------------------------------------------------------

void BM_WindowEmpty(benchmark::State &state)
{
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto window = OpenWindow(dialogs, "", scratch);
        state.PauseTiming();
        window.reset();
        Settle();
        state.ResumeTiming();
    }
}

void BM_WindowLoad(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto window = OpenWindow(dialogs, files.qvl, scratch);
        state.PauseTiming();
        if (window->session().document().itemCount != state.range(0))
            state.SkipWithError("the document was not loaded");
        window.reset();
        Settle();
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_WindowLoadUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto window = OpenWindow(dialogs, files.qvl, scratch);
        state.PauseTiming();
        if (window->session().document().itemCount != state.range(0) || window->session().codePage().name() != "UTF-8")
            state.SkipWithError("the document was not loaded as UTF-8");
        window.reset();
        Settle();
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_WindowSave(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    auto window = OpenWindow(dialogs, files.qvl, scratch);
    // Saved as a scratch file once, then saved again through Save and its
    // question, as the user does.
    dialogs.answerFile(QString::fromStdString(scratch + "/saved.qvl"));
    window->Command(qv::app::CommandId::IDM_SAVEAS);
    dialogs.clearRecords();
    for (auto _ : state) {
        dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        window->Command(qv::app::CommandId::IDM_SAVE);
    }
    // One question a save, and no report of a failed one.
    if (dialogs.messages().size() != static_cast<size_t>(state.iterations()))
        state.SkipWithError("not saved");
    Items(state, files);
    window.reset();
    Settle();
}

void BM_ViewerOne(benchmark::State &state)
{
    // The viewer's own start: a file of one item.
    const BenchFiles files = FilesFor(1);
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto *window = OpenViewer(dialogs, files.qvl);
        state.PauseTiming();
        CloseViewer(window);
        state.ResumeTiming();
    }
}

void BM_ViewerLoad(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto *window = OpenViewer(dialogs, files.qvl);
        state.PauseTiming();
        CloseViewer(window);
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_ViewerLoadUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    qv::core::ScriptedDialogs dialogs;
    for (auto _ : state) {
        auto *window = OpenViewer(dialogs, files.qvl);
        state.PauseTiming();
        CloseViewer(window);
        state.ResumeTiming();
    }
    Items(state, files);
}

void BM_ViewerSearch(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    qv::core::ScriptedDialogs dialogs;
    auto *window = OpenViewer(dialogs, files.qvl);
    for (auto _ : state) {
        dialogs.answerPrompt({true, QString::fromLatin1(kMissing), false});
        window->runCommand(qv::viewer::ViewerCommand::IDV_FIND);
        state.PauseTiming();
        if (dialogs.messages().empty() || dialogs.messages().back().text != QLatin1String("None found"))
            state.SkipWithError("the search did not end with None found");
        dialogs.clearRecords();
        state.ResumeTiming();
    }
    Items(state, files);
    CloseViewer(window);
}

// Search results for a word of every item: the list at its largest. First:
// from the command until the first rows are in the list and drawn; All:
// until the list is complete. Each turn of the event loop in between is
// timed: the longest tells whether the window froze.
constexpr char kEveryItem[] = "lazy";

void ResultsRun(benchmark::State &state, bool whole)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    qv::core::ScriptedDialogs dialogs;
    auto *window = OpenViewer(dialogs, files.qvl);
    qv::viewer::ViewerResults &results = window->results();
    qint64 longestTurn = 0;
    for (auto _ : state) {
        results.start(QString::fromLatin1(kEveryItem), false);
        QElapsedTimer turn;
        while (whole ? results.searching() : results.model().rowCount() == 0) {
            turn.start();
            QCoreApplication::processEvents();
            longestTurn = std::max(longestTurn, turn.nsecsElapsed());
        }
        benchmark::DoNotOptimize(results.panel()->grab());
        state.PauseTiming();
        while (results.searching())
            QCoreApplication::processEvents();
        if (results.model().rowCount() != static_cast<int>(state.range(0)))
            state.SkipWithError("the list does not hold every item");
        state.ResumeTiming();
    }
    Items(state, files);
    state.counters["longest_turn_ms"] = static_cast<double>(longestTurn) / 1e6;
    CloseViewer(window);
}

void BM_ViewerResultsFirst(benchmark::State &state)
{
    ResultsRun(state, false);
}

void BM_ViewerResultsAll(benchmark::State &state)
{
    ResultsRun(state, true);
}

void BM_WindowSearch(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    auto window = OpenWindow(dialogs, files.qvl, scratch);
    for (auto _ : state) {
        dialogs.answerPrompt({true, QString::fromLatin1(kMissing), false});
        window->Command(qv::app::CommandId::IDM_FIND);
        state.PauseTiming();
        if (dialogs.messages().empty() || dialogs.messages().back().text != QLatin1String("None found"))
            state.SkipWithError("the search did not end with None found");
        dialogs.clearRecords();
        state.ResumeTiming();
    }
    Items(state, files);
    window.reset();
    Settle();
}

// A search pass in a UTF-8 document, which compares characters with
// Unicode's case folding.
void BM_ViewerSearchUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    qv::core::ScriptedDialogs dialogs;
    auto *window = OpenViewer(dialogs, files.qvl);
    for (auto _ : state) {
        dialogs.answerPrompt({true, QString::fromLatin1(kMissing), false});
        window->runCommand(qv::viewer::ViewerCommand::IDV_FIND);
        state.PauseTiming();
        if (dialogs.messages().empty() || dialogs.messages().back().text != QLatin1String("None found"))
            state.SkipWithError("the search did not end with None found");
        dialogs.clearRecords();
        state.ResumeTiming();
    }
    Items(state, files);
    CloseViewer(window);
}

void BM_WindowSearchUtf8(benchmark::State &state)
{
    const BenchFiles files = qv::bench::Utf8FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    auto window = OpenWindow(dialogs, files.qvl, scratch);
    if (window->session().codePage().name() != "UTF-8")
        state.SkipWithError("the document was not loaded as UTF-8");
    for (auto _ : state) {
        dialogs.answerPrompt({true, QString::fromLatin1(kMissing), false});
        window->Command(qv::app::CommandId::IDM_FIND);
        state.PauseTiming();
        if (dialogs.messages().empty() || dialogs.messages().back().text != QLatin1String("None found"))
            state.SkipWithError("the search did not end with None found");
        dialogs.clearRecords();
        state.ResumeTiming();
    }
    Items(state, files);
    window.reset();
    Settle();
}

// --- interactive commands ------------------------------------------------

// The event loop until nothing is left to do: the posted events, the
// delayed layout of the views and the repaint they ask for.
void RunUntilQuiet()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A menu item chosen: its action triggers from the event loop, as after a
// click into the menu.
void Choose(QAction *action)
{
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    RunUntilQuiet();
}

// A key and a click arrive through the window's platform window, as the
// display server's input does.
void Key(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
    RunUntilQuiet();
}

void Click(QWidget *window, QWidget *widget, const QPoint &pos)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, pos));
    RunUntilQuiet();
}

// The length of the long text the text cases click into and type into.
constexpr int kLongText = 60000;

// size bytes of text in lines of 70 characters, CR LF between them.
std::string LongText(int size)
{
    std::string text;
    text.reserve(static_cast<size_t>(size));
    const std::string line = "The quick brown fox jumps over the lazy dog while the help is written.";
    while (text.size() < static_cast<size_t>(size)) {
        text += line.substr(0, std::min(line.size(), static_cast<size_t>(size) - text.size()));
        if (text.size() + 2 <= static_cast<size_t>(size))
            text += "\r\n";
    }
    text.resize(static_cast<size_t>(size), '.');
    return text;
}

// The main window on a file of count items, kept for the cases that follow
// at the same size (opening it at a million items takes a second). Each
// case leaves it as a user would: a topic more or fewer, topics open.
struct InteractiveWindow
{
    int count = 0;
    std::string scratch;
    qv::core::ScriptedDialogs dialogs;
    std::unique_ptr<qv::app::MainWindow> window;
};

std::unique_ptr<InteractiveWindow> keptWindow;

InteractiveWindow &WindowFor(int count)
{
    std::unique_ptr<InteractiveWindow> &kept = keptWindow;
    if (!kept || kept->count != count) {
        kept.reset();
        Settle();
        kept = std::make_unique<InteractiveWindow>();
        kept->count = count;
        kept->scratch = qv::bench::ScratchFolder();
        kept->window = OpenWindow(kept->dialogs, FilesFor(count).qvl, kept->scratch);
        kept->window->activateWindow();
        RunUntilQuiet();
    }
    return *kept;
}

// The outline the window's tree shows.
qv::core::Outline &OutlineOf(InteractiveWindow &w)
{
    return w.window->tree()->outlineModel()->outline();
}

// The tree's open title editor, or nullptr; a closed one is hidden until it
// is deleted.
QLineEdit *TitleEditor(InteractiveWindow &w)
{
    for (QLineEdit *editor : w.window->tree()->findChildren<QLineEdit *>())
        if (!editor->isHidden())
            return editor;
    return nullptr;
}

QAction *Action(InteractiveWindow &w, qv::app::CommandId id)
{
    return w.window->menus().barAction(id);
}

// The topic at about a fraction of the outline, as a node.
qv::core::NodeHandle TopicAt(InteractiveWindow &w, double fraction)
{
    qv::core::Outline &outline = OutlineOf(w);
    const int topics = outline.childCount(nullptr);
    return outline.child(nullptr, std::clamp(static_cast<int>(topics * fraction), 1, topics - 1));
}

// The first topic from about a fraction of the outline on that has notes,
// as the topic before it has: the topics the Add topic cases put there
// have none.
qv::core::NodeHandle TopicWithNotesAt(InteractiveWindow &w, double fraction)
{
    qv::core::Outline &outline = OutlineOf(w);
    qv::core::NodeHandle topic = TopicAt(w, fraction);
    while (outline.next(topic) != nullptr &&
           (outline.childCount(topic) == 0 || outline.childCount(outline.previous(topic)) == 0))
        topic = outline.next(topic);
    return topic;
}

// Selects node as a click would, its row in view, the tree focused, every
// topic open.
void Prepare(InteractiveWindow &w, qv::core::NodeHandle node)
{
    qv::core::Outline &outline = OutlineOf(w);
    if (!outline.isExpanded(outline.root()))
        Choose(Action(w, qv::app::CommandId::IDM_EXPANDALL));
    // Move to closes the topic it moves: each round starts from the topic
    // open with its notes, as Expand all left it.
    if (outline.parent(node) == nullptr && !outline.isExpanded(node))
        outline.setExpanded(node, true);
    // Selected anew, so that the item's text as it stands now is shown.
    if (outline.caret() == node)
        outline.select(node == outline.root() ? outline.next(node) : outline.root());
    outline.select(node);
    // Its row first in view, with the rows after it below.
    outline.scrollToTop(node);
    // The window has the keyboard again after a viewer case.
    w.window->activateWindow();
    w.window->tree()->setFocus();
    w.dialogs.clearRecords();
    RunUntilQuiet();
}

void ExpandOrCollapseAll(benchmark::State &state, bool expand)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    Prepare(w, TopicAt(w, 0.5));
    using enum qv::app::CommandId;
    for (auto _ : state) {
        state.PauseTiming();
        Choose(Action(w, expand ? IDM_COLLAPSEALL : IDM_EXPANDALL));
        state.ResumeTiming();
        Choose(Action(w, expand ? IDM_EXPANDALL : IDM_COLLAPSEALL));
        state.PauseTiming();
        if (outline.isExpanded(outline.root()) != expand) {
            state.SkipWithError("the topics did not follow");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowExpandAll(benchmark::State &state)
{
    ExpandOrCollapseAll(state, true);
}

void BM_WindowCollapseAll(benchmark::State &state)
{
    ExpandOrCollapseAll(state, false);
}

// The viewer on a file of count items, kept as the window is.
struct KeptViewer
{
    int count = 0;
    qv::core::ScriptedDialogs dialogs;
    qv::viewer::ViewerWindow *viewer = nullptr;
    ~KeptViewer()
    {
        if (viewer != nullptr)
            CloseViewer(viewer);
    }
};
std::unique_ptr<KeptViewer> keptViewer;

// The size of the main window's tree as it opens on a document, measured
// once.
QSize WindowTreeSize()
{
    static QSize size;
    if (size.isEmpty()) {
        qv::core::ScriptedDialogs dialogs;
        const std::string scratch = qv::bench::ScratchFolder();
        auto window = OpenWindow(dialogs, FilesFor(kSizes[0]).qvl, scratch);
        size = window->tree()->viewport()->size();
        window.reset();
        Settle();
    }
    return size;
}

qv::viewer::ViewerWindow *ViewerFor(int count)
{
    if (!keptViewer || keptViewer->count != count) {
        keptViewer.reset();
        keptViewer = std::make_unique<KeptViewer>();
        keptViewer->count = count;
        qv::viewer::ViewerWindow *viewer = OpenViewer(keptViewer->dialogs, FilesFor(count).qvl);
        keptViewer->viewer = viewer;
        // The floors of the window's commands: the viewer's tree shows as
        // many rows, as wide, as the main window's does.
        const QSize wanted = WindowTreeSize();
        for (int round = 0; round < 4 && viewer->tree()->viewport()->size() != wanted; ++round) {
            viewer->resize(viewer->size() + (wanted - viewer->tree()->viewport()->size()));
            Settle();
        }
        if (viewer->tree()->viewport()->size() != wanted)
            std::abort();
        benchmark::DoNotOptimize(viewer->grab());
    }
    return keptViewer->viewer;
}

// The kept windows go before the application does.
void CloseKeptWindows()
{
    keptWindow.reset();
    keptViewer.reset();
    Settle();
}

QAction *ViewerAction(qv::viewer::ViewerWindow *viewer, qv::viewer::ViewerCommand command)
{
    for (QAction *action : viewer->treeMenu()->actions()) {
        if (action->data().toInt() == static_cast<int>(command))
            return action;
    }
    std::abort();
}

void ViewerExpandOrCollapse(benchmark::State &state, bool expand)
{
    const int count = static_cast<int>(state.range(0));
    qv::viewer::ViewerWindow *viewer = ViewerFor(count);
    // The rows in view are as long as those the window's commands show
    // around the topic in the middle (as many digits in their titles), and
    // they stay in view with every topic open or closed: the row a fifth
    // down the open outline, which the closed one reaches as well.
    Choose(ViewerAction(viewer, qv::viewer::ViewerCommand::IDV_EXPAND));
    viewer->tree()->outlineModel()->outline().scrollToTop(viewer->tree()->nodeAtRow(count / 5));
    RunUntilQuiet();
    for (auto _ : state) {
        state.PauseTiming();
        Choose(ViewerAction(viewer,
                            expand ? qv::viewer::ViewerCommand::IDV_COLLAPSE : qv::viewer::ViewerCommand::IDV_EXPAND));
        state.ResumeTiming();
        Choose(ViewerAction(viewer,
                            expand ? qv::viewer::ViewerCommand::IDV_EXPAND : qv::viewer::ViewerCommand::IDV_COLLAPSE));
    }
    Items(state, FilesFor(static_cast<int>(state.range(0))));
}

void BM_FloorViewerExpand(benchmark::State &state)
{
    ViewerExpandOrCollapse(state, true);
}

void BM_FloorViewerCollapse(benchmark::State &state)
{
    ViewerExpandOrCollapse(state, false);
}

void BM_WindowAddTopic(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(w, TopicAt(w, 0.5));
        const int before = outline.count();
        state.ResumeTiming();
        Choose(Action(w, qv::app::CommandId::IDM_ADDTOPIC));
        Key(w.window.get(), Qt::Key_Return);
        state.PauseTiming();
        if (outline.count() != before + 1 || TitleEditor(w) != nullptr) {
            state.SkipWithError("no topic added and named");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowDeleteTopic(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(w, TopicWithNotesAt(w, 0.5));
        const int before = outline.count();
        const int removed = 1 + outline.childCount(outline.caret());
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        state.ResumeTiming();
        Choose(Action(w, qv::app::CommandId::IDM_DELETEITEM));
        state.PauseTiming();
        if (outline.count() != before - removed) {
            state.SkipWithError("the topic was not deleted");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowChangeLevel(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A topic of its own each time, so each takes three notes along.
        Prepare(w, TopicWithNotesAt(w, 0.3 + 0.05 * (round++ % 9)));
        const qv::core::NodeHandle topic = outline.caret();
        const qv::core::NodeHandle before = outline.previous(topic);
        const int notes = outline.childCount(before) + 1 + outline.childCount(topic);
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        state.ResumeTiming();
        Choose(Action(w, qv::app::CommandId::IDM_CHANGELEVEL));
        state.PauseTiming();
        if (outline.childCount(before) != notes) {
            state.SkipWithError("the topic did not become notes");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowMoveTopic(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    using enum qv::app::CommandId;
    for (auto _ : state) {
        state.PauseTiming();
        // Move names the topic in the middle; Move to puts it after a topic
        // a few rows further down, where both show on the screen.
        const qv::core::NodeHandle moving = TopicWithNotesAt(w, 0.5);
        Prepare(w, moving);
        w.dialogs.answerMessage(qv::core::MessageAnswer::Ok);
        Choose(Action(w, IDM_MOVE));
        const qv::core::NodeHandle target = outline.next(outline.next(moving));
        outline.select(target);
        RunUntilQuiet();
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        const int row = outline.row(target);
        state.ResumeTiming();
        Choose(Action(w, IDM_MOVETO));
        state.PauseTiming();
        const qv::core::NodeHandle moved = outline.caret();
        if (outline.row(moved) != row || outline.childCount(moved) != 3) {
            state.SkipWithError("the topic did not move with its notes");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

// Undo of a command, beside the command itself: the command is made as its
// own case makes it (not timed), then Undo is chosen from the Item menu and
// timed until the event loop is quiet. The outline is then as before the
// command, so every round starts from the same outline.
void UndoAfter(benchmark::State &state, const std::function<bool(InteractiveWindow &)> &command)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    for (auto _ : state) {
        state.PauseTiming();
        const int before = outline.count();
        if (!command(w)) {
            state.SkipWithError("the command was not made");
            break;
        }
        state.ResumeTiming();
        Choose(Action(w, qv::app::CommandId::IDM_UNDOSTEP));
        state.PauseTiming();
        if (outline.count() != before || TitleEditor(w) != nullptr) {
            state.SkipWithError("the undo did not restore the outline");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowUndoAddTopic(benchmark::State &state)
{
    UndoAfter(state, [](InteractiveWindow &w) {
        Prepare(w, TopicAt(w, 0.5));
        Choose(Action(w, qv::app::CommandId::IDM_ADDTOPIC));
        Key(w.window.get(), Qt::Key_Return);
        return TitleEditor(w) == nullptr;
    });
}

void BM_WindowUndoDeleteTopic(benchmark::State &state)
{
    UndoAfter(state, [](InteractiveWindow &w) {
        qv::core::Outline &outline = OutlineOf(w);
        Prepare(w, TopicWithNotesAt(w, 0.5));
        const int before = outline.count();
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        Choose(Action(w, qv::app::CommandId::IDM_DELETEITEM));
        return outline.count() == before - 4;
    });
}

void BM_WindowUndoChangeLevel(benchmark::State &state)
{
    UndoAfter(state, [](InteractiveWindow &w) {
        qv::core::Outline &outline = OutlineOf(w);
        Prepare(w, TopicWithNotesAt(w, 0.5));
        const qv::core::NodeHandle before = outline.previous(outline.caret());
        const int notes = outline.childCount(before) + 1 + outline.childCount(outline.caret());
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        Choose(Action(w, qv::app::CommandId::IDM_CHANGELEVEL));
        return outline.childCount(before) == notes;
    });
}

void BM_WindowUndoMoveTopic(benchmark::State &state)
{
    UndoAfter(state, [](InteractiveWindow &w) {
        using enum qv::app::CommandId;
        qv::core::Outline &outline = OutlineOf(w);
        const qv::core::NodeHandle moving = TopicWithNotesAt(w, 0.5);
        Prepare(w, moving);
        w.dialogs.answerMessage(qv::core::MessageAnswer::Ok);
        Choose(Action(w, IDM_MOVE));
        const qv::core::NodeHandle target = outline.next(outline.next(moving));
        outline.select(target);
        RunUntilQuiet();
        w.dialogs.answerMessage(qv::core::MessageAnswer::Yes);
        const int row = outline.row(target);
        Choose(Action(w, IDM_MOVETO));
        return outline.row(outline.caret()) == row && outline.childCount(outline.caret()) == 3;
    });
}

// A list model of count rows that holds nothing but their number.
class CountedRows final : public QAbstractListModel
{
public:
    explicit CountedRows(int rows)
        : m_rows(rows)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Row %1").arg(index.row())) : QVariant();
    }
    void insertRow(int row)
    {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    }

private:
    int m_rows;
};

// The floor of a structural edit: one row inserted into a flat list view of
// as many rows, made current and shown, until the loop is quiet.
void BM_FloorListInsert(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    CountedRows rows(count);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&rows);
    view.resize(235, 330);
    view.show();
    view.setCurrentIndex(rows.index(count / 2));
    RunUntilQuiet();
    for (auto _ : state) {
        const int row = view.currentIndex().row() + 1;
        rows.insertRow(row);
        view.setCurrentIndex(rows.index(row));
        view.scrollTo(view.currentIndex());
        RunUntilQuiet();
    }
    Items(state, FilesFor(count));
}

// Stores the text typed into the shown item as the user does: by selecting
// another item (the shown one's parent or first child) and the item again.
void StoreShownText(InteractiveWindow &w)
{
    qv::core::Outline &outline = OutlineOf(w);
    const qv::core::NodeHandle shown = outline.caret();
    const qv::core::NodeHandle parent = outline.parent(shown);
    outline.select(parent != nullptr ? parent : outline.firstChild(shown));
    RunUntilQuiet();
    outline.select(shown);
    RunUntilQuiet();
}

// Gives node a text of size bytes as the user would: pasted over its text
// in the box, then stored.
void GiveText(InteractiveWindow &w, qv::core::NodeHandle node, int size)
{
    qv::core::Outline &outline = OutlineOf(w);
    const auto item = static_cast<size_t>(outline.value(node));
    if (w.window->session().document().texts[item].size() == static_cast<size_t>(size))
        return;
    outline.select(node);
    RunUntilQuiet();
    qv::app::TextBox *box = w.window->textBox();
    box->selectAll();
    box->insertPlainText(QString::fromLatin1(LongText(size)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    StoreShownText(w);
    if (w.window->session().document().texts[item].size() != static_cast<size_t>(size))
        std::abort();
}

// The long text in the item right after a topic in the middle, in view.
qv::core::NodeHandle LongTextNode(InteractiveWindow &w)
{
    const qv::core::NodeHandle note = OutlineOf(w).firstChild(TopicWithNotesAt(w, 0.5));
    GiveText(w, note, kLongText);
    return note;
}

void BM_WindowClickText(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    qv::core::Outline &outline = OutlineOf(w);
    const qv::core::NodeHandle note = LongTextNode(w);
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(w, outline.parent(note));
        const QPoint at = w.window->tree()->nodeRect(note).center();
        state.ResumeTiming();
        Click(w.window.get(), w.window->tree()->viewport(), at);
        state.PauseTiming();
        if (outline.caret() != note || w.window->textBox()->document()->characterCount() < kLongText * 9 / 10) {
            state.SkipWithError("the long text is not shown");
            break;
        }
        state.ResumeTiming();
    }
    Items(state, FilesFor(w.count));
}

void BM_WindowTypeKey(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(static_cast<int>(state.range(0)));
    const qv::core::NodeHandle note = LongTextNode(w);
    Prepare(w, note);
    qv::app::TextBox *box = w.window->textBox();
    Click(w.window.get(), box->viewport(), QPoint(40, 40));
    for (auto _ : state) {
        const int before = box->document()->characterCount();
        Key(w.window.get(), Qt::Key_X);
        state.PauseTiming();
        if (box->document()->characterCount() != before + 1) {
            state.SkipWithError("the key was not typed");
            break;
        }
        state.ResumeTiming();
    }
    // The typed text is stored now, not by the next case's selection.
    StoreShownText(w);
    Items(state, FilesFor(w.count));
}

// A bare text box of the main window's size, shown.
struct BareTextBox
{
    QWidget window;
    QPlainTextEdit *box = new QPlainTextEdit(&window);
    BareTextBox()
    {
        window.resize(640, 400);
        box->setGeometry(250, 40, 370, 290);
        window.show();
        window.activateWindow();
        RunUntilQuiet();
    }
};

void BM_FloorSetPlainText(benchmark::State &state)
{
    BareTextBox bare;
    const QString text = QString::fromLatin1(LongText(kLongText)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (auto _ : state) {
        bare.box->setPlainText(text);
        RunUntilQuiet();
        state.PauseTiming();
        bare.box->clear();
        RunUntilQuiet();
        state.ResumeTiming();
    }
    Items(state, FilesFor(static_cast<int>(state.range(0))));
}

void BM_FloorTypeKey(benchmark::State &state)
{
    BareTextBox bare;
    bare.box->setPlainText(
        QString::fromLatin1(LongText(kLongText)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Click(&bare.window, bare.box->viewport(), QPoint(40, 40));
    for (auto _ : state)
        Key(&bare.window, Qt::Key_X);
    Items(state, FilesFor(static_cast<int>(state.range(0))));
}

// --- long texts ----------------------------------------------------------
// A click that shows a text of range(0) bytes, and storing it back after
// one typed key, beside setPlainText and the encoding of the text.

void BM_TextShow(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(1000);
    qv::core::Outline &outline = OutlineOf(w);
    const qv::core::NodeHandle note = outline.firstChild(TopicWithNotesAt(w, 0.5));
    GiveText(w, note, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Prepare(w, outline.parent(note));
        const QPoint at = w.window->tree()->nodeRect(note).center();
        state.ResumeTiming();
        Click(w.window.get(), w.window->tree()->viewport(), at);
    }
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

void BM_FloorTextShow(benchmark::State &state)
{
    BareTextBox bare;
    const QString text = QString::fromLatin1(LongText(static_cast<int>(state.range(0))))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (auto _ : state) {
        bare.box->setPlainText(text);
        RunUntilQuiet();
        state.PauseTiming();
        bare.box->clear();
        RunUntilQuiet();
        state.ResumeTiming();
    }
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

// The store of one typed key, timed alone: a document session of the
// bench's own shows the item in a main window of its own (the window is the
// session's view, as for the window's own session) and stores it back.
void BM_TextStore(benchmark::State &state)
{
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    const std::unique_ptr<qv::app::MainWindow> window = OpenWindow(dialogs, FilesFor(1000).qvl, scratch);
    qv::core::Outline outline;
    qv::document::RecentFiles recent(QString::fromStdString(scratch + "/store.ini"));
    qv::document::DocumentSession session(outline, *window, dialogs, recent);
    if (session.LoadDocument(QString::fromStdString(FilesFor(1000).qvl)) !=
        qv::document::DocumentSession::LoadOutcome::Loaded) {
        state.SkipWithError("the document was not loaded");
        return;
    }
    const qv::document::HelpDocument &d = session.document();
    const int item = 2;
    session.MakeCurrent(item);
    session.ShowItemText(item);
    qv::app::TextBox *box = window->textBox();
    Click(window.get(), box->viewport(), QPoint(40, 40));
    box->selectAll();
    box->insertPlainText(QString::fromLatin1(LongText(static_cast<int>(state.range(0))))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    session.StoreCurrentText();
    const auto slot = static_cast<size_t>(item);
    if (d.texts[slot].size() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("the long text was not stored");
        return;
    }
    box->moveCursor(QTextCursor::Start);
    for (auto _ : state) {
        state.PauseTiming();
        Key(window.get(), Qt::Key_X);
        const size_t before = d.texts[slot].size();
        state.ResumeTiming();
        session.StoreCurrentText();
        state.PauseTiming();
        if (d.texts[slot].size() != before + 1) {
            state.SkipWithError("the typed key was not stored");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

void BM_FloorTextEncode(benchmark::State &state)
{
    InteractiveWindow &w = WindowFor(1000);
    const QString text = QString::fromLatin1(LongText(static_cast<int>(state.range(0))))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qv::core::CodePage &codePage = w.window->session().codePage();
    for (auto _ : state)
        benchmark::DoNotOptimize(codePage.fromUnicode(text));
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

// --- the spelling check ----------------------------------------------------
// Keys typed into a 60,000-byte text with the check on (Debian's en_US)
// beside the same window with it off, and one check of the whole text, as
// the check's thread runs it when the typing pauses.

// The long text with a misspelt word in every fourth line.
QString MisspeltLongText()
{
    QString text = QString::fromLatin1(LongText(kLongText)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); i += 4)
        lines[i].replace(QStringLiteral("quick"), QStringLiteral("qiuck"));
    return lines.join(QLatin1Char('\n'));
}

qv::spelling::SpellingSetup English(const std::string &scratch)
{
    return {qv::spelling::SystemDictionaryFolders(),
            {QStringLiteral("en_US.UTF-8")},
            QString::fromStdString(scratch) + QStringLiteral("/words.txt")};
}

// A window on one item holding the misspelt long text, the check on or
// off, kept for all repetitions of its case.
struct SpellingWindow
{
    std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    std::unique_ptr<qv::app::MainWindow> window;

    explicit SpellingWindow(bool checked)
    {
        qv::core::HelpFileContents contents;
        contents.items = {{"Long",
                           MisspeltLongText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString(),
                           0,
                           {8, 1}}};
        const std::string path = scratch + (checked ? "/spelling-on.qvl" : "/spelling-off.qvl");
        if (!qv::core::WriteHelpFile(QString::fromStdString(path), contents).ok)
            std::abort();
        window = std::make_unique<qv::app::MainWindow>(
            dialogs, qv::app::StartupInputs{QString::fromStdString(path),
                                            Folders(scratch),
                                            nullptr,
                                            {},
                                            checked ? English(scratch) : qv::spelling::SpellingSetup{}});
        window->show();
        window->activateWindow();
        RunUntilQuiet();
        qv::app::TextBox *box = window->textBox();
        // Until the whole text has been checked once: the marks are shown.
        for (int wait = 0; checked && wait < 200 && box->extraSelections().isEmpty(); ++wait) {
            QTest::qWait(25);
        }
        if (checked && box->extraSelections().isEmpty())
            std::abort();
        Click(window.get(), box->viewport(), QPoint(40, 40));
    }
};

void TypeKeysSpelling(benchmark::State &state, bool checked)
{
    SpellingWindow w(checked);
    qv::app::TextBox *box = w.window->textBox();
    constexpr int kKeys = 20;
    for (auto _ : state) {
        const int before = box->document()->characterCount();
        for (int key = 0; key < kKeys; ++key)
            Key(w.window.get(), Qt::Key_X);
        state.PauseTiming();
        if (box->document()->characterCount() != before + kKeys) {
            state.SkipWithError("the keys were not typed");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["keys"] = kKeys;
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

void BM_TextTypeSpellingOn(benchmark::State &state)
{
    TypeKeysSpelling(state, true);
}

void BM_TextTypeSpellingOff(benchmark::State &state)
{
    TypeKeysSpelling(state, false);
}

// The same 20 keys in a bare text box holding the same text, with the
// marks near the top of the text as extra selections and without: what Qt's
// text box itself spends on a key for the marks it shows.
void TypeKeysBare(benchmark::State &state, bool marked)
{
    BareTextBox bare;
    const QString text = MisspeltLongText();
    bare.box->setPlainText(text);
    if (marked) {
        QTextCharFormat wave;
        wave.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        wave.setUnderlineColor(Qt::red);
        QList<QTextEdit::ExtraSelection> marks;
        for (qsizetype at = text.indexOf(QStringLiteral("qiuck")); at >= 0 && at < 6000;
             at = text.indexOf(QStringLiteral("qiuck"), at + 1)) {
            QTextCursor cursor(bare.box->document());
            cursor.setPosition(static_cast<int>(at));
            cursor.setPosition(static_cast<int>(at + 5), QTextCursor::KeepAnchor);
            marks.append({cursor, wave});
        }
        bare.box->setExtraSelections(marks);
    }
    RunUntilQuiet();
    Click(&bare.window, bare.box->viewport(), QPoint(40, 40));
    for (auto _ : state) {
        for (int key = 0; key < 20; ++key)
            Key(&bare.window, Qt::Key_X);
    }
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

void BM_TextTypeBareMarked(benchmark::State &state)
{
    TypeKeysBare(state, true);
}

void BM_TextTypeBareUnmarked(benchmark::State &state)
{
    TypeKeysBare(state, false);
}

// One check of the whole text with the dictionary's answers kept, as every
// check after the first runs, times the 20 keys of the cases above.
void BM_TextSpellCheck(benchmark::State &state)
{
    std::shared_ptr<qv::spelling::Speller> speller;
    for (const qv::spelling::Dictionary &dictionary :
         qv::spelling::InstalledDictionaries(qv::spelling::SystemDictionaryFolders())) {
        if (dictionary.name == QStringLiteral("en_US"))
            speller = qv::spelling::Speller::Open(dictionary);
    }
    if (!speller) {
        state.SkipWithError("no en_US dictionary (hunspell-en-us)");
        return;
    }
    const QString text = MisspeltLongText();
    benchmark::DoNotOptimize(speller->misspellings(text));
    for (auto _ : state) {
        for (int key = 0; key < 20; ++key)
            benchmark::DoNotOptimize(speller->misspellings(text));
    }
    state.counters["text_bytes"] = static_cast<double>(state.range(0));
}

// The qvl cases run the program as a user does, a process of its own for
// each run, and count that process's CPU time: a run inside this process
// would find the heap and the caches warm from the previous repetition,
// which a real run never does.

// The CPU seconds (user + system) of one run of qvl with args, its output
// thrown away; negative when it cannot be started or fails.
double QvlProcessSeconds(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(QUORVEL_QVL_PROGRAM));
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, QUORVEL_QVL_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void TimeQvl(benchmark::State &state, const std::vector<std::string> &args)
{
    for (auto _ : state) {
        const double seconds = QvlProcessSeconds(args);
        if (seconds < 0) {
            state.SkipWithError("qvl failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// qvl's own start and end, subtracted from the cases below.
void BM_QvlStart(benchmark::State &state)
{
    TimeQvl(state, {"--version"});
}

void BM_QvlDump(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    TimeQvl(state, {"dump", files.qvl});
    Items(state, files);
}

void BM_QvlBuild(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string target = qv::bench::ScratchFolder() + "/built.qvl";
    TimeQvl(state, {"build", files.markdown, "-o", target, "--codepage", "CP1252"});
    Items(state, files);
}

// qvl publish of the whole file, as a manual and as a web help site.
void BM_QvlPublishPdf(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    TimeQvl(state,
            {"publish", files.qvl, "--to", "pdf", "-o", qv::bench::ScratchFolder() + "/manual.pdf", "--paper", "A4"});
    Items(state, files);
}

void BM_QvlPublishHtml(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string site = qv::bench::ScratchFolder() + "/site";
    TimeQvl(state, {"publish", files.qvl, "--to", "html", "-o", site});
    Items(state, files);
}

// The floor of publishing: qvl print of the same text. An item holds at
// most 64 KB, so one item of the file's texts joined up to 60,000 bytes is
// printed, less qvl's start, and the time scaled to all of the file's text.
void BM_FloorQvlPrint(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const qv::core::ReadResult read = qv::core::ReadHelpFile(QString::fromStdString(files.qvl));
    qv::core::HelpFileContents one;
    one.items.push_back({"Floor", "", 0, {8, 1}});
    std::string &text = one.items.front().text;
    double total = 0;
    for (const qv::core::HelpItem &item : read.contents.items) {
        total += static_cast<double>(item.text.size());
        if (text.size() + item.text.size() + 2 <= 60000)
            text += (text.empty() ? "" : "\r\n") + item.text;
    }
    const std::string path = qv::bench::ScratchFolder() + "/floor-print.qvl";
    qv::core::WriteHelpFile(QString::fromStdString(path), one);
    const double scale = total / static_cast<double>(std::max<size_t>(text.size(), 1));
    for (auto _ : state) {
        const double printed = QvlProcessSeconds(
            {"print", path, "--item", "1", "-o", qv::bench::ScratchFolder() + "/floor.pdf", "--paper", "A4"});
        const double started = QvlProcessSeconds({"--version"});
        if (printed < 0 || started < 0) {
            state.SkipWithError("qvl failed");
            break;
        }
        state.SetIterationTime(std::max(printed - started, 0.0) * scale);
    }
    Items(state, files);
}

// Every case runs once per repetition, and the medians of the repetitions
// are compared: nine of them, five at a million items, where one takes
// seconds; on a shared machine fewer let one slow run move a median. The qvl
// cases give the CPU time of their process as a manual time.
enum class Clock { ThisProcess, Qvl };

void Repeated(benchmark::internal::Benchmark *b, int repetitions, Clock clock)
{
    b->Iterations(1)->Repetitions(repetitions)->Unit(benchmark::kMillisecond);
    if (clock == Clock::Qvl)
        b->UseManualTime();
    else
        b->MeasureProcessCPUTime();
}

void Sizes(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kSizes[0])->Arg(kSizes[1]), 9, Clock::ThisProcess);
}

void Million(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kSizes[2]), 5, Clock::ThisProcess);
}

// A command at a million items takes a few milliseconds, swayed by what else
// the machine runs: more repetitions than a load gets.
void InteractiveMillion(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kSizes[2]), 15, Clock::ThisProcess);
}

void ProcessSizes(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kSizes[0])->Arg(kSizes[1]), 9, Clock::Qvl);
}

void ProcessMillion(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kSizes[2]), 5, Clock::Qvl);
}

BENCHMARK(BM_FloorParse)->Apply(Sizes);
BENCHMARK(BM_FloorParse)->Apply(Million);
BENCHMARK(BM_FloorParseUtf8)->Apply(Sizes);
BENCHMARK(BM_FloorCopy)->Apply(Sizes);
BENCHMARK(BM_FloorCopy)->Apply(Million);
BENCHMARK(BM_FloorMemmem)->Apply(Sizes);
BENCHMARK(BM_FloorMemmem)->Apply(Million);
BENCHMARK(BM_FloorCatParse)->Apply(Sizes);
BENCHMARK(BM_FloorCatParse)->Apply(Million);
BENCHMARK(BM_FloorReadWrite)->Apply(Sizes);
BENCHMARK(BM_FloorReadWrite)->Apply(Million);
BENCHMARK(BM_WindowEmpty)->Apply([](auto *b) { Repeated(b, 9, Clock::ThisProcess); });
BENCHMARK(BM_WindowLoad)->Apply(Sizes);
BENCHMARK(BM_WindowLoad)->Apply(Million);
BENCHMARK(BM_WindowLoadUtf8)->Apply(Sizes);
BENCHMARK(BM_WindowSave)->Apply(Sizes);
BENCHMARK(BM_WindowSave)->Apply(Million);
BENCHMARK(BM_ViewerOne)->Apply([](auto *b) { Repeated(b, 9, Clock::ThisProcess); });
BENCHMARK(BM_ViewerLoad)->Apply(Sizes);
BENCHMARK(BM_ViewerLoad)->Apply(Million);
BENCHMARK(BM_ViewerLoadUtf8)->Apply(Sizes);
BENCHMARK(BM_ViewerSearch)->Apply(Sizes);
BENCHMARK(BM_ViewerSearch)->Apply(Million);
BENCHMARK(BM_ViewerResultsFirst)->Apply(Sizes);
BENCHMARK(BM_ViewerResultsFirst)->Apply(Million);
BENCHMARK(BM_ViewerResultsAll)->Apply(Sizes);
BENCHMARK(BM_ViewerResultsAll)->Apply(Million);
BENCHMARK(BM_WindowSearch)->Apply(Sizes);
BENCHMARK(BM_WindowSearch)->Apply(Million);
BENCHMARK(BM_FloorMemmemUtf8)->Apply(Sizes);
BENCHMARK(BM_ViewerSearchUtf8)->Apply(Sizes);
BENCHMARK(BM_WindowSearchUtf8)->Apply(Sizes);
// The interactive cases at the small sizes, then all of them at a million
// items, so that each size's window opens once for all of them.
#define QV_INTERACTIVE(apply)                                                                                          \
    BENCHMARK(BM_WindowExpandAll)->Apply(apply);                                                                       \
    BENCHMARK(BM_FloorViewerExpand)->Apply(apply);                                                                     \
    BENCHMARK(BM_WindowCollapseAll)->Apply(apply);                                                                     \
    BENCHMARK(BM_FloorViewerCollapse)->Apply(apply);                                                                   \
    BENCHMARK(BM_WindowAddTopic)->Apply(apply);                                                                        \
    BENCHMARK(BM_WindowDeleteTopic)->Apply(apply);                                                                     \
    BENCHMARK(BM_WindowChangeLevel)->Apply(apply);                                                                     \
    BENCHMARK(BM_WindowMoveTopic)->Apply(apply);                                                                       \
    BENCHMARK(BM_WindowUndoAddTopic)->Apply(apply);                                                                    \
    BENCHMARK(BM_WindowUndoDeleteTopic)->Apply(apply);                                                                 \
    BENCHMARK(BM_WindowUndoChangeLevel)->Apply(apply);                                                                 \
    BENCHMARK(BM_WindowUndoMoveTopic)->Apply(apply);                                                                   \
    BENCHMARK(BM_FloorListInsert)->Apply(apply);                                                                       \
    BENCHMARK(BM_WindowClickText)->Apply(apply);                                                                       \
    BENCHMARK(BM_FloorSetPlainText)->Apply(apply);                                                                     \
    BENCHMARK(BM_WindowTypeKey)->Apply(apply);                                                                         \
    BENCHMARK(BM_FloorTypeKey)->Apply(apply)
QV_INTERACTIVE(Sizes);
QV_INTERACTIVE(InteractiveMillion);

void TextSizes(benchmark::internal::Benchmark *b)
{
    Repeated(b->Arg(kLongText)->Arg(5000000), 9, Clock::ThisProcess);
}

BENCHMARK(BM_TextShow)->Apply(TextSizes);
BENCHMARK(BM_FloorTextShow)->Apply(TextSizes);
BENCHMARK(BM_TextStore)->Apply(TextSizes);
BENCHMARK(BM_FloorTextEncode)->Apply(TextSizes);
BENCHMARK(BM_TextTypeSpellingOn)->Apply([](auto *b) { Repeated(b->Arg(kLongText), 9, Clock::ThisProcess); });
BENCHMARK(BM_TextTypeSpellingOff)->Apply([](auto *b) { Repeated(b->Arg(kLongText), 9, Clock::ThisProcess); });
BENCHMARK(BM_TextTypeBareMarked)->Apply([](auto *b) { Repeated(b->Arg(kLongText), 9, Clock::ThisProcess); });
BENCHMARK(BM_TextTypeBareUnmarked)->Apply([](auto *b) { Repeated(b->Arg(kLongText), 9, Clock::ThisProcess); });
BENCHMARK(BM_TextSpellCheck)->Apply([](auto *b) { Repeated(b->Arg(kLongText), 9, Clock::ThisProcess); });
BENCHMARK(BM_QvlStart)->Apply([](auto *b) { Repeated(b, 9, Clock::Qvl); });
BENCHMARK(BM_QvlDump)->Apply(ProcessSizes);
BENCHMARK(BM_QvlDump)->Apply(ProcessMillion);
BENCHMARK(BM_QvlBuild)->Apply(ProcessSizes);
BENCHMARK(BM_QvlBuild)->Apply(ProcessMillion);
// Publishing 100,000 items to PDF takes a minute and more: three
// repetitions there, none at a million.
BENCHMARK(BM_FloorQvlPrint)->Apply(ProcessSizes);
BENCHMARK(BM_QvlPublishHtml)->Apply(ProcessSizes);
BENCHMARK(BM_QvlPublishPdf)->Apply([](auto *b) { Repeated(b->Arg(kSizes[0]), 9, Clock::Qvl); });
BENCHMARK(BM_QvlPublishPdf)->Apply([](auto *b) { Repeated(b->Arg(kSizes[1]), 3, Clock::Qvl); });

// One line of JSON: what opening count items costs beyond an empty window.
int PeakMemory(std::string what, int count)
{
    // "window-empty" and "viewer-empty": a file of empty items.
    const bool emptyItems = what.ends_with("-empty");
    if (emptyItems)
        what = what.substr(0, what.size() - 6);
    BenchFiles files = FilesFor(emptyItems ? 1 : count);
    if (emptyItems) {
        files.qvl = qv::bench::EmptyItemsFile(count);
        files.qvlBytes = static_cast<std::int64_t>(16) * count + 6;
    }
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    // An empty window first, so the fonts and plug-ins are loaded.
    if (what == "window") {
        OpenWindow(dialogs, "", scratch).reset();
    } else {
        CloseViewer(OpenViewer(dialogs, FilesFor(1).qvl));
    }
    Settle();
    qv::bench::ResetPeakMemory();
    const std::int64_t before = qv::bench::ResidentMemory();
    std::int64_t items = 0;
    if (what == "window") {
        auto window = OpenWindow(dialogs, files.qvl, scratch);
        items = window->session().document().itemCount;
    } else {
        auto *window = OpenViewer(dialogs, files.qvl);
        items = window->document().count();
    }
    const std::int64_t peak = qv::bench::PeakMemory();
    if (emptyItems)
        what += "-empty";
    std::printf("{\"what\": \"%s\", \"items\": %lld, \"file_bytes\": %lld, \"beyond_empty_bytes\": %lld}\n",
                what.c_str(), static_cast<long long>(items), static_cast<long long>(files.qvlBytes),
                static_cast<long long>(peak - before));
    // The process ends here: the windows are not taken down.
    std::fflush(stdout);
    qv::bench::RemoveScratchFolder();
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless a platform is named, as for a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
        return PeakMemory(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    CloseKeptWindows();
    benchmark::Shutdown();
    qv::bench::RemoveScratchFolder();
    return 0;
}
