// SPDX-License-Identifier: MIT
// The extension block after the help title: what is written, and which bytes
// there are read as a block, ignored, or refused.
#include "core/codepage.h"
#include "core/extensionblock.h"
#include "core/helpfile.h"

#include "support/filebytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::core;
using qv::test::ReadAll;
using qv::test::WriteRaw;

namespace {

HelpFileContents Sample(std::shared_ptr<const CodePage> page)
{
    HelpFileContents contents;
    contents.items = {{"\xE5\x94\xAF\xE7\x84\xB6", "text \xE2\x9C\x93", 0, {8, 1}}, {"Note", "", 1, {4, 0}}};
    contents.helpTitle = "Help \xF0\x9F\x98\x80";
    contents.codePage = std::move(page);
    return contents;
}

std::string Plain(const HelpFileContents &contents)
{
    HelpFileContents plain = contents;
    plain.codePage = nullptr;
    return EncodeHelpFile(plain).bytes;
}

std::string WithBlock(const std::string &plain, const std::vector<ExtensionField> &fields,
                      std::uint16_t version = kExtensionVersion)
{
    return plain + LayOutExtensionBlock(ExtensionChecksum(plain), fields, version);
}

ExtensionField PageField(const std::string &name)
{
    return {static_cast<std::uint16_t>(ExtensionFieldTag::CodePage), name};
}

} // namespace

TEST(ExtensionBlock, WrittenOnlyForADocumentThatNamesItsCodePage)
{
    const auto utf8 = CodePage::ForName("UTF-8");
    const HelpFileContents contents = Sample(utf8);
    const std::string plain = Plain(contents);
    // Without a page the file is the plain layout, to its last byte.
    size_t size = 4 + 12 * 2 + 2 + contents.helpTitle.size();
    for (const HelpItem &item : contents.items)
        size += 4 + item.title.size() + item.text.size();
    EXPECT_EQ(plain.size(), size);

    const std::string bytes = EncodeHelpFile(contents).bytes;
    ASSERT_TRUE(bytes.starts_with(plain));
    const std::string block = bytes.substr(plain.size());
    // The tag, version 1, its length (27), the checksum of the plain bytes,
    // and one field: tag 1, length 5, the page's name.
    std::string checksum;
    for (int i = 0; i < 8; ++i)
        checksum.push_back(static_cast<char>((ExtensionChecksum(plain) >> (8 * i)) & 0xFF));
    EXPECT_EQ(block,
              std::string("QVLX\x01\x00\x1B\x00\x00\x00", 10) + checksum + std::string("\x01\x00\x05\x00UTF-8", 9));
}

