// SPDX-License-Identifier: MIT
// Tests of the qvl program, run as a process on files in a temporary folder.
#include "cli/commands.h"
#include "core/codepage.h"
#include "core/helpfile.h"
#include "quorvel/version.h"
#include "support/filesystems.h"
#include "support/processrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::cli {
namespace {

using test::ProcessRun;

// Starts the built qvl as a separate process, so exit code, standard output and standard error are
// checked as a shell would see them. The path comes from the QVL_BINARY macro, which has to be a
// string literal for QStringLiteral to take it.
ProcessRun RunBinary(const QStringList &arguments)
{
    return test::RunProgram(QStringLiteral(QVL_BINARY), arguments);
}

// Takes ints so that a case can mix counts, bytes above 0x7F and letters without a cast at each
// one. Each value is cut to its low 8 bits: 0xFF becomes the char with all bits set, whether or
// not char is signed.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// Turns contents into the bytes of a help file in memory. The check is an EXPECT because ASSERT
// returns without a value and so does not compile in a function that returns a string; after a
// failure the caller still runs on, with whatever bytes came back.
std::string Encode(const core::HelpFileContents &contents)
{
    const core::EncodeResult encoded = core::EncodeHelpFile(contents);
    EXPECT_TRUE(encoded.ok);
    return encoded.bytes;
}

// Gives each test a temporary folder and the helpers to put files in, read them back and parse a
// dump. GoogleTest makes a new fixture object for each test, so no test sees the files of another
// and names such as good.qvl can be used again.
class QvlTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Replaces a file of the same name, which the loops over bad sources rely on. The bytes go out
    // as given, with no line end conversion, since the file is not opened in text mode. Returning
    // the full path lets a call stand directly inside an argument list.
    QString write(const QString &name, const std::string &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path(name);
    }

    // A file that cannot be opened reads as "<missing>" and not as empty, so a comparison with an
    // expected content fails visibly. Two files that are both absent would compare equal, so where
    // two reads are compared, assert first that both were made.
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Parses standard output as JSON, which also checks that the dump is well formed and valid
    // UTF-8. After a parse error the result is an empty object, and lookups in it give empty
    // strings, zeros and empty arrays; that is why callers assert the item count before they
    // index.
    static QJsonObject parseDump(const ProcessRun &run)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        return doc.object();
    }

    // Deleted with all its files when the fixture is destroyed. A test that takes away write
    // permission on the folder has to give it back, or the removal fails.
    QTemporaryDir m_dir;
};

// One file with three items carries the hard cases: line ends and a tab in the first text, all
// bytes from 0x80 up in the second, and an item of empty strings and zeros as the third.
TEST_F(QvlTest, DumpGoodFiles)
{
    // Every byte from 0x80 to 0xFF, the undefined 0x81 among them.
    std::string high;
    // The counter is an int because a char could not count past 0xFF to end the loop. It adds 128
    // bytes.
    for (int b = 0x80; b <= 0xFF; ++b)
        high.push_back(static_cast<char>(b));
    core::HelpFileContents contents;
    contents.helpTitle = "Caf\xE9 help";
    // The three items use different formats, {8, 1}, {4, 0} and {0, 0}, so a dump that printed
    // defaults instead of the stored numbers would fail below.
    contents.items = {{"Topic", "one\r\ntwo\tthree", 0, {8, 1}}, {"Note \x80", high, 1, {4, 0}}, {"", "", 0, {0, 0}}};
    const QString file = write(QStringLiteral("good.qvl"), Encode(contents));

    const ProcessRun run =
        RunBinary({QStringLiteral("dump"), file, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    // These look at the raw output, before any JSON parser has undone the escapes: CR, LF and tab
    // have to appear as \r, \n and \t within the string.
    EXPECT_TRUE(run.out.contains("\"one\\r\\ntwo\\tthree\""));
    EXPECT_TRUE(run.out.contains("\\u0081"));               // undefined byte: escaped U+0081
    EXPECT_TRUE(run.out.contains("Caf\xC3\xA9 help"));      // non-ASCII as UTF-8
    EXPECT_TRUE(run.out.contains("\"Note \xE2\x82\xAC\"")); // 0x80 is the euro sign

    const QJsonObject root = parseDump(run);
    EXPECT_EQ(root.value(QLatin1String("helpTitle")).toString(), QStringLiteral("Caf\u00e9 help"));
    const QJsonArray items = root.value(QLatin1String("items")).toArray();
    ASSERT_EQ(items.size(), 3);
    // Decoding and encoding with the same page has to be lossless even for 0x81, which CP1252
    // leaves undefined: it is dumped as U+0081 and has to convert back to the byte 0x81.
    const auto cp1252 = core::CodePage::ForName("CP1252");
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject item = items[i].toObject();
        const auto &expected = contents.items[static_cast<size_t>(i)];
        // Converting back gives every byte of the file.
        EXPECT_EQ(cp1252->fromUnicode(item.value(QLatin1String("title")).toString()), expected.title);
        EXPECT_EQ(cp1252->fromUnicode(item.value(QLatin1String("text")).toString()), expected.text);
        EXPECT_EQ(item.value(QLatin1String("level")).toInt(), expected.level);
        EXPECT_EQ(item.value(QLatin1String("tabSpaces")).toInt(), expected.format.tabSpaces);
        EXPECT_EQ(item.value(QLatin1String("wordWrap")).toInt(), expected.format.wordWrap);
    }

    // Another code page reads the same bytes differently: 0xE9 is Cyrillic in 1251.
    const ProcessRun cyrillic = RunBinary({QStringLiteral("dump"), file, QStringLiteral("--codepage=CP1251")});
    // The same byte 0xE9 that gave U+00E9 under CP1252 gives U+0439 here, so the option changes
    // the decoding and not just a label. This run also uses the --codepage=NAME form, where the
    // first one passed two arguments.
    ASSERT_EQ(cyrillic.exitCode, 0);
    EXPECT_EQ(parseDump(cyrillic).value(QLatin1String("helpTitle")).toString(), QStringLiteral("Caf\u0439 help"));
}

// Short or cut files are read as far as they go, with zeros and empty strings for the rest. The
// layout the cases build on is a 4-byte little-endian count, then the texts of all items, each
// after a 2-byte length, and the other fields behind them.
TEST_F(QvlTest, DumpShortFilesAsTheReaderReadsThem)
{
    // A 4-byte file holding 1: one empty item, zeros, empty help title.
    const ProcessRun tiny = RunBinary({QStringLiteral("dump"), write(QStringLiteral("tiny.qvl"), Bytes({1, 0, 0, 0}))});
    ASSERT_EQ(tiny.exitCode, 0) << tiny.err.toStdString();
    // Compared as a whole string, so this also fixes the layout of the dump: the indentation, the
    // order of the keys, one line for each item and the final line end. A change of the format has
    // to change this text.
    EXPECT_EQ(tiny.out.toStdString(),
              "{\n  \"helpTitle\": \"\",\n  \"items\": [\n"
              "    {\"title\": \"\", \"text\": \"\", \"level\": 0, \"tabSpaces\": 0, \"wordWrap\": 0}\n  ]\n}\n");

    // Every length claims 65535 bytes: the first text takes the rest, the
    // other items read empty. (Three items take at least 54 bytes.)
    const ProcessRun greedy = RunBinary(
        {QStringLiteral("dump"), write(QStringLiteral("greedy.qvl"),
                                       Bytes({3, 0, 0, 0, 0xFF, 0xFF, 'a', 0xFF, 0xFF, 'b'}) + std::string(44, 'c'))});
    ASSERT_EQ(greedy.exitCode, 0) << greedy.err.toStdString();
    const QJsonArray greedyItems = parseDump(greedy).value(QLatin1String("items")).toArray();
    ASSERT_EQ(greedyItems.size(), 3);
    // After the first length 48 bytes are left, and they all become text: 'a', the two 0xFF bytes
    // meant as the next length, 'b' and the 44 letters. With no --codepage given, 0xFF reads as
    // U+00FF.
    EXPECT_EQ(greedyItems[0].toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("a\u00ff\u00ffb") + QString(44, QLatin1Char('c')));
    // Nothing is left for the third item, and its title reads as empty instead of failing the
    // file.
    EXPECT_EQ(greedyItems[2].toObject().value(QLatin1String("title")).toString(), QString());

    // Cut inside the second text: it is shorter, everything after it empty.
    const std::string alpha = "alpha, the first of two texts, is whole";
    const std::string full = Encode({{{"T1", alpha, 0, {8, 1}}, {"T2", "beta gamma", 1, {8, 1}}}, "H"});
    const ProcessRun cut = RunBinary(
        {QStringLiteral("dump"), write(QStringLiteral("cut.qvl"), full.substr(0, 4 + 2 + alpha.size() + 2 + 4))});
    ASSERT_EQ(cut.exitCode, 0) << cut.err.toStdString();
    const QJsonArray items = parseDump(cut).value(QLatin1String("items")).toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].toObject().value(QLatin1String("text")).toString(), QString::fromStdString(alpha));
    // The text ends where the file ends, at 4 of the 10 bytes its length claims. The titles and
    // levels were stored behind it, so they read as empty and 0, although the level was written as
    // 1.
    EXPECT_EQ(items[1].toObject().value(QLatin1String("text")).toString(), QStringLiteral("beta"));
    EXPECT_EQ(items[1].toObject().value(QLatin1String("title")).toString(), QString());
    EXPECT_EQ(items[1].toObject().value(QLatin1String("level")).toInt(), 0);
}

