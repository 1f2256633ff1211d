// SPDX-License-Identifier: MIT
#include "core/helpfile.h"

#include "support/filebytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <unistd.h>

using namespace qv::core;
using qv::test::ReadAll;
using qv::test::WriteRaw;

namespace {

// Checks how help contents become bytes and come back, in memory through EncodeHelpFile and
// ParseHelpFile and on disk through WriteHelpFile and ReadHelpFile. The expected layout is a
// 4-byte count with its low byte first, then for each item its text and its title, each behind a
// 2-byte length, a 4-byte level and 8 bytes of format, and at the end the help title behind its
// own length. An empty item therefore takes 16 bytes, the figure behind the size limits checked
// here. Tests that touch the disk each work in their own QTemporaryDir and share no state.
std::string AllBytes()
{
    std::string s;
    // The counter is an int because an 8-bit one would wrap before it reached 256 and the loop
    // would not end.
    for (int b = 0; b < 256; ++b)
        s.push_back(static_cast<char>(b));
    return s;
}

// A count with its bytes: the rest of the file is zeros.
std::string CountThenZeros(std::uint32_t count, size_t size)
{
    std::string bytes(size, '\0');
    // The low byte goes first: 1000 is 0x3E8 and gives E8 03 00 00. The check against size lets a
    // caller ask for fewer than 4 bytes.
    for (size_t i = 0; i < 4 && i < size; ++i)
        bytes[i] = static_cast<char>(count >> (8 * i));
    return bytes;
}

// Limits this process's address space to what it uses now and extra bytes
// more, so that a larger allocation fails.
void LimitAddressSpace(size_t extra)
{
    QFile status(QStringLiteral("/proc/self/status"));
    size_t used = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            // The line holds a label, blanks, a number and the unit kB. Dropping the 7 characters
            // of the label and trimming leaves the number as the first word, and 1024 turns it
            // into bytes.
            if (line.startsWith("VmSize:"))
                used = line.mid(7).trimmed().split(' ').front().toULongLong() * 1024;
        }
    }
    // The hard limit is lowered together with the soft one, so an unprivileged process cannot
    // raise it again. Call this in a process that is about to end, as the death test does.
    const rlimit limit{used + extra, used + extra};
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace

TEST(HelpFile, TheNewDocumentIs33Bytes)
{
    HelpFileContents doc;
    doc.items.push_back({"First Topic", "", 0, {0, 0}});
    const EncodeResult encoded = EncodeHelpFile(doc);
    ASSERT_TRUE(encoded.ok);
    // The 33 bytes are 4 for the count, 2 for the empty text's length, 2 + 11 for the title, 4 for
    // the level, 8 for the format and 2 for the empty help title. The explicit size is needed
    // because the zeros would otherwise end the string, and the title is a literal of its own
    // because its F would be read as another hex digit of the escape before it.
    const std::string expected("\x01\x00\x00\x00"
                               "\x00\x00"
                               "\x0B\x00"
                               "First Topic"
                               "\x00\x00\x00\x00"
                               "\x00\x00\x00\x00\x00\x00\x00\x00"
                               "\x00\x00",
                               33);
    EXPECT_EQ(encoded.bytes, expected);
}

TEST(HelpFile, EmptyStringsGive16NPlus6Bytes)
{
    HelpFileContents doc;
    doc.items.resize(5);
    // Two lengths of 2 bytes, a level of 4 and a format of 8 make 16 an item; the count and the
    // help title's length add 6. Five items give 86 bytes.
    EXPECT_EQ(EncodeHelpFile(doc).bytes.size(), 16u * 5 + 6);
}

TEST(HelpFile, EveryByteSurvivesTheRoundTrip)
{
    HelpFileContents doc;
    doc.helpTitle = "Help \xE9\x80";
    // The text holds zero bytes, lone control characters and bytes above 0x7F, so a reader or
    // writer that stops at a zero or converts line ends or characters fails here.
    doc.items.push_back({"Topic\t\xFF", "line 1\r\nline 2\r\n\ttabbed\r\n" + AllBytes(), 0, {8, 1}});
    doc.items.push_back({"", "", 1, {4, 0}});
    // The longest string a 2-byte length can state, next to a level above 1 and a negative format
    // number, which must come back with its sign.
    doc.items.push_back({"Note", std::string(kMaxStringBytes, 'x'), 7, {-1, 2}});
    const EncodeResult encoded = EncodeHelpFile(doc);
    ASSERT_TRUE(encoded.ok);
    const ReadResult read = ParseHelpFile(encoded.bytes);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.contents, doc);
}

