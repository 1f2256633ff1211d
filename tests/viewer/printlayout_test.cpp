// SPDX-License-Identifier: MIT
// The print layout against a recording printer: wrapping, tabs, pages and
// their headers, duplex, the page foot and the two windows' styles.
#include "testing/scripteddialogs.h"
#include "testing/recordingdevice.h"
#include "viewer/printlayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv::viewer {
namespace {

using print::RecordingDevice;

// 600 dpi with 0.25 in unprintable edges. The narrow paper leaves 1000
// device units between the margins: 20 characters of the viewer's 10 pt
// (83 units high, 50 wide, lines of 94).
RecordingDevice::Config NarrowPaper()
{
    RecordingDevice::Config config;
    config.metrics = {600, 600, 1900, 6600, 150, 150, 6300};
    return config;
}

struct Printout
{
    RecordingDevice device;
    core::ScriptedDialogs dialogs;

    explicit Printout(RecordingDevice::Config config = NarrowPaper())
        : device(std::move(config))
    {
    }
    Printout &print(const QString &text, const PrintStyle &style = ViewerPrintStyle(),
                    const QString &title = QStringLiteral("Title"))
    {
        PrintHelpItem(device, dialogs, style, title, text);
        return *this;
    }
    // A page's body: everything below its two header texts.
    QStringList body(int page) const
    {
        QStringList lines;
        const auto texts = device.textsOfPage(page);
        for (size_t i = 2; i < texts.size(); ++i)
            lines << texts[i].text;
        return lines;
    }
};

TEST(PrintLayout, ParagraphsWrapAtBreakCharacters)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"a line that fits keeps its indentation", QStringLiteral("    indented text"), {"    indented text"}},
        {"wrapped lines lose their blanks, the last word stays",
         QStringLiteral("aaaa bbbb cccc dddd eeee ffff"),
         {"aaaa bbbb cccc dddd", "eeee ffff"}},
        {"an opening bracket starts the next line",
         QStringLiteral("call this function(argument) now"),
         {"call this function", "(argument) now"}},
        {"a hyphen ends its line", QStringLiteral("well-known-long-words-here"), {"well-known-long-", "words-here"}},
        {"tabs to columns 1, 9 and 17", QStringLiteral("a\tbb\tc"), {"a       bb      c"}},
        {"a one-character last line", QStringLiteral("aaaaaaaaa bbbbbbbbb c"), {"aaaaaaaaa bbbbbbbbb", "c"}},
        {"a one-character last paragraph", QStringLiteral("first\r\nx"), {"first", "x"}},
        {"an empty line between paragraphs", QStringLiteral("one\r\n\r\ntwo"), {"one", "", "two"}},
        {"a lone LF is no break", QStringLiteral("a\nb"), {"a\nb"}},
        {"a word wider than the line is split where it is full",
         QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQ"),
         {"abcdefghijklmnopqrst", "uvwxyzABCDEFGHIJKLMN", "OPQ"}},
        {"a long word behind an opening bracket",
         QStringLiteral("(abcdefghijklmnopqrstuvwxyz"),
         {"(abcdefghijklmnopqrs", "tuvwxyz"}},
        {"a long word inside a paragraph",
         QStringLiteral("go abcdefghijklmnopqrstuvwxyz end"),
         {"go", "abcdefghijklmnopqrst", "uvwxyz end"}},
        {"blanks left after a wrap make no line", QStringLiteral("aaaa bbbb cccc dddd     "), {"aaaa bbbb cccc dddd"}},
        // A character as the user sees it is never cut in two: an emoji is
        // two UTF-16 units, a flag four, an accented letter may be two.
        {"an emoji is not cut where the line is full",
         QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(10),
         {QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(9),
          QString::fromUtf8("\xF0\x9F\x98\x80")}},
        {"a flag stays whole",
         QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA").repeated(5),
         {QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA").repeated(4),
          QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA")}},
        {"a letter keeps its combining accent",
         QStringLiteral("abcdefghijklmnopqrse\u0301x"),
         {"abcdefghijklmnopqrs", QStringLiteral("e\u0301x")}},
        {"an accented letter is one column before a tab",
         QStringLiteral("e\u0301\tx"),
         {QStringLiteral("e\u0301       x")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Printout p;
        p.print(c.text);
        EXPECT_EQ(p.body(1), c.lines);
        EXPECT_EQ(p.device.pages(), 1);
    }
}

TEST(PrintLayout, EveryPageCarriesTheTitleAndItsLabel)
{
    // 65 lines a page on 11 in paper (10.25 in / 94 units), lines 5 to 66:
    // 62 lines on each page.
    QStringList lines;
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("line %1").arg(i);
    Printout p;
    p.print(lines.join(QStringLiteral("\r\n")), ViewerPrintStyle(), QStringLiteral("Tides"));
    ASSERT_EQ(p.device.pages(), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const auto texts = p.device.textsOfPage(page);
        ASSERT_GE(texts.size(), 3u);
        // The title at 0.75 in, 0.25 in, in 12 pt underlined.
        EXPECT_EQ(texts[0].text, QStringLiteral("Tides"));
        EXPECT_EQ(texts[0].x, 450 - 150);
        EXPECT_EQ(texts[0].y, 150 - 150);
        EXPECT_EQ(texts[0].font.height, -100);
        EXPECT_TRUE(texts[0].font.underline);
        // The label on the same line, ending at the right margin, in the body font.
        const QString label = QStringLiteral("Page %1").arg(page);
        EXPECT_EQ(texts[1].text, label);
        EXPECT_EQ(texts[1].x, 1900 - 450 - 50 * static_cast<int>(label.size()) - 150);
        EXPECT_EQ(texts[1].y, 0);
        EXPECT_EQ(texts[1].font.height, -83);
        EXPECT_FALSE(texts[1].font.underline);
        // Body lines from 5 line heights down, one line height apart.
        for (size_t i = 2; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].x, 300);
            EXPECT_EQ(texts[i].y, static_cast<int>(5 + i - 2) * 94 - 150);
            EXPECT_EQ(texts[i].font.height, -83);
        }
    }
    EXPECT_EQ(p.body(1).size(), 62);
    EXPECT_EQ(p.body(1).last(), QStringLiteral("line 62"));
    EXPECT_EQ(p.body(2).first(), QStringLiteral("line 63"));
    EXPECT_EQ(p.body(3).last(), QStringLiteral("line 130"));
    EXPECT_EQ(p.device.calls(),
              (QStringList{"ChoosePrinter Recorder", "StartDocument Orvenna", "StartPage", "EndPage", "StartPage",
                           "EndPage", "StartPage", "EndPage", "EndDocument", "ClosePrinter"}));
}

