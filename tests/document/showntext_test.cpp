// SPDX-License-Identifier: MIT
#include "document/showntext.h"

#include "core/codepage.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <random>

using qv::document::ShownText;

namespace {

// Checks that ShownText turns code page bytes into text for an edit box and, after an edit, back
// into bytes that differ only where the text was changed. A test builds a ShownText from the
// original bytes, edits a copy of display() as a user would, and passes it to storeBack() with the
// same code page. Fixed cases cover single rules, a random test covers their combinations, and a
// last one covers a multi-byte code page. This literal suffix keeps the length the compiler knows,
// so a NUL byte inside a sample doesn't cut it short.
std::string operator""_b(const char *bytes, size_t size)
{
    return std::string(bytes, size);
}

// The static keeps the code page alive for the whole run, so the returned reference stays valid.
const qv::core::CodePage &Cp1252()
{
    static const auto codePage = qv::core::CodePage::ForId(1252);
    return *codePage;
}

struct EditCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    std::string original;
    // What the user does to the box's content.
    std::function<void(QString &)> edit;
    // The complete stored bytes, not just the edited part.
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of a raw
// dump of the struct.
void PrintTo(const EditCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShownTextEdits : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(ShownTextEdits, KeepsEveryByteTheEditLeftAlone)
{
    const EditCase &c = GetParam();
    const ShownText shown(c.original, Cp1252());
    // A copy to edit; shown keeps the original bytes that storeBack() compares with.
    QString content = shown.display();
    c.edit(content);
    EXPECT_EQ(shown.storeBack(content, Cp1252()), c.expected);
}

std::string Lines(int count, const char *lineEnd)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + lineEnd;
    return text;
}

// Kept breaks retain their own bytes, while a typed one becomes CR LF. When deleting the x of CR x
// LF brings the two breaks together, plain CR LF would read back as one break, so the expected
// bytes are CR CR LF. A typed character the code page lacks becomes a question mark, while the
// euro sign becomes 80.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTextEdits,
    ::testing::Values(
        EditCase{"nothing", "L1\nL2\rL3\r\n\xA0\0\x01end"_b, [](QString &) {}, "L1\nL2\rL3\r\n\xA0\0\x01end"_b},
        EditCase{"typedAtTheEnd", "L1\nL2\rL3", [](QString &t) { t += QStringLiteral("X"); }, "L1\nL2\rL3X"},
        EditCase{"typedAtTheStart", "L1\nL2\rL3", [](QString &t) { t.prepend(QStringLiteral("Y")); }, "YL1\nL2\rL3"},
        EditCase{"typedInTwoPlaces", "a\rb\nc\rd", [](QString &t) { t.insert(3, QStringLiteral("+")).append("!"); },
                 "a\rb+\nc\rd!"},
        EditCase{"enterTypedIsCrLf", "ab\rcd", [](QString &t) { t.insert(1, QLatin1Char('\n')); }, "a\r\nb\rcd"},
        EditCase{"noBreakSpaceOfAnEditedLine",
                 "a\xA0"
                 "b",
                 [](QString &t) { t += QStringLiteral("c"); },
                 "a\xA0"
                 "bc"},
        EditCase{"breakRemoved", "a\nb\rc", [](QString &t) { t.remove(1, 1); }, "ab\rc"},
        EditCase{"loneCrMeetsLoneLf", "\rx\n", [](QString &t) { t.remove(1, 1); }, "\r\r\n"},
        EditCase{"crLfStaysOneBreak", "a\r\nb", [](QString &t) { t.insert(2, QStringLiteral("c")); }, "a\r\ncb"},
        EditCase{"everythingReplaced", "old\xA0text", [](QString &t) { t = QStringLiteral("new\nwords"); },
                 "new\r\nwords"},
        EditCase{"characterTheCodePageLacks", "x\ry", [](QString &t) { t += QStringLiteral("\u0416\u20AC"); },
                 "x\ry?\x80"},
        EditCase{"farApartInALongText", Lines(3000, "\r"),
                 [](QString &t) {
                     // The 5 skips "line ", giving "line ten 10". The two edits lie almost 3000
                     // lines apart, and every lone CR between them must survive.
                     t.insert(t.indexOf(QStringLiteral("line 10\n")) + 5, QStringLiteral("ten "));
                     t.insert(t.indexOf(QStringLiteral("line 2990\n")) + 5, QStringLiteral("last "));
                 },
                 [] {
                     std::string text = Lines(3000, "\r");
                     text.insert(text.find("line 2990\r") + 5, "last ");
                     text.insert(text.find("line 10\r") + 5, "ten ");
                     return text;
                 }()},
        EditCase{"manyLinesEdited", Lines(900, "\n"),
                 [](QString &t) {
                     // Every third line gets a word: more characters typed
                     // than are compared one by one, each line on its own.
                     QStringList lines = t.split(QLatin1Char('\n'));
                     // The text ends in a break, so split() yields a 901st, empty piece. Its index
                     // 900 is divisible by 3, and without the i + 1 bound it would get a word too.
                     for (qsizetype i = 0; i + 1 < lines.size(); i += 3)
                         lines[i] += QStringLiteral(" more");
                     t = lines.join(QLatin1Char('\n'));
                 },
                 [] {
                     std::string text;
                     for (int i = 0; i < 900; ++i)
                         text += "line " + std::to_string(i) + (i % 3 == 0 ? " more" : "") + "\n";
                     return text;
                 }()}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

TEST(ShownText, DisplayHasOneLineBreakPerBreakWhateverItsBytes)
{
    // LF followed by CR is two breaks, unlike CR LF, so the box shows an empty line before the e.
    const ShownText shown("a\r\nb\rc\nd\n\re"_b, Cp1252());
    EXPECT_EQ(shown.display(), QStringLiteral("a\nb\nc\nd\n\ne"));
    // The box gives its breaks back as '\n', a caller perhaps as CR LF.
    EXPECT_EQ(shown.storeBack(QStringLiteral("a\r\nb\r\nc\nd\n\ne"), Cp1252()), shown.bytes());
    // U+2029 is the paragraph separator Qt uses for line breaks in a text cursor's selection; it
    // has to count as the same break.
    EXPECT_EQ(shown.storeBack(QStringLiteral("a\u2029b\u2029c\u2029d\u2029\u2029e"), Cp1252()), shown.bytes());
}

TEST(ShownText, AControlCharacterTextOfFullLengthStaysItsLength)
{
    // 65,504 bytes of control characters, line breaks among them: one typed
    // character makes 65,505 bytes, not the double that CR LF would give.
    std::string text;
    // Cycles through the bytes 1 to 31. LF (10) and CR (13) are never neighbours, so each is a
    // lone break that would grow by a byte if it were rewritten as CR LF.
    for (int i = 0; text.size() < 65504; ++i)
        text += static_cast<char>(1 + i % 31);
    const ShownText shown(text, Cp1252());
    EXPECT_EQ(shown.storeBack(shown.display(), Cp1252()), text);
    const std::string stored = shown.storeBack(shown.display() + QStringLiteral("z"), Cp1252());
    EXPECT_EQ(stored, text + "z");
}

TEST(ShownText, WhatIsStoredReadsBackAsTheBoxShowedIt)
{
    // Random texts of line-break bytes and a few letters, edited at random
    // places: whatever is kept and typed, the stored bytes show again
    // exactly as the box held them, and a text edited back shows unchanged.
    std::mt19937 random(13);
    // A brace list adds no terminator, so sizeof is exactly the six bytes, the NUL among them.
    const char alphabet[] = {'\r', '\n', 'a', 'b', '\xA0', '\0'};
    // The empty string makes an edit that only deletes.
    const QString typing[] = {QStringLiteral("\n"), QStringLiteral("x"), QStringLiteral("\u00A0"), QString()};
    for (int round = 0; round < 500; ++round) {
        std::string original;
        for (int i = static_cast<int>(random() % 12); i > 0; --i)
            original += alphabet[random() % sizeof alphabet];
        const ShownText shown(original, Cp1252());
        QString content = shown.display();
        for (int edit = static_cast<int>(random() % 4); edit > 0; --edit) {
            // The + 1 lets an edit land after the last character and keeps the modulus above zero
            // when the content is empty.
            const auto at = static_cast<qsizetype>(random() % (content.size() + 1));
            // Capped at what is left behind the position: with one character remaining, a drawn 2
            // removes 1.
            const auto removed = std::min<qsizetype>(random() % 3, content.size() - at);
            content.replace(at, removed, typing[random() % std::size(typing)]);
        }
        const std::string stored = shown.storeBack(content, Cp1252());
        ASSERT_EQ(ShownText(stored, Cp1252()).display(), content) << "original " << ::testing::PrintToString(original);
        // Storing the edited content must not have changed shown, so the unedited text still gives
        // the original bytes.
        ASSERT_EQ(shown.storeBack(shown.display(), Cp1252()), original);
    }
}

TEST(ShownText, OneBytePerCharacterStoresAsTheCharacterMapsDo)
{
    // CP1252 finds an edit by comparing both ends and aligns only what lies
    // between; UTF-8, whose characters may take several bytes, always goes
    // by the map of every character. On ASCII texts the two must store the
    // same bytes, and what is stored shows, and takes the next edit, as a
    // text made afresh from those bytes.
    const auto utf8 = qv::core::CodePage::ForName("UTF-8");
    ASSERT_NE(utf8, nullptr);
    std::mt19937 random(29);
    const char alphabet[] = {'\r', '\n', 'a', 'b', 'c', ' '};
    const QString typing[] = {QStringLiteral("\n"),   QStringLiteral("x"),      QStringLiteral("ab"),
                              QStringLiteral("\r"),   QStringLiteral("\r\n"),   QStringLiteral("\u2029"),
                              QStringLiteral("c\nd"), QStringLiteral("\u00e9"), QString()};
    const auto edit = [&](QString &content) {
        for (int count = 1 + static_cast<int>(random() % 3); count > 0; --count) {
            const auto at = static_cast<qsizetype>(random() % (content.size() + 1));
            const auto removed = std::min<qsizetype>(random() % 4, content.size() - at);
            content.replace(at, removed, typing[random() % std::size(typing)]);
        }
    };
    for (int round = 0; round < 3000; ++round) {
        std::string original;
        for (int i = static_cast<int>(random() % 40); i > 0; --i)
            original += alphabet[random() % sizeof alphabet];
        const ShownText byEnds(original, Cp1252());
        const ShownText byMaps(original, *utf8);
        ASSERT_EQ(byEnds.display(), byMaps.display());
        QString content = byEnds.display();
        edit(content);
        // U+00E9 is one byte in CP1252 and two in UTF-8.
        const bool ascii = !content.contains(QChar(0xE9));
        const std::string stored = byEnds.storeBack(content, Cp1252());
        if (ascii) {
            ASSERT_EQ(stored, byMaps.storeBack(content, *utf8)) << ::testing::PrintToString(original);
        }
        const ShownText after = byEnds.storedBack(content, Cp1252());
        const ShownText afresh(stored, Cp1252());
        ASSERT_EQ(after.bytes(), stored);
        ASSERT_EQ(after.display(), afresh.display()) << ::testing::PrintToString(original);
        edit(content);
        ASSERT_EQ(after.storeBack(content, Cp1252()), afresh.storeBack(content, Cp1252()))
            << ::testing::PrintToString(original);
    }
}

TEST(ShownText, AnEditToldByItsExtentStoresAsTheWholeContent)
{
    // The text box tells how much of the start and end its user's edits
    // left alone, perhaps less than they did; taking in only what lies
    // between gives the bytes the whole content gives, and the display.
    // Breaks of different bytes, one typed beside them and told with less
    // kept than it left: the whole content keeps the first breaks.
    const struct
    {
        std::string original;
        qsizetype at;
        qsizetype keptStart;
        qsizetype keptEnd;
    } told[] = {{"\n\r\n", 0, 0, 2}, {"\r\n\n", 2, 2, 0}, {"a\nb\r\nc", 2, 1, 1}};
    for (const auto &t : told) {
        const ShownText shown(t.original, Cp1252());
        const QString content = QString(shown.display()).insert(t.at, QLatin1Char('\n'));
        ShownText edited = shown;
        ASSERT_EQ(edited.storeEdit(t.keptStart, t.keptEnd,
                                   QStringView(content).mid(t.keptStart, content.size() - t.keptStart - t.keptEnd),
                                   Cp1252()),
                  ShownText::EditStored::ShownAsContent);
        EXPECT_EQ(edited.bytes(), shown.storeBack(content, Cp1252())) << ::testing::PrintToString(t.original);
    }

    std::mt19937 random(31);
    const char alphabet[] = {'\r', '\n', 'a', 'b', ' ', '\xA0'};
    const QString typing[] = {QStringLiteral("\n"),     QStringLiteral("a"),    QStringLiteral("b\n"),
                              QStringLiteral("\u0416"), QStringLiteral("\r\n"), QString()};
    for (int round = 0; round < 3000; ++round) {
        std::string original;
        for (int i = static_cast<int>(random() % 30); i > 0; --i)
            original += alphabet[random() % sizeof alphabet];
        const ShownText shown(original, Cp1252());
        const QString display = shown.display();
        QString content = display;
        const auto at = static_cast<qsizetype>(random() % (content.size() + 1));
        const auto removed = std::min<qsizetype>(random() % 4, content.size() - at);
        content.replace(at, removed, typing[random() % std::size(typing)]);
        // What the edit left alone, told as it is or as less.
        const qsizetype keptStart = at - static_cast<qsizetype>(random() % (at + 1));
        const qsizetype trueEnd = content.size() - (at + (content.size() - display.size() + removed));
        const qsizetype keptEnd = trueEnd - static_cast<qsizetype>(random() % (trueEnd + 1));
        ShownText edited = shown;
        const auto stored = edited.storeEdit(
            keptStart, keptEnd, QStringView(content).mid(keptStart, content.size() - keptStart - keptEnd), Cp1252());
        const std::string expected = shown.storeBack(content, Cp1252());
        if (stored == ShownText::EditStored::NotTaken) {
            ASSERT_EQ(edited.bytes(), original);
            continue;
        }
        ASSERT_EQ(edited.bytes(), expected) << ::testing::PrintToString(original);
        ASSERT_EQ(edited.display(), ShownText(expected, Cp1252()).display());
        ASSERT_EQ(stored == ShownText::EditStored::ShownAsContent, edited.display() == content);
    }
}

TEST(ShownText, ATextLongerThanAFileHoldsStoresItsEdit)
{
    // A paste can make a text longer than the 65,535 bytes a file holds
    // until it is stored; storing it back keeps every byte around the edit.
    const std::string original = Lines(20000, "\r\n") + "tail\rend";
    ASSERT_GT(original.size(), 200000u);
    const ShownText shown(original, Cp1252());
    QString content = shown.display();
    const qsizetype middle = content.indexOf(QStringLiteral("line 10000\n"));
    content.insert(middle, QStringLiteral("new\n"));
    std::string expected = original;
    expected.insert(expected.find("line 10000\r\n"), "new\r\n");
    EXPECT_EQ(shown.storeBack(content, Cp1252()), expected);
    const ShownText stored = shown.storedBack(content, Cp1252());
    EXPECT_EQ(stored.bytes(), expected);
    EXPECT_EQ(stored.display(), content);
}

TEST(ShownText, MultiByteCharactersAndInvalidBytesStayUntouched)
{
    const auto cp932 = qv::core::CodePage::ForId(932);
    ASSERT_NE(cp932, nullptr);
    // "Nihon" LF "go", then a lead byte without its trail byte.
    const std::string original = "\x93\xfa\x96\x7b\n\x8c\xea\r\x81"_b;
    const ShownText shown(original, *cp932);
    QString content = shown.display();
    // U+65E5 is 93 FA in this code page, the same character the original starts with. The edit
    // therefore adds those two bytes in front, and the unpaired 81 at the end must come back as it
    // was.
    content.prepend(QStringLiteral("\u65E5"));
    EXPECT_EQ(shown.storeBack(content, *cp932), "\x93\xfa" + original);
}

} // namespace
