// SPDX-License-Identifier: MIT
#include "core/codepage.h"

#include <gtest/gtest.h>

using qv::core::CodePage;
using qv::core::CodePageForLocale;

TEST(CodePageForLocale, FollowsTheLanguageOfTheLocale)
{
    const std::pair<const char *, int> cases[] = {
        {"C", 1252},           {"POSIX", 1252},
        {"C.UTF-8", 1252},     {"en_US.UTF-8", 1252},
        {"de_DE@euro", 1252},  {"pl_PL.UTF-8", 1250},
        {"cs_CZ", 1250},       {"ru_RU.KOI8-R", 1251},
        {"uk_UA", 1251},       {"el_GR.UTF-8", 1253},
        {"tr_TR", 1254},       {"he_IL", 1255},
        {"ar_EG", 1256},       {"lt_LT", 1257},
        {"vi_VN", 1258},       {"th_TH", 874},
        {"ja_JP.UTF-8", 932},  {"zh_CN.UTF-8", 936},
        {"ko_KR.EUC-KR", 949}, {"zh_TW.UTF-8", 950},
        {"zh_HK", 950},        {"", 1252},
    };
    for (const auto &[locale, expected] : cases)
        EXPECT_EQ(CodePageForLocale(locale), expected) << locale;
}

TEST(CodePage, EveryByteOf1252SurvivesTheRoundTrip)
{
    const auto cp = CodePage::ForId(1252);
    ASSERT_TRUE(cp);
    EXPECT_TRUE(cp->isSingleByte());
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = cp->toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC)); // euro sign
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(undefined).unicode(), undefined);
    EXPECT_EQ(cp->fromUnicode(text), all);
}

TEST(CodePage, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    const auto cp = CodePage::ForId(1252);
    ASSERT_TRUE(cp);
    // A Cyrillic letter, a CJK ideograph and an emoji (a surrogate pair).
    const QString text = QStringLiteral("a\u0416b\u4E2Dc") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("d");
    EXPECT_EQ(cp->fromUnicode(text), "a?b?c?d");
    EXPECT_FALSE(cp->canEncode(text));
    EXPECT_TRUE(cp->canEncode(QStringLiteral("caf\u00E9 \u20AC")));
}

TEST(CodePage, EverySurrogateFormGivesOneQuestionMark)
{
    // A pair is one character; a lone half is one too and never takes the
    // character after it with it.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString loneHigh(QChar(0xD800));
    const QString loneLow(QChar(0xDC00));
    const std::pair<QString, std::string> cases[] = {
        {pair + QStringLiteral("y"), "?y"},
        {loneHigh + QStringLiteral("x"), "?x"},
        {QStringLiteral("a") + loneHigh, "a?"},
        {loneLow + pair + QStringLiteral("z"), "??z"},
        {loneHigh + loneHigh + QStringLiteral("w"), "??w"},
    };
    for (const int id : {1252, 932}) {
        const auto cp = CodePage::ForId(id);
        ASSERT_TRUE(cp);
        for (const auto &[text, expected] : cases)
            EXPECT_EQ(cp->fromUnicode(text), expected) << id << " " << expected;
    }
}

TEST(CodePage, MultiByteCodePagesConvertBothWays)
{
    const auto cp = CodePage::ForId(932);
    ASSERT_TRUE(cp);
    EXPECT_FALSE(cp->isSingleByte());
    const QString text = QStringLiteral("\u65E5\u672C abc");
    const std::string bytes = cp->fromUnicode(text);
    EXPECT_EQ(bytes, "\x93\xfa\x96\x7b abc");
    EXPECT_EQ(cp->toUnicode(bytes), text);
    EXPECT_EQ(cp->fromUnicode(QStringLiteral("\u0416\u00E9x")), "\x84\x47?x"); // Cyrillic is in 932, é is not
    // A lead byte cut off at the end does not swallow the text before it.
    EXPECT_EQ(cp->toUnicode("ab\x93"), QStringLiteral("ab\u0093"));
}

