// SPDX-License-Identifier: MIT
// Tests of qvl export --to markdown: every document builds back to the same
// bytes.
#include "cli/helpbuilder.h"
#include "cli/markdownexport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qv::cli {
namespace {

using core::HelpFileContents;
using core::HelpItem;

const core::CodePage &Page(const char *name)
{
    const auto page = core::CodePage::ForName(name);
    EXPECT_TRUE(page) << name;
    return *page;
}

// Encodes the document directly, with no Markdown in between, which gives the bytes a round trip
// has to reproduce. The check is an EXPECT because googletest's ASSERT macros return without a
// value and so do not compile in a function that returns a string.
std::string Encode(const HelpFileContents &contents)
{
    const core::EncodeResult encoded = core::EncodeHelpFile(contents);
    EXPECT_TRUE(encoded.ok) << encoded.error.toStdString();
    return encoded.bytes;
}

// Exports the document, builds the Markdown back and compares the files.
void ExpectRoundTrip(const HelpFileContents &contents, const core::CodePage &page)
{
    const MarkdownExport exported = ExportMarkdown(contents, page);
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    // The build gets default options, so levels, formats and the help title can only come back
    // through the Markdown itself. Only the code page is handed to both directions.
    const BuildResult built = BuildHelpFile(exported.markdown, BuildOptions{}, page);
    ASSERT_TRUE(built.ok) << built.error.toStdString() << "\n" << exported.markdown;
    // The failure message prints the Markdown, since that is what shows whether the export or the
    // build went wrong.
    EXPECT_EQ(built.bytes, Encode(contents)) << exported.markdown;
}

// Gives the 128 bytes from 0x80 to 0xFF in ascending order. The counter is an int so that it can
// pass 0xFF and end the loop; an unsigned char would wrap to 0 and never stop.
std::string AllHighBytes()
{
    std::string s;
    for (int b = 0x80; b <= 0xFF; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// A table of documents that are each awkward in one way, all checked by the same round trip. Only
// equality of the bytes counts here; the tests further down pin how the Markdown looks.
TEST(MarkdownExport, DocumentsBuildBackByteForByte)
{
    const std::string high = AllHighBytes();
    struct Case
    {
        const char *name;
        const char *codePage;
        HelpFileContents contents;
    };
    // Each document lists its items and then the help title; an item is title, text, level and
    // format, where level 0 is a topic and 1 a note. A literal such as "\xEF\xBB\xBF" stands apart
    // from the "first" after it because a hex escape takes in every hex digit that follows, and f
    // is one.
    const Case cases[] = {
        {"topics and notes with CR LF texts and tabs",
         "CP1252",
         {{{"One", "first\r\n\tsecond\tcolumn\r\n\r\nlast", 0, {8, 1}}, {"Two", "x", 1, {8, 1}}}, "Help"}},
        {"every byte from 0x80 to 0xFF in CP1252", "CP1252", {{{high, high + "\r\n" + high, 0, {8, 1}}}, high}},
        {"every byte from 0x80 to 0xFF in CP1251", "CP1251", {{{high, high, 1, {8, 1}}}, high}},
        {"CP932 text: double-byte characters and half-width katakana",
         "CP932",
         {{{"\x83\x77\x83\x8B\x83\x76", "\x93\xFA\x96\x7B\x8C\xEA\r\n\xB6\xC0\xB6\xC5 \x5C path", 0, {8, 1}}},
          "\x83\x77\x83\x8B\x83\x76"}},
        {"UTF-8 as the code page, a byte order mark starting a title and lines",
         "UTF-8",
         {{{"\xEF\xBB\xBFT\xC3\xA9",
            "\xEF\xBB\xBF"
            "first\r\n\xEF\xBB\xBF# second \xF0\x9F\x98\x80",
            0,
            {8, 1}}},
          "\xEF\xBB\xBFhelp"}},
        {"empty texts and titles", "CP1252", {{{"", "", 0, {8, 1}}, {"", "", 1, {8, 1}}}, ""}},
        {"texts that start with # or look like headings",
         "CP1252",
         {{{"T", "# not a topic\r\n## not a note\r\n### deep\r\n#\r\n#include <x>", 0, {8, 1}}}, ""}},
        {"texts with leading and trailing blank lines",
         "CP1252",
         {{{"T", "\r\n\r\n  \r\nmiddle\r\n\r\n\t\r\n", 0, {8, 1}}, {"U", "\r\n", 0, {8, 1}}, {"V", " ", 0, {8, 1}}},
          ""}},
        {"lone CR and LF, a CR before a line's end",
         "CP1252",
         {{{"T", "a\rb\nc\r\r\nd\r", 0, {8, 1}}, {"U", "\n", 1, {8, 1}}, {"V", "\r", 1, {8, 1}}}, ""}},
        {"notes before the first topic", "CP1252", {{{"Early", "e", 1, {8, 1}}, {"Late", "l", 0, {8, 1}}}, ""}},
        {"levels 2 and -1 and the extremes",
         "CP1252",
         {{{"A", "", 2, {8, 1}}, {"B", "", -1, {8, 1}}, {"C", "", INT32_MIN, {8, 1}}, {"D", "", INT32_MAX, {8, 1}}},
          ""}},
        {"formats {0, 0}, {4, 1} and odd ones",
         "CP1252",
         {{{"A", "", 0, {0, 0}}, {"B", "", 1, {4, 1}}, {"C", "", 0, {-3, 7}}, {"D", "", 0, {8, 0}}}, ""}},
        {"a help title and none", "CP1252", {{{"T", "", 0, {8, 1}}}, "  \"Quoted\" -->\r\nhelp\\ "}},
        {"titles a heading cannot hold as they are",
         "CP1252",
         {{{" lead", "", 0, {8, 1}},
           {"trail\t", "", 1, {8, 1}},
           {"two\r\nlines", "", 0, {8, 1}},
           {"   ", "", 1, {8, 1}},
           {"# hashes #", "", 0, {8, 1}},
           {"<!-- qvl: level=3 -->", "", 0, {8, 1}}},
          ""}},
        {"fenced code: headings inside stay plain, an unclosed fence is escaped",
         "CP1252",
         {{{"Install", "```sh\r\n# install it\r\n```\r\n# outside\r\n~~~\r\n## inside\r\n", 0, {8, 1}},
           {"Open", "````\r\n# after an open fence\r\n```\r\nstill open", 1, {8, 1}},
           {"Nested", "~~~~\r\n```\r\n# x\r\n~~~\r\n```\r\n", 1, {8, 1}}},
          ""}},
        {"lines that look like escapes or qvl comments",
         "CP1252",
         {{{"T",
            "\\# one\r\n\\\\## two\r\n\\```\r\n<!-- qvl: line=\"x\" -->\r\n\\<!-- qvl:\r\n\\plain\r\n\\",
            0,
            {8, 1}}},
          ""}},
        {"fenced code holding qvl's own syntax, backslashes and fence-like lines",
         "CP1252",
         {{{"Syntax",
            "```md\r\n<!-- qvl: line=\"x\" -->\r\n<!-- qvl: level=2 -->\r\n\\# escaped\r\n\\\r\n# heading\r\n"
            "\\```\r\n~~~\r\n```",
            0,
            {8, 1}}},
          ""}},
        {"fenced code that cannot stay a fence: lone CR and LF, a CR at a line's end, no closing fence",
         "CP1252",
         {{{"CR", "```\r\n# a\rb\r\n\\# kept\r\n```", 0, {8, 1}},
           {"LF", "~~~\r\nc\nd\r\n<!-- qvl: level=2 -->\r\n~~~\r\n# after", 1, {8, 1}},
           {"End", "```\r\nline\r\r\n```", 1, {8, 1}},
           {"Open", "text\r\n```sh\r\n# install it\r\n\\\r\n<!-- qvl: line=\"x\" -->", 0, {8, 1}},
           {"Two", "```\r\nok\r\n```\r\n```\r\nbad\r\r\n```\r\n```\r\n\\# open", 1, {8, 1}}},
          ""}},
        {"control characters, NUL and DEL",
         "CP1252",
         {{{std::string("a\0b", 3), std::string("\0\x01\x1B[0m\x7F\f\v", 8), 0, {8, 1}}}, std::string("\0", 1)}},
    };
    // A fatal failure inside ExpectRoundTrip returns from that helper only, so the remaining cases
    // still run, and the trace says which one failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRoundTrip(c.contents, Page(c.codePage));
    }
}

// Pins the exact text, because a round trip would also succeed with needless escapes or comments.
// Levels 0 and 1, format {8, 1} and an empty help title leave no qvl comment behind, CR LF becomes
// LF, and the CP1252 byte E9 comes out as UTF-8 C3 A9.
TEST(MarkdownExport, PlainDocumentsExportAsPlainMarkdown)
{
    const HelpFileContents contents{
        {{"Welcome", "Hello,\r\n\r\n\tcaf\xE9", 0, {8, 1}},
         {"Details", "```\r\n# shell comment\r\n```", 1, {8, 1}},
         {"Syntax",
          "\\# outside\r\n~~~md\r\n<!-- qvl: line=\"x\" -->\r\n\\# escaped\r\n\r\n## note\r\n~~~",
          1,
          {8, 1}}},
        ""};
    const MarkdownExport exported = ExportMarkdown(contents, Page("CP1252"));
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    // Inside a fence the lines are written as they are: no backslash, no
    // qvl comment.
    EXPECT_EQ(exported.markdown,
              "# Welcome\n\nHello,\n\n\tcaf\xC3\xA9\n\n## Details\n\n```\n# shell comment\n```\n\n"
              "## Syntax\n\n\\\\# outside\n~~~md\n<!-- qvl: line=\"x\" -->\n\\# escaped\n\n## note\n~~~\n\n");
}

TEST(MarkdownExport, FenceThatCannotHoldItsLinesIsWrittenAsEscapedText)
{
    // A CR at a line's end cannot be written inside a fence, so the opening
    // fence line gets a backslash and the lines are escaped as outside code.
    const HelpFileContents contents{{{"T", "```\r\n# a\r\r\n\\# b\r\n```", 0, {8, 1}}}, ""};
    const MarkdownExport exported = ExportMarkdown(contents, Page("CP1252"));
    ASSERT_TRUE(exported.ok) << exported.error.toStdString();
    // Of the four lines only "# a\r" needs a qvl comment, in which the CR is spelled as a
    // backslash and an r. "\# b" gains a second backslash, and the closing fence is escaped like
    // the opening one, as it would otherwise open a fence of its own.
    EXPECT_EQ(exported.markdown, "# T\n\n\\```\n<!-- qvl: line=\"# a\\r\" -->\n\\\\# b\n\\```\n\n");
}

// One unreadable string refuses the whole document: the first item is fine, yet no Markdown is
// returned. Messages count items from 1, so "Cut" at index 1 is item 2, while byte positions count
// from 0.
TEST(MarkdownExport, RefusesBytesTheCodePageCannotGiveBack)
{
    // 0x81 alone is the lead byte of a double-byte character in CP932.
    const HelpFileContents contents{{{"Fine", "ok", 0, {8, 1}}, {"Cut", "text \x81", 1, {8, 1}}}, ""};
    const MarkdownExport exported = ExportMarkdown(contents, Page("CP932"));
    EXPECT_FALSE(exported.ok);
    EXPECT_TRUE(exported.markdown.empty());
    EXPECT_TRUE(exported.error.startsWith(QStringLiteral("the text of note \"Cut\" (item 2) holds bytes that CP932")))
        << exported.error.toStdString();

    // A title holding %1 is quoted as written.
    const HelpFileContents percent{{{"50%1 off %2", "\x81", 0, {8, 1}}}, ""};
    // The whole message is compared, because chained QString::arg calls would take a %1 or %2
    // inside an inserted title for a placeholder and replace it.
    EXPECT_EQ(ExportMarkdown(percent, Page("CP932")).error,
              QStringLiteral("the text of topic \"50%1 off %2\" (item 1) holds bytes that CP932 does not read back "
                             "unchanged (from byte 0 on), so it cannot be written as text"));

    // Here the title itself does not read back, so the message names the item by its number.
    const HelpFileContents badTitle{{{"\x82", "", 0, {8, 1}}}, ""};
    EXPECT_TRUE(ExportMarkdown(badTitle, Page("CP932")).error.startsWith(QStringLiteral("the title of item 1")));
}

// Random documents: strings built from pieces that the reader treats
// specially, mixed with any bytes the code page gives back unchanged.
class RandomDocuments final
{
public:
    // The page is kept by reference and has to outlive this object. A fixed seed repeats the same
    // documents from run to run with one standard library; the results of uniform_int_distribution
    // may differ between libraries.
    RandomDocuments(const core::CodePage &page, unsigned seed)
        : m_page(page)
        , m_random(seed)
    {
    }

    // Every draw advances the one generator, so a document depends on all draws before it. Adding
    // or reordering a pick changes every later document of the same seed.
    HelpFileContents next()
    {
        HelpFileContents contents;
        const int count = pick(1, 6);
        for (int i = 0; i < count; ++i) {
            HelpItem item;
            item.title = string(pick(0, 3));
            // About one text in three is built around fences; the others are 0 to 12 loose pieces.
            item.text = pick(0, 2) == 0 ? fencedText() : string(pick(0, 12));
            // Repeated entries set the odds: 0 and 1 come up two times in seven each, the other
            // levels once. The bounds given to pick here and for the formats are written by hand
            // and must follow the size of the tables.
            static const std::int32_t kLevels[] = {0, 0, 1, 1, 2, -1, 7};
            item.level = kLevels[pick(0, 6)];
            static const core::ItemFormat kFormats[] = {{8, 1}, {8, 1}, {0, 0}, {4, 1}, {8, 0}, {-1, 2}};
            item.format = kFormats[pick(0, 5)];
            contents.items.push_back(std::move(item));
        }
        contents.helpTitle = pick(0, 1) == 0 ? std::string() : string(pick(1, 3));
        return contents;
    }

private:
    // Both ends are included, hence the size minus one wherever a table is indexed by its size.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // Joins pieces with nothing between them, so neighbours can form new syntax: "#" followed by
    // "# " makes "## ", and "\r" followed by "\n" makes a line end.
    std::string string(int pieces)
    {
        static const char *const kPieces[] = {
            "\r\n", "\r\n", "\r\n",      "\r",   "\n", " ", "\t", "#", "# ",   "## ", "### ", "```", "~~~",
            "````", "\\",   "<!-- qvl:", " -->", "\"", ">", "-",  "=", "text", "a b", "---",  "===",
        };
        std::string s;
        for (int i = 0; i < pieces; ++i) {
            const int kind = pick(0, 2);
            if (kind == 0)
                s += kPieces[pick(0, static_cast<int>(std::size(kPieces)) - 1)];
            else if (kind == 1)
                s += character();
            else
                s += "word";
        }
        return s;
    }

    // Lines joined with CR LF, among them code fences (some never closed)
    // whose lines look like headings, escapes and qvl comments, or hold a
    // lone CR or LF.
    std::string fencedText()
    {
        // The last entry is an escaped fence, which opens nothing. Closing a fence is left to
        // chance, through the fence-like entries of both tables.
        static const char *const kFences[] = {"```", "~~~", "````", "```sh", "  ~~~ md", "\\```"};
        static const char *const kLines[] = {
            "# install it",
            "## note",
            "\\# escaped",
            "\\\\## two",
            "\\",
            "<!-- qvl: line=\"x\" -->",
            "<!-- qvl: level=2 -->",
            "<!-- qvl:",
            "a\rb",
            "c\nd",
            "end\r",
            "\r",
            "\n",
            "",
            " ",
            "```",
            "~~~",
            "~~~~",
            "  ```",
            "text",
        };
        std::string s;
        const int count = pick(1, 10);
        for (int i = 0; i < count; ++i) {
            // The separator goes between lines only, so a text ends in CR LF only when its last
            // piece brings one.
            if (i > 0)
                s += "\r\n";
            // One line in six comes from the fences, half from the special lines and a third from
            // loose pieces, which may themselves hold line ends.
            const int kind = pick(0, 5);
            if (kind == 0)
                s += kFences[pick(0, static_cast<int>(std::size(kFences)) - 1)];
            else if (kind <= 3)
                s += kLines[pick(0, static_cast<int>(std::size(kLines)) - 1)];
            else
                s += string(pick(0, 3));
        }
        return s;
    }

    // One character of the code page: any byte of a single-byte page, or a
    // byte sequence that the page reads back unchanged.
    std::string character()
    {
        // Draws again until the bytes survive decoding and encoding. In CP932 a lone 0x81 is
        // rejected, as the export would refuse it or it would swallow the first byte of the next
        // piece. ASCII bytes pass, so the loop ends.
        while (true) {
            std::string bytes(1, static_cast<char>(pick(0, 255)));
            // On a multi-byte page half of the tries get a second byte. A single-byte page skips
            // this draw altogether.
            if (!m_page.isSingleByte() && pick(0, 1) == 0)
                bytes.push_back(static_cast<char>(pick(0x40, 0xFC)));
            if (m_page.isSingleByte() || m_page.fromUnicode(m_page.toUnicode(bytes)) == bytes)
                return bytes;
        }
    }

    const core::CodePage &m_page;
    std::mt19937 m_random;
};

TEST(MarkdownExport, ThousandRandomDocumentsBuildBack)
{
    int documents = 0;
    for (const char *name : {"CP1252", "CP1251", "CP932"}) {
        SCOPED_TRACE(name);
        // Each page starts again from the same seed, so the two single-byte pages are tested with
        // the same bytes under different characters.
        RandomDocuments random(Page(name), 20240616);
        // 333 + 333 + 334 gives the 1000 checked at the end. The string_view makes this a
        // comparison of text; two char pointers would be compared by address.
        const int count = std::string_view(name) == "CP932" ? 334 : 333;
        for (int i = 0; i < count; ++i, ++documents) {
            SCOPED_TRACE(i);
            ExpectRoundTrip(random.next(), Page(name));
            // An ASSERT in ExpectRoundTrip leaves only that function, so the test has to stop
            // itself here. Differing bytes are a non-fatal failure and do not end the loop.
            if (HasFatalFailure())
                return;
        }
    }
    EXPECT_EQ(documents, 1000);
}

} // namespace
} // namespace qv::cli
