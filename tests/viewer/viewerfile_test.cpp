// SPDX-License-Identifier: MIT
// The viewer's reader: what it keeps, what it pads and what it refuses.
#include "support/qvlbytes.h"

#include "viewer/viewerfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qv::viewer {
namespace {

using test::QvlBytes;

// Item order is checked with three topics because the builder writes all texts before all titles,
// so a reader pairing them wrongly would mix topics up. Numbers passed to title(), text() and
// level() start at 1.
TEST(ViewerFile, ReadsTextsTitlesAndLevelsInFileOrder)
{
    // The empty text, the CR LF pair and the jump from level 1 to 7 must all come through
    // unchanged.
    const auto doc = ParseViewerFile(QvlBytes({{"One", "first\r\ntext", 0}, {"Two", "", 1}, {"Three", "x", 7}}));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->count(), 3);
    EXPECT_EQ(doc->title(1), "One");
    EXPECT_EQ(doc->text(1), "first\r\ntext");
    EXPECT_EQ(doc->title(2), "Two");
    EXPECT_EQ(doc->text(2), "");
    EXPECT_EQ(doc->level(2), 1);
    EXPECT_EQ(doc->level(3), 7);
}

TEST(ViewerFile, IgnoresFormatsAndHelpTitle)
{
    const std::string full = QvlBytes({{"A", "aa", 0}, {"B", "bb", 1}});
    // The count, texts, titles and levels (4 + 2*(2+2) + 2*(2+1) + 8), then
    // formats and a help title the viewer never reads: junk here, whose
    // help title would claim more bytes than there are.
    const std::string head = full.substr(0, 4 + 8 + 6 + 8) + std::string(18, '\xFF');
    const auto doc = ParseViewerFile(head);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->count(), 2);
    EXPECT_EQ(doc->text(2), "bb");
    EXPECT_EQ(doc->level(2), 1);
}

TEST(ViewerFile, PadsAStringCutOffByTheEndWithZeroBytes)
{
    std::string bytes = QvlBytes({{"Title", "abcdef", 0}});
    bytes.resize(4 + 2 + 3); // the text's length field says 6, three bytes remain
    const auto doc = ParseViewerFile(bytes);
    ASSERT_TRUE(doc);
    // The explicit length 6 keeps the three zero bytes in the expected value; built from the bare
    // literal, the string would stop after "abc".
    EXPECT_EQ(doc->text(1), std::string("abc\0\0\0", 6));
    // Title and level lie wholly past the end, so they read as zeros: a zero length gives an empty
    // title.
    EXPECT_EQ(doc->title(1), "");
    EXPECT_EQ(doc->level(1), 0);
}

TEST(ViewerFile, FourBytesHoldingOneGiveOneEmptyTopic)
{
    std::string bytes;
    // A count of 1 does not exceed the size of 4 bytes, so the file is accepted although nothing
    // follows the count.
    test::PutInt32(bytes, 1);
    const auto doc = ParseViewerFile(bytes);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->count(), 1);
    EXPECT_EQ(doc->title(1), "");
    EXPECT_EQ(doc->level(1), 0);
}

TEST(ViewerFile, RefusesFilesWithoutItems)
{
    const auto countOnly = [](std::int32_t n, size_t extra) {
        std::string bytes;
        test::PutInt32(bytes, n);
        return bytes + std::string(extra, '\0');
    };
    const std::pair<const char *, std::string> cases[] = {
        {"empty file", ""},
        {"three bytes", std::string("\x01\x00\x00", 3)},
        {"count 0", countOnly(0, 20)},
        {"negative count", countOnly(-5, 20)},
        // More items than the file can hold (16 bytes each, and 2 for the
        // help title): refused before allocating.
        {"count beyond the file", countOnly(0x7FFFFFFF, 12)},
        {"one item per byte", countOnly(8, 4)},
        {"one item more than the size holds", countOnly(3, 34)},
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_FALSE(ParseViewerFile(bytes)) << name;
    EXPECT_TRUE(ParseViewerFile(countOnly(2, 34))) << "as many items as the size holds are read";
}

TEST(ViewerFile, FilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.qvl"));
    {
        // The inner scope closes the file, so its bytes are flushed before it is read back by
        // name.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = QvlBytes({{"T", "x", 0}});
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    EXPECT_TRUE(IsViewerFile(good));
    EXPECT_TRUE(ReadViewerFile(good));
    EXPECT_FALSE(IsViewerFile(dir.path())) << "a folder";
    EXPECT_FALSE(IsViewerFile(dir.filePath(QStringLiteral("missing.qvl"))));
    // good.qvl is in this folder, so treating the name as a pattern would find it.
    EXPECT_FALSE(IsViewerFile(dir.filePath(QStringLiteral("*.qvl")))) << "no file of that name";
    EXPECT_FALSE(IsViewerFile(QString()));
    // '?', '*' and ':' are ordinary characters of a file name.
    for (const QString &name : {QStringLiteral("what?.qvl"), QStringLiteral("*.qvl"), QStringLiteral("ends:")}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.close();
        // The file is empty, so this check accepts a file whose content the parser would refuse.
        EXPECT_TRUE(IsViewerFile(f.fileName())) << name.toStdString();
    }
    EXPECT_FALSE(ReadViewerFile(dir.filePath(QStringLiteral("missing.qvl"))));
}

} // namespace
} // namespace qv::viewer
