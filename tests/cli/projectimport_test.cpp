// SPDX-License-Identifier: MIT
// qvl build --import of documentation projects: a folder, a MkDocs project
// and an mdBook read in their order and nesting, automatic levels, titles
// without their inline Markdown, and the projects that are refused.
#include "cli/commands.h"
#include "cli/projectimport.h"
#include "core/helpfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sstream>

namespace qv::cli {
namespace {

// Runs the build command on small projects written to a temporary folder and reads the resulting
// help file back. A test writes its files with write or writeMkdocs, calls build, and compares the
// outline, texts and messages in the returned Built. The files must exist before build is called,
// and each call replaces the output of the one before, so results are kept in the Built and not in
// the folder.
class ProjectImportTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Creates or overwrites a file below the temporary folder. It returns nothing because
    // ASSERT_TRUE can be used just in a void function. The file is closed on return, so its
    // content is on disk before a build reads it.
    void write(const QString &name, const char *text) const
    {
        // Makes the missing parent folders too, so a test can write "mk/docs/guide/start.md"
        // without preparing them.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // What one run left behind. If no help file could be read, outline, texts and helpTitle stay
    // empty while exit and err still tell what happened.
    struct Built
    {
        int exit = -1;
        std::string err;
        std::vector<std::string> outline; // "T title" / "N title"
        std::string helpTitle;
        // Has the same indexes as outline: texts[1] is the text of outline[1].
        std::vector<std::string> texts;
    };

    // Runs the command in this process with its output caught in streams. The extra arguments go
    // after the fixed ones.
    Built build(const QString &source, const QStringList &extra = {}) const
    {
        Built built;
        const QString out = path(QStringLiteral("out.qvl"));
        // Removes the result of an earlier build in the same test, so a file found afterwards can
        // only come from this run. The check that a refused project writes nothing depends on it.
        QFile::remove(out);
        std::ostringstream stdOut, stdErr;
        built.exit =
            RunQvl(QStringList{QStringLiteral("build"), QStringLiteral("--import"), source, QStringLiteral("-o"), out,
                               QStringLiteral("--codepage"), QStringLiteral("CP1252")} +
                       extra,
                   stdOut, stdErr);
        built.err = stdErr.str();
        const core::ReadResult read = core::ReadHelpFile(out);
        // Expected after a refused build, so it is not a failure here; the tests check exit
        // themselves.
        if (read.status != core::ReadStatus::Ok)
            return built;
        built.helpTitle = read.contents.helpTitle;
        for (const core::HelpItem &item : read.contents.items) {
            // Any level other than 0 is shown as a note, so deeper nesting would not be visible in
            // the outline strings.
            built.outline.push_back((item.level == 0 ? "T " : "N ") + item.title);
            built.texts.push_back(item.text);
        }
        return built;
    }

    // A MkDocs project shared by two tests, which differ in how they treat heading levels. Its
    // configuration has a !!python tag, a section without a page, a web link and a page without a
    // title, and the reader has to get past all of them.
    void writeMkdocs() const
    {
        write(QStringLiteral("mk/mkdocs.yml"), "site_name: Tide Docs\n"
                                               "theme:\n  name: material\n"
                                               "markdown_extensions:\n  - pymdownx.emoji:\n"
                                               "      emoji_index: !!python/name:material.extensions.emoji.twemoji\n"
                                               "nav:\n"
                                               "  - Home: index.md\n"
                                               "  - 'User guide':\n"
                                               "      - guide/start.md\n"
                                               "      - Harbours: guide/harbours.md\n"
                                               "  - Elsewhere: https://example.com/\n"
                                               "  - about.md\n");
        write(QStringLiteral("mk/docs/index.md"), "# Welcome to *Tide* `docs`\n\nSee [start](guide/start.md#run).\n\n"
                                                  "## Install {#install}\n\nsteps\n\n### Deep\n\ndeep text\n");
        write(QStringLiteral("mk/docs/guide/start.md"), "# Getting started\n\nstart\n\n## First run\n\nrun\n");
        write(QStringLiteral("mk/docs/guide/harbours.md"), "Harbours\n========\n\nharbour text\n");
        write(QStringLiteral("mk/docs/about.md"), "## Licence\n\nMIT\n");
        // Exists in the docs folder but not in the nav, so it must not appear in any outline.
        write(QStringLiteral("mk/docs/unlisted.md"), "# Not in the nav\n");
    }

    // Deletes the folder with the fixture. Each test gets a fixture of its own, so files of one
    // test cannot affect another.
    QTemporaryDir m_dir;
};

TEST_F(ProjectImportTest, MkdocsNavGivesOrderNestingAndHelpTitle)
{
    writeMkdocs();
    // Naming the configuration file or its folder must give the same result.
    for (const QString &source : {path(QStringLiteral("mk/mkdocs.yml")), path(QStringLiteral("mk"))}) {
        SCOPED_TRACE(source.toStdString());
        const Built built = build(source);
        ASSERT_EQ(built.exit, 0) << built.err;
        EXPECT_EQ(built.helpTitle, "Tide Docs");
        // A section without a page is a topic of its own; its pages' headings
        // are notes under it; a page that opens with a note gets a topic
        // titled after it; a link to a web address names no page.
        const std::vector<std::string> expected{"T Welcome to Tide docs",
                                                "N Install",
                                                "N Deep",
                                                "T User guide",
                                                "N Getting started",
                                                "N First run",
                                                "N Harbours",
                                                "T about.md",
                                                "N Licence"};
        // The page's own heading wins over the nav title, so "Home" does not appear. about.md
        // opens with ## and has no nav title, so its added topic takes the file's name.
        EXPECT_EQ(built.outline, expected);
        // The text keeps its Markdown and its links as written.
        EXPECT_EQ(built.texts[0], "See [start](guide/start.md#run).");
    }
}

// With automatic levels each page gives its top heading and, if that is a topic, the next level as
// notes. Headings below that stay in the text with their hashes.
TEST_F(ProjectImportTest, AutomaticLevelsKeepDeeperHeadingsInTheText)
{
    writeMkdocs();
    const Built built = build(path(QStringLiteral("mk")), {QStringLiteral("--levels"), QStringLiteral("auto")});
    ASSERT_EQ(built.exit, 0) << built.err;
    const std::vector<std::string> expected{"T Welcome to Tide docs", "N Install",  "T User guide",
                                            "N Getting started",      "N Harbours", "T Licence"};
    // index.md is a topic, so Install is a note and Deep is text. start.md already sits under
    // "User guide" as a note, which leaves "First run" in its text. The ## of about.md is the
    // highest on its page and becomes the topic, so no topic named after the file is needed.
    EXPECT_EQ(built.outline, expected);
    EXPECT_EQ(built.texts[1], "steps\r\n\r\n### Deep\r\n\r\ndeep text");
    EXPECT_EQ(built.texts[3], "start\r\n\r\n## First run\r\n\r\nrun");

    // One file: its single top heading the topic, its ## sections the notes.
    write(QStringLiteral("one.md"), "# Guide\n\nintro\n\n## Part A\n\na\n\n### A.1\n\ndeep\n\n## Part B\n\nb\n");
    // Also covers the option and its value written as one argument.
    const Built single = build(path(QStringLiteral("one.md")), {QStringLiteral("--levels=auto")});
    ASSERT_EQ(single.exit, 0) << single.err;
    EXPECT_EQ(single.outline, (std::vector<std::string>{"T Guide", "N Part A", "N Part B"}));
    EXPECT_EQ(single.texts[1], "a\r\n\r\n### A.1\r\n\r\ndeep");
}

TEST_F(ProjectImportTest, MdBookAndFolderInTheirOrder)
{
    write(QStringLiteral("book/book.toml"), "[book]\nauthors = []\ntitle = \"The Tide Book\"\n");
    // Has each kind of entry: pages before and after the list, a nested one, a draft without a
    // page and a separator. The last two add nothing to the outline.
    write(QStringLiteral("book/src/SUMMARY.md"),
          "# Summary\n\n[Introduction](intro.md)\n\n"
          "- [Chapter 1](ch/one.md)\n    - [Section 1.1](ch/one-one.md)\n"
          "- [Chapter 2](ch/two.md)\n- [Draft]()\n\n---\n\n[Credits](credits.md)\n");
    write(QStringLiteral("book/src/intro.md"), "# Intro\n\nintro\n");
    write(QStringLiteral("book/src/ch/one.md"), "# One\n\none\n");
    write(QStringLiteral("book/src/ch/one-one.md"), "# One One\n\n## Sub\n\nsub\n");
    write(QStringLiteral("book/src/ch/two.md"), "# Two\n");
    write(QStringLiteral("book/src/credits.md"), "# Credits\n");
    const Built book = build(path(QStringLiteral("book")));
    ASSERT_EQ(book.exit, 0) << book.err;
    EXPECT_EQ(book.helpTitle, "The Tide Book");
    // Titles come from the pages, not from the link texts such as "Chapter 1". Section 1.1 is
    // nested, so its # becomes a note and its ## another note beside it.
    EXPECT_EQ(book.outline, (std::vector<std::string>{"T Intro", "T One", "N One One", "N Sub", "T Two", "T Credits"}));

    // A folder: its index first, the rest by name with numbers by value,
    // then each subfolder, its pages nested under its own index.
    write(QStringLiteral("folder/README.md"), "# Home\n");
    write(QStringLiteral("folder/a10.md"), "# A ten\n");
    // Compared as plain text a10 would come before a2; the outline below has them by number.
    write(QStringLiteral("folder/a2.md"), "# A two\n");
    write(QStringLiteral("folder/notes.txt"), "# not Markdown\n");
    write(QStringLiteral("folder/b/index.md"), "# B\n");
    write(QStringLiteral("folder/b/page.md"), "# B page\n\n## B sub\n");
    write(QStringLiteral("folder/c/loose.md"), "# C loose\n");
    const Built folder = build(path(QStringLiteral("folder")));
    ASSERT_EQ(folder.exit, 0) << folder.err;
    // b has an index, so its page moves down to notes under B. c has none, so its page stays a
    // topic, and notes.txt is left out.
    EXPECT_EQ(folder.outline,
              (std::vector<std::string>{"T Home", "T A two", "T A ten", "T B", "N B page", "N B sub", "T C loose"}));
}

TEST_F(ProjectImportTest, BadProjectsAreRefusedNamingTheEntryAndNothingIsWritten)
{
    // Really exists, so the case that points to it is refused for its place and not because the
    // page is missing.
    write(QStringLiteral("outside.md"), "# Outside\n");
    write(QStringLiteral("p/docs/a.md"), "# A\n");
    // Points back at the configuration that the include case writes, which closes the loop: p
    // includes sub, and sub includes p.
    write(QStringLiteral("p/sub/mkdocs.yml"), "nav:\n  - Back: !include ../mkdocs.yml\n");
    write(QStringLiteral("p/sub/docs/x.md"), "# X\n");
    struct Case
    {
        const char *nav;
        const char *says;
    };
    const Case cases[] = {
        {"  - A: a.md\n  - Gone: gone.md\n", "the nav entry \"Gone\" names"},
        {"  - Out: ../../outside.md\n", "outside the project's folder"},
        {"  - A: a.md\n  - Twice: a.md\n", "the nav entry \"Twice\" names"},
        {"  - Sub: !include sub/mkdocs.yml\n", "a loop of includes"},
        {"  - A: [unclosed\n", "mkdocs.yml"},
    };
    const QString out = path(QStringLiteral("out.qvl"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nav);
        // Overwrites the same configuration for each case; the pages around it stay as they are.
        write(QStringLiteral("p/mkdocs.yml"), (std::string("nav:\n") + c.nav).c_str());
        const Built built = build(path(QStringLiteral("p/mkdocs.yml")));
        EXPECT_EQ(built.exit, 1);
        EXPECT_NE(built.err.find(c.says), std::string::npos) << built.err;
        EXPECT_FALSE(QFile::exists(out));
    }

    // With --replace a missing page is told and skipped; the rest is built.
    write(QStringLiteral("p/mkdocs.yml"), "nav:\n  - A: a.md\n  - Gone: gone.md\n");
    // The same missing page that was refused above now leads to a message and a finished build.
    const Built skipped = build(path(QStringLiteral("p/mkdocs.yml")), {QStringLiteral("--replace")});
    ASSERT_EQ(skipped.exit, 0) << skipped.err;
    EXPECT_NE(skipped.err.find("gone.md, which does not exist; skipped"), std::string::npos) << skipped.err;
    EXPECT_EQ(skipped.outline, std::vector<std::string>{"T A"});

    // An mdBook's SUMMARY names the line of its bad entry.
    write(QStringLiteral("b/SUMMARY.md"), "- [A](a.md)\n- [Again](a.md)\n");
    write(QStringLiteral("b/a.md"), "# A\n");
    const Built twice = build(path(QStringLiteral("b/SUMMARY.md")));
    EXPECT_EQ(twice.exit, 1);
    EXPECT_NE(twice.err.find("SUMMARY.md line 2"), std::string::npos) << twice.err;
}

// Markers go and the words they enclose stay: a link leaves its text, an image its alternative
// text, and an attribute block at the end leaves nothing. Markers inside code or after a backslash
// are ordinary characters, and so are those within a word, as in snake_case_name and 2*3*4.
TEST(PlainTitleTest, InlineMarkdownIsReducedToItsText)
{
    const std::pair<const char *, const char *> cases[] = {
        {"The `qvl build` command", "The qvl build command"},
        {"See [the guide](guide.md#top) now", "See the guide now"},
        {"![logo](logo.png) Quorvel", "logo Quorvel"},
        {"*Tide* and **tables** and _more_ and __most__", "Tide and tables and more and most"},
        {"Install {#install}", "Install"},
        {"Options {: .wide #opts }", "Options"},
        {"`*not emphasis*` stays", "*not emphasis* stays"},
        {"snake_case_name and 2*3*4", "snake_case_name and 2*3*4"},
        {"\\*literal\\* star", "*literal* star"},
        {"~~old~~ new", "old new"},
        {"[**Bold link**](x.md)", "Bold link"},
    };
    for (const auto &[title, plain] : cases)
        EXPECT_EQ(PlainTitle(QString::fromUtf8(title)).toStdString(), plain) << title;
}

} // namespace
} // namespace qv::cli
