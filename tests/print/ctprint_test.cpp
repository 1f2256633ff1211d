// SPDX-License-Identifier: MIT
// The printer class against a recording printer: positions in inches to
// device units, clipping at the margins, fitting, fonts, lines per page,
// duplex, the printer choice and the error messages.
#include "testing/scripteddialogs.h"
#include "print/ctprint.h"
#include "testing/recordingdevice.h"

#include <gtest/gtest.h>

namespace qv::print {
namespace {

// 600 dpi Letter with 0.25 in unprintable edges; a 10 pt font is 83 device
// units high, its characters 50 wide, its lines 94 high.
class PrinterTest : public ::testing::Test
{
protected:
    // Created at the first call, so a test can set up m_device.config() before the printer class
    // exists, as the failing starts below do.
    cTPrint &printer()
    {
        if (!m_printer)
            m_printer = std::make_unique<cTPrint>(m_device, m_dialogs);
        return *m_printer;
    }
    // Attached, margins of the print layout, a 10 pt font.
    cTPrint &ready()
    {
        printer().UseDefaultPrinter();
        // The first two are the side margins, then top and bottom, in inches from the paper's
        // edge. On Letter they leave 0.75 to 7.75 across and 0.25 to 10.5 down.
        printer().SetMargins(0.75, 0.75, 0.25, 0.5);
        printer().SetFont(QStringLiteral("Courier New"), 10, QString());
        return printer();
    }
    std::vector<RecordingDevice::Text> texts() const { return m_device.texts(); }