TEST(HelpFile, ShortAndDamagedFiles)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        ReadStatus status;
        size_t items;
    };
    // Every item takes at least 16 bytes and the help title 2: a file of
    // 16N + 6 bytes holds at most N items, but one item is always allowed.
    const Case cases[] = {
        {"empty file", "", ReadStatus::NoItems, 0},
        {"count 0", CountThenZeros(0, 4), ReadStatus::NoItems, 0},
        {"negative count", "\xFF\xFF\xFF\xFF", ReadStatus::NoItems, 0},
        {"4 bytes holding 1", CountThenZeros(1, 4), ReadStatus::Ok, 1},
        {"22 bytes holding 1", CountThenZeros(1, 22), ReadStatus::Ok, 1},
        {"37 bytes holding 2", CountThenZeros(2, 37), ReadStatus::TooManyItems, 0},
        {"38 bytes holding 2", CountThenZeros(2, 38), ReadStatus::Ok, 2},
        {"1,000 empty items", CountThenZeros(1000, 16006), ReadStatus::Ok, 1000},
        {"1,001 items in the bytes of 1,000", CountThenZeros(1001, 16021), ReadStatus::TooManyItems, 0},
        {"one item per byte", CountThenZeros(4096, 4096), ReadStatus::TooManyItems, 0},
        {"count larger than the file", CountThenZeros(16, 6), ReadStatus::TooManyItems, 0},
        {"huge count", "\xFF\xFF\xFF\x7F", ReadStatus::TooManyItems, 0},
    };
    // Both modes must agree on the status and on the number of items, whatever else they do
    // differently with a short file.
    for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
        for (const Case &c : cases) {
            const ReadResult read = ParseHelpFile(c.bytes, mode);
            EXPECT_EQ(read.status, c.status) << c.name;
            // This holds for refused files too: a refusal hands back no items at all, not the ones
            // read so far.
            EXPECT_EQ(read.contents.items.size(), c.items) << c.name;
        }
    }
    // The length is given because the literal's zeros would otherwise cut it to one byte. The
    // count says 1 and nothing follows, so each field of the item takes its default.
    const ReadResult one = ParseHelpFile(std::string("\x01\0\0\0", 4));
    EXPECT_EQ(one.contents.items[0], HelpItem{});
    EXPECT_EQ(one.contents.helpTitle, "");
    EXPECT_TRUE(ReadErrorText(ReadStatus::TooManyItems, "doc.qvl").contains(QLatin1String("damaged")));
}

TEST(HelpFile, ALengthPastTheEndTakesTheRestAndLaterFieldsReadZero)
{
    // The text claims 100 bytes but only 5 follow.
    const std::string bytes("\x01\0\0\0\x64\0hello", 11);
    const ReadResult read = ParseHelpFile(bytes);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    ASSERT_EQ(read.contents.items.size(), 1u);
    // The text gets the 5 bytes there are. The title, the level, the format and the help title
    // find nothing left and stay empty or zero.
    EXPECT_EQ(read.contents.items[0], (HelpItem{"", "hello", 0, {}}));
    EXPECT_EQ(read.contents.helpTitle, "");
    // The viewer pads the text to its stated length.
    EXPECT_EQ(ParseHelpFile(bytes, ReadMode::Viewer).contents.items[0].text, "hello" + std::string(95, '\0'));
}

