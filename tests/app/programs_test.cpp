// SPDX-License-Identifier: MIT
// The command lines of the two window programs, quorvel and qvl-view, run
// as processes: help and version without a display, and the mistakes.
#include "quorvel/version.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What one finished process left behind, handed by value from RunProgram to the tests. The two
// streams are kept apart because the tests check which of them the program wrote to, not just what
// it wrote.
struct Run
{
    // Stays -1 when the process did not start, ran past the time limit or crashed. The tests
    // expect 0 or 2, so such a run cannot pass for either.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program. Without display it gets no window system at all (no X,
// no Wayland, no Qt platform named); with one, Qt's offscreen platform.
// locale: NAME=VALUE settings of the locale's variables, in place of the
// test's own.
Run RunProgram(const QString &program, const QStringList &arguments, bool display, const QStringList &locale = {})
{
    // The child starts from the test's own environment, so settings not touched below, such as
    // library paths, still reach it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Cleared for both values of display: a developer's running desktop must not leak into the
    // child. The offscreen setting is inserted further down because this loop would remove it
    // again.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // With no settings given, the child keeps the test's own locale. Otherwise all four variables
    // go first, as they outrank one another: an inherited LC_ALL would win over a LANG set here,
    // and an inherited LANGUAGE would pick the translation in spite of LANG.
    if (!locale.isEmpty()) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        // Splits at the first '=' only: field 0 is the name, and everything from field 1 on is the
        // value. "LANGUAGE=en:de" becomes LANGUAGE with the value en:de, and a later '=' would
        // stay in the value.
        for (const QString &setting : locale)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    // waitForFinished gives false both after 60 seconds and when the program could not be started;
    // a crash shows only in the exit status. All three end here, with exitCode left at -1 and out
    // left empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // Waits for the killed child to be gone, so that the QProcess is not destroyed while it
        // still runs and the error text read next is complete.
        process.waitForFinished();
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The paths come from the build as macros. Each has to expand to a string literal, since
// QStringLiteral takes nothing else.
const QString kQuorvel = QStringLiteral(QUORVEL_BINARY);
const QString kViewer = QStringLiteral(QVL_VIEW_BINARY);
const QString kQvl = QStringLiteral(QVL_BINARY);

} // namespace

// Qt Test calls each _data slot before the test of the same name and then runs that test once per
// row. The object holds no state: every row starts processes of its own, so rows can be added,
// removed or run singly.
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
    void theUsersLanguage_data();
    void theUsersLanguage();
    void englishAsWritten_data();
    void englishAsWritten();
};

void ProgramsTest::helpAndVersion_data()
{
    // The column names and types must match the QFETCH lines of the test exactly, and each row
    // must fill the columns in this order.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The whole output for the version, the lines the help must hold.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("exact");

    const QString version = QStringLiteral(QUORVEL_VERSION_STRING);
    // The first entry must be the very start of the output; the others may stand anywhere in it.
    // The blank in "FILE " matters: it passes over "[FILE]" and "<FILE>" and so asks for a line
    // that describes the argument itself.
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
    // The file is not created by the test: -v has to be answered although a file argument comes
    // before it.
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
    // Compared before the exit code, so that a failing run reports the program's own error text
    // and not just a number.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    if (exact) {
        // Joined without a separator, the one-element lists of the version rows are the whole
        // output, line end included. One extra character on standard output fails the row.
        QCOMPARE(run.out, expected.join(QString()));
        return;
    }
    QVERIFY2(run.out.startsWith(expected.first()), qPrintable(run.out));
    // The order of the lines is not checked, so options can be rearranged in the help without
    // touching this test.
    for (const QString &line : expected)
        QVERIFY2(run.out.contains(line), qPrintable(line));
}

void ProgramsTest::mistakes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // Holds the end of the error output with its last line break. Rows may give it as a plain
    // literal, which Qt Test stores as a QString.
    QTest::addColumn<QString>("message");

    // The message names the option without its dashes, while the one for a missing value, in the
    // next row, keeps them.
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
    // Starts with the line break that ends the message itself, so the rows below leave it out of
    // their own text.
    const QString helpLine = QStringLiteral("\nTry 'qvl-view --help' for more information.\n");
    QTest::newRow("qvl-view: --topic and --item") << kViewer << QStringList{"a.qvl", "--topic", "Intro", "--item", "2"}
                                                  << "qvl-view: Give either --topic or --item, not both." + helpLine;
    QTest::newRow("qvl-view: --topic without a title")
        << kViewer << QStringList{"a.qvl", "--topic", ""} << "qvl-view: --topic needs a title." + helpLine;
    QTest::newRow("qvl-view: --item with no number") << kViewer << QStringList{"a.qvl", "--item", "two"}
                                                     << "qvl-view: --item needs a whole number from 1: two" + helpLine;
    // 0 parses as a number but lies below the first item, so it gets the same message as "two".
    // Here the option also stands before the file.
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
        // Every row therefore runs the program twice, and both runs must give the same result.
        const Run run = RunProgram(program, arguments, display);
        // 2 is the exit code for a wrong command line, apart from 0 for success and RunProgram's
        // -1. Standard output must stay empty, so a script reading it never takes a message for a
        // result.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        // Qt may say something of its own first (the runtime folder); the
        // program's message is the end of the output.
        QVERIFY2(run.err.endsWith(message), qPrintable(run.err));
    }
}