TEST(PrintLayout, NoLineIsLostAtThePageFoot)
{
    // Lines of 96 units (0.16 in): 64 lines a page; line 65 would end at
    // 10.56 in, below the 10.5 in limit, so it opens the next page.
    RecordingDevice::Config tall = NarrowPaper();
    tall.height = 96.0 / 83;
    QStringList lines;
    for (int i = 1; i <= 100; ++i)
        lines << QStringLiteral("line %1").arg(i);
    Printout p(tall);
    p.print(lines.join(QStringLiteral("\r\n")));
    QStringList printed = p.body(1);
    EXPECT_EQ(printed.size(), 60);
    printed << p.body(2);
    EXPECT_EQ(printed, lines);
    for (const auto &text : p.device.texts())
        EXPECT_LE(text.y + 96, 6600 - 150 - 300) << text.text.toStdString();
}

TEST(PrintLayout, NoPageIsPrintedWithoutALineOfTheText)
{
    // 62 body lines a page (see above); duplex offered, so the counting
    // pass must agree with the pages printed.
    const QStringList full(62, QStringLiteral("x"));
    struct Case
    {
        const char *name;
        QStringList paragraphs;
        int pages;
        QStringList lastBody;
    };
    const Case cases[] = {
        {"a text that ends on the page's last line", full, 1, full},
        {"a wrapped paragraph that ends on the last line",
         QStringList(60, QStringLiteral("x")) << QStringLiteral("aaaa bbbb cccc dddd eeee ffff"), 1,
         QStringList(60, QStringLiteral("x")) << QStringLiteral("aaaa bbbb cccc dddd") << QStringLiteral("eeee ffff")},
        {"blank lines after a full page", QStringList(full) << QString() << QStringLiteral("   "), 1, full},
        {"one line more", QStringList(full) << QStringLiteral("y"), 2, {"y"}},
        {"blank lines at the break go above the next line",
         QStringList(full) << QString() << QStringLiteral("y"),
         2,
         {"", "y"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice::Config config = NarrowPaper();
        config.offersDuplex = true;
        Printout p(config);
        p.print(c.paragraphs.join(QStringLiteral("\r\n")));
        EXPECT_EQ(p.device.pages(), c.pages);
        EXPECT_EQ(p.body(p.device.pages()), c.lastBody);
        EXPECT_EQ(p.device.calls().filter(QStringLiteral("Duplex")),
                  QStringList{c.pages == 1 ? QStringLiteral("Duplex 1") : QStringLiteral("Duplex 2")});
    }
}

TEST(PrintLayout, ALongTitleStopsShortOfThePageLabel)
{
    const QString title = QStringLiteral("A title much longer than the paper is wide");
    for (const PrintStyle &style : {ViewerPrintStyle(), MainWindowPrintStyle()}) {
        SCOPED_TRACE(style.jobName.toStdString());
        Printout p;
        p.print(QStringList(70, QStringLiteral("x")).join(QStringLiteral("\r\n")), style, title);
        ASSERT_EQ(p.device.pages(), 2);
        for (int page = 1; page <= 2; ++page) {
            const auto texts = p.device.textsOfPage(page);
            const auto &shown = texts[0];
            const auto &label = texts[1];
            EXPECT_EQ(label.text, QStringLiteral("Page %1").arg(page));
            EXPECT_FALSE(shown.text.isEmpty());
            EXPECT_TRUE(title.startsWith(shown.text)) << shown.text.toStdString();
            // At least three of the title's characters clear of the label.
            const int advance = static_cast<int>(std::lround(RecordingDevice::Pixels(shown.font) * 0.6));
            EXPECT_LE(shown.x + advance * static_cast<int>(shown.text.size()), label.x - 3 * advance)
                << shown.text.toStdString();
        }
    }
}

TEST(PrintLayout, DuplexFollowsThePageCount)
{
    struct Case
    {
        const char *name;
        bool offersDuplex;
        int paragraphs;
        const char *duplex; // nullptr: none set
        int pages;
    };
    const Case cases[] = {
        {"one page", true, 10, "Duplex 1", 1},
        {"two pages", true, 70, "Duplex 2", 2},
        {"no duplex, one page", false, 10, nullptr, 1},
        {"no duplex, two pages", false, 70, nullptr, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice::Config config = NarrowPaper();
        config.offersDuplex = c.offersDuplex;
        Printout p(config);
        p.print(QStringList(c.paragraphs, QStringLiteral("x")).join(QStringLiteral("\r\n")));
        EXPECT_EQ(p.device.pages(), c.pages);
        const QStringList duplex = p.device.calls().filter(QStringLiteral("Duplex"));
        EXPECT_EQ(duplex, c.duplex ? QStringList{QString::fromLatin1(c.duplex)} : QStringList{});
        // Chosen before the job starts.
        if (c.duplex) {
            EXPECT_LT(p.device.calls().indexOf(duplex.first()), p.device.calls().indexOf("StartDocument Orvenna"));
        }
    }
}

TEST(PrintLayout, TheTwoWindowsStyles)
{
    // The main window: 9 pt everywhere, job "Quorvel", and an empty text
    // prints its header and one empty line.
    Printout main;
    main.print(QString(), MainWindowPrintStyle(), QStringLiteral("Empty"));
    const auto texts = main.device.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Empty"));
    EXPECT_EQ(texts[0].font.height, -75);
    EXPECT_FALSE(texts[0].font.underline);
    EXPECT_EQ(texts[1].text, QStringLiteral("Page 1"));
    EXPECT_EQ(texts[2].text, QString());
    // 9 pt: 85 units a line.
    EXPECT_EQ(texts[2].y, 5 * 85 - 150);
    EXPECT_TRUE(main.device.calls().contains(QStringLiteral("StartDocument Quorvel")));

    // The viewer prints nothing for an empty text, not even the dialog.
    Printout viewer;
    viewer.print(QString());
    EXPECT_TRUE(viewer.device.calls().isEmpty());
}

TEST(PrintLayout, ACancelledDialogPrintsNothingAndSaysNothing)
{
    RecordingDevice::Config config = NarrowPaper();
    config.choice.clear();
    Printout p(config);
    p.print(QStringLiteral("text"), MainWindowPrintStyle());
    EXPECT_EQ(p.device.calls(), QStringList{QStringLiteral("ChoosePrinter cancelled")});
    EXPECT_TRUE(p.device.texts().empty());
    EXPECT_TRUE(p.dialogs.messages().empty());
}

} // namespace
} // namespace qv::viewer
