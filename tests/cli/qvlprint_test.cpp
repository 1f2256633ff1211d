// SPDX-License-Identifier: MIT
// qvl print, run as a process: its refusals, and the PDF it writes read
// back with poppler's pdftotext -bbox and pdffonts.
#include "cli/commands.h"
#include "core/codepage.h"
#include "core/helpfile.h"
#include "support/pdfwords.h"
#include "support/processrun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace qv::cli {
namespace {

using test::ProcessRun;
using test::RunProgram;

ProcessRun Qvl(const QStringList &arguments)
{
    return RunProgram(QStringLiteral(QVL_BINARY), arguments);
}

using Word = test::PdfWord;

std::vector<Word> Words(const QString &pdf)
{
    const test::PdfWords read = test::ReadPdfWords(pdf);
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    return read.words;
}

class QvlPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Line 1 to 100 of one paragraph each: two pages in either style.
        std::string lines;
        for (int i = 1; i <= 100; ++i)
            lines += (i > 1 ? "\r\n" : "") + std::string("row ") + std::to_string(i);
        core::HelpFileContents contents;
        contents.helpTitle = "Help";
        contents.items = {{"Tides", "high water", 0, {8, 1}}, {"Moorings", lines, 1, {8, 1}}, {"Empty", "", 0, {8, 1}}};
        m_help = m_dir.filePath(QStringLiteral("help.qvl"));
        ASSERT_TRUE(core::WriteHelpFile(m_help, contents).ok);
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_help;
};