TEST(HelpFile, ANumberCutShortByTheEndReadsAsZeroInBothModes)
{
    HelpFileContents doc;
    doc.items.push_back({"T", "x", 5, {8, 1}});
    doc.helpTitle = "H";
    const std::string whole = EncodeHelpFile(doc).bytes;
    // The level starts at byte 10: 4 for the count, then 2 + 1 for the text "x" and 2 + 1 for the
    // title "T".
    const size_t levelAt = 4 + 3 + 3;
    struct Case
    {
        const char *name;
        std::string bytes;
        ReadStatus status;
        std::int32_t level;
        std::string text;
    };
    // The numbers are small, so their value sits in the first byte. A reader that used the bytes
    // it got would see level 5 in the cut after 2 bytes, and a count of 1 in the cuts after 2 and
    // 3; zero shows that it drops them.
    const Case cases[] = {
        {"count cut to 2 bytes", std::string("\x01\0", 2), ReadStatus::NoItems, 0, ""},
        {"count cut to 3 bytes", std::string("\x01\0\0", 3), ReadStatus::NoItems, 0, ""},
        {"text length cut to 1 byte", whole.substr(0, 5), ReadStatus::Ok, 0, ""},
        {"level cut to 2 bytes", whole.substr(0, levelAt + 2), ReadStatus::Ok, 0, "x"},
        {"level whole", whole.substr(0, levelAt + 4), ReadStatus::Ok, 5, "x"},
    };
    for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
        for (const Case &c : cases) {
            const ReadResult read = ParseHelpFile(c.bytes, mode);
            ASSERT_EQ(read.status, c.status) << c.name;
            if (c.status != ReadStatus::Ok)
                continue;
            // The ASSERT ends the test before items[0] is read from an empty list.
            ASSERT_EQ(read.contents.items.size(), 1u) << c.name;
            EXPECT_EQ(read.contents.items[0].level, c.level) << c.name;
            EXPECT_EQ(read.contents.items[0].text, c.text) << c.name;
        }
    }
    // The editor reads a format cut short as zero too.
    const ReadResult cutFormat = ParseHelpFile(whole.substr(0, levelAt + 4 + 4 + 3));
    // The cut at 21 bytes leaves the first format number, 8, whole and takes the last byte of the
    // second, so 1 turns into 0.
    EXPECT_EQ(cutFormat.contents.items[0].format, (ItemFormat{8, 0}));
}

TEST(HelpFile, StringsOver65535BytesAreRefusedNamingTheItem)
{
    HelpFileContents doc;
    doc.items.push_back({"ok", "", 0, {}});
    doc.items.push_back({"long", std::string(kMaxStringBytes + 1, 'x'), 1, {}});
    const EncodeResult encoded = EncodeHelpFile(doc);
    EXPECT_FALSE(encoded.ok);
    // Items are counted from 1 here: the long text belongs to items[1].
    EXPECT_EQ(encoded.badItem, 2);
    EXPECT_TRUE(encoded.error.contains(QLatin1String("item 2")));

    // With the item's text emptied, the help title is the one string left that is too long, so the
    // second refusal can come from nothing else.
    doc.items[1].text.clear();
    doc.helpTitle.assign(kMaxStringBytes + 1, 't');
    EXPECT_FALSE(EncodeHelpFile(doc).ok);
}