// Each kind of unreadable file goes through dump, info and outline, so the three have to agree on
// the exit code, on silence on standard output and on a message that names the file.
TEST_F(QvlTest, RefusedFilesExitOneWithAMessage)
{
    // A folder whose name ends like a help file, to show that the kind of the entry decides and
    // not its name.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.qvl"));
    struct Case
    {
        const char *name;
        QString file;
        const char *message;
    };
    // The files are written while this table is built, so they all exist before the first run. The
    // count is signed and little-endian: four 0xFF bytes are -1 and count as no items, while 0xFF,
    // 0xFF, 0xFF, 0x7F is 2147483647, which is positive but far more than 6 bytes can hold.
    const Case cases[] = {
        {"count 0", write(QStringLiteral("zero.qvl"), Bytes({0, 0, 0, 0, 0, 0})), "Cannot open... no items"},
        {"negative count", write(QStringLiteral("neg.qvl"), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})),
         "Cannot open... no items"},
        {"empty file", write(QStringLiteral("empty.qvl"), ""), "Cannot open... no items"},
        // A count cut short by the end reads as zero, not as the bytes there.
        {"count cut to 1 byte", write(QStringLiteral("one.qvl"), Bytes({1})), "Cannot open... no items"},
        {"count cut to 2 bytes", write(QStringLiteral("two.qvl"), Bytes({1, 0})), "Cannot open... no items"},
        {"count cut to 3 bytes", write(QStringLiteral("three.qvl"), Bytes({1, 0, 0})), "Cannot open... no items"},
        {"count larger than the file", write(QStringLiteral("huge.qvl"), Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0})),
         "damaged"},
        // Every item takes at least 16 bytes: 1,000 empty items need 16,006.
        {"count larger than the file holds",
         write(QStringLiteral("zeros.qvl"), Bytes({0xE8, 3, 0, 0}) + std::string(15996, '\0')), "damaged"},
        {"missing file", path(QStringLiteral("nothing.qvl")), "no such file"},
        {"a folder", path(QStringLiteral("folder.qvl")), "not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The outer trace names the file and this one the command, so a failure inside the shared
        // checks tells which of the combinations it was.
        for (const char *command : {"dump", "info", "outline"}) {
            SCOPED_TRACE(command);
            const ProcessRun run = RunBinary({QLatin1String(command), c.file});
            EXPECT_EQ(run.exitCode, 1);
            // Scripts may pipe the output on, so a refused file must not leave half a dump there.
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.file.toUtf8())) << run.err.toStdString();
        }
    }
}