void ProgramsTest::theWindowOpens_data()
{
    // Only what follows "--screenshot" and its path, which the test puts in front.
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
    // The screenshot option has to come before the row's arguments: behind a "--" it would be read
    // as a document's name and no picture would be saved.
    const Run run = RunProgram(kQuorvel, QStringList{"--screenshot", shot} + arguments, true);
    QCOMPARE(run.exitCode, 0);
    // The program reports the saved picture by its path alone. The file is only checked for
    // existence, not for what it shows.
    QCOMPARE(run.out, shot + "\n");
    QVERIFY(QFile::exists(shot));
}

void ProgramsTest::theUsersLanguage_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("locale");
    // The start of what the program writes, and a line further on.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("line");

    // LANG alone is enough, because RunProgram removes the variables that would outrank it.
    const QStringList german{QStringLiteral("LANG=de_DE.UTF-8")};
    const QStringList french{QStringLiteral("LANG=fr_FR.UTF-8")};
    QTest::newRow("quorvel --help in German")
        << kQuorvel << QStringList{"--help"} << german << "Aufruf: quorvel [Optionen] [FILE]\n"
        << "Diese Hilfe anzeigen und beenden.";
    // The translation puts a no-break space, U+00A0, before the colon. An ordinary space there
    // would not match.
    QTest::newRow("qvl-view --help in French")
        << kViewer << QStringList{"--help"} << french
        << QString::fromUtf8("Utilisation\u00a0: qvl-view [options] FILE [TITLE]\n")
        << "Afficher cette aide et quitter.";
    QTest::newRow("qvl --help in German") << kQvl << QStringList{"--help"} << german << "Aufruf:\n"
                                          << "Befehle:";
    // LANG asks for German and LANGUAGE for French; the French text expected here shows that
    // LANGUAGE wins.
    QTest::newRow("qvl --help, LANGUAGE before LANG")
        << kQvl << QStringList{"--help"} << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=fr"}
        << QString::fromUtf8("Utilisation\u00a0:\n") << QString::fromUtf8("Commandes\u00a0:");
    QTest::newRow("quorvel: a mistake in German")
        << kQuorvel << QStringList{"--bogus"} << german << "quorvel: Unbekannte Option 'bogus'.\n"
        << QString::fromUtf8("\u201equorvel --help\u201c zeigt weitere Informationen.");
}

void ProgramsTest::theUsersLanguage()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(QString, start);
    QFETCH(QString, line);

    const Run run = RunProgram(program, arguments, false, locale);
    // Help goes to standard output and mistakes to standard error. Joining the two lets one check
    // serve both kinds of row, and startsWith still holds because the other stream should be
    // empty.
    const QString output = run.out + run.err;
    QVERIFY2(output.startsWith(start), qPrintable(output));
    QVERIFY2(output.contains(line), qPrintable(output));
}

void ProgramsTest::englishAsWritten_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("locale");

    // Each locale reaches English by another way: chosen outright, LANGUAGE ignored in the C
    // locale, English listed ahead of German, or no translation to be found. Four locales with
    // three commands each make twelve rows.
    const QList<std::pair<const char *, QStringList>> locales = {
        {"an English locale", {"LANG=en_US.UTF-8"}},
        {"LANGUAGE in the C locale", {"LANG=C", "LANGUAGE=de"}},
        {"English before German", {"LANG=de_DE.UTF-8", "LANGUAGE=en:de"}},
        {"a language without a translation", {"LANG=nl_NL.UTF-8"}},
    };
    for (const auto &[name, locale] : locales) {
        QTest::addRow("quorvel --help, %s", name) << kQuorvel << QStringList{"--help"} << locale;
        // Without arguments the viewer reports its missing FILE, so these rows cover the messages
        // on standard error, the other two the help on standard output.
        QTest::addRow("qvl-view: a mistake, %s", name) << kViewer << QStringList{} << locale;
        QTest::addRow("qvl --help, %s", name) << kQvl << QStringList{"--help"} << locale;
    }
}

// The same bytes as in the tests' own C locale, whose texts the other tests
// compare with the written ones.
void ProgramsTest::englishAsWritten()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);

    // Naming a locale also makes RunProgram drop the inherited LANGUAGE, so the reference text
    // does not depend on who runs the test.
    const Run written = RunProgram(program, arguments, false, {QStringLiteral("LC_ALL=C.UTF-8")});
    const Run run = RunProgram(program, arguments, false, locale);
    // Two runs that both wrote nothing, for instance because the program could not start, would
    // otherwise compare as equal.
    QVERIFY(!(written.out + written.err).isEmpty());
    QCOMPARE(run.out, written.out);
    QCOMPARE(run.err, written.err);
}

// The test itself needs no window system; windows open only in the processes it starts.
QTEST_GUILESS_MAIN(ProgramsTest)
#include "programs_test.moc"
