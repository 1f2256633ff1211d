// SPDX-License-Identifier: MIT
// The recovery copy of a 100,000-item document of 50 MB: what it costs the
// interface thread (the snapshot, taken when a copy is due, here when the
// program is asked to end), beside what the writer thread does (the copy
// written and flushed), a plain copy of the file's bytes, and one key typed
// into the main window with and without a copy being written meanwhile.
// Wall-clock times: blocking is what the user feels.
#include "benchfiles.h"

#include "app/mainwindow.h"
#include "app/textbox.h"
#include "document/recoverycopy.h"
#include "document/settings.h"
#include "testing/scripteddialogs.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

constexpr int kItems = 100000;

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::string ReadAll(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll().toStdString();
}

// A main window on the document, recovery copies in a scratch folder.
struct Window
{
    std::string scratch = qv::bench::ScratchFolder();
    QString recovery = QString::fromStdString(scratch) + QStringLiteral("/recovery/");
    qv::core::ScriptedDialogs dialogs;
    std::unique_ptr<qv::app::MainWindow> window;

    Window()
    {
        qv::document::AppFolders folders;
        folders.appDataFolder = QString::fromStdString(scratch) + QLatin1Char('/');
        folders.settingsPath = folders.appDataFolder + QStringLiteral("appQuorvel.ini");
        folders.ownHelpPath = folders.appDataFolder + QStringLiteral("appQuorvel.qvl");
        folders.recoveryFolder = recovery;
        window = std::make_unique<qv::app::MainWindow>(
            dialogs, qv::app::StartupInputs{QString::fromStdString(qv::bench::FilesFor(kItems).qvl), folders});
        window->show();
        Settle();
        QTest::mouseClick(window->textBox()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        Settle();
    }
    ~Window()
    {
        window.reset();
        QDir(recovery).removeRecursively();
    }

    void type() { QTest::keyClick(window->textBox(), Qt::Key_X); }

    // The copy's file, once a new one is in place; nothing before.
    ino_t copyInode() const
    {
        const QStringList copies = QDir(recovery).entryList({QStringLiteral("*.qvlrecovery")}, QDir::Files);
        struct stat st = {};
        if (copies.size() != 1 || ::stat(QFile::encodeName(recovery + copies[0]).constData(), &st) != 0)
            return 0;
        return st.st_ino;
    }
    // Waits for the copy being written to be in place, and for the window
    // to have heard so (the writer tells it just after the rename): a copy
    // asked for while one is written would only be noted for later.
    void waitForCopyOtherThan(ino_t before) const
    {
        for (;;) {
            Settle();
            const ino_t now = copyInode();
            if (now != 0 && now != before)
                break;
            QThread::msleep(1);
        }
        for (int i = 0; i < 5; ++i) {
            QThread::msleep(2);
            Settle();
        }
    }
};

void BM_RecoverySnapshot(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t before = w.copyInode();
        w.type();
        state.ResumeTiming();
        // Returns once the snapshot is handed to the writer thread.
        w.window->KeepUnsavedWork();
        state.PauseTiming();
        w.waitForCopyOtherThan(before);
        state.ResumeTiming();
    }
    // Every copy holds the document: the snapshot was the whole file.
    const QStringList copies = QDir(w.recovery).entryList({QStringLiteral("*.qvlrecovery")}, QDir::Files);
    if (copies.size() != 1 || QFileInfo(w.recovery + copies[0]).size() < qv::bench::FilesFor(kItems).qvlBytes)
        state.SkipWithError("no whole copy");
    state.counters["file_bytes"] = static_cast<double>(qv::bench::FilesFor(kItems).qvlBytes);
}

void BM_RecoveryWrite(benchmark::State &state)
{
    const std::string bytes = ReadAll(qv::bench::FilesFor(kItems).qvl);
    const QString file = QString::fromStdString(qv::bench::ScratchFolder()) + QStringLiteral("/copy.qvlrecovery");
    for (auto _ : state) {
        if (!qv::document::WriteRecoveryCopy(file, {QStringLiteral("/doc.qvl"), QDateTime::currentDateTimeUtc()}, bytes)
                 .ok)
            state.SkipWithError("not written");
    }
    QFile::remove(file);
}

void BM_FloorCopyBytes(benchmark::State &state)
{
    const std::string bytes = ReadAll(qv::bench::FilesFor(kItems).qvl);
    for (auto _ : state) {
        std::string copy = bytes;
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_TypeKey(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        w.type();
        Settle();
    }
}

void BM_TypeKeyWhileWriting(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        const ino_t before = w.copyInode();
        w.type();
        w.window->KeepUnsavedWork();
        state.ResumeTiming();
        // The writer thread is at work on 50 MB meanwhile.
        w.type();
        Settle();
        state.PauseTiming();
        w.waitForCopyOtherThan(before);
        state.ResumeTiming();
    }
}

void Timed(benchmark::internal::Benchmark *b)
{
    b->Iterations(20)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_RecoverySnapshot)->Apply(Timed);
BENCHMARK(BM_RecoveryWrite)->Apply(Timed);
BENCHMARK(BM_FloorCopyBytes)->Apply(Timed);
BENCHMARK(BM_TypeKey)->Apply(Timed);
BENCHMARK(BM_TypeKeyWhileWriting)->Apply(Timed);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(qv::widgets::UiFont(QStringLiteral("Arial"), 10));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qv::bench::RemoveScratchFolder();
    return 0;
}
