// SPDX-License-Identifier: MIT
// Tests of the Markdown outline reader behind qvl build.
#include "cli/markdownoutline.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::cli {
namespace {

struct Entry
{
    const char *title;
    const char *text;
    int level;
};

void ExpectEntries(const OutlineSource &source, const std::vector<Entry> &expected)
{
    ASSERT_TRUE(source.ok) << source.error.toStdString();
    ASSERT_EQ(source.entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(source.entries[i].title.toStdString(), expected[i].title);
        EXPECT_EQ(source.entries[i].text.toStdString(), expected[i].text);
        EXPECT_EQ(source.entries[i].level, expected[i].level);
    }
}

TEST(MarkdownOutline, GoodSources)
{
    struct Case
    {
        const char *name;
        std::string source;
        std::vector<Entry> expected;
    };
    const Case cases[] = {
        {"topic and note, texts joined with CR LF",
         "# One\nfirst\nsecond\n## Two\nnote text\n",
         {{"One", "first\r\nsecond", 0}, {"Two", "note text", 1}}},
        {"leading and trailing blank lines dropped, inner ones and blanks kept",
         "\n \n# T\n\n\t\n  a  \n\n\tb\t\n \n\n",
         {{"T", "  a  \r\n\r\n\tb\t", 0}}},
        {"CR LF source: one CR at each line end dropped",
         "# T\r\nline 1\r\nline 2\r\r\n## N\r\n",
         {{"T", "line 1\r\nline 2\r", 0}, {"N", "", 1}}},
        {"title trimmed of blanks, closing hashes kept",
         "#\t  Spaced title \t\n##   Note ##\n",
         {{"Spaced title", "", 0}, {"Note ##", "", 1}}},
        {"hashes without a blank after them, or indented, are text",
         "# T\n#include <x>\n##note\n ### indented\n",
         {{"T", "#include <x>\r\n##note\r\n ### indented", 0}}},
        {"a bare # is a topic with an empty title",
         "#\nbody\n", {{"", "body", 0}}},
        {"note before the first topic, no final newline",
         "## Early\n# Late\ntext", {{"Early", "", 1}, {"Late", "text", 0}}},
        {"byte order mark and non-ASCII characters",
         "\xEF\xBB\xBF# Caf\xC3\xA9\n\xE2\x82\xAC 5\n", {{"Caf\xC3\xA9", "\xE2\x82\xAC 5", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectEntries(ParseMarkdownOutline(c.source), c.expected);
    }
}

TEST(MarkdownOutline, RecordsHeadingAndTextLines)
{
    const OutlineSource source = ParseMarkdownOutline("# A\n\n\nfirst\n## B\nx\n");
    ASSERT_TRUE(source.ok);
    EXPECT_EQ(source.entries[0].line, 1);
    EXPECT_EQ(source.entries[0].textLine, 4);
    EXPECT_EQ(source.entries[1].line, 5);
    EXPECT_EQ(source.entries[1].textLine, 6);
}

TEST(MarkdownOutline, ErrorsNameTheLine)
{
    struct Case
    {
        const char *name;
        std::string source;
        int line;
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
        EXPECT_TRUE(source.entries.empty());
        EXPECT_EQ(source.errorLine, c.line);
        EXPECT_NE(source.error.indexOf(QLatin1String(c.words)), -1) << source.error.toStdString();
        if (c.line > 0) {
            EXPECT_TRUE(source.error.startsWith(QStringLiteral("line %1:").arg(c.line))) << source.error.toStdString();
        }
    }
}

} // namespace
} // namespace qv::cli
