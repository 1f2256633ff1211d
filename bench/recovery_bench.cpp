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
#include "document/documentsession.h"
#include "document/recovery.h"
#include "document/recoverycopy.h"
#include "document/settings.h"
#include "testing/scripteddialogs.h"
#include "widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <benchmark/benchmark.h>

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

// A main window, and a document session of the bench's own on the document
// with the window as its view (as the window's own session has it) and a
// recovery of its own, whose writes the bench can wait for.
struct Window
{
    std::string scratch = qv::bench::ScratchFolder();
    QString recoveryFolder = QString::fromStdString(scratch) + QStringLiteral("/recovery/");
    qv::core::ScriptedDialogs dialogs;
    std::unique_ptr<qv::app::MainWindow> window;
    qv::core::Outline outline;
    qv::document::RecentFiles recent{QString::fromStdString(scratch + "/recovery.ini")};
    std::unique_ptr<qv::document::DocumentSession> session;
    qv::document::SystemRecoveryClock clock;
    std::unique_ptr<qv::document::Recovery> recovery;

    Window()
    {
        qv::document::AppFolders folders;
        folders.appDataFolder = QString::fromStdString(scratch) + QLatin1Char('/');
        folders.settingsPath = folders.appDataFolder + QStringLiteral("appQuorvel.ini");
        folders.ownHelpPath = folders.appDataFolder + QStringLiteral("appQuorvel.qvl");
        window = std::make_unique<qv::app::MainWindow>(dialogs, qv::app::StartupInputs{QString(), folders});
        window->show();
        Settle();
        session = std::make_unique<qv::document::DocumentSession>(outline, *window, dialogs, recent);
        recovery = std::make_unique<qv::document::Recovery>(qv::document::Recovery::Services{
            .session = *session, .dialogs = dialogs, .clock = clock, .folder = recoveryFolder});
        session->setChangeListener(
            [this](qv::document::DocumentSession::DocumentEvent event) { recovery->DocumentChanged(event); });
        if (session->LoadDocument(QString::fromStdString(qv::bench::FilesFor(kItems).qvl)) !=
            qv::document::DocumentSession::LoadOutcome::Loaded)
            std::abort();
        session->MakeCurrent(1);
        session->ShowItemText(1);
        QTest::mouseClick(window->textBox()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        Settle();
    }
    ~Window()
    {
        session->setChangeListener({});
        recovery.reset();
        session.reset();
        window.reset();
        QDir(recoveryFolder).removeRecursively();
    }

    // A key typed into the text box, which the session hears of.
    void type()
    {
        QTest::keyClick(window->textBox(), Qt::Key_X);
        session->TextEdited();
    }
    qint64 copyBytes() const
    {
        const QStringList copies = QDir(recoveryFolder).entryList({QStringLiteral("*.qvlrecovery")}, QDir::Files);
        return copies.size() == 1 ? QFileInfo(recoveryFolder + copies[0]).size() : 0;
    }
};

void BM_RecoverySnapshot(benchmark::State &state)
{
    Window w;
    for (auto _ : state) {
        state.PauseTiming();
        w.type();
        state.ResumeTiming();
        // Returns once the snapshot is handed to the writer thread.
        w.recovery->WriteNow();
        state.PauseTiming();
        w.recovery->WaitForWrites();
        state.ResumeTiming();
    }
    // The copy holds the whole document.
    if (w.copyBytes() < qv::bench::FilesFor(kItems).qvlBytes)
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
        w.type();
        w.recovery->WriteNow();
        state.ResumeTiming();
        // The writer thread is at work on 50 MB meanwhile.
        w.type();
        Settle();
        state.PauseTiming();
        w.recovery->WaitForWrites();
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