TEST(CodePage, ARefusedPairBecomesItsTwoBytesAndTheTextGoesOn)
{
    // iconv's CP949 takes in both bytes of an undefined pair before it
    // refuses them: each byte still becomes its own character, and the byte
    // after the pair is read as what it is (at the end, nothing is read past
    // the text).
    const auto cp = CodePage::ForId(949);
    ASSERT_TRUE(cp);
    EXPECT_EQ(cp->toUnicode("\xa2\xe8"
                            "A"),
              QStringLiteral("\u00a2\u00e8"
                             "A"));
    EXPECT_EQ(cp->toUnicode("\x03\xa2\xe8"), QStringLiteral("\u0003\u00a2\u00e8"));
    EXPECT_EQ(cp->toUnicode("x\xa2\xe8\xb0\xa1"), QStringLiteral("x\u00a2\u00e8\uac00"));
}

TEST(CodePage, OtherSingleBytePagesAndNames)
{
    const auto cyrillic = CodePage::ForName("windows-1251");
    ASSERT_TRUE(cyrillic);
    EXPECT_EQ(cyrillic->fromUnicode(QStringLiteral("\u0416")), "\xC6");
    EXPECT_EQ(cyrillic->toUnicode("\xC6"), QStringLiteral("\u0416"));
    EXPECT_FALSE(CodePage::ForName("NO-SUCH-CODEPAGE"));
}

TEST(CodePage, PagesTheProgramsCannotServeAreRefusedNamingThem)
{
    struct Case
    {
        const char *name;
        const char *reason; // a part of the message
    };
    const Case refused[] = {
        {"ISO-2022-JP", "byte 0x1B"},       // stateful: escapes switch the character set
        {"ISO-2022-KR", "ASCII character"}, // stateful: a header, then SO and SI
        {"ISO-2022-CN", "byte 0x0E"},       // stateful: SO and SI
        {"UTF-7", "ASCII character"},       // stateful: '+' starts a run of base64
        {"UTF-16LE", "byte 0x00"},          // two bytes a character
        {"UTF-32", "byte 0x00"},            //
        {"IBM037", "ASCII character"},      // EBCDIC
        {"SHIFT_JIS", "byte 0x5C"},         // 0x5C is the yen sign
        {"TSCII", "several characters"},    // one byte stands for a syllable
        {"BIG5-HKSCS", "0x88 0x62"},        // one sequence for a letter and its accent
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        const qv::core::CodePageOpening opening = CodePage::Open(c.name);
        EXPECT_FALSE(opening.page);
        EXPECT_FALSE(CodePage::ForName(c.name));
        EXPECT_TRUE(opening.error.contains(QLatin1String(c.name))) << opening.error.toStdString();
        EXPECT_TRUE(opening.error.contains(QLatin1String(c.reason))) << opening.error.toStdString();
    }
    const qv::core::CodePageOpening unknown = CodePage::Open("NO-SUCH-CODEPAGE");
    EXPECT_EQ(unknown.error, QStringLiteral("unknown code page NO-SUCH-CODEPAGE"));

    // Every ANSI code page a locale can choose opens, and so do UTF-8 and
    // GB18030.
    for (const char *name : {"CP874", "CP932", "CP936", "CP949", "CP950", "CP1250", "CP1251", "CP1252", "CP1253",
                             "CP1254", "CP1255", "CP1256", "CP1257", "CP1258", "UTF-8", "GB18030"}) {
        const qv::core::CodePageOpening opening = CodePage::Open(name);
        EXPECT_TRUE(opening.page) << name << ": " << opening.error.toStdString();
    }
}

TEST(CodePage, NamesIconvWouldTakeForAnotherPageAreUnknown)
{
    // iconv drops what is not a letter or a digit and opens the locale's
    // character set for what is left empty.
    for (const std::string &name : {std::string(), std::string("\x06"), std::string("!!"), std::string("U T F 8"),
                                    std::string("\x06\0\xE5-8", 5), std::string("UTF-8\x7F")}) {
        SCOPED_TRACE(name);
        const qv::core::CodePageOpening opening = CodePage::Open(name);
        EXPECT_FALSE(opening.page);
        EXPECT_TRUE(opening.error.startsWith(QLatin1String("unknown code page"))) << opening.error.toStdString();
    }
    EXPECT_TRUE(CodePage::Open("utf-8").page);
}

