// SPDX-License-Identifier: MIT
// The command lines of the two window programs, quorvel and qvl-view, run
// as processes: help and version without a display, and the mistakes.
#include "quorvel/version.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program. Without display it gets no window system at all (no X,
// no Wayland, no Qt platform named); with one, Qt's offscreen platform.
Run RunProgram(const QString &program, const QStringList &arguments, bool display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

const QString kQuorvel = QStringLiteral(QUORVEL_BINARY);
const QString kViewer = QStringLiteral(QVL_VIEW_BINARY);

} // namespace

class ProgramsTest final : public QObject
{
    Q_OBJECT

private slots:
    void helpAndVersion_data();
    void helpAndVersion();
    void mistakes_data();
    void mistakes();
    void theWindowOpens_data();
    void theWindowOpens();
};

void ProgramsTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The whole output for the version, the lines the help must hold.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("exact");

    const QString version = QStringLiteral(QUORVEL_VERSION_STRING);
    const QStringList quorvelHelp{"Usage: quorvel [options] [FILE]\n", "-h, --help", "-v, --version",
                                  "--screenshot <FILE>", "FILE "};
    const QStringList viewerHelp{"Usage: qvl-view [options] FILE [TITLE]\n",
                                 "-h, --help",
                                 "-v, --version",
                                 "FILE ",
                                 "TITLE ",
                                 "--topic <TITLE>",
                                 "--item <N>"};
    QTest::newRow("quorvel --help") << kQuorvel << QStringList{"--help"} << quorvelHelp << false;
    QTest::newRow("quorvel -h") << kQuorvel << QStringList{"-h"} << quorvelHelp << false;
    QTest::newRow("quorvel: --help after a document")
        << kQuorvel << QStringList{"doc.qvl", "--help"} << quorvelHelp << false;
    // Qt's own options are still on the command line when help is looked
    // for; their letters (-stylesheet holds an h) are no short options.
    QTest::newRow("quorvel: --help beside Qt's options")
        << kQuorvel << QStringList{"-stylesheet", "x.qss", "-reverse", "--help"} << quorvelHelp << false;
    QTest::newRow("quorvel --version") << kQuorvel << QStringList{"--version"}
                                       << QStringList{"quorvel " + version + "\n"} << true;
    QTest::newRow("quorvel -v") << kQuorvel << QStringList{"-v"} << QStringList{"quorvel " + version + "\n"} << true;
    QTest::newRow("qvl-view --help") << kViewer << QStringList{"--help"} << viewerHelp << false;
    QTest::newRow("qvl-view -h") << kViewer << QStringList{"-h"} << viewerHelp << false;
    QTest::newRow("qvl-view --version") << kViewer << QStringList{"--version"}
                                        << QStringList{"qvl-view " + version + "\n"} << true;
    QTest::newRow("qvl-view -v with a file")
        << kViewer << QStringList{"missing.qvl", "-v"} << QStringList{"qvl-view " + version + "\n"} << true;
}

void ProgramsTest::helpAndVersion()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QFETCH(bool, exact);

    // No display: a program that reached the window system would fail.
    const Run run = RunProgram(program, arguments, false);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    if (exact) {
        QCOMPARE(run.out, expected.join(QString()));
        return;
    }
    QVERIFY2(run.out.startsWith(expected.first()), qPrintable(run.out));
    for (const QString &line : expected)
        QVERIFY2(run.out.contains(line), qPrintable(line));
}

void ProgramsTest::mistakes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("quorvel: unknown option") << kQuorvel << QStringList{"--bogus", "doc.qvl"}
                                             << "quorvel: Unknown option 'bogus'.\n"
                                                "Try 'quorvel --help' for more information.\n";
    QTest::newRow("quorvel: --screenshot without a file")
        << kQuorvel << QStringList{"--screenshot"}
        << "quorvel: Missing value after '--screenshot'.\nTry 'quorvel --help' for more information.\n";
    QTest::newRow("qvl-view: no file") << kViewer << QStringList{}
                                       << "qvl-view: Missing FILE.\nTry 'qvl-view --help' for more information.\n";
    QTest::newRow("qvl-view: three arguments") << kViewer << QStringList{"a.qvl", "Title", "more"}
                                               << "qvl-view: Too many arguments: only FILE and TITLE are read.\n"
                                                  "Try 'qvl-view --help' for more information.\n";
    QTest::newRow("qvl-view: unknown option")
        << kViewer << QStringList{"-x", "a.qvl"}
        << "qvl-view: Unknown option 'x'.\nTry 'qvl-view --help' for more information.\n";
    const QString helpLine = QStringLiteral("\nTry 'qvl-view --help' for more information.\n");
    QTest::newRow("qvl-view: --topic and --item") << kViewer << QStringList{"a.qvl", "--topic", "Intro", "--item", "2"}
                                                  << "qvl-view: Give either --topic or --item, not both." + helpLine;
    QTest::newRow("qvl-view: --topic without a title")
        << kViewer << QStringList{"a.qvl", "--topic", ""} << "qvl-view: --topic needs a title." + helpLine;
    QTest::newRow("qvl-view: --item with no number") << kViewer << QStringList{"a.qvl", "--item", "two"}
                                                     << "qvl-view: --item needs a whole number from 1: two" + helpLine;
    QTest::newRow("qvl-view: --item 0") << kViewer << QStringList{"--item", "0", "a.qvl"}
                                        << "qvl-view: --item needs a whole number from 1: 0" + helpLine;
    QTest::newRow("qvl-view: --item at the end")
        << kViewer << QStringList{"a.qvl", "--item"} << "qvl-view: Missing value after '--item'." + helpLine;
}

void ProgramsTest::mistakes()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // With a window system, and without one, where Qt would otherwise end
    // the program before it has read its arguments.
    for (const bool display : {true, false}) {
        const Run run = RunProgram(program, arguments, display);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        // Qt may say something of its own first (the runtime folder); the
        // program's message is the end of the output.
        QVERIFY2(run.err.endsWith(message), qPrintable(run.err));
    }
}

void ProgramsTest::theWindowOpens_data()
{
    QTest::addColumn<QStringList>("arguments");
    // After "--", "--help" is a document's name.
    QTest::newRow("a document named --help") << QStringList{"", "--", "--help"};
    // Qt takes its own options; -reverse holds a v but is no -v.
    QTest::newRow("Qt's -reverse") << QStringList{"-reverse"};
}

void ProgramsTest::theWindowOpens()
{
    QFETCH(QStringList, arguments);
    // With --screenshot the window saves its picture once it shows and ends.
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("window.png"));
    const Run run = RunProgram(kQuorvel, QStringList{"--screenshot", shot} + arguments, true);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, shot + "\n");
    QVERIFY(QFile::exists(shot));
}

QTEST_GUILESS_MAIN(ProgramsTest)
#include "programs_test.moc"