TEST_F(QvlPrintTest, UsageErrorsExitTwo)
{
    const QString f = QStringLiteral("a.qvl");
    const QString o = QStringLiteral("-o");
    const QString out = QStringLiteral("x.pdf");
    struct Case
    {
        QStringList arguments;
        const char *error;
    };
    const Case cases[] = {
        {{"print", f, o, out}, "print needs one of --item N and --title TEXT"},
        {{"print", f, "--item", "1", "--title", "T", o, out}, "print needs one of --item N and --title TEXT"},
        {{"print", f, "--item", "one", o, out}, "--item takes an item number, not \"one\""},
        {{"print", f, "--item", "1"}, "print needs -o OUT.pdf"},
        {{"print", f, "--item", "1", o, out, "--style", "fancy"}, "--style takes main or viewer, not \"fancy\""},
        {{"print", f, "--item", "1", o, out, "--paper", "Legal"}, "--paper takes Letter or A4, not \"Legal\""},
        {{"print", "--item", "1", o, out}, "print needs a file"},
        {{"dump", f, "--item", "1"}, "dump takes no --item"},
        {{"export", f, "--to", "html", "--paper", "A4"}, "export takes no --paper"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        std::ostringstream stdOut, stdErr;
        EXPECT_EQ(RunQvl(c.arguments, stdOut, stdErr), kExitUsage);
        EXPECT_EQ(stdErr.str(), std::string("qvl: ") + c.error + ". Try 'qvl --help'.\n");
    }
}

TEST_F(QvlPrintTest, RefusalsExitOneAndLeaveNoFile)
{
    QFile refused(path(QStringLiteral("refused.qvl")));
    ASSERT_TRUE(refused.open(QIODevice::WriteOnly));
    refused.write(QByteArray("\0\0\0\0", 4));
    refused.close();
    struct Case
    {
        QStringList arguments;
        QString output;
        const char *says;
    };
    const QString pdf = path(QStringLiteral("out.pdf"));
    const Case cases[] = {
        {{"--item", "4"}, pdf, "there is no item 4 (the file holds 3 items)"},
        {{"--item", "0"}, pdf, "there is no item 0"},
        {{"--title", "Nowhere"}, pdf, "there is no item titled \"Nowhere\""},
        {{"--item", "3", "--style", "viewer"}, pdf, "item 3 has no text, and the viewer prints nothing for it"},
        {{"--item", "1"}, path(QStringLiteral("no/such/folder/out.pdf")), "no/such/folder/out.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const ProcessRun run =
            Qvl(QStringList{QStringLiteral("print"), m_help, QStringLiteral("-o"), c.output} + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(c.output));
    }
    const ProcessRun run = Qvl({QStringLiteral("print"), refused.fileName(), QStringLiteral("--item"),
                                QStringLiteral("1"), QStringLiteral("-o"), pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(QvlPrintTest, PaperFollowsTheLocaleUnlessGiven)
{
    struct Case
    {
        const char *locale;
        const char *paper; // --paper, or nullptr
        const char *size;  // as pdfinfo tells it
    };
    const Case cases[] = {
        {"en_US.UTF-8", nullptr, "612 x 792 pts (letter)"},
        {"de_DE.UTF-8", nullptr, "595 x 842 pts (A4)"},
        {"en_US.UTF-8", "A4", "595 x 842 pts (A4)"},
        {"de_DE.UTF-8", "Letter", "612 x 792 pts (letter)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + (c.paper ? c.paper : "-"));
        const QString pdf = path(QStringLiteral("paper.pdf"));
        QStringList arguments{QStringLiteral("print"), m_help, QStringLiteral("--item"), QStringLiteral("1"),
                              QStringLiteral("-o"),    pdf};
        if (c.paper)
            arguments << QStringLiteral("--paper") << QLatin1String(c.paper);
        ASSERT_EQ(RunProgram(QStringLiteral(QVL_BINARY), arguments, QLatin1String(c.locale)).exitCode, 0);
        const ProcessRun info = RunProgram(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.out.contains(QByteArray("Page size:       ") + c.size)) << info.out.toStdString();
    }
}

TEST_F(QvlPrintTest, PdfPositionsOfTitleLabelsAndLines)
{
    struct Case
    {
        const char *style;
        const char *paper;
        double paperWidth; // points, as Qt rounds its paper sizes
    };
    const Case cases[] = {{"main", "Letter", 612}, {"viewer", "A4", 595}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        const QString pdf = path(QStringLiteral("%1.pdf").arg(QLatin1String(c.style)));
        const ProcessRun run = Qvl({QStringLiteral("print"), m_help, QStringLiteral("--title"),
                                    QStringLiteral("Moorings"), QStringLiteral("-o"), pdf, QStringLiteral("--style"),
                                    QLatin1String(c.style), QStringLiteral("--paper"), QLatin1String(c.paper)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

        // "Courier New" comes out as its metric twin.
        const ProcessRun fonts = RunProgram(QStringLiteral("pdffonts"), {pdf});
        EXPECT_TRUE(fonts.out.contains("LiberationMono")) << fonts.out.toStdString();

        const std::vector<Word> words = Words(pdf);
        std::map<int, std::vector<Word>> pages;
        for (const Word &w : words)
            pages[w.page].push_back(w);
        ASSERT_EQ(pages.size(), 2u);
        int row = 0;
        for (auto &[page, onPage] : pages) {
            SCOPED_TRACE(page);
            // The header's words lie above 0.5 in, the body's below; each in
            // reading order.
            std::vector<Word> header, body;
            for (const Word &w : onPage)
                (w.yMin < 36 ? header : body).push_back(w);
            const auto readingOrder = [](const Word &a, const Word &b) {
                return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
            };
            std::sort(header.begin(), header.end(), [](const Word &a, const Word &b) { return a.xMin < b.xMin; });
            std::sort(body.begin(), body.end(), readingOrder);
            ASSERT_EQ(header.size(), 3u);
            // The title at 0.75 in from the left, its line's top at 0.25 in.
            const Word &title = header[0];
            EXPECT_EQ(title.text, QStringLiteral("Moorings"));
            EXPECT_NEAR(title.xMin, 54, 0.1);
            EXPECT_NEAR(title.yMin, 18, 0.5);
            // "Page N" on the title's line, ending at the right margin.
            const Word &label = header[1];
            const Word &number = header[2];
            EXPECT_EQ(label.text, QStringLiteral("Page"));
            EXPECT_EQ(number.text, QString::number(page));
            EXPECT_NEAR(number.xMax, c.paperWidth - 54, 0.1);
            EXPECT_NEAR(label.yMin, 18, 0.5);
            // Body lines: "row N" each, at 0.75 in, from 5 line heights down
            // and one line height apart.
            std::vector<double> tops;
            for (size_t i = 0; i + 1 < body.size(); i += 2) {
                EXPECT_EQ(body[i].text, QStringLiteral("row"));
                EXPECT_EQ(body[i + 1].text, QString::number(++row));
                EXPECT_NEAR(body[i].xMin, 54, 0.1);
                tops.push_back(body[i].yMin);
            }
            ASSERT_GT(tops.size(), 10u);
            const double lineHeight = (tops.back() - tops.front()) / static_cast<double>(tops.size() - 1);
            for (size_t i = 1; i < tops.size(); ++i)
                EXPECT_NEAR(tops[i] - tops[i - 1], lineHeight, 0.01);
            // The words' own boxes are one line high.
            EXPECT_NEAR(body[0].yMax - body[0].yMin, lineHeight, 0.1);
            // The label is in the body font: its box starts as far above its
            // line's top (0.25 in) as the body's boxes above theirs.
            EXPECT_NEAR((body[0].yMin - label.yMin + 18) / lineHeight, 5.0, 0.01);
            // The last line ends within the bottom margin.
            const double paperHeight = c.paper == std::string("A4") ? 842 : 792;
            EXPECT_LE(tops.back() + lineHeight, paperHeight - 36 + 0.5);
        }
        EXPECT_EQ(row, 100);
    }
}

// A UTF-8 item whose characters the print face lacks: the CJK and the
// check mark come out in faces that hold them, as text poppler reads back
// (the emoji is drawn too, but Qt's PDF writer maps no character beyond
// U+FFFF back to its glyph, so poppler cannot read it); a long line of
// ideographs wraps between whole characters.
TEST_F(QvlPrintTest, CharactersThePrintFaceLacksComeOutInOtherFaces)
{
    const std::string ideographs = "\xE5\x94\xAF\xE7\x84\xB6"; // 唯然
    const std::string check = "\xE2\x9C\x93";                  // ✓
    const std::string emoji = "\xF0\x9F\x98\x80";              // 😀
    std::string longLine;
    for (int i = 0; i < 60; ++i)
        longLine += ideographs;
    core::HelpFileContents contents;
    contents.codePage = core::CodePage::ForName("UTF-8");
    contents.items = {
        {ideographs + " " + check, "done " + check + " " + emoji + " " + ideographs + "\r\n" + longLine, 0, {8, 1}}};
    const QString help = path(QStringLiteral("unicode.qvl"));
    ASSERT_TRUE(core::WriteHelpFile(help, contents).ok);
    const QString pdf = path(QStringLiteral("unicode.pdf"));
    const ProcessRun run =
        Qvl({QStringLiteral("print"), help, QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("-o"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const ProcessRun fonts = RunProgram(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.out.contains("LiberationMono")) << fonts.out.toStdString();
    EXPECT_TRUE(fonts.out.contains("CJK")) << fonts.out.toStdString();

    const ProcessRun text =
        RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString printed = QString::fromUtf8(text.out);
    const QString title = QString::fromStdString(ideographs + " " + check);
    EXPECT_TRUE(printed.startsWith(title)) << text.out.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("done ") + QString::fromStdString(check))) << text.out.toStdString();
    EXPECT_FALSE(printed.contains(QLatin1Char('?')) || printed.contains(QChar::ReplacementCharacter));
    // The long line comes out on several lines, each of whole ideographs,
    // nothing lost.
    QString body;
    int wrapped = 0;
    for (const QString &line : printed.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && trimmed.count(QString::fromStdString(ideographs)) * 2 == trimmed.size()) {
            body += trimmed;
            ++wrapped;
        }
    }
    EXPECT_GT(wrapped, 1);
    EXPECT_EQ(body, QString::fromStdString(longLine));
}

} // namespace
} // namespace qv::cli