TEST(CodePage, LongConversionsAreWholeWhateverTheyGrowTo)
{
    // Three and four bytes a UTF-16 unit, far more than the input's size.
    struct Case
    {
        const char *name;
        QString text;
        size_t bytesPerUnit;
    };
    const Case cases[] = {
        {"UTF-8", QString(20000, QChar(0x4E2D)) + QStringLiteral("end"), 3},
        {"GB18030", QString(20000, QChar(0x0E01)) + QStringLiteral("end"), 4},
        {"GB18030", QString::fromUcs4(U"\U0001F600").repeated(10000) + QStringLiteral("end"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto cp = CodePage::ForName(c.name);
        ASSERT_TRUE(cp);
        const std::string bytes = cp->fromUnicode(c.text);
        EXPECT_EQ(bytes.size(), (static_cast<size_t>(c.text.size()) - 3) * c.bytesPerUnit + 3);
        EXPECT_TRUE(bytes.ends_with("end"));
        EXPECT_EQ(cp->toUnicode(bytes), c.text);
        EXPECT_TRUE(cp->canEncode(c.text));
    }
}

TEST(CodePage, EncodingReportsWhereEveryMissingCharacterStands)
{
    // The places agree with encoding one character at a time, pairs and lone
    // surrogates included.
    const QString text = QStringLiteral("a\u0416b") + QString::fromUcs4(U"\U0001F600") + QChar(0xD800) +
                         QStringLiteral("\u00E9\u4E2D\u20AC");
    for (const int id : {1252, 932, 1251}) {
        SCOPED_TRACE(id);
        const auto cp = CodePage::ForId(id);
        ASSERT_TRUE(cp);
        std::vector<qsizetype> expected;
        std::string oneByOne;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype width = text[i].isHighSurrogate() && text[i + 1].isLowSurrogate() ? 2 : 1;
            if (!cp->canEncode(text.mid(i, width)))
                expected.push_back(i);
            oneByOne += cp->fromUnicode(text.mid(i, width));
            i += width - 1;
        }
        std::vector<qsizetype> places;
        EXPECT_EQ(cp->fromUnicode(text, &places), oneByOne);
        EXPECT_EQ(places, expected);
        EXPECT_EQ(cp->firstUnencodable(text), expected.empty() ? -1 : expected.front());
    }
    EXPECT_EQ(CodePage::ForId(1252)->firstUnencodable(QStringLiteral("caf\u00E9")), -1);
}

// Converting UTF-8 straight gives what decoding it and converting the
// characters gives, '?' and count included, on every kind of page.
TEST(CodePage, Utf8ConvertsAsItsCharactersDo)
{
    const std::string texts[] = {
        "plain ASCII, longer than eight bytes at a time",
        "caf\xC3\xA9 \xE2\x82\xAC 5 \xC5\x93",               // two- and three-byte sequences
        "\xD0\x9F\xD1\x80\xD0\xB8 \xE6\x97\xA5\xE6\x9C\xAC", // Cyrillic, Japanese
        "a\xF0\x9F\x98\x80z \xF0\x90\x80\x80",               // outside the BMP
        "\xEF\xBB\xBFstarts with U+FEFF, \xC2\x80 and \xEF\xBF\xBF",
        "",
    };
    for (const char *name : {"CP1252", "CP1251", "CP932", "UTF-8"}) {
        const auto cp = CodePage::ForName(name);
        ASSERT_TRUE(cp) << name;
        for (const std::string &text : texts) {
            SCOPED_TRACE(std::string(name) + ": " + text);
            QString decoded = QString::fromUtf8(text.data(), qsizetype(text.size()));
            if (text.starts_with("\xEF\xBB\xBF") && !decoded.startsWith(QChar(0xFEFF)))
                decoded.prepend(QChar(0xFEFF));
            std::vector<qsizetype> unencodable;
            const std::string expected = cp->fromUnicode(decoded, &unencodable);
            std::string out = "kept|";
            EXPECT_EQ(cp->appendFromUtf8(text, out), unencodable.size());
            EXPECT_EQ(out, "kept|" + expected);
        }
    }
}
