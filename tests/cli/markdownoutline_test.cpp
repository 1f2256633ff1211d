// SPDX-License-Identifier: MIT
// Tests of the Markdown outline reader behind qvl build.
#include "cli/markdownoutline.h"
#include "core/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qv::cli {
namespace {

// Holds what a test expects of one outline entry: the three fields ExpectEntries compares. Line
// numbers and the optional attributes are not here, so the tests that care about those read them
// from the parsed entry directly. The plain C strings let the tables below be written as literals,
// and non-ASCII ones are spelled out as UTF-8 bytes.
struct Entry
{
    const char *title;
    // Lines are joined with CR LF whatever line ends the source used, without one after the last
    // line.
    const char *text;
    // In the tables 0 is a topic and 1 a note; a qvl comment can set another value, such as the 2
    // in one of the fence cases.
    int level;
};

// Compares a parse result with the expected entries in order. A failed ASSERT leaves just this
// function, so a table test that calls it goes on to its next case, and the caller's SCOPED_TRACE
// tells which case failed.
void ExpectEntries(const OutlineSource &source, const std::vector<Entry> &expected)
{
    // Checked first so that a refused source shows its own error message instead of a puzzling
    // difference in size.
    ASSERT_TRUE(source.ok) << source.error.toStdString();
    // Has to stop here on a difference, because the loop indexes both vectors with the same i.
    ASSERT_EQ(source.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(source.entries[i].title.toStdString(), expected[i].title);
        EXPECT_EQ(source.entries[i].text.toStdString(), expected[i].text);
        EXPECT_EQ(source.entries[i].level, expected[i].level);
    }
}

// Default mode on sources that must parse. Each case gives a whole source and the complete list of
// entries, so an extra or a missing heading fails as surely as a wrong text.
TEST(MarkdownOutline, GoodSources)
{
    struct Case
    {
        const char *name;
        std::string source;
        std::vector<Entry> expected;
    };
    // Traced for the mixed line ends: "# T" CR, "a" LF, "b" CR LF, "c" LF, an empty line ended by
    // CR, "d" CR, an empty line ended by CR LF, then "## N". The empty line after c is an inner
    // one and stays as a doubled CR LF; the one after d is trailing and goes.
    const Case cases[] = {
        {"topic and note, texts joined with CR LF",
         "# One\nfirst\nsecond\n## Two\nnote text\n",
         {{"One", "first\r\nsecond", 0}, {"Two", "note text", 1}}},
        {"leading and trailing blank lines dropped, inner ones and blanks kept",
         "\n \n# T\n\n\t\n  a  \n\n\tb\t\n \n\n",
         {{"T", "  a  \r\n\r\n\tb\t", 0}}},
        {"CR LF source", "# T\r\nline 1\r\nline 2\r\n\r\n## N\r\n", {{"T", "line 1\r\nline 2", 0}, {"N", "", 1}}},
        {"CR-only source: every heading is found",
         "# T\rline 1\r\rline 2\r## N\rnote\r# U\r",
         {{"T", "line 1\r\n\r\nline 2", 0}, {"N", "note", 1}, {"U", "", 0}}},
        {"CR, LF and CR LF mixed: CR LF is one line end, LF CR two",
         "# T\ra\nb\r\nc\n\rd\r\r\n## N",
         {{"T", "a\r\nb\r\nc\r\n\r\nd", 0}, {"N", "", 1}}},
        {"title trimmed of blanks, closing hashes kept",
         "#\t  Spaced title \t\n##   Note ##\n",
         {{"Spaced title", "", 0}, {"Note ##", "", 1}}},
        {"hashes without a blank after them, or indented, are text",
         "# T\n#include <x>\n##note\n ### indented\n",
         {{"T", "#include <x>\r\n##note\r\n ### indented", 0}}},
        {"a bare # is a topic with an empty title", "#\nbody\n", {{"", "body", 0}}},
        {"note before the first topic, no final newline",
         "## Early\n# Late\ntext",
         {{"Early", "", 1}, {"Late", "text", 0}}},
        {"an HTML comment hides no heading in the default mode",
         "# T\n<!--\n# x\n-->\n",
         {{"T", "<!--", 0}, {"x", "-->", 0}}},
        {"byte order mark and non-ASCII characters",
         "\xEF\xBB\xBF# Caf\xC3\xA9\n\xE2\x82\xAC 5\n",
         {{"Caf\xC3\xA9", "\xE2\x82\xAC 5", 0}}},
    };
    for (const Case &c : cases) {
        // The name goes into the trace because the sources differ by little more than blanks and
        // line ends, which are hard to tell apart in a failure message.
        SCOPED_TRACE(c.name);
        ExpectEntries(ParseMarkdownOutline(c.source), c.expected);
    }
}

// Both numbers count from 1 and refer to the source, not to the entry. The two blank lines under
// "# A" are dropped from its text but still counted, which is what puts textLine at 4 rather than
// 2.
TEST(MarkdownOutline, RecordsHeadingAndTextLines)
{
    const OutlineSource source = ParseMarkdownOutline("# A\n\n\nfirst\n## B\nx\n");
    ASSERT_TRUE(source.ok);
    EXPECT_EQ(source.entries[0].line, 1);
    EXPECT_EQ(source.entries[0].textLine, 4);
    EXPECT_EQ(source.entries[1].line, 5);
    EXPECT_EQ(source.entries[1].textLine, 6);
}

// The titles are kept apart from the source in blocks: many titles filling
// several blocks, with a long one (a block of its own) and an empty one among
// them, all read back as written, after the source is gone.
TEST(MarkdownOutline, KeepsEveryTitleOfALargeOutline)
{
    // Lengths cycle through 0 to 96 extra letters, so titles end at ever different offsets, and
    // the number in each makes a mixed-up title show as a mismatch.
    std::vector<std::string> titles;
    for (int i = 0; i < 40000; ++i)
        titles.push_back("Title " + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x'));
    // The long title and the empty one are neighbours, so the step from one to the other, and on
    // to the ordinary title after them, is tested too.
    titles[12345] = std::string(400000, 'L');
    titles[12346] = "";
    titles[30000] = std::string(262143, 'M');
    // Held by pointer so that the test can destroy the source before it compares the titles.
    auto source = std::make_unique<std::string>();
    // Even indexes become topics and odd ones notes. Index 0 is therefore a topic, and the empty
    // title at 12346 is written as "# " with nothing after it.
    for (size_t i = 0; i < titles.size(); ++i)
        *source += (i % 2 ? "## " : "# ") + titles[i] + "\ntext\n";
    const SourceOutline read = ReadMarkdownOutline(*source);
    // Must come before the comparisons: a title that still pointed into the source would otherwise
    // read back correctly and the mistake would stay hidden.
    source.reset();
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // Guards the indexing below, and also shows that the empty title still made an entry.
    ASSERT_EQ(read.entries.size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        ASSERT_EQ(read.entries[i].titleBytes(), titles[i]) << "entry " << i;
}

// The lines and their ASCII flags, and the lines joined with CR LF, as a
// byte-by-byte reading finds them, for texts of LF, CR, non-ASCII bytes and
// letters on both sides of every sixteen-byte block boundary.
TEST(LineSplitter, AgreesWithAByteByByteReading)
{
    // One line without its line end, plus whether all its bytes are below 0x80. An empty line
    // counts as ASCII.
    struct Line
    {
        std::string text;
        bool ascii;
        // ASSERT_EQ on the two vectors needs this to compare their elements.
        bool operator==(const Line &) const = default;
    };
    // The simple model the splitter is measured against. It looks at one byte at a time and has no
    // notion of blocks, so it cannot share a mistake made at a block boundary.
    const auto reference = [](const std::string &text) {
        // Starts with one open line, and each line end opens another. A text with n line ends thus
        // has n + 1 lines: the empty text gives one empty line, and "a\n" gives "a" and an empty
        // one.
        std::vector<Line> lines(1, {"", true});
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n' || text[i] == '\r') {
                // Steps over the LF of a CR LF pair so that it counts once. In "a\r\nb" the CR at
                // 1 moves i to 2 and the loop goes on at b; in "\n\r" nothing is skipped and two
                // lines end.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                lines.push_back({"", true});
            } else {
                lines.back().text += text[i];
                // The cast matters where char is signed: there 0xC3 is negative and would pass as
                // less than 0x80.
                lines.back().ascii = lines.back().ascii && static_cast<unsigned char>(text[i]) < 0x80;
            }
        }
        return lines;
    };
    std::vector<std::string> texts;
    // One ordinary letter, both line end characters and one non-ASCII byte. The last is not valid
    // UTF-8 by itself, which does not matter here because lines are split by bytes.
    const char alphabet[] = {'a', '\n', '\r', '\xC3'};
    // Reads each number below 4096 as base 4 digits, lowest first, to get short texts of up to six
    // letters. Code 6 has the digits 2 and 1 and gives "\r\n"; code 0 gives the empty text. The
    // highest digit is never 0, so none of these ends in 'a'; the random texts below cover that.
    for (int code = 0; code < 4 * 4 * 4 * 4 * 4 * 4; ++code) {
        std::string text;
        for (int c = code; c > 0; c /= 4)
            text += alphabet[c % 4];
        texts.push_back(text);
    }
    // A fixed seed makes the generator give the same texts on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    // Lengths up to 70 reach past the boundaries at 16, 32, 48 and 64, and include those just
    // below and just above each.
    for (size_t size = 0; size <= 70; ++size) {
        for (int n = 0; n < 200; ++n) {
            std::string text;
            // About one letter in six is drawn from the alphabet and the rest are 'a', which
            // leaves long plain runs with a line end or a non-ASCII byte at a random place among
            // them.
            for (size_t i = 0; i < size; ++i)
                text += random() % 6 == 0 ? alphabet[random() % 4] : 'a';
            texts.push_back(text);
        }
    }
    for (const std::string &text : texts) {
        // PrintToString escapes control characters and odd bytes, so the failing text can be read
        // and copied from the message.
        SCOPED_TRACE(::testing::PrintToString(text));
        std::vector<Line> lines;
        LineSplitter splitter(text);
        std::string_view line;
        bool ascii = false;
        // next fills both variables and returns false when there are no more lines. The view is
        // copied into a string, as the lines are kept for the comparison after the loop.
        while (splitter.next(&line, &ascii))
            lines.push_back({std::string(line), ascii});
        const std::vector<Line> expected = reference(text);
        // Asserts rather than expects: over 18000 texts are tried, and one broken rule could
        // otherwise fail thousands of times.
        ASSERT_EQ(lines, expected);

        std::string joined;
        // Puts CR LF before each line but the first. Testing joined.empty() alone would not do:
        // for "\n\nb" the joined text is still empty at the second line, which does need its
        // separator. The address comparison tells the two apart, and the result is "\r\n\r\nb".
        for (const Line &l : expected)
            joined += (joined.empty() && &l == &expected.front() ? "" : "\r\n") + l.text;
        // Sized to the exact result, since CopyJoinedLines writes through a bare pointer and is
        // given no length.
        std::string copy(joined.size(), '\0');
        // The returned pointer must be one past the last byte written, so this checks the length
        // before the next line checks the content.
        ASSERT_EQ(CopyJoinedLines(text, copy.data()), copy.data() + copy.size());
        ASSERT_EQ(copy, joined);
    }
}

TEST(MarkdownOutline, ErrorsNameTheLine)
{
    struct Case
    {
        const char *name;
        std::string source;
        // 0 when the error concerns the source as a whole, as with a missing heading.
        int line;
        // A fragment of the message, so the rest of its wording may change without breaking the
        // test.
        const char *words;
    };
    const Case cases[] = {
        {"text before the first heading", "\n\nintro\n# T\n", 3, "before the first heading"},
        {"third level heading", "# T\n## N\n### Deep\n", 3, "too deep"},
        {"fourth level heading, bare", "# T\n####\n", 2, "too deep"},
        {"bytes that are not UTF-8", "# T\nok\nbad \xE9 byte\n", 3, "UTF-8"},
        {"truncated UTF-8 sequence in a title", "# \xE2\x82\n", 1, "UTF-8"},
        {"no heading at all", "\n  \n\t\n", 0, "no heading"},
        {"empty source", "", 0, "no heading"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSource source = ParseMarkdownOutline(c.source);
        EXPECT_FALSE(source.ok);
        // Some of these sources have good headings before the bad line. They must not be handed
        // out, so a caller never sees half an outline.
        EXPECT_TRUE(source.entries.empty());
        EXPECT_EQ(source.errorLine, c.line);
        EXPECT_NE(source.error.indexOf(QLatin1String(c.words)), -1) << source.error.toStdString();
        // With a line number the message itself must also begin with it; errors about the whole
        // source have no such prefix to check.
        if (c.line > 0) {
            EXPECT_TRUE(source.error.startsWith(QStringLiteral("line %1:").arg(c.line))) << source.error.toStdString();
        }
    }
}

// Default mode. Inside a fence headings, qvl comments and backslash escapes lose their meaning,
// and the fence lines themselves stay in the text. Most cases end with a heading or a line that
// would come out differently if the fence opened or closed at the wrong place.
TEST(MarkdownOutline, FencedCodeIsText)
{
    struct Case
    {
        const char *name;
        std::string source;
        std::vector<Entry> expected;
    };
    // Traced for the tilde case: ~~~ opens, "### deep" is text where it would otherwise be refused
    // as too deep, and ~~~~ closes because it is at least as long. Then four backticks after two
    // spaces open a second fence, "## x" is text, and five backticks with trailing blanks close
    // it.
    const Case cases[] = {
        {"a shell comment inside a fence stays in the text, the notes after it keep their topic",
         "# Install\n```sh\n# install it\nmake\n```\n## Note\n",
         {{"Install", "```sh\r\n# install it\r\nmake\r\n```", 0}, {"Note", "", 1}}},
        {"tildes, a longer closing fence, indented fences and ### inside",
         "# T\n~~~\n### deep\n~~~~\n  ````\n## x\n   `````  \n",
         {{"T", "~~~\r\n### deep\r\n~~~~\r\n  ````\r\n## x\r\n   `````  ", 0}}},
        {"a fence closes only with its own marker and at least its length",
         "# T\n````\n```\n~~~~\n# still code\n````\n# U\n",
         {{"T", "````\r\n```\r\n~~~~\r\n# still code\r\n````", 0}, {"U", "", 0}}},
        {"not fences: two backticks, a backtick in the info string, four spaces of indentation",
         "# T\n``\n``` a`b\n    ```\n# U\n",
         {{"T", "``\r\n``` a`b\r\n    ```", 0}, {"U", "", 0}}},
        {"qvl comments and backslashes inside a fence are text as written",
         "# T\n```\n<!-- qvl: line=\"x\" -->\n\\# escaped\n<!-- qvl: level=2 -->\n\\```\n<!-- qvl:\n```\n",
         {{"T", "```\r\n<!-- qvl: line=\"x\" -->\r\n\\# escaped\r\n<!-- qvl: level=2 -->\r\n\\```\r\n<!-- qvl:\r\n```",
           0}}},
        {"a fence right after the heading's qvl comment holds a comment line as text",
         "# T\n<!-- qvl: level=2 -->\n~~~\n<!-- qvl: tabSpaces=4 -->\n~~~\n",
         {{"T", "~~~\r\n<!-- qvl: tabSpaces=4 -->\r\n~~~", 2}}},
        {"a backslash before a fence line outside code keeps it from opening one",
         "# T\n\\```\n# U\n",
         {{"T", "```", 0}, {"U", "", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEntries(ParseMarkdownOutline(c.source), c.expected);
    }
}

// One source that uses the attributes and escapes together. It has two layers of escaping: the C++
// literal first, then the qvl string, so the \\\" below reaches the parser as \" and ends up as a
// plain quote.
TEST(MarkdownOutline, QvlCommentsAndEscapes)
{
    const OutlineSource source = ParseMarkdownOutline("<!-- qvl: helpTitle=\"Help \\\"\\u003E\\\\\" -->\n"
                                                      "\n"
                                                      "## Shown\n"
                                                      "<!-- qvl: level=-1 tabSpaces=4 -->\n"
                                                      "<!-- qvl: title=\" two\\r\\nlines \" wordWrap=0 -->\n"
                                                      "\n"
                                                      "<!-- qvl: line=\"\" -->\n"
                                                      "\\# not a heading\n"
                                                      "\\\\## one backslash kept\n"
                                                      "\\#include stays\n"
                                                      "\\```\n"
                                                      "\\<!-- qvl: level=2 -->\n"
                                                      "<!-- qvl: line=\"a\\rb\\n\\t \" -->\n"
                                                      "# Plain\n");
    ASSERT_TRUE(source.ok) << source.error.toStdString();
    EXPECT_EQ(source.helpTitle, QStringLiteral("Help \">\\"));
    ASSERT_EQ(source.entries.size(), 2u);
    const OutlineEntry &first = source.entries[0];
    // The title from the comment replaces "Shown". Unlike a heading's title it is not trimmed and
    // may hold a line break.
    EXPECT_EQ(first.title, QStringLiteral(" two\r\nlines "));
    // Overrides the 1 that the ## would give. The two comment lines under the heading add up, as
    // each sets different keys.
    EXPECT_EQ(first.level, -1);
    EXPECT_EQ(first.tabSpaces, 4);
    EXPECT_EQ(first.wordWrap, 0);
    // The empty line comes from line="" and is kept, although a plain blank line there would be
    // dropped. A backslash goes where the rest of the line would otherwise have a meaning, so \#
    // and \``` lose theirs, while \#include keeps its own because "#include" is text anyway. Two
    // backslashes before ## become one. The CR and LF inside line="..." stay as written and are
    // not turned into CR LF.
    EXPECT_EQ(first.text, QStringLiteral("\r\n# not a heading\r\n\\## one backslash kept\r\n\\#include stays\r\n```\r\n"
                                         "<!-- qvl: level=2 -->\r\na\rb\n\t "));
    EXPECT_EQ(first.textLine, 7);
    const OutlineEntry &second = source.entries[1];
    // Attributes belong to one heading and must not carry over: the level is again taken from the
    // #, and the optional values stay unset rather than 0.
    EXPECT_EQ(second.level, 0);
    EXPECT_FALSE(second.tabSpaces.has_value());
    EXPECT_FALSE(second.wordWrap.has_value());
}

// The refusals that belong to fences and qvl comments. An unclosed fence is reported at the line
// that opens it, since the end of the source would say nothing about where to look; a repeated key
// is reported at its second use.
TEST(MarkdownOutline, FenceAndCommentErrorsNameTheLine)
{
    struct Case
    {
        const char *name;
        std::string source;
        int line;
        const char *words;
    };
    // The level 2147483648 is one more than the largest signed 32-bit number, so it is refused,
    // not wrapped to a negative level.
    const Case cases[] = {
        {"a fence never closed", "# T\n\n```sh\n# x\n", 3, "never closed: end it with a line of 3 or more '`'"},
        {"a tilde fence closed by backticks only", "# T\n~~~~\n```\n", 2, "never closed"},
        {"a comment without its end", "# T\n<!-- qvl: level=2\n", 2, "must end with \"-->\""},
        {"attributes after the text started", "# T\ntext\n<!-- qvl: level=2 -->\n", 3, "right after its heading"},
        {"attributes after a blank line", "# T\n\n<!-- qvl: level=2 -->\n", 3, "right after its heading"},
        {"attributes before the first heading", "<!-- qvl: level=2 -->\n# T\n", 1, "right after its heading"},
        {"a help title after the first heading", "# T\n<!-- qvl: helpTitle=\"x\" -->\n", 2,
         "belongs before the first heading"},
        {"a help title given twice", "<!-- qvl: helpTitle=\"x\" -->\n<!-- qvl: helpTitle=\"y\" -->\n# T\n", 2,
         "given twice"},
        {"a key given twice", "# T\n<!-- qvl: level=2 -->\n<!-- qvl: level=3 -->\n", 3, "level is given twice"},
        {"an unknown key", "# T\n<!-- qvl: colour=2 -->\n", 2, "unknown key colour"},
        {"a level beyond 32 bits", "# T\n<!-- qvl: level=2147483648 -->\n", 2, "level needs a whole number"},
        {"a number for a string", "# T\n<!-- qvl: title=5 -->\n", 2, "title needs a quoted string"},
        {"a line with other keys", "# T\n<!-- qvl: line=\"x\" level=2 -->\n", 2, "stands alone"},
        {"an unknown escape", "# T\n<!-- qvl: line=\"\\q\" -->\n", 2, "unknown escape \\q"},
        {"a short \\u escape", "# T\n<!-- qvl: line=\"\\u12\" -->\n", 2, "four hex digits"},
        {"an open string", "# T\n<!-- qvl: line=\"x -->\n", 2, "no closing quote"},
        {"a line comment before the first heading", "<!-- qvl: line=\"x\" -->\n# T\n", 1, "before the first heading"},
        {"an escaped heading before the first heading", "\\# T\n# T\n", 1, "before the first heading"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSource source = ParseMarkdownOutline(c.source);
        EXPECT_FALSE(source.ok);
        EXPECT_EQ(source.errorLine, c.line);
        EXPECT_NE(source.error.indexOf(QLatin1String(c.words)), -1) << source.error.toStdString();
    }
}

// The page name is matched without regard to case and comes back in its usual spelling: "utf-8"
// gives "UTF-8". The comment may be followed by a helpTitle comment on its own line, but cannot
// share a line with it.
TEST(MarkdownOutline, ACodePageCommentBeforeTheFirstHeadingNamesThePage)
{
    const OutlineSource named =
        ParseMarkdownOutline("<!-- qvl: codePage=\"utf-8\" -->\n<!-- qvl: helpTitle=\"H\" -->\n\n# T\n");
    ASSERT_TRUE(named.ok) << named.error.toStdString();
    // Asserted because the next line follows the pointer.
    ASSERT_NE(named.codePage, nullptr);
    EXPECT_EQ(named.codePage->name(), "UTF-8");
    EXPECT_EQ(named.helpTitle, QStringLiteral("H"));
    // Null means that the source names no page, which leaves the choice to the caller.
    EXPECT_EQ(ParseMarkdownOutline("# T\n").codePage, nullptr);

    struct Case
    {
        const char *name;
        std::string source;
        int line;
        const char *words;
    };
    const Case cases[] = {
        {"after the first heading", "# T\n<!-- qvl: codePage=\"UTF-8\" -->\n", 2, "belongs before the first heading"},
        {"given twice", "<!-- qvl: codePage=\"UTF-8\" -->\n<!-- qvl: codePage=\"CP1252\" -->\n# T\n", 2,
         "given twice (first on line 1)"},
        {"with other keys", "<!-- qvl: codePage=\"UTF-8\" helpTitle=\"H\" -->\n# T\n", 1, "stands alone"},
        {"a number", "<!-- qvl: codePage=1252 -->\n# T\n", 1, "codePage needs a quoted string"},
        {"a page iconv does not know", "<!-- qvl: codePage=\"KOI-9\" -->\n# T\n", 1, "unknown code page KOI-9"},
        {"a page the programs cannot serve", "<!-- qvl: codePage=\"UTF-16\" -->\n# T\n", 1,
         "the code page UTF-16 cannot be used"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSource source = ParseMarkdownOutline(c.source);
        EXPECT_FALSE(source.ok);
        // Holds even where a valid page was read before the error, as in the cases "given twice"
        // and "with other keys".
        EXPECT_EQ(source.codePage, nullptr);
        EXPECT_EQ(source.errorLine, c.line);
        EXPECT_NE(source.error.indexOf(QLatin1String(c.words)), -1) << source.error.toStdString();
    }
}

// Parses in import mode, as the remaining tests of this group need it.
OutlineSource Import(const std::string &source)
{
    OutlineOptions options;
    options.import = true;
    // Becomes the title of the topic made from text that stands before the first heading, which
    // the default mode refuses.
    options.prefaceTitle = QStringLiteral("README.md");
    return ParseMarkdownOutline(source, options);
}

// Import mode accepts ordinary Markdown: setext headings, any heading depth, front matter and HTML
// comments. Levels are flattened, with # and === giving a topic and all deeper headings a note.
TEST(MarkdownOutline, ImportReadsMarkdownAsOtherToolsWriteIt)
{
    struct Case
    {
        const char *name;
        std::string source;
        std::vector<Entry> expected;
    };
    // Traced for the block with a line of prose: "see the notes below" is no key, so the block is
    // not front matter. The first --- is then text and lands in the README.md topic, the two lines
    // after it form a paragraph, and the second --- underlines them into a note titled "key: value
    // see the notes below".
    const Case cases[] = {
        {"ATX headings of any depth: # a topic, ## to ###### a note with its title as written",
         "# A\n## B\n### C\n###### D ###\n####### not a heading\n",
         {{"A", "", 0}, {"B", "", 1}, {"C", "", 1}, {"D", "####### not a heading", 1}}},
        {"up to three spaces before #, a closing run of # dropped, #5 kept",
         "   # A #\n#### B#\n    # code\n## ##\n# C #5\n",
         {{"A", "", 0}, {"B#", "    # code", 1}, {"", "", 1}, {"C #5", "", 0}}},
        {"setext headings: === a topic, --- a note, a paragraph of two lines",
         "Title\n=====\nIntro\n\nSection one\ncontinued\n---\nbody\n",
         {{"Title", "Intro", 0}, {"Section one continued", "body", 1}}},
        {"not setext: a --- after a blank line, after a list item, after a quote, under indented code",
         "# T\ntext\n\n---\n- item\n---\n> quote\n---\n\n    code\n---\n",
         {{"T", "text\r\n\r\n---\r\n- item\r\n---\r\n> quote\r\n---\r\n\r\n    code\r\n---", 0}}},
        {"text before the first heading is a first topic titled with the file's name",
         "[![build](https://ci.example/badge.svg)](https://ci.example)\n\nIntro.\n## Usage\nrun it\n",
         {{"README.md", "[![build](https://ci.example/badge.svg)](https://ci.example)\r\n\r\nIntro.", 0},
          {"Usage", "run it", 1}}},
        {"no heading at all: one topic", "just\ntext\n", {{"README.md", "just\r\ntext", 0}}},
        {"blank lines before the first heading make no preface", "\n\n# T\n", {{"T", "", 0}}},
        {"setext headings right after a thematic break of ***, ___ or ---",
         "# A\ntext\n***\nB\n-----\nbody\n___\nC\n=====\n---\nD\n---\n",
         {{"A", "text\r\n***", 0}, {"B", "body\r\n___", 1}, {"C", "---", 0}, {"D", "", 1}}},
        {"front matter is not text", "---\nlayout: page\ntitle: Guide\n---\n# T\nx\n", {{"T", "x", 0}}},
        {"front matter with lists, a block scalar, comments and blank lines",
         "---\ntitle: Guide\ntags:\n  - a\n- b\nsummary: |\n  Long text\n\n# a comment\n\"quoted key\": 1\n---\n# "
         "T\nx\n",
         {{"T", "x", 0}}},
        {"a leading thematic break above content is content, not front matter",
         "---\n\n# Title\n\nSome text.\n\n---\n\n## Next\n\nmore\n",
         {{"README.md", "---", 0}, {"Title", "Some text.\r\n\r\n---", 0}, {"Next", "more", 1}}},
        {"a block up to the next --- that holds a line of prose is content",
         "---\nkey: value\nsee the notes below\n---\n# T\n",
         {{"README.md", "---", 0}, {"key: value see the notes below", "", 1}, {"T", "", 0}}},
        {"a --- at the top that is never closed is text",
         "---\nnot front matter\n",
         {{"README.md", "---\r\nnot front matter", 0}}},
        {"fences hold qvl comments and backslashes as written in import mode too",
         "# T\n```sh\n\\# escaped\n<!-- qvl: level=2 -->\n<!-- qvl: line=\"x\" -->\n```\n",
         {{"T", "```sh\r\n\\# escaped\r\n<!-- qvl: level=2 -->\r\n<!-- qvl: line=\"x\" -->\r\n```", 0}}},
        {"a multi-line HTML comment is text: its # lines and underlines are no headings",
         "# T\n<!--\n# hidden\n## also\nTitle\n===\n-->\n## N\n",
         {{"T", "<!--\r\n# hidden\r\n## also\r\nTitle\r\n===\r\n-->", 0}, {"N", "", 1}}},
        {"an HTML comment opened after up to three spaces ends at the line holding -->, a fence inside opens nothing",
         "# T\n   <!-- start\n```\n# x\nend --> trailing\n# U\n",
         {{"T", "   <!-- start\r\n```\r\n# x\r\nend --> trailing", 0}, {"U", "", 0}}},
        {"an HTML comment ended on its own line, <!--> and four spaces of indentation open no block",
         "# T\n<!-- one line -->\n<!-->\n    <!--\n# U\n## V\n",
         {{"T", "<!-- one line -->\r\n<!-->\r\n    <!--", 0}, {"U", "", 0}, {"V", "", 1}}},
        {"a qvl comment line that ends an HTML comment is text",
         "# T\n<!-- note\n<!-- qvl: level=2 -->\n# U\n",
         {{"T", "<!-- note\r\n<!-- qvl: level=2 -->", 0}, {"U", "", 0}}},
        {"an HTML comment before the first heading is part of the preface",
         "<!--\n# License header\n-->\n# T\n",
         {{"README.md", "<!--\r\n# License header\r\n-->", 0}, {"T", "", 0}}},
        {"fences hold headings and underlines in import mode too",
         "# T\n```\n# x\nfoo\n---\n```\n~~~\nbar\n===\n~~~\n",
         {{"T", "```\r\n# x\r\nfoo\r\n---\r\n```\r\n~~~\r\nbar\r\n===\r\n~~~", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEntries(Import(c.source), c.expected);
    }
}

// Front matter never reaches the entries, but its title becomes the help title unless a qvl
// comment gives one.
TEST(MarkdownOutline, ImportTakesTheFrontMatterTitle)
{
    struct Case
    {
        const char *name;
        std::string source;
        // No value means that no help title may be set at all, which differs from an empty one.
        std::optional<QString> helpTitle;
    };
    // Covers the YAML forms of a string: a plain one ends before " #", a double-quoted one takes
    // backslash escapes, and a single-quoted one writes a quote as two. The second case also
    // closes the front matter with "..." instead of "---".
    const Case cases[] = {
        {"plain", "---\ntitle: My guide # a comment\n---\n# T\n", QStringLiteral("My guide")},
        {"double-quoted", "---\ntitle: \"Say \\\"hi\\\"\"\n...\n# T\n", QStringLiteral("Say \"hi\"")},
        {"single-quoted", "---\ntitle: 'It''s caf\xC3\xA9'\n---\n# T\n", QStringLiteral("It's caf\u00e9")},
        {"no title", "---\nlayout: page\n---\n# T\n", std::nullopt},
        {"a qvl comment after it wins", "---\ntitle: Front\n---\n<!-- qvl: helpTitle=\"Comment\" -->\n# T\n",
         QStringLiteral("Comment")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSource source = Import(c.source);
        ASSERT_TRUE(source.ok) << source.error.toStdString();
        EXPECT_EQ(source.helpTitle, c.helpTitle);
    }
}

// The import rules working together on one document, where a mistake in one would shift all the
// entries after it.
TEST(MarkdownOutline, ImportsARealLookingReadme)
{
    const std::string readme = "Kestrel Tools\n"
                               "=============\n"
                               "\n"
                               "[![CI](https://ci.example/kestrel.svg)](https://ci.example/kestrel)\n"
                               "[![License: MIT](https://img.example/mit.svg)](LICENSE)\n"
                               "\n"
                               "Small tools for tide tables.\n"
                               "\n"
                               "## Installing\n"
                               "\n"
                               "```sh\n"
                               "# install the build tools first\n"
                               "sudo apt-get install build-essential\n"
                               "\n"
                               "## not a section: still in the code\n"
                               "make && make install\n"
                               "```\n"
                               "\n"
                               "### From source\n"
                               "\n"
                               "1. Clone it.\n"
                               "2. Build it.\n"
                               "\n"
                               "### Options ###\n"
                               "\n"
                               "| Option | Meaning |\n"
                               "|--------|---------|\n"
                               "| -v     | verbose |\n"
                               "\n"
                               "Contributing\n"
                               "------------\n"
                               "\n"
                               "Open an issue first.\n";
    // The ## and # lines in the shell block stay text, so "Installing" runs up to the closing
    // fence. Both ### headings become notes of level 1, the dashes in the table are no underline,
    // and "Contributing" is a heading by its underline. Blank lines at the edges of each text are
    // gone, those inside remain.
    ExpectEntries(Import(readme),
                  {{"Kestrel Tools",
                    "[![CI](https://ci.example/kestrel.svg)](https://ci.example/kestrel)\r\n"
                    "[![License: MIT](https://img.example/mit.svg)](LICENSE)\r\n\r\nSmall tools for tide tables.",
                    0},
                   {"Installing",
                    "```sh\r\n# install the build tools first\r\nsudo apt-get install build-essential\r\n\r\n"
                    "## not a section: still in the code\r\nmake && make install\r\n```",
                    1},
                   {"From source", "1. Clone it.\r\n2. Build it.", 1},
                   {"Options", "| Option | Meaning |\r\n|--------|---------|\r\n| -v     | verbose |", 1},
                   {"Contributing", "Open an issue first.", 1}});
}

TEST(MarkdownOutline, ImportErrorsNameTheLine)
{
    struct Case
    {
        const char *name;
        std::string source;
        int line;
        const char *words;
    };
    // The front matter case shows that lines which never become text are still checked for valid
    // UTF-8 and counted.
    const Case cases[] = {
        {"a fence never closed", "# T\n\n~~~\n", 3, "never closed"},
        {"an HTML comment never closed", "# T\n\n<!-- start\n# x\n", 3,
         "this HTML comment is never closed: end it with \"-->\""},
        {"bytes that are not UTF-8", "Caf\xE9\n", 1, "not valid UTF-8"},
        {"not UTF-8 in the front matter", "---\ntitle: Caf\xE9\n---\n", 2, "not valid UTF-8"},
        {"nothing to import", "\n \n", 0, "no heading and no text"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const OutlineSource source = Import(c.source);
        EXPECT_FALSE(source.ok);
        EXPECT_EQ(source.errorLine, c.line);
        EXPECT_NE(source.error.indexOf(QLatin1String(c.words)), -1) << source.error.toStdString();
    }
}

} // namespace
} // namespace qv::cli