TEST(ExtensionBlock, WhatTheReadersTakeFromTheBytesAfterTheHelpTitle)
{
    const auto utf8 = CodePage::ForName("UTF-8");
    const std::string plain = Plain(Sample(nullptr));
    // Another document whose help title ends at the same offset: a writer
    // that does not shorten the file leaves the first one's block behind it.
    HelpFileContents other = Sample(nullptr);
    other.items[0].text = "TEXT \xE2\x9C\x93";
    const std::string stale = Plain(other) + EncodeHelpFile(Sample(utf8)).bytes.substr(plain.size());

    std::string wrongChecksum = WithBlock(plain, {PageField("UTF-8")});
    wrongChecksum[plain.size() + 12] = static_cast<char>(wrongChecksum[plain.size() + 12] ^ 1);
    std::string textChanged = WithBlock(plain, {PageField("UTF-8")});
    textChanged[8] = 'T';

    struct Case
    {
        const char *name;
        std::string bytes;
        ReadStatus status;
        const char *page; // nullptr: no page named
        const char *reason = "";
    };
    const Case cases[] = {
        {"no block", plain, ReadStatus::Ok, nullptr},
        {"other bytes after the help title", plain + "QVL tail of an older, longer file", ReadStatus::Ok, nullptr},
        {"a UTF-8 block", WithBlock(plain, {PageField("UTF-8")}), ReadStatus::Ok, "UTF-8"},
        {"a block with bytes after it", WithBlock(plain, {PageField("UTF-8")}) + "more", ReadStatus::Ok, "UTF-8"},
        {"a stale tail holding an old block", stale, ReadStatus::Ok, nullptr},
        {"a block with a wrong checksum", wrongChecksum, ReadStatus::Ok, nullptr},
        {"a block after changed bytes", textChanged, ReadStatus::Ok, nullptr},
        {"a block cut short", WithBlock(plain, {PageField("UTF-8")}).substr(0, plain.size() + 20), ReadStatus::Ok,
         nullptr},
        {"unknown fields before and after the page",
         WithBlock(plain, {{77, std::string("\0\1\2", 3)}, PageField("CP1251"), {2, "later"}}), ReadStatus::Ok,
         "CP1251"},
        {"a block naming no page", WithBlock(plain, {{9, "x"}}), ReadStatus::Ok, nullptr},
        {"a page iconv does not know", WithBlock(plain, {PageField("KOI9-QX")}), ReadStatus::Unusable, nullptr,
         "unknown code page KOI9-QX"},
        {"a page the programs cannot use", WithBlock(plain, {PageField("UTF-16LE")}), ReadStatus::Unusable, nullptr,
         "the code page UTF-16LE cannot be used: "},
        {"a later version", WithBlock(plain, {PageField("UTF-8")}, 2), ReadStatus::Unusable, nullptr, "version 2"},
    };
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.qvl"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteRaw(path, c.bytes);
        for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
            SCOPED_TRACE(mode == ReadMode::Editor ? "editor" : "viewer");
            for (const ReadResult &read : {ParseHelpFile(c.bytes, mode), ReadHelpFile(path, mode)}) {
                ASSERT_EQ(read.status, c.status);
                if (c.status != ReadStatus::Ok) {
                    EXPECT_TRUE(read.reason.contains(QLatin1String(c.reason))) << read.reason.toStdString();
                    EXPECT_TRUE(read.contents.items.empty());
                    EXPECT_EQ(ReadErrorText(read, path),
                              path + QStringLiteral(": the file cannot be read: ") + read.reason);
                    continue;
                }
                ASSERT_EQ(read.contents.items.size(), 2U);
                if (c.page == nullptr)
                    EXPECT_EQ(read.contents.codePage, nullptr);
                else
                    EXPECT_EQ(read.contents.codePage, CodePage::ForName(c.page));
            }
        }
    }
}

TEST(ExtensionBlock, ADamagedFieldListIsRefused)
{
    // A block whose checksum matches is the file's own: fields that run
    // past its end mean it is damaged, not that it is absent.
    const std::string plain = Plain(Sample(nullptr));
    std::string bytes = WithBlock(plain, {PageField("UTF-8")});
    bytes[plain.size() + kExtensionHeaderSize + 2] = 40; // the page's length
    const ReadResult read = ParseHelpFile(bytes);
    EXPECT_EQ(read.status, ReadStatus::Unusable);
    EXPECT_EQ(read.reason, QStringLiteral("its extension block is damaged"));
}

TEST(ExtensionBlock, EveryWriterAndReaderAgreeAcrossPieces)
{
    // Several megabytes: the writer hands its bytes over in pieces and the
    // file reader reads them in chunks, both keeping the checksum running.
    HelpFileContents contents = Sample(CodePage::ForName("UTF-8"));
    for (int i = 0; i < 80; ++i)
        contents.items.push_back(
            {"T" + std::to_string(i), std::string(60000, static_cast<char>('a' + i % 26)), 0, {8, 1}});
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.qvl"));
    ASSERT_TRUE(WriteHelpFile(path, contents).ok);
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes, EncodeHelpFile(contents).bytes);
    for (const ReadMode mode : {ReadMode::Editor, ReadMode::Viewer}) {
        const ReadResult read = ReadHelpFile(path, mode);
        ASSERT_EQ(read.status, ReadStatus::Ok);
        EXPECT_EQ(read.contents.codePage, contents.codePage);
        EXPECT_EQ(read.contents.items.size(), contents.items.size());
    }
    const ReadResult editor = ReadHelpFile(path);
    EXPECT_EQ(editor.contents, contents);
}
