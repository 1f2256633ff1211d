// SPDX-License-Identifier: MIT
// Byte strings as the text box shows them, and the code page's lower-casing.
#include "core/displaytext.h"

#include "core/codepage.h"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(ViewerText, AnsiLowerKeepsTheLengthInSingleByteCodePages)
{
    const auto cp = core::CodePage::ForId(1252);
    ASSERT_TRUE(cp);
    EXPECT_EQ(AnsiLower("HeLLo World 123_", *cp), "hello world 123_");
    // À É Š Ÿ lower to à é š ÿ; × and ß stay.
    EXPECT_EQ(AnsiLower("\xC0\xC9\x8A\x9F\xD7\xDF", *cp), "\xE0\xE9\x9A\xFF\xD7\xDF");
}

TEST(ViewerText, AnsiLowerLeavesMultiByteCharactersAlone)
{
    const auto cp = core::CodePage::ForName("UTF-8");
    ASSERT_TRUE(cp);
    // "É" in UTF-8 stays two bytes as they are; ASCII letters are lowered.
    EXPECT_EQ(AnsiLower("AB\xC3\x89Z", *cp), "ab\xC3\x89z");
}

TEST(ViewerText, LineBreaksAndZeroBytesInTheDisplay)
{
    const auto cp = core::CodePage::ForId(1252);
    ASSERT_TRUE(cp);
    const TextPositions t(std::string("ab\r\ncd\rx\0\0", 10), *cp);
    EXPECT_EQ(t.display(), QStringLiteral("ab\ncd\nx"));
    // Byte offsets 0..10 to display positions; the zero bytes map past the end.
    const int expected[] = {0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 7};
    for (int b = 0; b <= 10; ++b)
        EXPECT_EQ(t.toDisplay(b), expected[b]) << b;
    EXPECT_EQ(t.toBytes(3), 4);
    EXPECT_EQ(t.toBytes(7), 8);
    EXPECT_EQ(t.toBytes(99), 8);
}

TEST(ViewerText, MultiByteCharactersMapToTheirFirstByte)
{
    const auto cp = core::CodePage::ForName("UTF-8");
    ASSERT_TRUE(cp);
    const TextPositions t("a\xC3\xA9"
                          "b",
                          *cp); // a é b
    EXPECT_EQ(t.display(), QString::fromUtf8("a\xC3\xA9"
                                             "b"));
    EXPECT_EQ(t.toDisplay(3), 2);
    EXPECT_EQ(t.toBytes(2), 3);
    EXPECT_EQ(t.toDisplay(2), 1) << "inside é";
}

} // namespace
} // namespace qv::core

namespace qv::core {
namespace {

// The title form (no position maps) is the text box's form, whatever the
// code page and however damaged the bytes.
TEST(ViewerText, TitlesShowAsTheTextBoxShowsTheSameBytes)
{
    const std::string inputs[] = {
        "",
        "plain",
        "a\r\nb\rc\nd",
        "\r\r\n\n\r",
        std::string("before\0after", 12),
        "\x80\x81\x9f\xa0\xe9\xff",
        "\x82\xa0\x82\xa2 kana",                // valid in 932
        "\x82",                                 // a lead byte cut off
        "\x82\r\n\x82\x0d\x82\xa0",             // lead bytes before a line break
        "\xef\xbb\xbf\xc3\xa9\xf0\x9f\x98\x80", // UTF-8 with a BOM
        "\xc3\x28 broken \xe2\x82",
    };
    for (const char *name : {"CP1252", "CP1251", "CP932", "UTF-8"}) {
        const auto cp = CodePage::ForName(name);
        ASSERT_TRUE(cp) << name;
        for (const std::string &bytes : inputs)
            EXPECT_EQ(DisplayText(bytes, *cp), TextPositions(bytes, *cp).display()) << name << " " << bytes;
    }
}

} // namespace
} // namespace qv::core