// Level 0 counts as a topic and the other levels here, 1 and 5, as notes: 2 topics and 3 notes out
// of the five items.
TEST_F(QvlTest, InfoAndOutline)
{
    // A note before the first topic stands at the root, as in the tree.
    const std::string bytes = Encode({{{"Early note", "", 1, {}},
                                       {"Caf\xE9", "x", 0, {}},
                                       {"Sub", "", 1, {}},
                                       {"Also sub", "", 5, {}},
                                       {"Line\r\nbreak", "", 0, {}}},
                                      "My \x80 help"});
    const QString file = write(QStringLiteral("info.qvl"), bytes);

    const ProcessRun info =
        RunBinary({QStringLiteral("info"), file, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The size is that of the encoded bytes, not of the decoded text: the euro sign in the help
    // title is one byte in the file and three in this output.
    EXPECT_EQ(info.out.toStdString(), file.toStdString() +
                                          ": 5 items (2 topics, 3 notes), help title \"My \xE2\x82\xAC help\", " +
                                          std::to_string(bytes.size()) + " bytes\n");

    const ProcessRun tiny = RunBinary({QStringLiteral("info"), write(QStringLiteral("tiny.qvl"), Bytes({1, 0, 0, 0}))});
    // With one item the words change to the singular, while zero notes keep the plural. The path
    // in front is left out of the comparison by testing just the end.
    EXPECT_TRUE(tiny.out.endsWith(": 1 item (1 topic, 0 notes), help title \"\", 4 bytes\n")) << tiny.out.toStdString();

    const ProcessRun outline =
        RunBinary({QStringLiteral("outline"), file, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(outline.exitCode, 0) << outline.err.toStdString();
    // Indentation shows two depths, not the stored number: the note of level 5 stands as deep as
    // the one of level 1, and the note before the first topic is not indented at all. CR and LF in
    // a title each become a space, which gives the two spaces in "Line  break" and keeps one line
    // for each item.
    EXPECT_EQ(outline.out.toStdString(), "Early note\nCaf\xC3\xA9\n  Sub\n  Also sub\nLine  break\n");
}

// Follows a Markdown source into a help file and back out as JSON, checking the stored bytes in
// between, so that two errors that cancel each other in build and dump would still show.
TEST_F(QvlTest, BuildThenDumpRoundTrip)
{
    // The source mixes CR LF and LF line ends. The blank lines after a heading and before the next
    // one are not part of the text, but the indentation of a line is, and the last heading has no
    // text at all.
    const QString source =
        write(QStringLiteral("guide.md"), "# Welcome\r\n\r\nHello,\tcaf\xC3\xA9 \xE2\x82\xAC\r\n  indented\r\n\r\n"
                                          "## First note\nnote \"text\"\\\n# Second\n");
    const QString out = path(QStringLiteral("guide.qvl"));
    const ProcessRun build =
        RunBinary({QStringLiteral("build"), source, QStringLiteral("-o"), out, QStringLiteral("--help-title"),
                   QStringLiteral("Guide \u00e9"), QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_TRUE(build.out.isEmpty());

    // Read from the file itself, not through dump: the two UTF-8 bytes of U+00E9 have become the
    // single byte 0xE9, and the three of the euro sign the byte 0x80.
    const QByteArray bytes = read(out);
    EXPECT_TRUE(bytes.contains("Hello,\tcaf\xE9 \x80\r\n  indented")); // CP1252 bytes, CR LF joined

    const ProcessRun dump =
        RunBinary({QStringLiteral("dump"), out, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QJsonObject root = parseDump(dump);
    EXPECT_EQ(root.value(QLatin1String("helpTitle")).toString(), QStringLiteral("Guide \u00e9"));
    const QJsonArray items = root.value(QLatin1String("items")).toArray();
    // Has to be an ASSERT: the loop below indexes a table of three with the positions of these
    // items.
    ASSERT_EQ(items.size(), 3);
    struct Expected
    {
        QString title;
        QString text;
        int level;
    };
    const Expected expected[] = {
        {QStringLiteral("Welcome"), QStringLiteral("Hello,\tcaf\u00e9 \u20ac\r\n  indented"), 0},
        {QStringLiteral("First note"), QStringLiteral("note \"text\"\\"), 1},
        {QStringLiteral("Second"), QString(), 0},
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject item = items[i].toObject();
        EXPECT_EQ(item.value(QLatin1String("title")).toString(), expected[i].title);
        EXPECT_EQ(item.value(QLatin1String("text")).toString(), expected[i].text);
        EXPECT_EQ(item.value(QLatin1String("level")).toInt(), expected[i].level);
        // The Markdown says nothing about the format, so each built item gets 8 spaces to a tab
        // and word wrap on.
        EXPECT_EQ(item.value(QLatin1String("tabSpaces")).toInt(), 8);
        EXPECT_EQ(item.value(QLatin1String("wordWrap")).toInt(), 1);
    }
}

// A failed build must not create its output and must not touch one that is already there. Each bad
// source is therefore built twice, once to a new name and once over a file with known contents.
TEST_F(QvlTest, BuildErrorsWriteNothing)
{
    const QString existing = write(QStringLiteral("old.qvl"), "previous contents");
    QDir(m_dir.path()).mkdir(QStringLiteral("adir"));
    struct Case
    {
        const char *name;
        std::string source;
        const char *message;
    };
    const Case cases[] = {
        {"text before the first heading", "Intro\n# T\n", "line 1: text before the first heading"},
        {"heading too deep", "# T\n\n### Deep\n", "line 3: a heading of 3 '#' is too deep"},
        {"character CP1252 cannot hold", "# T\n\nok\n\xE2\x86\x92\n", "line 4: the text of topic \"T\" (item 1)"},
        {"text over 65535 bytes", "# T\n## N\n" + std::string(65536, 'x'), "line 2: the text of note \"N\" (item 2)"},
        {"not UTF-8", "# T\n\xFF\n", "line 2: the line is not valid UTF-8"},
        {"no heading", "\n\n", "no heading"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is written over for each case, so the folder holds one bad.md at the end;
        // the count of files below depends on it.
        const QString source = write(QStringLiteral("bad.md"), c.source);
        for (const QString &target : {path(QStringLiteral("new.qvl")), existing}) {
            const ProcessRun run = RunBinary({QStringLiteral("build"), source, QStringLiteral("-o"), target,
                                              QStringLiteral("--codepage"), QStringLiteral("CP1252")});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.startsWith(("qvl: " + source.toStdString() + ": ").c_str())) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        }
        // Checked after both runs of the case, so neither the run to the new name nor the one to
        // the old file may have left something at the new name.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.qvl"))));
        EXPECT_EQ(read(existing), QByteArray("previous contents"));
    }

    // A help title the code page cannot hold, and outputs that cannot be written.
    const QString good = write(QStringLiteral("good.md"), "# T\n");
    const ProcessRun title =
        RunBinary({QStringLiteral("build"), good, QStringLiteral("-o"), existing, QStringLiteral("--help-title"),
                   QStringLiteral("\u2192"), QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    EXPECT_EQ(title.exitCode, 1);
    // The source is good here; the failure comes from the command line value alone, so the message
    // speaks of the help title and gives no item.
    EXPECT_TRUE(title.err.contains("the help title holds")) << title.err.toStdString();
    EXPECT_EQ(read(existing), QByteArray("previous contents"));

    // The first target is an existing folder and the second lies in a folder that does not exist.
    // The message has to name the target, because the source is not what failed.
    for (const QString &target : {path(QStringLiteral("adir")), path(QStringLiteral("no/such/dir/x.qvl"))}) {
        const ProcessRun run = RunBinary({QStringLiteral("build"), good, QStringLiteral("-o"), target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(target.toUtf8())) << run.err.toStdString();
    }
    // Hidden entries are counted too, so a temporary file whose name starts with a dot would be
    // noticed.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // old.qvl, bad.md, good.md

    // The source itself cannot be read: once because there is no such file and once because it is
    // a folder. The output must not appear in either case.
    for (const QString &missing : {path(QStringLiteral("none.md")), path(QStringLiteral("adir"))}) {
        const ProcessRun run =
            RunBinary({QStringLiteral("build"), missing, QStringLiteral("-o"), path(QStringLiteral("x.qvl"))});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.qvl"))));
    }
}

// The page is judged by its name before the work starts, so build and dump both stop with exit
// code 2, as for a usage error, and not with the 1 of a file that could not be handled.
TEST_F(QvlTest, ACodePageTheProgramsCannotServeIsRefusedBeforeAnythingIsWritten)
{
    // 400 characters alternating between Latin and kana: a stateful encoding
    // needs an escape sequence for every one of them.
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("a\u3042");
    const QString source = write(QStringLiteral("kana.md"), "# T\n" + text.toStdString() + "\n");
    // A valid help file in plain ASCII, so when dump refuses, the page is the reason and not the
    // contents.
    const QString good = write(QStringLiteral("good.qvl"), Encode({{{"T", "x", 0, {8, 1}}}, ""}));
    const QString target = path(QStringLiteral("kana.qvl"));
    // Two different kinds of page: ISO-2022-JP switches character sets with escape sequences, so a
    // byte means different things depending on what came before, while UTF-16LE has no such state
    // but stores even "a" as two bytes, 61 00.
    for (const char *page : {"ISO-2022-JP", "UTF-16LE"}) {
        SCOPED_TRACE(page);
        const ProcessRun build = RunBinary(
            {QStringLiteral("build"), source, QStringLiteral("-o"), target, QStringLiteral("--codepage"), page});
        EXPECT_EQ(build.exitCode, 2);
        EXPECT_TRUE(build.err.startsWith(QByteArray("qvl: the code page ") + page + " cannot be used: "))
            << build.err.toStdString();
        // The next page builds to the same target, and so does the UTF-8 run at the end, so
        // nothing may be left there.
        EXPECT_FALSE(QFile::exists(target));
        const ProcessRun dump = RunBinary({QStringLiteral("dump"), good, QStringLiteral("--codepage"), page});
        EXPECT_EQ(dump.exitCode, 2);
        EXPECT_TRUE(dump.out.isEmpty());
    }
    // A code page with three bytes a character converts all of them.
    const ProcessRun utf8 =
        RunBinary({QStringLiteral("build"), source, QStringLiteral("-o"), target, QStringLiteral("--codepage=UTF-8")});
    ASSERT_EQ(utf8.exitCode, 0) << utf8.err.toStdString();
    const ProcessRun back = RunBinary({QStringLiteral("dump"), target, QStringLiteral("--codepage=UTF-8")});
    const QJsonArray items = parseDump(back).value(QLatin1String("items")).toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].toObject().value(QLatin1String("text")).toString(), text);
}

// Two causes of a failed write are set up for real, a folder that takes no new files and a
// filesystem that is too small. The messages are compared whole, since they have to tell the user
// what happened to the old file.
TEST_F(QvlTest, AFailedOutputNamesTheCauseAndLeavesTheFile)
{
    // Two texts of 60000 bytes, because one text can hold at most 65535. Together they are 120000
    // bytes, more than the 96k filesystem at the end has room for.
    const std::string source = "# T\n" + std::string(60000, 'x') + "\n# U\n" + std::string(60000, 'y') + "\n";
    const QString markdown = write(QStringLiteral("big.md"), source);

    // A writable file in a folder that allows no new file: as another user
    // when root (who may write any folder), else through the folder's mode.
    const QString target = write(QStringLiteral("old.qvl"), "old");
    QStringList command{QStringLiteral(QVL_BINARY)};
    // Root passes the permission checks on a folder, so as root the mode alone would prevent
    // nothing. The program is started as user 4242 instead, who owns the target but not the folder
    // around it.
    if (::geteuid() == 0) {
        // QTemporaryDir makes its folder accessible to its owner alone. Mode 0755 lets the other
        // user enter it and reach the source and the target, and still not create a file there.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chown(QFile::encodeName(target).constData(), 4242, 4343), 0);
        // These are arguments for setpriv, with the program to run as the last of them. The groups
        // are cleared as well, so that no group of root's gives the access back.
        command = QStringList{QStringLiteral("--reuid=4242"), QStringLiteral("--regid=4343"),
                              QStringLiteral("--clear-groups"), QStringLiteral(QVL_BINARY)};
    } else {
        // Without write permission on the folder the existing file can still be opened and
        // written, but no new file can be made beside it. The mode goes back to 0755 once the
        // process has ended, so the folder can be removed with its contents.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0555), 0);
    }
    QProcess process;
    // In the branch without root, takeFirst moves the program out of the list, so what is left in
    // command is just its leading arguments, here none. This has to come before the list is used
    // in start, or the path would be passed on as an argument too.
    const QString program = ::geteuid() == 0 ? QStringLiteral("setpriv") : command.takeFirst();
    process.start(program, command + QStringList{QStringLiteral("build"), markdown, QStringLiteral("-o"), target});
    ASSERT_TRUE(process.waitForFinished(30000));
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    EXPECT_EQ(process.exitCode(), 1);
    // The two values go into one arg call, which fills both places at once; with one call after
    // the other, a percent sign in the first path could be taken for a place of the second.
    EXPECT_EQ(process.readAllStandardError().toStdString(),
              QStringLiteral("qvl: %1: the folder %2 does not allow the temporary file that a save writes first "
                             "(Permission denied); the file was not changed\n")
                  .arg(target, m_dir.path())
                  .toStdString());
    // The target was writable, so writing straight into it would have worked. That it is unchanged
    // shows that build does not fall back to that when its temporary file is refused.
    EXPECT_EQ(read(target), QByteArray("old"));

    // A full disk.
    const test::SmallFilesystem fs(QStringLiteral("96k"));
    if (!fs.mounted())
        GTEST_SKIP() << fs.skipReason();
    const QString full = fs.filePath(QStringLiteral("out.qvl"));
    const ProcessRun run = RunBinary({QStringLiteral("build"), markdown, QStringLiteral("-o"), full});
    EXPECT_EQ(run.exitCode, 1);
    // The ending differs from the one above: here no file stood at the target before, so the
    // message says that nothing was written, not that the file was unchanged.
    EXPECT_EQ(run.err.toStdString(), "qvl: " + full.toStdString() + ": No space left on device; nothing was written\n");
    EXPECT_FALSE(QFile::exists(full));
}

// Saving through a temporary file and a rename would put a plain file in the pipe's place and the
// reader would get nothing. The test therefore checks the bytes that arrive as well as what stands
// at the path afterwards.
TEST_F(QvlTest, BuildWritesIntoANamedPipeInPlace)
{
    // An output that is a pipe (or a device) is written as it is, not
    // replaced by a plain file of the same name.
    const QString good = write(QStringLiteral("good.md"), "# Pipe\nthrough\n");
    const QString file = path(QStringLiteral("file.qvl"));
    // The same source built to an ordinary file gives the bytes to expect from the pipe.
    ASSERT_EQ(RunBinary({QStringLiteral("build"), good, QStringLiteral("-o"), file}).exitCode, 0);
    const QString pipe = path(QStringLiteral("pipe.qvl"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The reading end has to be open before the build starts, because opening a pipe for writing
    // waits until there is a reader. O_NONBLOCK lets this open return although there is no writer
    // yet.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    const ProcessRun run = RunBinary({QStringLiteral("build"), good, QStringLiteral("-o"), pipe});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray received(4096, '\0');
    // The process has ended, and what it wrote waits in the pipe's buffer. One read is enough for
    // a file with a single short topic, which is far below 4096 bytes.
    const ssize_t n = ::read(reader, received.data(), static_cast<size_t>(received.size()));
    ::close(reader);
    // A failed read gives -1, which is turned into length 0, so the comparison fails plainly and
    // no negative size is passed on.
    received.resize(n > 0 ? n : 0);
    EXPECT_EQ(received, read(file));
    // The word struct is needed because stat is also the name of the function called next. The
    // empty braces set all fields to zero.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // QDir lists pipes just when QDir::System is asked for, so the flag is needed to reach three:
    // good.md, file.qvl and pipe.qvl.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3); // no temporary left
}

// Export has to keep all that the file holds, so that build gives back identical bytes. The
// comparison is on the whole file and not on a dump, which would miss a difference that decodes to
// the same text.
TEST_F(QvlTest, ExportThenBuildGivesTheSameFile)
{
    // A document with what plain Markdown cannot say, in a non-Western code page.
    const std::string bytes =
        Encode({{{"\xCF\xF0\xE8\xE2\xE5\xF2", "# \xF2\xE5\xEA\xF1\xF2\r\n\r\n\tcode\r\nlone\rCR", 0, {4, 0}},
                 {" padded ", "```\r\n# in a fence\r\n```\r\n", 2, {8, 1}},
                 {"", "", -1, {0, 0}}},
                "\xD1\xEF\xF0\xE0\xE2\xEA\xE0"});
    const QString original = write(QStringLiteral("cyrillic.qvl"), bytes);
    const QString markdown = path(QStringLiteral("cyrillic.md"));
    const ProcessRun exported =
        RunBinary({QStringLiteral("export"), original, QStringLiteral("--to"), QStringLiteral("markdown"),
                   QStringLiteral("-o"), markdown, QStringLiteral("--codepage"), QStringLiteral("CP1251")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.isEmpty());
    const QByteArray written = read(markdown);
    // The help title travels in a comment at the top of the Markdown, which is UTF-8 whatever the
    // file's page: the CP1251 bytes D1 EF become U+0421 U+043F, that is D0 A1 D0 BF.
    EXPECT_TRUE(written.startsWith("<!-- qvl: helpTitle=\"\xD0\xA1\xD0\xBF")) << written.toStdString(); // UTF-8

    // Standard output gets the same bytes as the file.
    const ProcessRun toStdout = RunBinary(
        {QStringLiteral("export"), original, QStringLiteral("--to=markdown"), QStringLiteral("--codepage=CP1251")});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    EXPECT_EQ(toStdout.out, written);

    const QString rebuilt = path(QStringLiteral("rebuilt.qvl"));
    // No --help-title is given, so the title has to come from the comment in the Markdown. The
    // code page is given again, as this file names none.
    const ProcessRun build = RunBinary({QStringLiteral("build"), markdown, QStringLiteral("-o"), rebuilt,
                                        QStringLiteral("--codepage"), QStringLiteral("CP1251")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_EQ(read(rebuilt), QByteArray::fromStdString(bytes));

    // The bundled sample, built from its source, comes back the same too.
    const QString sample = path(QStringLiteral("sample.qvl"));
    ASSERT_EQ(RunBinary({QStringLiteral("build"), QStringLiteral(QUORVEL_SAMPLE_SOURCE), QStringLiteral("-o"), sample,
                         QStringLiteral("--help-title"), QStringLiteral("Sample"), QStringLiteral("--codepage"),
                         QStringLiteral("CP1252")})
                  .exitCode,
              0);
    const QString sampleMarkdown = path(QStringLiteral("sample.md"));
    ASSERT_EQ(RunBinary({QStringLiteral("export"), sample, QStringLiteral("--to"), QStringLiteral("markdown"),
                         QStringLiteral("-o"), sampleMarkdown, QStringLiteral("--codepage"), QStringLiteral("CP1252")})
                  .exitCode,
              0);
    const QString sampleAgain = path(QStringLiteral("sample-again.qvl"));
    // The first build got its help title from the command line and this one gets none, so equal
    // bytes also show that "Sample" came through the export.
    ASSERT_EQ(RunBinary({QStringLiteral("build"), sampleMarkdown, QStringLiteral("-o"), sampleAgain,
                         QStringLiteral("--codepage"), QStringLiteral("CP1252")})
                  .exitCode,
              0);
    EXPECT_EQ(read(sampleAgain), read(sample));
}

// The counterpart of the build errors for export: a failure leaves a new target absent and an old
// one as it was, and a successful run replaces the old file entirely.
TEST_F(QvlTest, ExportErrorsLeaveNoOutput)
{
    const QString existing = write(QStringLiteral("old.md"), "previous contents");
    const QString good = write(QStringLiteral("good.qvl"), Encode({{{"T", "x", 0, {8, 1}}}, ""}));
    QDir(m_dir.path()).mkdir(QStringLiteral("adir"));
    struct Case
    {
        const char *name;
        QStringList arguments;
        const char *message;
    };
    // Each case holds the arguments between the command and -o, so the loop can add both targets
    // to it. In CP932 the byte 0x81 begins a two-byte character; alone it cannot be turned into
    // text and back, so export refuses instead of writing something that would build to other
    // bytes.
    const Case cases[] = {
        {"count 0",
         {write(QStringLiteral("zero.qvl"), Bytes({0, 0, 0, 0})), QStringLiteral("--to"), QStringLiteral("html")},
         "Cannot open... no items"},
        {"a damaged file",
         {write(QStringLiteral("huge.qvl"), Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0})), QStringLiteral("--to"),
          QStringLiteral("markdown")},
         "damaged"},
        {"a missing file",
         {path(QStringLiteral("none.qvl")), QStringLiteral("--to"), QStringLiteral("markdown")},
         "no such file"},
        {"bytes CP932 cannot give back",
         {write(QStringLiteral("cut.qvl"), Encode({{{"T", "\x81", 0, {8, 1}}}, ""})), QStringLiteral("--to"),
          QStringLiteral("markdown"), QStringLiteral("--codepage"), QStringLiteral("CP932")},
         "the text of topic \"T\" (item 1) holds bytes that CP932 does not read back unchanged"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &target : {path(QStringLiteral("new.out")), existing}) {
            const ProcessRun run = RunBinary(QStringList{QStringLiteral("export")} + c.arguments +
                                             QStringList{QStringLiteral("-o"), target});
            EXPECT_EQ(run.exitCode, 1);
            // The output goes to a file here, so standard output has to stay empty, on failure
            // too.
            EXPECT_TRUE(run.out.isEmpty());
            EXPECT_TRUE(run.err.startsWith("qvl: ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.out"))));
        EXPECT_EQ(read(existing), QByteArray("previous contents"));
    }

    // Outputs that cannot be written: a folder, a folder that does not exist.
    const qsizetype filesBefore = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size();
    // Both formats are tried, so neither writer may skip the check of its output or leave a
    // temporary file behind.
    for (const QString &to : {QStringLiteral("markdown"), QStringLiteral("html")}) {
        for (const QString &target : {path(QStringLiteral("adir")), path(QStringLiteral("no/such/dir/x.out"))}) {
            const ProcessRun run =
                RunBinary({QStringLiteral("export"), good, QStringLiteral("--to"), to, QStringLiteral("-o"), target});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.err.contains(target.toUtf8())) << run.err.toStdString();
        }
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), filesBefore); // no temporary left
    // A temporary file could also have been made inside the folder that was named as the target;
    // the count above does not look into subfolders.
    EXPECT_TRUE(QDir(path(QStringLiteral("adir"))).isEmpty());

    // An unknown format is a usage error.
    const ProcessRun pdf = RunBinary({QStringLiteral("export"), good, QStringLiteral("--to"), QStringLiteral("pdf")});
    // Exit code 2 sets a wrong command line apart from the 1 that the same good file gave above
    // when its output could not be written.
    EXPECT_EQ(pdf.exitCode, 2);

    // HTML replaces the old file whole.
    const ProcessRun html = RunBinary({QStringLiteral("export"), good, QStringLiteral("--to"), QStringLiteral("html"),
                                       QStringLiteral("-o"), existing});
    EXPECT_EQ(html.exitCode, 0) << html.err.toStdString();
    // The beginning and the end are checked together: a write over the old file without cutting
    // it, or one that stopped early, would fail one of them.
    EXPECT_TRUE(read(existing).startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(read(existing).endsWith("</html>\n"));
}

// Builds one README in four ways: strict, with --import, with --replace added, and with a help
// title of its own. The first two have to fail, each at another line.
TEST_F(QvlTest, BuildImportsOrdinaryMarkdown)
{
    const QString readme =
        write(QStringLiteral("README.md"), "---\ntitle: Kestrel \xE2\x86\x92 tools\n---\n"
                                           "Intro with an arrow \xE2\x86\x92 and a smile \xF0\x9F\x98\x80.\n"
                                           "# Usage\n\n### Options\n\nplain\n\n### Moves \xE2\x86\x90\xE2\x86\x92\n");
    const QString out = path(QStringLiteral("readme.qvl"));
    const QStringList common{QStringLiteral("build"), readme, QStringLiteral("-o"), out, QStringLiteral("--codepage"),
                             QStringLiteral("CP1252")};

    // The strict default stops at the front matter line; --import at the arrow.
    const ProcessRun strict = RunBinary(common);
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(strict.err.contains("line 1: text before the first heading")) << strict.err.toStdString();
    const ProcessRun import = RunBinary(common + QStringList{QStringLiteral("--import")});
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_TRUE(import.err.contains("line 4: the text of topic \"README.md\" (item 1) holds '\u2192' (U+2192)"))
        << import.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // --replace writes '?' for each character and says how many per item.
    const ProcessRun replaced =
        RunBinary(common + QStringList{QStringLiteral("--import"), QStringLiteral("--replace")});
    // Replacing characters is not a failure: the exit code is 0 and the file is written, and the
    // notes about what was lost go to standard error.
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    const std::string prefix = "qvl: " + readme.toStdString() + ": ";
    // The arrow and the smile count as 2, although the smile takes two UTF-16 units: characters
    // are counted, not code units. Items are reported in order and the help title last; "Moves" is
    // item 4, after README.md, Usage and Options.
    EXPECT_EQ(replaced.err.toStdString(), prefix + "topic \"README.md\" (item 1): 2 characters written as '?'\n" +
                                              prefix +
                                              "note \"Moves \u2190\u2192\" (item 4): 2 characters written as '?'\n" +
                                              prefix + "the help title: 1 character written as '?'\n");
    const ProcessRun dump =
        RunBinary({QStringLiteral("dump"), out, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    const QJsonObject root = parseDump(dump);
    EXPECT_EQ(root.value(QLatin1String("helpTitle")).toString(), QStringLiteral("Kestrel ? tools"));
    const QJsonArray items = root.value(QLatin1String("items")).toArray();
    ASSERT_EQ(items.size(), 4);
    // The smile has become one '?' and not two, in agreement with the count in the message.
    EXPECT_EQ(items[0].toObject().value(QLatin1String("text")).toString(),
              QStringLiteral("Intro with an arrow ? and a smile ?."));
    EXPECT_EQ(items[2].toObject().value(QLatin1String("title")).toString(), QStringLiteral("Options"));
    // The heading with three '#' has become an ordinary note of level 1 under Usage.
    EXPECT_EQ(items[2].toObject().value(QLatin1String("level")).toInt(), 1);
    EXPECT_EQ(items[3].toObject().value(QLatin1String("title")).toString(), QStringLiteral("Moves ??"));

    // --help-title wins over the front matter.
    ASSERT_EQ(RunBinary(common + QStringList{QStringLiteral("--import"), QStringLiteral("--replace"),
                                             QStringLiteral("--help-title"), QStringLiteral("Given")})
                  .exitCode,
              0);
    // Dumped without a code page, which makes no difference here because "Given" is plain ASCII.
    EXPECT_EQ(parseDump(RunBinary({QStringLiteral("dump"), out})).value(QLatin1String("helpTitle")).toString(),
              QStringLiteral("Given"));
}

// Messages are put together from patterns with places such as %1. File names and titles that
// contain the same marks have to come out as written, and not be filled in by a later value.
TEST_F(QvlTest, MessagesQuoteTitlesAndPathsHoldingPercentSigns)
{
    // The marks stand in the file name, a topic title, a note title and a text. The two arrows,
    // one in the title of item 1 and one in the text of item 2, make both items appear in the
    // messages.
    const QString source = write(QStringLiteral("50%1.md"), "# 50%1 off \xE2\x86\x92\n## %2 note\nx %3 \xE2\x86\x90\n");
    const QString out = path(QStringLiteral("%1.qvl"));
    const QStringList build{QStringLiteral("build"), source, QStringLiteral("-o"), out, QStringLiteral("--codepage"),
                            QStringLiteral("CP1252")};
    const ProcessRun refused = RunBinary(build);
    EXPECT_EQ(refused.exitCode, 1);
    // The whole message is compared: a mark that was replaced within the path or the title would
    // change it. The first character that does not fit ends the build, so the second arrow is not
    // mentioned.
    EXPECT_EQ(refused.err.toStdString(), "qvl: " + source.toStdString() +
                                             ": line 1: the title of topic \"50%1 off \u2192\" (item 1) holds '\u2192' "
                                             "(U+2192), which CP1252 cannot hold (--replace writes '?' in its place; "
                                             "--codepage NAME builds for a code page that holds it)\n");

    const ProcessRun replaced = RunBinary(build + QStringList{QStringLiteral("--replace")});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    const std::string prefix = "qvl: " + source.toStdString() + ": ";
    // One character for each item, whether it stood in the title, as in the first, or in the text,
    // as in the second.
    EXPECT_EQ(replaced.err.toStdString(), prefix + "topic \"50%1 off \u2192\" (item 1): 1 character written as '?'\n" +
                                              prefix + "note \"%2 note\" (item 2): 1 character written as '?'\n");

    // A lead byte without its second byte cannot be exported in CP932.
    const QString cut = write(QStringLiteral("%2.qvl"), Encode({{{"%1 %2", "\x81", 0, {8, 1}}}, ""}));
    const ProcessRun exported =
        RunBinary({QStringLiteral("export"), cut, QStringLiteral("--to"), QStringLiteral("markdown"),
                   QStringLiteral("--codepage"), QStringLiteral("CP932")});
    EXPECT_EQ(exported.exitCode, 1);
    // The bad byte is the first of the text, so the message says from byte 0 on: positions are
    // counted from zero, while items are counted from 1.
    EXPECT_EQ(exported.err.toStdString(),
              "qvl: " + cut.toStdString() +
                  ": the text of topic \"%1 %2\" (item 1) holds bytes that CP932 does not "
                  "read back unchanged (from byte 0 on), so it cannot be written as text\n");
}

// Whoever edits the help source meets this test: it asks for at least 10 items, at least 5 topics
// and 5 notes, a title and a text in each item, and certain phrases somewhere in the texts.
TEST_F(QvlTest, OwnHelpSourceBuilds)
{
    // The program's own help, built as the build builds it: it must stay a
    // valid outline of topics with their notes, every item with a text.
    const QString out = path(QStringLiteral("appQuorvel.qvl"));
    const ProcessRun build =
        RunBinary({QStringLiteral("build"), QStringLiteral(QUORVEL_OWN_HELP_SOURCE), QStringLiteral("-o"), out,
                   QStringLiteral("--help-title"), QStringLiteral("Quorvel Help"), QStringLiteral("--codepage"),
                   QStringLiteral("CP1252")});
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();

    const ProcessRun dump =
        RunBinary({QStringLiteral("dump"), out, QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    const QJsonObject root = parseDump(dump);
    EXPECT_EQ(root.value(QLatin1String("helpTitle")).toString(), QStringLiteral("Quorvel Help"));
    const QJsonArray items = root.value(QLatin1String("items")).toArray();
    ASSERT_GE(items.size(), 10);
    // A note in first place would have no topic to stand under.
    EXPECT_EQ(items[0].toObject().value(QLatin1String("level")).toInt(), 0);

    int topics = 0;
    QString allTexts;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString title = item.value(QLatin1String("title")).toString();
        const QString text = item.value(QLatin1String("text")).toString();
        EXPECT_FALSE(title.isEmpty());
        EXPECT_FALSE(text.isEmpty()) << title.toStdString();
        // Counts level 0 as topics; the rest, taken from the total below, are the notes.
        topics += item.value(QLatin1String("level")).toInt() == 0 ? 1 : 0;
        allTexts += text;
    }
    EXPECT_GE(topics, 5);
    EXPECT_GE(items.size() - topics, 5);
    // The phrases are searched exactly, with case and spelling, so "quiting" has to stand in the
    // help just as it does here. They may be in any item, because the texts were joined.
    for (const char *words : {"Save file now?", "Save current file?",
                              "This file has changed... save it before quiting?", "F1", "F5", "Ctrl+F", "qvl build"}) {
        EXPECT_TRUE(allTexts.contains(QLatin1String(words))) << words;
    }
}

// Most cases call RunQvl directly with string streams, which needs no process for each; one case
// runs the program itself, to show that its exit code and message arrive outside as well.
TEST(QvlArguments, UsageErrorsExitTwoWithOneLine)
{
    struct Case
    {
        QStringList arguments;
        const char *error;
    };
    // The file names need not exist. The expected errors concern the arguments, so these have to
    // be checked before a file is opened; otherwise a.qvl would be reported as not found.
    const Case cases[] = {
        {{}, "no command given"},
        {{QStringLiteral("frobnicate"), QStringLiteral("x.qvl")}, "unknown command frobnicate"},
        {{QStringLiteral("dump")}, "dump needs a file"},
        {{QStringLiteral("dump"), QStringLiteral("a.qvl"), QStringLiteral("b.qvl")}, "dump takes one file, not 2"},
        {{QStringLiteral("dump"), QStringLiteral("a.qvl"), QStringLiteral("--bogus")}, "unknown option --bogus"},
        {{QStringLiteral("dump"), QStringLiteral("a.qvl"), QStringLiteral("--codepage")}, "--codepage needs a value"},
        {{QStringLiteral("dump"), QStringLiteral("a.qvl"), QStringLiteral("--codepage"),
          QStringLiteral("NO-SUCH-PAGE")},
         "unknown code page NO-SUCH-PAGE"},
        {{QStringLiteral("info"), QStringLiteral("a.qvl"), QStringLiteral("-o"), QStringLiteral("b.qvl")},
         "info takes no -o"},
        {{QStringLiteral("build"), QStringLiteral("a.md")}, "build needs -o OUT.qvl"},
        {{QStringLiteral("build"), QStringLiteral("a.md"), QStringLiteral("-o"), QStringLiteral("x"),
          QStringLiteral("-o"), QStringLiteral("y")},
         "-o is given twice"},
        {{QStringLiteral("build"), QStringLiteral("a.md"), QStringLiteral("-o"), QStringLiteral("x"),
          QStringLiteral("--to"), QStringLiteral("html")},
         "build takes no --to"},
        {{QStringLiteral("export"), QStringLiteral("a.qvl")}, "export needs --to markdown or --to html"},
        {{QStringLiteral("export"), QStringLiteral("a.qvl"), QStringLiteral("--to=pdf")},
         "export cannot write \"pdf\": --to takes markdown or html"},
        {{QStringLiteral("export"), QStringLiteral("a.qvl"), QStringLiteral("--to"), QStringLiteral("html"),
          QStringLiteral("--import")},
         "export takes no --import"},
        {{QStringLiteral("outline"), QStringLiteral("a.qvl"), QStringLiteral("--replace")},
         "outline takes no --replace"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        std::ostringstream out, err;
        EXPECT_EQ(RunQvl(c.arguments, out, err), kExitUsage);
        EXPECT_TRUE(out.str().empty());
        // The error in the table is the middle part; the name in front and the hint behind are the
        // same for each case, and comparing the whole text shows that nothing else is printed.
        EXPECT_EQ(err.str(), std::string("qvl: ") + c.error + ". Try 'qvl --help'.\n");
    }

    const ProcessRun usage = RunBinary({QStringLiteral("build"), QStringLiteral("only.md")});
    // The number is written out here, while the loop uses kExitUsage, so a change of the
    // constant's value would be noticed.
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, QByteArray("qvl: build needs -o OUT.qvl. Try 'qvl --help'.\n"));
}

TEST(QvlArguments, HelpAndVersionExitZero)
{
    const ProcessRun help = RunBinary({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty());
    // These are samples of the help text, compared exactly. A change in how a command is described
    // there has to be made here too.
    for (const char *line : {"qvl build SOURCE.md -o OUT.qvl [--import] [--replace] [--help-title TEXT]",
                             "qvl export FILE --to markdown|html [-o OUT] [--codepage NAME]", "qvl --version",
                             "Lines end at LF, CR LF or a CR alone.", "  build --import\n"}) {
        EXPECT_TRUE(help.out.contains(line)) << line;
    }

    // --version prints the version the build was configured with, whatever
    // else is on the line.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("dump"), QStringLiteral("--version")}}) {
        // "dump --version" names no file, which would otherwise be a usage error, so the version
        // has to be handled before the command's own arguments are checked.
        const ProcessRun version = RunBinary(arguments);
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_TRUE(version.err.isEmpty());
        // The version macro has to be a string literal, as it is joined to its neighbours when the
        // test is compiled.
        EXPECT_EQ(version.out, QByteArray("qvl " QUORVEL_VERSION_STRING "\n"));
    }
}

} // namespace
} // namespace qv::cli

namespace qv::cli {
namespace {

// A file can carry the name of its code page, and that name wins over --codepage. A name the
// program does not know refuses the file, since reading it in another page would show wrong text.
TEST_F(QvlTest, EveryReaderTakesTheCodePageTheFileNames)
{
    core::HelpFileContents contents;
    contents.helpTitle = "\xE5\x94\xAF\xE7\x84\xB6";
    contents.items = {{"\xE2\x9C\x93 Done", "\xF0\x9F\x98\x80 caf\xC3\xA9", 0, {8, 1}}, {"Note", "", 1, {8, 1}}};
    // Set before encoding, so that the name goes into the bytes; the strings above are UTF-8
    // already and are not converted here.
    contents.codePage = core::CodePage::ForName("UTF-8");
    const std::string bytes = Encode(contents);
    const QString file = write(QStringLiteral("utf8.qvl"), bytes);

    // Whatever page is chosen for files that name none.
    for (const QString &chosen : {QStringLiteral("CP1252"), QStringLiteral("CP1251")}) {
        SCOPED_TRACE(chosen.toStdString());
        const ProcessRun info = RunBinary({QStringLiteral("info"), file, QStringLiteral("--codepage"), chosen});
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        // The ending with the code page appears because the file names one; for files without a
        // name the line ends after the number of bytes. The page given on the command line is not
        // mentioned.
        EXPECT_EQ(info.out.toStdString(), file.toStdString() +
                                              ": 2 items (1 topic, 1 note), help title \"\xE5\x94\xAF\xE7\x84\xB6\", " +
                                              std::to_string(bytes.size()) + " bytes, code page UTF-8\n");
        const ProcessRun dump = RunBinary({QStringLiteral("dump"), file, QStringLiteral("--codepage"), chosen});
        const QJsonObject json = parseDump(dump);
        EXPECT_EQ(json.value(QLatin1String("codePage")).toString(), QStringLiteral("UTF-8"));
        EXPECT_EQ(json.value(QLatin1String("helpTitle")).toString(), QStringLiteral("\u552F\u7136"));
        const QJsonObject first = json.value(QLatin1String("items")).toArray()[0].toObject();
        EXPECT_EQ(first.value(QLatin1String("title")).toString(), QStringLiteral("\u2713 Done"));
        // Under CP1252 or CP1251 the four bytes of the first character would come out as separate
        // characters, so this comparison shows which page was really used.
        EXPECT_EQ(first.value(QLatin1String("text")).toString(), QStringLiteral("\U0001F600 caf\u00E9"));
        const ProcessRun outline = RunBinary({QStringLiteral("outline"), file, QStringLiteral("--codepage"), chosen});
        EXPECT_EQ(outline.out.toStdString(), "\xE2\x9C\x93 Done\n  Note\n");
    }
    // A file that names none dumps as it always has, without the key.
    contents.codePage = nullptr;
    const ProcessRun plain = RunBinary({QStringLiteral("dump"), write(QStringLiteral("plain.qvl"), Encode(contents))});
    // The absence of the key is what tells a reader of the JSON that the file named no page.
    EXPECT_FALSE(parseDump(plain).contains(QLatin1String("codePage")));

    // A page that cannot be opened refuses the file, saying why, in every
    // command that reads one.
    std::string unknown = bytes;
    const std::string name = "UTF-8";
    // Searched from the end and found because the encoder stores the name as plain letters; the
    // titles and texts here do not contain it. If it were absent, the replace below would throw,
    // as the position would lie outside the string.
    const size_t at = unknown.rfind(name);
    // "KOI-9" has five letters like "UTF-8", so the size of the file and the lengths stored in it
    // stay right and the unknown name is the one thing wrong.
    unknown.replace(at, name.size(), "KOI-9");
    const QString refused = write(QStringLiteral("koi9.qvl"), unknown);
    // The export has no -o, so its output would go to standard output and be caught there; print
    // gets a target whose absence is checked after the loop.
    const QStringList commands[] = {
        {QStringLiteral("info"), refused},
        {QStringLiteral("dump"), refused},
        {QStringLiteral("export"), refused, QStringLiteral("--to"), QStringLiteral("html")},
        {QStringLiteral("print"), refused, QStringLiteral("--item"), QStringLiteral("1"), QStringLiteral("-o"),
         path(QStringLiteral("out.pdf"))},
    };
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.front().toStdString());
        const ProcessRun run = RunBinary(command);
        // An unknown page in the file gives 1, as other unreadable files do, while an unknown page
        // on the command line is a usage error and gives 2.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.toStdString(),
                  "qvl: " + refused.toStdString() + ": the file cannot be read: unknown code page KOI-9\n");
    }
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.pdf"))));
}

} // namespace
} // namespace qv::cli