TEST(HelpFile, WritingReplacesTheWholeFileAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qvl");
    HelpFileContents longer;
    // Ten items of 16 + 4 + 500 bytes and the 6 around them make 5206 bytes, against 26 for the
    // shorter document. A write that did not cut the file would leave a long tail.
    for (int i = 0; i < 10; ++i)
        longer.items.push_back({"Item", std::string(500, 's'), 0, {8, 1}});
    ASSERT_TRUE(WriteHelpFile(path, longer).ok);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    HelpFileContents shorter;
    shorter.items.push_back({"Only", "", 0, {}});
    ASSERT_TRUE(WriteHelpFile(path, shorter).ok);
    // No tail of the older, longer document stays behind.
    EXPECT_EQ(ReadAll(path), EncodeHelpFile(shorter).bytes);
    // Owner, group and others; the "user" bits depend on who runs the test.
    EXPECT_EQ(QFile::permissions(path) & 0xF0FF, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(ReadHelpFile(path).contents, shorter);
}

TEST(HelpFile, AFailedWriteReportsAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    HelpFileContents doc;
    doc.items.push_back({"A", "", 0, {}});

    // The folder "gone" does not exist, and the error has to carry the path so that the user can
    // tell which file failed.
    const WriteResult missingFolder = WriteHelpFile(dir.filePath("gone/doc.qvl"), doc);
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_TRUE(missingFolder.error.contains(QLatin1String("gone/doc.qvl")));

    EXPECT_FALSE(WriteHelpFile(dir.path(), doc).ok); // a folder

    const QString path = dir.filePath("big.qvl");
    WriteRaw(path, "old content");
    // One byte over the limit, so the contents cannot be encoded. The path itself is writable,
    // which makes the encoding the reason for the refusal, and the old file must survive it.
    doc.items[0].title.assign(kMaxStringBytes + 1, 'x');
    EXPECT_FALSE(WriteHelpFile(path, doc).ok);
    EXPECT_EQ(ReadAll(path), "old content");
}

TEST(HelpFile, ReadingRefusesWhatIsNoHelpFile)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadHelpFile(dir.filePath("missing.qvl")).status, ReadStatus::Missing);
    EXPECT_EQ(ReadHelpFile(dir.path()).status, ReadStatus::NotAFile);
    // An empty path counts as missing, not as a folder.
    EXPECT_EQ(ReadHelpFile(QString()).status, ReadStatus::Missing);
    EXPECT_EQ(ReadErrorText(ReadStatus::NoItems, "x"), QStringLiteral("Cannot open... no items"));
}

TEST(HelpFile, EveryPrefixAndAnyBytesParseSafely)
{
    HelpFileContents doc;
    doc.helpTitle = "Title";
    doc.items.push_back({"A", "some text\r\n", 0, {8, 1}});
    doc.items.push_back({"a1", "note", 1, {8, 1}});
    const std::string bytes = EncodeHelpFile(doc).bytes;
    // The end is included, so the whole file of 61 bytes is parsed as well. At 38 bytes the second
    // item has just its text, and its title, level and format read as empty or zero, yet both
    // items count.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const ReadResult read = ParseHelpFile(std::string_view(bytes).substr(0, n));
        // A count cut short reads as zero; two items need 38 bytes.
        ASSERT_EQ(read.status, n < 4 ? ReadStatus::NoItems : n < 38 ? ReadStatus::TooManyItems : ReadStatus::Ok) << n;
        if (read.status == ReadStatus::Ok) {
            EXPECT_EQ(read.contents.items.size(), 2u);
        }
    }

    // Pseudo-random buffers: a parse either refuses or yields no more items
    // than the bytes can hold.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::string junk(static_cast<size_t>(round % 97), '\0');
        for (char &c : junk) {
            // The fixed seed and the defined wrap of unsigned arithmetic give the same buffers on
            // each run. The top byte is taken because the low bits of such a generator repeat
            // after a short period.
            seed = seed * 1664525u + 1013904223u;
            c = static_cast<char>(seed >> 24);
        }
        const ReadResult read = ParseHelpFile(junk);
        // A single item is allowed in a file of any size, so the bound applies from two items on.
        // A buffer of 96 bytes can hold 5, as 16 * 5 + 6 is 86.
        if (read.contents.items.size() > 1) {
            EXPECT_LE(16 * read.contents.items.size() + 6, junk.size());
        }
    }
}

