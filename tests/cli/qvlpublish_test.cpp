// SPDX-License-Identifier: MIT
// qvl publish, run as a process, its outputs read back by their readers:
// the PDF manual with poppler's tools (its words and pages with pdftotext,
// its outline with pdftohtml, its title with pdfinfo).
#include "core/helpfile.h"
#include "support/pdfwords.h"
#include "support/processrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace qv::cli {
namespace {

using test::ProcessRun;
using test::RunProgram;

// Runs the qvl binary as a child process and judges it from outside, by its exit code, its printed
// text and the files it leaves. The fixture first writes a help file of six items into a temporary
// folder, and the tests work from there. For the PDF, one helper reads back the lines on the pages
// and another the bookmarks; the page numbers printed on the contents page are then the yardstick
// for both. Tests that need a working folder, an environment or a terminal of their own start the
// process themselves.
ProcessRun Qvl(const QStringList &arguments)
{
    return RunProgram(QStringLiteral(QVL_BINARY), arguments);
}

// gtest makes a new object of this class for each test, so a test can overwrite or delete anything
// in its folder without disturbing the next one.
class QvlPublishTest : public ::testing::Test
{
protected:
    // The third value of an item sets its place in the outline: 0 makes a topic, 1 a note under
    // the topic before it. The tests rely on the number, order and titles of these six items, so a
    // change here has to be carried into the page numbers, the bookmarks, item-6.html and "6 of 6"
    // below.
    void SetUp() override
    {
        // A note before the first topic, a topic long enough for three
        // pages, notes, an empty topic, and titles that need escaping or
        // hold a line break.
        std::string rows;
        // The break goes before every row but the first, so the text ends with "row 150" and no
        // empty line follows it. The PDF test looks for that last row on the topic's third page.
        for (int i = 1; i <= 150; ++i)
            rows += (i > 1 ? "\r\n" : "") + std::string("row ") + std::to_string(i);
        core::HelpFileContents contents;
        contents.helpTitle = "Harbour Guide";
        contents.items = {
            {"Preface", "Before all topics", 1, {8, 1}},
            {"Tides", rows, 0, {8, 1}},
            {"Moorings", "buoys and berths", 1, {8, 1}},
            {"Fees <&>", "pay at the office", 1, {8, 1}},
            {"Empty", "", 0, {8, 1}},
            {"Two\r\nlines", "last words here", 0, {8, 1}},
        };
        m_help = m_dir.filePath(QStringLiteral("help.qvl"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a help
        // file that could not be written.
        ASSERT_TRUE(core::WriteHelpFile(m_help, contents).ok);
    }
    // Only puts the name together with the folder; nothing is created or checked, so it serves for
    // outputs that must not exist yet as well.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Removes the folder with all its contents when the fixture object goes, which cleans up after
    // a test that stopped at a failed assertion too.
    QTemporaryDir m_dir;
    QString m_help;
};

struct Bookmark
{
    // 1 for an entry of the outermost list and one more for each list around it, so the fixture's
    // notes come out at 2.
    int depth;
    int page;
    // Kept as the XML spells it, with its entities: "Fees <&>" is held as "Fees &lt;&amp;&gt;". An
    // expected value has to be written the same way.
    QString title;
    // Lets two whole vectors of bookmarks be compared at once, so order, depth, page and title all
    // have to agree.
    bool operator==(const Bookmark &) const = default;
};

// The PDF's outline as pdftohtml -xml reads it: nested <outline> lists of
// <item page="N">title</item>.
std::vector<Bookmark> Outline(const QString &pdf)
{
    // The option -i leaves images out, and -stdout sends the XML to the pipe read here instead of
    // to a file.
    const ProcessRun run = RunProgram(QStringLiteral("pdftohtml"),
                                      {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
    // EXPECT and not ASSERT, since gtest's fatal assertions can stand only in functions that
    // return void. After a failed run the parsing still goes on with whatever was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::vector<Bookmark> marks;
    // Three kinds of token are enough to rebuild the nesting without an XML parser. The title part
    // stops at the next "<", which works because a "<" inside a title arrives as an entity. An
    // item that does not fit the pattern is passed over and shows up as a missing bookmark in the
    // comparison.
    static const QRegularExpression token(
        QStringLiteral(R"re(<outline>|</outline>|<item page="(\d+)">([^<]*)</item>)re"));
    int depth = 0;
    // Tokens come in document order, so the depth at an item is the count of lists open at that
    // point. For list, Tides, list, Moorings, end, end, the depth goes 1, 2, 1, 0 and the items
    // get 1 and 2.
    for (auto it = token.globalMatch(QString::fromUtf8(run.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QLatin1String("<outline>"))
            ++depth;
        else if (m.captured(0) == QLatin1String("</outline>"))
            --depth;
        else
            marks.push_back({depth, m.captured(1).toInt(), m.captured(2)});
    }
    return marks;
}

// Each page's lines of words, top to bottom, words joined with blanks.
std::map<int, std::vector<QString>> PageLines(const QString &pdf)
{
    const test::PdfWords read = test::ReadPdfWords(pdf);
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    // Page, then height on the page, then the line built so far. Both maps are sorted by key,
    // which later gives the lines in order of height without a sort.
    std::map<int, std::map<int, QString>> rows;
    for (const test::PdfWord &w : read.words) {
        // Rounds the top edge to a whole unit so that words of one line whose tops differ slightly
        // share a key: 99.6 and 100.3 both give 100. Words are appended in the order they were
        // read.
        QString &line = rows[w.page][int(w.yMin + 0.5)];
        QString text = w.text; // pdftotext writes XML
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // The ampersand has to be decoded last. A text that shows "&lt;" arrives as "&amp;lt;";
        // decoding "&amp;" first would turn it into "&lt;" and the next replacement into "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + text;
    }
    std::map<int, std::vector<QString>> lines;
    for (int page = 1; page <= read.pages; ++page) {
        // Makes the entry even when the page has no words, so the size of the map equals the
        // number of pages and a blank page is seen as an empty list.
        lines[page];
        for (const auto &[y, line] : rows[page])
            lines[page].push_back(line);
    }
    return lines;
}

TEST_F(QvlPublishTest, PdfManualHasTitlePageContentsOutlineAndTitle)
{
    // Both styles must pass the same checks, and they write to the same path, so the second round
    // also publishes over an existing PDF.
    for (const char *style : {"main", "viewer"}) {
        SCOPED_TRACE(style);
        const QString pdf = path(QStringLiteral("manual.pdf"));
        const ProcessRun run = Qvl({QStringLiteral("publish"), m_help, QStringLiteral("--to"), QStringLiteral("pdf"),
                                    QStringLiteral("-o"), pdf, QStringLiteral("--paper"), QStringLiteral("A4"),
                                    QStringLiteral("--style"), QLatin1String(style)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString(); // no progress line into a pipe

        const ProcessRun info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
        // The blanks are the column padding pdfinfo prints after its label, and the line end makes
        // sure that nothing follows the title.
        EXPECT_TRUE(info.out.contains("Title:           Harbour Guide\n")) << info.out.toStdString();

        const std::map<int, std::vector<QString>> pages = PageLines(pdf);
        // Guards the fixed page numbers used below; at() would throw on a page that is not there.
        ASSERT_GE(pages.size(), 6u);
        // The title page holds the help title alone.
        EXPECT_EQ(pages.at(1), std::vector<QString>{QStringLiteral("Harbour Guide")});
        // The contents: a header, then every title with the page its item
        // starts on, notes indented (pdftotext drops the indent, the
        // numbers tell).
        const std::vector<QString> &contents = pages.at(2);
        // One header line and six titles. The loop below indexes up to contents[6], so a shorter
        // page has to stop the test here.
        ASSERT_EQ(contents.size(), 7u);
        EXPECT_EQ(contents[0], QStringLiteral("Contents Page 2"));
        // As a reader sees them: the line break inside the last title is expected to print as one
        // blank, and the escaped characters as themselves.
        const QStringList titles{"Preface", "Tides", "Moorings", "Fees <&>", "Empty", "Two lines"};
        std::vector<int> listed;
        for (int i = 0; i < titles.size(); ++i) {
            const QString &line = contents[size_t(i) + 1];
            ASSERT_TRUE(line.startsWith(titles[i] + QLatin1Char(' '))) << line.toStdString();
            // The page number is the last word of the line, so "Fees <&> 6" gives 6 however many
            // blanks the title holds. A word that is no number gives 0, which the page checks
            // below reject.
            listed.push_back(line.section(QLatin1Char(' '), -1).toInt());
        }
        // Topics (and the note before them) open pages; a topic runs over
        // pages labelled on; notes follow on their topic's pages.
        const int tidesPages = listed[2] == listed[1] ? 0 : listed[2] - listed[1];
        EXPECT_EQ(listed[0], 3);
        EXPECT_EQ(listed[1], 4);
        EXPECT_GE(tidesPages, 2);
        EXPECT_EQ(listed[3], listed[2]);
        EXPECT_EQ(listed[4], listed[3] + 1);
        EXPECT_EQ(listed[5], listed[4] + 1);
        // The last item is short, so the page it starts on must also be the last page of the
        // document.
        EXPECT_EQ(int(pages.size()), listed[5]);
        for (const auto &[page, lines] : pages) {
            // The title page has no header line, so the check for a page label starts with the
            // contents page.
            if (page == 1)
                continue;
            SCOPED_TRACE(page);
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" Page %1").arg(page))) << lines[0].toStdString();
        }
        // Each item's title stands on the page the contents give.
        const auto onPage = [&](int page, const QString &text) {
            const std::vector<QString> &lines = pages.at(page);
            return std::any_of(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(text); });
        };
        for (int i = 0; i < titles.size(); ++i)
            EXPECT_TRUE(onPage(listed[size_t(i)], titles[i])) << titles[i].toStdString();
        // Two pages after the topic's first is its third page, which shows that the text ran on to
        // its end and was not cut at a page break.
        EXPECT_TRUE(onPage(listed[1] + 2, QStringLiteral("row 150")));
        EXPECT_TRUE(onPage(listed[5], QStringLiteral("last words here")));
        EXPECT_EQ(pages.at(listed[4]).size(), 1u); // the empty topic: its header alone

        // The outline mirrors the outline of the help, at the same pages.
        const std::vector<Bookmark> expected{{1, listed[0], "Preface"},  {1, listed[1], "Tides"},
                                             {2, listed[2], "Moorings"}, {2, listed[3], "Fees &lt;&amp;&gt;"},
                                             {1, listed[4], "Empty"},    {1, listed[5], "Two lines"}};
        // The expected pages come from the printed contents, so this also ties the bookmarks to
        // what the contents page says.
        EXPECT_EQ(Outline(pdf), expected);
    }
}

TEST_F(QvlPublishTest, RefusalsLeaveNoOutput)
{
    // The folders above the file do not exist either, and the error has to name the path as it was
    // given.
    const QString missing = path(QStringLiteral("no/such/folder/manual.pdf"));
    ProcessRun run = Qvl({QStringLiteral("publish"), m_help, QStringLiteral("--to"), QStringLiteral("pdf"),
                          QStringLiteral("-o"), missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no/such/folder/manual.pdf")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    const QString pdf = path(QStringLiteral("kept.pdf"));
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    // Closing writes the buffered bytes to disk before the child process starts; the later
    // comparison needs "old" to be there.
    kept.close();
    // Here the input is what is missing. The output file already exists, and the failed run must
    // not have emptied or replaced it.
    run = Qvl({QStringLiteral("publish"), path(QStringLiteral("absent.qvl")), QStringLiteral("--to"),
               QStringLiteral("pdf"), QStringLiteral("-o"), pdf});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

TEST_F(QvlPublishTest, UsageErrorsExitTwo)
{
    const QString f = m_help;
    // Each row pairs a command line with the middle of its error; the loop adds the program name
    // in front and the hint behind. The last two rows test build, whose --levels option follows
    // the same rules for errors.
    const struct
    {
        QStringList arguments;
        const char *error;
    } cases[] = {
        {{"publish", f, "-o", "x"}, "publish needs --to pdf, --to html or --to qthelp"},
        {{"publish", f, "--to", "epub", "-o", "x"}, "publish cannot write \"epub\": --to takes pdf, html or qthelp"},
        {{"publish", f, "--to", "pdf"}, "publish needs -o MANUAL.pdf"},
        {{"publish", f, "--to", "html"}, "publish needs -o FOLDER"},
        {{"publish", f, "--to", "html", "-o", "x", "--paper", "A4"}, "publish --to html takes no --paper"},
        {{"publish", f, "--to", "pdf", "-o", "-"}, "publish writes a file or folder, not standard output"},
        {{"publish", f, "--to", "pdf", "-o", "x", "--item", "1"}, "publish takes no --item"},
        {{"build", f, "-o", "x", "--levels", "auto"}, "--levels needs --import"},
        {{"build", f, "-o", "x", "--import", "--levels", "deep"}, "--levels takes auto, not \"deep\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessRun run = Qvl(c.arguments);
        // Exit code 2 stands for a wrong command line, apart from the 1 that the refusals in the
        // other tests give for files and folders.
        EXPECT_EQ(run.exitCode, 2);
        // Compares the whole of stderr, so a second message or a missing line end fails as well.
        EXPECT_EQ(run.err.toStdString(), std::string("qvl: ") + c.error + ". Try 'qvl --help'.\n");
    }
}

// A folder is replaced whole by a later publish, named as the user gives
// it (here relative to the working folder); one that holds a file of its
// own is refused and kept as it is.
TEST_F(QvlPublishTest, FoldersAreReplacedWholeOrRefused)
{
    for (const char *to : {"html", "qthelp"}) {
        SCOPED_TRACE(to);
        const QStringList publish{QStringLiteral("publish"), m_help,
                                  QStringLiteral("--to"),    QLatin1String(to),
                                  QStringLiteral("-o"),      QStringLiteral("out")};
        // Uses QProcess directly to set the working folder, against which the relative name "out"
        // is resolved. Code and stderr are copied into the pair before the process object goes.
        const auto run = [&] {
            QProcess process;
            process.setWorkingDirectory(m_dir.path());
            process.start(QStringLiteral(QVL_BINARY), publish);
            process.waitForFinished(60000);
            return std::pair{process.exitCode(), process.readAllStandardError()};
        };
        // The first round creates the folder, the second has to accept and replace what the first
        // one wrote. The last item's page stands for a complete output.
        for (int round = 0; round < 2; ++round) {
            const auto [code, err] = run();
            ASSERT_EQ(code, 0) << round << ": " << err.toStdString();
            EXPECT_TRUE(QFile::exists(path(QStringLiteral("out/item-6.html"))));
        }
        QFile mine(path(QStringLiteral("out/mine.txt")));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.close();
        // Taken after mine.txt was added, so the comparison after the refusal covers the foreign
        // file as well as the published ones.
        const QStringList before = QDir(path(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden);
        const auto [code, err] = run();
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(err.contains("out holds files that qvl publish did not write (mine.txt)")) << err.toStdString();
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::Hidden), before);
        // Hidden names count too, so a temporary folder left beside the output by any of the three
        // runs would make this more than 2.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2)
            << "only help.qvl and out";
        // Without this the next format would meet mine.txt in its first round and be refused.
        QDir(path(QStringLiteral("out"))).removeRecursively();
    }
}

// "-o -" is standard output, and git shows a help file's changes as
// Markdown lines through the two lines the README gives.
TEST_F(QvlPublishTest, ExportToDashAndGitDiffAsMarkdown)
{
    const ProcessRun dash =
        RunProgram(QStringLiteral(QVL_BINARY), {QStringLiteral("export"), m_help, QStringLiteral("--to"),
                                                QStringLiteral("markdown"), QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_EQ(dash.exitCode, 0) << dash.err.toStdString();
    EXPECT_TRUE(dash.out.contains("# Tides\n")) << dash.out.toStdString();
    // Looks in the test's own working folder, where a dash taken for a file name would end up.
    EXPECT_FALSE(QFile::exists(QStringLiteral("-")));

    const QString repo = path(QStringLiteral("repo"));
    ASSERT_TRUE(QDir().mkpath(repo));
    // Runs git in the repository and returns its stdout. Names and addresses come from the
    // environment because a commit needs them, while HOME and GIT_CONFIG_NOSYSTEM keep the user's
    // and the machine's git settings from changing the result.
    const auto git = [&repo](const QStringList &arguments) {
        QProcess process;
        process.setWorkingDirectory(repo);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            environment.insert(QLatin1String(name), QStringLiteral("Help Author"));
        for (const char *name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            environment.insert(QLatin1String(name), QStringLiteral("author@example.org"));
        environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        environment.insert(QStringLiteral("HOME"), repo);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("git"), arguments);
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    git({QStringLiteral("init"), QStringLiteral("-q")});
    // The two lines, as the README and qvl(1) give them.
    QFile attributes(repo + QStringLiteral("/.gitattributes"));
    ASSERT_TRUE(attributes.open(QIODevice::WriteOnly));
    attributes.write("*.qvl diff=qvl\n");
    attributes.close();
    // Git adds the name of the file to convert at the end of this command, so the dash must
    // already have been given to -o. The config call needs the repository that init made.
    git({QStringLiteral("config"), QStringLiteral("diff.qvl.textconv"),
         QStringLiteral("%1 export --to markdown -o -").arg(QStringLiteral(QVL_BINARY))});

    core::HelpFileContents contents;
    contents.items = {{"Tides", "high water at six\r\nlow water at noon", 0, {8, 1}}};
    ASSERT_TRUE(core::WriteHelpFile(repo + QStringLiteral("/help.qvl"), contents).ok);
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("first")});
    // Changed after the commit and not added, so a plain git diff compares this version with the
    // committed one. One line of two differs.
    contents.items[0].text = "high water at seven\r\nlow water at noon";
    ASSERT_TRUE(core::WriteHelpFile(repo + QStringLiteral("/help.qvl"), contents).ok);
    const QString diff = QString::fromUtf8(git({QStringLiteral("diff")}));
    // The removed and the added line have to be neighbours, and the unchanged line must appear as
    // context with a blank in front. That shows a comparison by lines of text.
    EXPECT_TRUE(diff.contains(QStringLiteral("\n-high water at six\n+high water at seven\n"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("\n low water at noon"))) << diff.toStdString();
}

// Progress goes to a terminal only: through a pipe stderr stays empty, on
// a terminal (script(1) gives one) the line shows and is cleared again.
TEST_F(QvlPublishTest, ProgressLineOnATerminalOnly)
{
    // The piped and the terminal runs get the same environment, so a difference in what they show
    // comes from where stderr leads.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVEL_PROGRESS_DELAY_MS"), QStringLiteral("0"));
    const QString site = path(QStringLiteral("site"));
    const QStringList publish{QStringLiteral(QVL_BINARY), QStringLiteral("publish"), m_help, QStringLiteral("--to"),
                              QStringLiteral("html"),     QStringLiteral("-o"),      site};
    QProcess piped;
    piped.setProcessEnvironment(environment);
    piped.start(publish.front(), publish.mid(1));
    ASSERT_TRUE(piped.waitForFinished(60000));
    EXPECT_EQ(piped.exitCode(), 0);
    EXPECT_EQ(piped.readAllStandardError(), QByteArray());

    QDir(site).removeRecursively();
    QProcess terminal;
    terminal.setProcessEnvironment(environment);
    // With -c, script runs the command on a terminal of its own, -q drops its own messages and -e
    // passes on the command's exit code, without which the check for 0 would say nothing about
    // qvl. The command is one string for a shell, so the paths joined here must hold no blanks.
    terminal.start(QStringLiteral("script"),
                   {QStringLiteral("-qec"), publish.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(60000));
    EXPECT_EQ(terminal.exitCode(), 0);
    // On a terminal stdout and stderr are one stream, so the progress line written to stderr is
    // read from script's stdout.
    const QByteArray shown = terminal.readAllStandardOutput();
    EXPECT_TRUE(shown.contains("qvl: publishing help.qvl: 100% (6 of 6)")) << shown.toStdString();
    // A carriage return goes back to the start of the line and the escape sequence erases to its
    // end. As the last bytes shown, they leave the line empty for the shell's prompt.
    EXPECT_TRUE(shown.endsWith("\r\033[K")) << shown.toStdString();

    // A build, which tells no steps, says that it is at work.
    QFile source(path(QStringLiteral("help.md")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("# Tides\n\nhigh water\n");
    source.close();
    const QStringList build{QStringLiteral(QVL_BINARY), QStringLiteral("build"), source.fileName(),
                            QStringLiteral("-o"), path(QStringLiteral("built.qvl"))};
    // The process objects are used again and keep the environment set above; only program and
    // arguments are new.
    piped.start(build.front(), build.mid(1));
    ASSERT_TRUE(piped.waitForFinished(60000));
    EXPECT_EQ(piped.exitCode(), 0);
    EXPECT_EQ(piped.readAllStandardError(), QByteArray());
    terminal.start(QStringLiteral("script"),
                   {QStringLiteral("-qec"), build.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(60000));
    EXPECT_EQ(terminal.exitCode(), 0);
    const QByteArray working = terminal.readAllStandardOutput();
    EXPECT_TRUE(working.contains("qvl: building " + path(QStringLiteral("built.qvl")).toUtf8() + " ..."))
        << working.toStdString();
    EXPECT_TRUE(working.endsWith("\r\033[K")) << working.toStdString();
}

} // namespace
} // namespace qv::cli