    RecordingDevice m_device;
    core::ScriptedDialogs m_dialogs;
    // Declared last and so destroyed first: the printer class never outlives the device and the
    // dialogs it was given.
    std::unique_ptr<cTPrint> m_printer;
};

TEST_F(PrinterTest, PositionsInInchesBecomeDeviceUnitsOfThePrintableArea)
{
    cTPrint &p = ready();
    double width = 0, height = 0;
    p.CharSize(width, height);
    EXPECT_DOUBLE_EQ(height, 94.0 / 600);
    EXPECT_DOUBLE_EQ(width, 50.0 / 600);

    // y = 0 moves one line down from the last position, x = 0 keeps the column.
    p.SetPosition(1.0, 2.0);
    p.PrintText(QStringLiteral("one"), 0, 0);
    p.PrintText(QStringLiteral("two"), 0, 0);
    p.PrintText(QStringLiteral("three"), 0, 0);
    p.PrintText(QStringLiteral("at"), 2.0, 3.0);
    p.PrintText(QStringLiteral("below"), 0, 0);
    const auto t = texts();
    ASSERT_EQ(t.size(), 5u);
    // Device positions count from the corner of the printable area, 150 units in from the paper's
    // edge, so x is 600 - 150 = 450. SetPosition prints nothing, and the first text already goes
    // one line below it: y is 1144, then 1238 and 1332.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].x, 600 - 150);
        EXPECT_EQ(t[i].y, 1200 + (i + 1) * 94 - 150);
    }
    // A position given outright is used as it is, without a line added: 1800 - 150 = 1650. It then
    // becomes the start for the next text, which lands at 1744 in the same column.
    EXPECT_EQ(t[3].x, 1200 - 150);
    EXPECT_EQ(t[3].y, 1800 - 150);
    EXPECT_EQ(t[4].x, 1200 - 150);
    EXPECT_EQ(t[4].y, 1800 + 94 - 150);
    EXPECT_EQ(t[0].font.face, QStringLiteral("Courier New"));
}

TEST_F(PrinterTest, ClipsAtTheMarginsAndDropsLinesOutsideThem)
{
    struct Case
    {
        const char *name;
        QString text;
        double x, y;
        std::optional<QString> printed; // nothing: no line at all
        // Where the kept part starts, in units of the printable area: text cut on the left starts
        // at the margin, 450 - 150 = 300, not where it was asked for.
        int px;
    };
    // Only whole characters of 50 units are cut. From 0.5 in, 150 units lie left of the margin, so
    // three characters go; from 7.0 in, 450 units remain up to the right margin, so nine stay. A
    // line that ends exactly on the bottom margin prints, and one unit lower it is dropped whole.
    const QString twenty = QStringLiteral("abcdefghijklmnopqrst"); // 1000 units, 1.667 in
    // Printable from 450 (0.75 in) to 4650 (7.75 in) across; lines must end by
    // 6150 (10.5 in) down and start at 0.25 in or lower.
    const Case cases[] = {
        {"inside", twenty, 1.0, 1.0, twenty, 450},
        {"left part cut at the left margin", twenty, 0.5, 1.0, twenty.mid(3), 300},
        {"right part cut at the right margin", twenty, 7.0, 1.0, twenty.left(9), 4050},
        {"on the paper's edge", twenty, 0.25, 1.0, twenty.mid(6), 300},
        {"above the top margin", twenty, 1.0, 0.2, std::nullopt, 0},
        {"at the top margin", twenty, 1.0, 0.25, twenty, 450},
        {"ends at the bottom margin", twenty, 1.0, 10.5 - 94.0 / 600, twenty, 450},
        {"ends below the bottom margin", twenty, 1.0, 10.5 - 93.0 / 600, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice device;
        // No printer is chosen here and SetMargins attaches none, so the text can only reach the
        // device through the default printer being attached on the way.
        cTPrint p(device, m_dialogs);
        p.SetMargins(0.75, 0.75, 0.25, 0.5);
        p.SetFont(QStringLiteral("Courier New"), 10, QString());
        p.PrintText(c.text, c.x, c.y);
        if (!c.printed) {
            EXPECT_TRUE(device.texts().empty());
            // A dropped line leaves no record, not even an empty text, so there is no first entry
            // to look at.
            continue;
        }
        ASSERT_EQ(device.texts().size(), 1u);
        EXPECT_EQ(device.texts()[0].text, *c.printed);
        EXPECT_EQ(device.texts()[0].x, c.px);
    }
}

TEST_F(PrinterTest, FitTextTakesHeadsTailsOrNothing)
{
    cTPrint &p = ready();
    const QString text = QStringLiteral("abcdefghij"); // 50 units a character
    struct Case
    {
        double width;
        QString fitted;
    };
    // A positive width takes characters from the start, a negative one from the end, and a width
    // beyond the text takes all of it. Only whole characters count: 274 units hold five of 50,
    // exactly 300 hold six, and 1 unit holds none.
    const Case cases[] = {
        {0.0, QString()},
        {250.0 / 600, QStringLiteral("abcde")},
        {274.0 / 600, QStringLiteral("abcde")},
        {300.0 / 600, QStringLiteral("abcdef")},
        {-150.0 / 600, QStringLiteral("hij")},
        {-10.0, text},
        {10.0, text},
        {1.0 / 600, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(p.FitText(text, c.width), c.fitted);
    }
    EXPECT_DOUBLE_EQ(p.TextWidth(text), 500.0 / 600);
}

// What fits ends between characters as the user sees them, from either
// end: an emoji (two UTF-16 units) or a letter with its combining accent
// is taken whole or not at all.
TEST_F(PrinterTest, FitTextNeverCutsACharacter)
{
    cTPrint &p = ready();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // 😀, 100 units
    const QString accented = QStringLiteral("e\u0301");          // é as e and a combining accent
    struct Case
    {
        const char *name;
        QString text;
        double width;
        QString fitted;
    };
    // Each UTF-16 unit measures 50, so a count of units alone would go wrong here. After "ab", 150
    // units leave 50, enough for half an emoji or for an e without its accent, and both must be
    // left out. From the end, 150 units hold one emoji of 100 and half of the other, so one is
    // taken.
    const Case cases[] = {
        {"a head before an emoji", QStringLiteral("ab") + emoji, 150.0 / 600, QStringLiteral("ab")},
        {"a tail after an emoji", emoji + QStringLiteral("ab"), -150.0 / 600, QStringLiteral("ab")},
        {"a tail of emoji", QStringLiteral("a") + emoji + emoji, -150.0 / 600, emoji},
        {"a head before an accent", QStringLiteral("ab") + accented, 150.0 / 600, QStringLiteral("ab")},
        {"a tail with the accented letter", QStringLiteral("ab") + accented, -100.0 / 600, accented},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p.FitText(c.text, c.width), c.fitted);
    }
}

TEST_F(PrinterTest, StyleLettersAreLowerCaseAnywhere)
{
    struct Case
    {
        const char *style;
        int weight;
        bool italic, underline;
    };
    // The letters b, i and u work at any place in the string; capitals and other letters have no
    // effect. "B" follows "ub", so it also shows that bold and underline do not carry over from
    // the font set before.
    const Case cases[] = {
        {"", 400, false, false},  {"b", 700, false, false},  {"bu", 700, false, true},   {"ub", 700, false, true},
        {"B", 400, false, false}, {"xiz", 400, true, false}, {"BIU", 400, false, false}, {"biu", 700, true, true},
    };
    cTPrint &p = printer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        p.SetFont(QStringLiteral("Courier New"), 12, QString::fromLatin1(c.style));
        EXPECT_EQ(m_device.font().weight, c.weight);
        EXPECT_EQ(m_device.font().italic, c.italic);
        EXPECT_EQ(m_device.font().underline, c.underline);
        // The character height, truncated: 600 * 12 / 72.
        EXPECT_EQ(m_device.font().height, -100);
    }
    p.SetFont(QStringLiteral("Courier New"), 9, QString());
    // 600 * 9 / 72 is exactly 75. The minus sign follows the GDI rule that a negative height means
    // the characters themselves, not the whole line cell.
    EXPECT_EQ(m_device.font().height, -75);
    p.SetFont(QStringLiteral("Courier New"), 7, QString());
    EXPECT_EQ(m_device.font().height, -58); // 58.33 truncated
}

TEST_F(PrinterTest, LinesPerPageCountsTheTopEdgeInWholeInches)
{
    struct Case
    {
        const char *name;
        // The sixth number is the top edge and the seventh the printable height; the bottom edge
        // is what remains. In the fourth case 6600 - 150 - 6000 = 450 units, or 0.75 in.
        DeviceMetrics metrics;
        double y;
        int lines;
    };
    // 94 units a line at 600 dpi: 0.15667 in.
    const Case cases[] = {
        // 11 - 0.5 - 0.25 = 10.25 in: 65.4 lines
        {"0.25 in edges", {600, 600, 5100, 6600, 150, 150, 6300}, 0, 65},
        // The 0.2 in top edge counts as 0: the top margin holds.
        {"0.2 in top edge", {600, 600, 5100, 6600, 120, 120, 6360}, 0, 65},
        // 1.25 in counts as 1 in: 11 - 0.5 - 1 = 9.5 in, 60.6 lines.
        {"1.25 in top edge", {600, 600, 5100, 6600, 150, 750, 5700}, 0, 60},
        // A 0.75 in bottom edge is more than the margin: 11 - 0.75 - 0.25.
        {"0.75 in bottom edge", {600, 600, 5100, 6600, 150, 150, 6000}, 0, 63},
        // y below the top margin counts: 11 - 0.5 - 2.
        {"from y", {600, 600, 5100, 6600, 150, 150, 6300}, 2.0, 54},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice device;
        device.config().metrics = c.metrics;
        cTPrint p(device, m_dialogs);
        p.SetMargins(0.75, 0.75, 0.25, 0.5);
        p.SetFont(QStringLiteral("Courier New"), 10, QString());
        // Lines start at the largest of y, the top margin and the top edge cut to whole inches,
        // and stop at the larger of bottom margin and bottom edge. The last line must fit whole:
        // 10 in hold 63.8 lines and give 63, and from y = 2 there are 8.5 in, 54.3 lines, giving
        // 54.
        EXPECT_EQ(p.LinesPerPage(c.y), c.lines);
    }
}

TEST_F(PrinterTest, DefaultPrinterNameIsTheDeviceStringsFirstFieldTrimmed)
{
    struct Case
    {
        QString device;
        QString name;
    };
    // The name runs up to the first comma, or to the end if there is none, and loses the spaces on
    // both sides. One of 130 characters is cut to 126.
    const Case cases[] = {
        {QStringLiteral("  Laser 5  ,winspool,Ne00:"), QStringLiteral("Laser 5")},
        {QStringLiteral("  Solo  "), QStringLiteral("Solo")},
        {QStringLiteral("QuorvelPDF"), QStringLiteral("QuorvelPDF")},
        {QString(130, QLatin1Char('x')), QString(126, QLatin1Char('x'))},
    };
    for (const Case &c : cases) {
        RecordingDevice device;
        device.config().defaultPrinter = c.device;
        cTPrint p(device, m_dialogs);
        EXPECT_EQ(p.UseDefaultPrinter(), c.name);
        // The printer is opened once, by the trimmed and shortened name that was returned, not by
        // the full device string.
        EXPECT_EQ(device.calls(), QStringList{QStringLiteral("OpenPrinter ") + c.name});
    }
}

TEST_F(PrinterTest, OnlyTheOperationsThatNeedAPrinterAttachTheDefaultOne)
{
    cTPrint &p = printer();
    p.SetMargins(1, 1, 1, 1);
    p.SetPosition(1, 1);
    // With no printer attached this is ignored, and CanDuplex answers 0 without looking for one.
    p.SetDuplex(2);
    EXPECT_EQ(p.CanDuplex(), 0);
    p.EndPage();
    // Must come before PageSize, the first call here that attaches a printer and so adds to the
    // record.
    EXPECT_TRUE(m_device.calls().isEmpty());
    double width = 0, height = 0;
    p.PageSize(width, height);
    // The size is that of the whole paper, not of the printable area, which is 0.25 in smaller on
    // each side.
    EXPECT_DOUBLE_EQ(width, 8.5);
    EXPECT_DOUBLE_EQ(height, 11.0);
    p.PageSize(width, height);
    // Two calls of PageSize leave one OpenPrinter: once attached, the printer stays in use.
    EXPECT_EQ(m_device.calls(), QStringList{QStringLiteral("OpenPrinter Recorder")});
    // Without a default printer nothing attaches and nothing is printed.
    RecordingDevice none;
    none.config().defaultPrinter.clear();
    cTPrint q(none, m_dialogs);
    q.PrintText(QStringLiteral("lost"), 1, 1);
    // Without a printer there is no page to measure, so the answer is 0 lines.
    EXPECT_EQ(q.LinesPerPage(0), 0);
    EXPECT_TRUE(none.texts().empty());
}

TEST_F(PrinterTest, ChoosingAndCancellingAPrinter)
{
    RecordingDevice device;
    // An empty choice makes the recording printer act as if the user had cancelled the dialog.
    device.config().choice.clear();
    cTPrint p(device, m_dialogs);
    // With no printer chosen before, a cancel returns an empty name, and the default printer is
    // not attached in its place.
    EXPECT_EQ(p.ChoosePrinter(), QString());

    device.config().offersDuplex = true;
    device.config().choice = QStringLiteral("Duplexer");
    EXPECT_EQ(p.ChoosePrinter(), QStringLiteral("Duplexer"));
    EXPECT_EQ(p.CanDuplex(), 1);
    p.SetDuplex(0);
    p.SetDuplex(2);
    // A cancel keeps the printer, not its settings record.
    device.config().choice.clear();
    // After a cancel the caller still gets the name of the printer in use, so a name returned does
    // not prove that a new choice was made.
    EXPECT_EQ(p.ChoosePrinter(), QStringLiteral("Duplexer"));
    EXPECT_EQ(p.CanDuplex(), 0);
    p.SetDuplex(2);
    // The whole record is compared, so it also shows what never reached the device: SetDuplex(0),
    // and the SetDuplex(2) after the cancel, when CanDuplex is 0 again.
    EXPECT_EQ(device.calls(),
              (QStringList{QStringLiteral("ChoosePrinter cancelled"), QStringLiteral("ChoosePrinter Duplexer"),
                           QStringLiteral("Duplex 2"), QStringLiteral("ChoosePrinter cancelled")}));
}

TEST_F(PrinterTest, NoDuplexOnAPrinterWithoutIt)
{
    cTPrint &p = printer();
    // This printer does not offer duplex, so even a printer picked in the dialog answers 0 and the
    // request for mode 2 is dropped.
    EXPECT_EQ(p.ChoosePrinter(), QStringLiteral("Recorder"));
    EXPECT_EQ(p.CanDuplex(), 0);
    p.SetDuplex(2);
    EXPECT_FALSE(m_device.calls().contains(QStringLiteral("Duplex 2")));
}

TEST_F(PrinterTest, FailedStartsAreReportedAndTheJobGoesOn)
{
    // Set before ready() so that both failures are in place when the job starts.
    m_device.config().failStartDocument = true;
    m_device.config().failStartPage = true;
    cTPrint &p = ready();
    p.StartDocument(QString(70, QLatin1Char('J')));
    p.StartPage();
    p.PrintText(QStringLiteral("still"), 1, 1);
    p.EndPage();
    p.EndDocument();
    // An assertion that stops the test, because the messages are read by index below. EndPage and
    // EndDocument add none of their own.
    ASSERT_EQ(m_dialogs.messages().size(), 2u);
    for (const core::MessageRequest &m : m_dialogs.messages()) {
        EXPECT_EQ(m.caption, QStringLiteral("Printer Error"));
        EXPECT_EQ(m.icon, core::MessageIcon::Error);
        EXPECT_EQ(m.buttons, core::MessageButtons::Ok);
        EXPECT_EQ(m.owner, nullptr);
    }
    EXPECT_EQ(m_dialogs.messages()[0].text, QStringLiteral("Document printing error"));
    EXPECT_EQ(m_dialogs.messages()[1].text, QStringLiteral("Page printing error"));
    // The text still goes to the device although both the document and the page failed to start.
    EXPECT_EQ(m_device.texts().size(), 1u);
    // The job name is cut to 63 characters.
    EXPECT_TRUE(m_device.calls().contains(QStringLiteral("StartDocument ") + QString(63, QLatin1Char('J'))));
    // The fixture still holds the printer object here, so the close comes from EndDocument and not
    // from a destructor. It must happen after failed starts too.
    EXPECT_EQ(m_device.calls().last(), QStringLiteral("ClosePrinter"));
}

TEST_F(PrinterTest, AJobLostAtItsEndIsReportedOnce)
{
    struct Case
    {
        const char *name;
        bool failStart;
        QStringList messages;
    };
    const Case cases[] = {
        {"lost at the end", false, {"Document printing error"}},
        // A job refused at its start is not reported again at its end.
        {"refused at the start", true, {"Document printing error", "Page printing error"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDevice device;
        core::ScriptedDialogs dialogs;
        // One flag fails both the document and the page, so a refused start gives two messages, in
        // that order.
        device.config().failStartDocument = c.failStart;
        device.config().failStartPage = c.failStart;
        // The end fails in both cases, so only the state of the start decides whether EndDocument
        // reports it.
        device.config().failEndDocument = true;
        cTPrint p(device, dialogs);
        // The printer comes from the dialog, and a job without one would prove nothing, so an
        // empty name stops the test.
        ASSERT_FALSE(p.ChoosePrinter().isEmpty());
        p.StartDocument(QStringLiteral("Job"));
        p.StartPage();
        p.PrintText(QStringLiteral("text"), 1, 1);
        p.EndPage();
        p.EndDocument();
        QStringList texts;
        for (const core::MessageRequest &m : dialogs.messages())
            texts << m.text;
        // Compares number and order of the messages: a second report of the same lost job would
        // make the list longer and fail.
        EXPECT_EQ(texts, c.messages);
        // The printer is closed last whether the job was refused at its start or lost at its end.
        EXPECT_EQ(device.calls().last(), QStringLiteral("ClosePrinter"));
    }
}

} // namespace
} // namespace qv::print
