// SPDX-License-Identifier: MIT
// Tests of building help file bytes from a Markdown outline.
#include "cli/helpbuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace qv::cli {
namespace {

using core::HelpItem;

const core::CodePage &Cp1252()
{
    // Static, so that what the lookup returned lives until the program ends and the reference
    // handed out stays valid after the call.
    static const auto page = core::CodePage::ForName("CP1252");
    return *page;
}

TEST(HelpBuilder, BuildsItemsInTheCodePageAndReadsBack)
{
    // The literal is split before the 5 because a hex escape takes in every hex digit after it:
    // joined, AC5 would be read as one escape that does not fit a char.
    const std::string source = "# Caf\xC3\xA9\r\n\tPrice: \xE2\x82\xAC"
                               "5\r\n\r\nBye\r\n## Note\r\n";
    const BuildResult built = BuildHelpFile(source, QStringLiteral("Help \u00e9"), Cp1252());
    ASSERT_TRUE(built.ok) << built.error.toStdString();

    // The accented e goes from two UTF-8 bytes, C3 A9, to the one byte E9, and the euro sign from
    // three, E2 82 AC, to 80. One # gives level 0 and two give level 1. The blank line inside the
    // text stays, while the line end after Bye is dropped.
    const std::vector<core::HelpItem> expected = {
        {"Caf\xE9",
         "\tPrice: \x80"
         "5\r\n\r\nBye",
         0, core::ItemFormat{8, 1}},
        {"Note", "", 1, core::ItemFormat{8, 1}},
    };
    EXPECT_EQ(built.contents.items, expected);
    EXPECT_EQ(built.contents.helpTitle, "Help \xE9");

    // The bytes are parsed again and compared with the contents the build reported, so the two
    // results of one build cannot drift apart unnoticed.
    const core::ReadResult read = core::ParseHelpFile(built.bytes);
    ASSERT_EQ(read.status, core::ReadStatus::Ok);
    EXPECT_EQ(read.contents, built.contents);
    EXPECT_EQ(read.fileSize, static_cast<std::int64_t>(built.bytes.size()));
}

TEST(HelpBuilder, ErrorsNameTheLineOrTheItem)
{
    // 4465 bytes over the limit of 65535; it serves as a text and as a title.
    const std::string longLine(70000, 'x');
    const std::string longEuros = [] {
        std::string s;
        for (int i = 0; i < 30000; ++i)
            s += "\xE2\x82\xAC"; // 3 bytes in UTF-8, 1 in CP1252
        return s;
    }();
    struct Case
    {
        const char *name;
        std::string source;
        QString helpTitle;
        QString expected; // the start of the message, or a part of it
    };
    const Case cases[] = {
        {"Markdown error", "intro\n# T\n", {}, QStringLiteral("line 1: text before the first heading")},
        {"title the code page cannot hold",
         "# T\n## Arrow \xE2\x86\x92\n",
         {},
         QStringLiteral("line 2: the title of note \"Arrow \u2192\" (item 2) holds '\u2192' (U+2192), which CP1252 "
                        "cannot hold")},
        {"a title holding %1 and %3 is quoted as written",
         "# 50%1 off %3 \xE2\x86\x92\n",
         {},
         QStringLiteral("line 1: the title of topic \"50%1 off %3 \u2192\" (item 1) holds '\u2192' (U+2192), which "
                        "CP1252 cannot hold")},
        {"text line the code page cannot hold, after dropped blank lines",
         "# A\n# B\n\n\nok\nbad \xE2\x86\x90\n",
         {},
         QStringLiteral("line 6: the text of topic \"B\" (item 2) holds '\u2190' (U+2190)")},
        {"character outside the BMP",
         "# T\nsmile \xF0\x9F\x98\x80\n",
         {},
         QStringLiteral("line 2: the text of topic \"T\" (item 1) holds '\U0001F600' (U+1F600)")},
        {"help title the code page cannot hold", "# T\n", QStringLiteral("Help \u2192"),
         QStringLiteral("the help title holds '\u2192' (U+2192), which CP1252 cannot hold")},
        {"text over 65535 bytes",
         "# T\n## Big\n" + longLine + "\n",
         {},
         QStringLiteral("line 2: the text of note \"Big\" (item 2) is 70000 bytes long in CP1252; a string holds at "
                        "most 65535 bytes")},
        {"text over 65535 bytes under a title holding %1 and %2",
         "# %2%1\n" + longLine + "\n",
         {},
         QStringLiteral("line 1: the text of topic \"%2%1\" (item 1) is 70000 bytes long in CP1252; a string holds at "
                        "most 65535 bytes")},
        {"title over 65535 bytes",
         "# " + longLine + "\n",
         {},
         QStringLiteral("line 1: the title of item 1 is 70000 bytes long")},
        {"help title over 65535 bytes", "# T\n", QString(70000, QLatin1Char('h')),
         QStringLiteral("the help title is 70000 bytes long")},
    };
    for (const Case &c : cases) {
        // All cases share the same expectation lines, so only this name tells which one failed.
        SCOPED_TRACE(c.name);
        const BuildResult built = BuildHelpFile(c.source, c.helpTitle, Cp1252());
        EXPECT_FALSE(built.ok);
        EXPECT_TRUE(built.bytes.empty());
        // Only the start is compared, which lets a case stop early, as those ending at the U+
        // number do.
        EXPECT_TRUE(built.error.startsWith(c.expected)) << built.error.toStdString();
    }

    // The length limit is on the code page's bytes, not on UTF-8: 30000 euro
    // signs are 90000 bytes of source but 30000 bytes in the file.
    const BuildResult fits = BuildHelpFile("# T\n" + longEuros + "\n", QString(), Cp1252());
    // Stops the test here on a failure, since the next line reads the first item.
    ASSERT_TRUE(fits.ok) << fits.error.toStdString();
    EXPECT_EQ(fits.contents.items[0].text.size(), 30000u);
}

TEST(HelpBuilder, BundledSampleBuildsWithNotesTabsAndWesternCharacters)
{
    // The macro comes from outside this source and must expand to a string literal, as
    // QStringLiteral accepts nothing else.
    QFile file(QStringLiteral(QUORVEL_SAMPLE_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    // The view does not own its bytes, so source has to outlive the call. The size is passed
    // along, so the length does not depend on a terminating zero.
    const BuildResult built = BuildHelpFile(std::string_view(source.constData(), static_cast<size_t>(source.size())),
                                            QStringLiteral("Sample"), Cp1252());
    ASSERT_TRUE(built.ok) << built.error.toStdString();

    // Each flag stays set once one item has shown the feature, so the five may be spread over
    // different items.
    bool note = false, crlf = false, tab = false, eacute = false, euro = false;
    for (const core::HelpItem &item : built.contents.items) {
        note = note || item.level == 1;
        crlf = crlf || item.text.find("\r\n") != std::string::npos;
        tab = tab || item.text.find('\t') != std::string::npos;
        // Single CP1252 bytes: E9 is the accented e, 80 the euro sign. Finding them shows that the
        // sample's text was converted and not copied as UTF-8.
        eacute = eacute || item.text.find('\xE9') != std::string::npos;
        euro = euro || item.text.find('\x80') != std::string::npos;
    }
    EXPECT_GE(built.contents.items.size(), 5u);
    EXPECT_EQ(built.contents.items.front().level, 0);
    EXPECT_TRUE(note && crlf && tab && eacute && euro);
}

// Texts reach the file by several ways (straight from the source's bytes,
// line by line, or decoded when a qvl comment gives a line), and the file is
// either laid out in memory or streamed out: every way gives the same bytes.
TEST(HelpBuilder, TextsKeepTheirLinesAndTheStreamedFileMatches)
{
    struct Case
    {
        const char *name;
        std::string source;
        const char *codePage;
        // When set, text before the first heading becomes an item of its own, titled with
        // prefaceTitle, as in the preface case.
        bool import = false;
        // When set, a character the page cannot hold becomes '?' and is counted, where otherwise
        // the build fails.
        bool replace = false;
        std::vector<std::pair<std::string, std::string>> items; // title, text; none when the build fails
        // Characters replaced over titles and texts together: one in the title and one in the text
        // make 2, while the euro sign fits CP1252 and does not count.
        int replaced = 0;
    };
    // A lone CR, a CR LF and a lone LF each end one line. The "# y" given by a qvl comment and the
    // "# z" written with a backslash stay text and start no item.
    const std::vector<Case> cases = {
        {"every line end becomes CR LF", "# A\nx\ry\r\nz\n\n", "CP1252", false, false, {{"A", "x\r\ny\r\nz"}}},
        {"and so in a converted text", "# A\nx\xC3\xA9\ry\n", "CP1252", false, false, {{"A", "x\xE9\r\ny"}}},
        {"a qvl comment inside the preface is no text",
         "intro\n<!-- qvl: helpTitle=\"H\" -->\nmore\n# B\nb\n",
         "CP1252",
         true,
         false,
         {{"src.md", "intro\r\nmore"}, {"B", "b"}}},
        {"literal lines among plain ones",
         "# A\nx\n<!-- qvl: line=\"# y\" -->\n\\# z\nw\n",
         "CP1252",
         false,
         false,
         {{"A", "x\r\n# y\r\n# z\r\nw"}}},
        {"a multi-byte page",
         "# \xE6\x97\xA5\nx\xE6\x97\xA5y\nplain\n",
         "CP932",
         false,
         false,
         {{"\x93\xFA", "x\x93\xFAy\r\nplain"}}},
        {"one '?' per character, outside the BMP too",
         "# A\xF0\x9F\x98\x80\nx\xF0\x9F\x98\x80y\xE2\x82\xAC\n",
         "CP1252",
         false,
         true,
         {{"A?", "x?y\x80"}},
         2},
        {"a character the page cannot hold", "# A\nok\nx\xF0\x9F\x98\x80\n", "CP1252", false, false, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = core::CodePage::ForName(c.codePage);
        // The page is dereferenced below, so an unknown name must end the test here.
        ASSERT_NE(page, nullptr);
        BuildOptions options;
        options.outline.import = c.import;
        options.outline.prefaceTitle = QStringLiteral("src.md");
        options.replace = c.replace;
        const BuildResult built = BuildHelpFile(c.source, options, *page);

        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Reports how the writing went, apart from the build's own result, and is looked at only
        // when the build succeeded.
        core::WriteResult written;
        const BuildResult streamed = WriteBuiltHelpFile(c.source, options, *page, path, &written);
        // Compared before the branch below, so that failing builds too must agree in both ways.
        EXPECT_EQ(streamed.ok, built.ok);
        EXPECT_EQ(streamed.error, built.error);
        if (c.items.empty()) {
            EXPECT_FALSE(built.ok);
            EXPECT_TRUE(built.error.startsWith(QStringLiteral("line 3: the text of topic \"A\" (item 1) holds")))
                << built.error.toStdString();
            // A failed build must leave no file behind. The case names differ, so none found here
            // could come from an earlier case.
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        ASSERT_TRUE(built.ok) << built.error.toStdString();
        std::vector<std::pair<std::string, std::string>> items;
        for (const HelpItem &item : built.contents.items)
            items.emplace_back(item.title, item.text);
        EXPECT_EQ(items, c.items);
        // One record can stand for several characters, so the counts are added up rather than the
        // records.
        int replaced = 0;
        for (const Replacement &r : built.replacements)
            replaced += r.count;
        EXPECT_EQ(replaced, c.replaced);
        ASSERT_EQ(streamed.replacements.size(), built.replacements.size());

        ASSERT_TRUE(written.ok) << written.error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // toStdString keeps the full length, zero bytes included, so this compares the whole file.
        EXPECT_EQ(file.readAll().toStdString(), built.bytes);
    }
}

} // namespace
} // namespace qv::cli
