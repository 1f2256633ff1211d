// SPDX-License-Identifier: MIT
// Opening, saving, searching and converting help files of 1,000 to
// 1,000,000 items, each case beside its floor measured in the same run: a
// plain C parse, a copy of the file, memmem over the texts, cat, reading and
// writing the bytes. The windows run under the offscreen platform, qvl as a
// program of its own.
//
//   scale_bench [benchmark options]      the timed cases
//   scale_bench --peak window|viewer N   one line of JSON: the peak memory
//                                        of opening N items beyond an empty
//                                        window, and the file's size
#include "benchfiles.h"

#include "app/mainwindow.h"
#include "testing/scripteddialogs.h"
#include "viewer/viewerwindow.h"
#include "widgets/fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    auto window = std::make_unique<qv::app::MainWindow>(
        dialogs, qv::app::StartupInputs{QString::fromStdString(path), Folders(scratch), nullptr});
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

void BM_WindowSave(benchmark::State &state)
{
    const BenchFiles files = FilesFor(static_cast<int>(state.range(0)));
    const std::string scratch = qv::bench::ScratchFolder();
    qv::core::ScriptedDialogs dialogs;
    auto window = OpenWindow(dialogs, files.qvl, scratch);
    window->session().SetDocumentPath(QString::fromStdString(scratch + "/saved.qvl"));
    for (auto _ : state) {
        if (!window->session().SaveDocument())
            state.SkipWithError("not saved");
    }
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
BENCHMARK(BM_WindowSave)->Apply(Sizes);
BENCHMARK(BM_WindowSave)->Apply(Million);
BENCHMARK(BM_ViewerOne)->Apply([](auto *b) { Repeated(b, 9, Clock::ThisProcess); });
BENCHMARK(BM_ViewerLoad)->Apply(Sizes);
BENCHMARK(BM_ViewerLoad)->Apply(Million);
BENCHMARK(BM_ViewerSearch)->Apply(Sizes);
BENCHMARK(BM_ViewerSearch)->Apply(Million);
BENCHMARK(BM_WindowSearch)->Apply(Sizes);
BENCHMARK(BM_WindowSearch)->Apply(Million);
BENCHMARK(BM_QvlStart)->Apply([](auto *b) { Repeated(b, 9, Clock::Qvl); });
BENCHMARK(BM_QvlDump)->Apply(ProcessSizes);
BENCHMARK(BM_QvlDump)->Apply(ProcessMillion);
BENCHMARK(BM_QvlBuild)->Apply(ProcessSizes);
BENCHMARK(BM_QvlBuild)->Apply(ProcessMillion);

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
        return PeakMemory(argv[2], std::atoi(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qv::bench::RemoveScratchFolder();
    return 0;
}