// Files larger than the reader's and the writer's pieces of a megabyte: a
// string or a number cut by a piece's edge reads as the parse of the whole
// bytes does, in both modes, also when the file ends there.
TEST(HelpFile, LargeFilesReadAndWriteAcrossTheirPieces)
{
    HelpFileContents doc;
    doc.helpTitle = "Large";
    // Lengths that walk the piece edges through strings and length fields.
    for (int i = 0; i < 700; ++i) {
        // Lengths run from 0 to at most 6001 in a scattered order, such as 1920 for i = 1 and 3840
        // for i = 2, far below the limit of a string.
        const auto length = static_cast<size_t>((i * 7919) % 6000 + i % 3);
        doc.items.push_back({"Title " + std::to_string(i),
                             std::string(length, static_cast<char>('a' + i % 26)),
                             i % 4 == 0 ? 0 : 1,
                             {i % 9, i % 2}});
    }
    const std::string bytes = EncodeHelpFile(doc).bytes;
    // Both piece edges and the cuts after them must lie inside the file; with a shorter one substr
    // would return fewer bytes than the cut states.
    ASSERT_GT(bytes.size(), size_t{2} << 20);

    QTemporaryDir dir;
    const QString path = dir.filePath("large.qvl");
    ASSERT_TRUE(WriteHelpFile(path, doc).ok);
    ASSERT_EQ(ReadAll(path), bytes);

    constexpr size_t kPiece = size_t{1} << 20;
    // The whole file, then for each edge the seven sizes from 3 bytes before it to 3 bytes after
    // it.
    std::vector<size_t> cuts{bytes.size()};
    for (size_t edge : {kPiece, 2 * kPiece})
        for (size_t d = 0; d < 7; ++d)
            cuts.push_back(edge - 3 + d);
    for (const size_t cut : cuts) {
        const std::string_view prefix = std::string_view(bytes).substr(0, cut);
        WriteRaw(path, std::string(prefix));
        for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
            const ReadResult fromFile = ReadHelpFile(path, mode);
            const ReadResult parsed = ParseHelpFile(prefix, mode);
            EXPECT_EQ(fromFile.status, parsed.status) << cut;
            EXPECT_EQ(fromFile.fileSize, static_cast<std::int64_t>(cut));
            // Comparing inside EXPECT_TRUE keeps megabytes of contents out of a failure message.
            EXPECT_TRUE(fromFile.contents == parsed.contents) << "cut at " << cut;
        }
    }
    // The loop left the file cut just past the second edge, so the whole bytes are written again
    // before the last comparison.
    WriteRaw(path, bytes);
    EXPECT_EQ(ReadHelpFile(path).contents, doc);
}

// A writer whose sink refuses a piece stops there, and the file it would
// have replaced stays as it was.
TEST(HelpFile, AStreamThatFailsReplacesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.qvl");
    WriteRaw(path, "old");
    // The bytes reach the sink first and the callback then returns false whatever write answered,
    // so there is a begun write to give up.
    const WriteResult failed = WriteFileAtomically(path, [](ByteSink &sink) { return sink.write("new") && false; });
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(ReadAll(path), "old");

    HelpFileContents doc;
    // 200,000 empty items take 3,200,006 bytes, more than three pieces of a megabyte, so a writer
    // that ignored the refusal would call the sink more than twice.
    doc.items.resize(200000);
    struct RefusingSecondPiece final : ByteSink
    {
        int pieces = 0;
        bool write(std::string_view) override { return ++pieces < 2; }
    } sink;
    EXPECT_FALSE(StreamHelpFile(ContentsSource(doc), sink));
    EXPECT_EQ(sink.pieces, 2);
}

// A count the file's size allows can still be more than the memory holds:
// a sparse file of 2 GiB with the largest count its size allows asks for
// gigabytes of items. The read is refused as damaged, never thrown out of
// the reader.
TEST(HelpFileDeathTest, AReadThatRunsOutOfMemoryIsRefusedAsDamaged)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory needs more address space than any limit leaves";
#endif
    QTemporaryDir dir;
    const QString path = dir.filePath("sparse.qvl");
    constexpr std::int64_t kSize = std::int64_t{1} << 31;
    // The count is 134,217,727, the most that 2 GiB allow. Four bytes are written and the resize
    // adds the rest as zeros.
    WriteRaw(path, CountThenZeros(static_cast<std::uint32_t>((kSize - 6) / 16), 4));
    ASSERT_TRUE(QFile::resize(path, kSize));
    // EXPECT_EXIT runs the block in a child process, so the lowered limit does not reach the tests
    // that follow. An exception leaving the reader would also miss the expected exit code 0.
    EXPECT_EXIT(
        {
            LimitAddressSpace(size_t{512} << 20);
            for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
                const ReadResult read = ReadHelpFile(path, mode);
                if (read.status != ReadStatus::TooManyItems || !read.contents.items.empty())
                    _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}
