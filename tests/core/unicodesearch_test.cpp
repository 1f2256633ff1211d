// SPDX-License-Identifier: MIT
// The search of a UTF-8 document: Unicode's case folding, occurrences on
// character and grapheme edges whose bytes may differ in number from the
// search text's, and whole words judged by letters and digits of any script.
#include "core/casefolding.h"
#include "core/codepage.h"
#include "core/textsearch.h"

#include <QChar>
#include <QFile>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qv::core {
namespace {

const CodePage &Utf8()
{
    static const auto page = CodePage::ForName("UTF-8");
    return *page;
}

std::string Lower(const std::string &text)
{
    return LowerSearchText(text, Utf8());
}

// Unicode's own table, as Debian's unicode-data ships it: every character
// with a common or full folding folds so, and every other one to itself.
TEST(CaseFolding, AgreesWithUnicodesTable)
{
    QFile table(QStringLiteral("/usr/share/unicode/CaseFolding.txt"));
    if (!table.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "unicode-data is not installed";
    std::vector<std::vector<char32_t>> expected(0x110000);
    int rows = 0;
    while (!table.atEnd()) {
        const QByteArray line = table.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(';');
        const QByteArray status = fields.value(1).trimmed();
        if (status != "C" && status != "F")
            continue;
        std::vector<char32_t> folded;
        for (const QByteArray &hex : fields.value(2).trimmed().split(' '))
            folded.push_back(hex.toUInt(nullptr, 16));
        expected[fields[0].toUInt(nullptr, 16)] = folded;
        ++rows;
    }
    ASSERT_GT(rows, 1400);
    int checked = 0;
    for (char32_t c = 0; c < 0x110000; ++c) {
        // Characters newer than Qt's tables are left out.
        if (QChar::category(c) == QChar::Other_NotAssigned)
            continue;
        const FoldedCharacter folded = CaseFold(c);
        const std::vector<char32_t> got(folded.characters.begin(), folded.characters.begin() + folded.count);
        const std::vector<char32_t> want = expected[c].empty() ? std::vector<char32_t>{c} : expected[c];
        ASSERT_EQ(got, want) << std::hex << static_cast<unsigned>(c);
        ++checked;
    }
    EXPECT_GT(checked, 100000);
}

// The reference: every pair of grapheme edges whose text folds to the
// folded search text is an occurrence.
struct Occurrence
{
    int start = -1; // 0-based byte offset
    int length = 0;
};

std::vector<Occurrence> ReferenceOccurrences(const std::string &text, const std::string &lowerNeedle)
{
    const QString folded = CaseFolded(QString::fromStdString(lowerNeedle));
    const QString shown = QString::fromStdString(text);
    std::vector<int> edges; // byte offsets of grapheme edges
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        edges.push_back(static_cast<int>(shown.left(at).toUtf8().size()));
    std::vector<Occurrence> out;
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const std::string piece =
                text.substr(static_cast<size_t>(edges[i]), static_cast<size_t>(edges[j] - edges[i]));
            if (CaseFolded(QString::fromStdString(piece)) == folded)
                out.push_back({edges[i], edges[j] - edges[i]});
        }
    }
    return out;
}

// The in-place search finds exactly the reference's occurrences, forwards
// and backwards from every byte, over texts long enough for the block scan.
TEST(Utf8Search, AgreesWithFoldingEveryPieceOfTheText)
{
    const std::vector<std::string> pieces = {"s",
                                             "S",
                                             "ss",
                                             "\xC3\x9F" /* ß */,
                                             "\xE1\xBA\x9E" /* ẞ */,
                                             "\xC5\xBF" /* ſ */,
                                             "k",
                                             "K",
                                             "\xE2\x84\xAA" /* Kelvin sign */,
                                             "e",
                                             "\xC3\xA9" /* é */,
                                             "e\xCC\x81" /* e, combining acute */,
                                             "\xEF\xAC\x81" /* ﬁ */,
                                             "fi",
                                             "i",
                                             "\xC4\xB0" /* İ */,
                                             "\xCE\xA3" /* Σ */,
                                             "\xCF\x83",
                                             "\xCF\x82",
                                             "\xE5\x94\xAF" /* 唯 */,
                                             "\xE7\x84\xB6" /* 然 */,
                                             "\xF0\x9F\x98\x80" /* 😀 */,
                                             " ",
                                             "\r\n",
                                             "x"};
    const std::vector<std::string> needles = {"s",
                                              "ss",
                                              "\xC3\x9F",
                                              "k",
                                              "e",
                                              "\xC3\xA9",
                                              "fi",
                                              "i",
                                              "\xCF\x83",
                                              "\xE5\x94\xAF\xE7\x84\xB6",
                                              "\xF0\x9F\x98\x80",
                                              "ex",
                                              "sk",
                                              "\xC4\xB0" /* İ, lower-cased to i and a combining dot */};
    std::mt19937 random(20270102);
    for (int round = 0; round < 250; ++round) {
        std::string text;
        for (int i = static_cast<int>(random() % 24); i > 0; --i)
            text += pieces[random() % pieces.size()];
        const std::string needle = Lower(needles[random() % needles.size()]);
        const FoldedSearch search(needle, Utf8());
        std::string buffer;
        const std::string_view s = search.prepare(text, buffer);
        const std::vector<Occurrence> all = ReferenceOccurrences(text, needle);
        const int n = static_cast<int>(text.size());
        for (int from = 1; from <= n; ++from) {
            const Occurrence *next = nullptr;
            const Occurrence *previous = nullptr;
            for (const Occurrence &o : all) {
                if (next == nullptr && o.start + 1 >= from)
                    next = &o;
                if (o.start + 1 <= from)
                    previous = &o;
            }
            const int forward = search.findForward(s, from);
            ASSERT_EQ(forward, next != nullptr ? next->start + 1 : 0) << text << " / " << needle << " from " << from;
            if (next != nullptr) {
                ASSERT_EQ(search.occurrenceLength(s, forward), next->length) << text << " / " << needle;
            }
            ASSERT_EQ(search.findBackward(s, from), previous != nullptr ? previous->start + 1 : 0)
                << text << " / " << needle << " back from " << from;
            // Prev takes the last occurrence ending at or before a byte.
            const Occurrence *ending = nullptr;
            for (const Occurrence &o : all) {
                if (o.start + o.length <= from && (ending == nullptr || o.start > ending->start))
                    ending = &o;
            }
            const ItemTest back = TestItem(search, text, SearchDirection::Backward, from, false);
            ASSERT_EQ(back.pos, ending != nullptr ? ending->start + 1 : 0)
                << text << " / " << needle << " ending " << from;
            ASSERT_EQ(back.length, ending != nullptr ? ending->length : 0) << text << " / " << needle;
        }
    }
}

// One Find in a UTF-8 item: the match, its bytes in the text, and whether
// whole words keep it.
TEST(Utf8Search, MatchesAndWholeWords)
{
    struct Case
    {
        const char *name;
        std::string text;
        std::string typed; // as the user typed it
        bool wholeWord;
        int offset; // 1-based; 0: none found
        int length;
    };
    const Case cases[] = {
        {"capitals find small letters", "ein Stra\u00DFe", "STRASSE", false, 5, 7},
        {"a sharp s finds ss", "Masse", "ma\u00DFe", false, 1, 5},
        {"Greek final sigma", "\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82", true, 1, 6},
        {"Cyrillic", "\xD0\x96\xD0\xA3\xD0\xA0\xD0\x9D\xD0\x90\xD0\x9B", "\xD0\xB6\xD1\x83\xD1\x80", false, 1, 6},
        {"Kelvin sign", "7 \xE2\x84\xAA", "k", true, 3, 3},
        {"CJK between other ideographs", "\xE6\x88\x91\xE5\x94\xAF\xE7\x84\xB6\xE5\x90\x8C", "\xE5\x94\xAF\xE7\x84\xB6",
         true, 4, 6},
        {"emoji", "done \xE2\x9C\x93 \xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80", true, 10, 4},
        {"a letter with an accent is a word character", "caf\xC3\xA9", "caf", true, 0, 0},
        {"so is a combining accent", "cafe\xCC\x81", "cafe", true, 0, 0},
        {"no e inside an accented e", "cafe\xCC\x81", "e", false, 0, 0},
        {"the accented e itself", "cafe\xCC\x81 x", "e\xCC\x81", false, 4, 3},
        {"a Cyrillic letter touches", "x\u0416cat", "cat", true, 0, 0},
        {"a Devanagari digit touches", "\u0968cat", "cat", true, 0, 0},
        {"punctuation of any script delimits", "\u300Ccat\u300D", "cat", true, 4, 3},
        {"Latin next to Han", "\u552Fcat", "cat", true, 4, 3},
        {"bytes that are no UTF-8 delimit and never match", std::string("\xFF") + "cat\x80 \xC3", "\xC3\xA9", false, 0,
         0},
        {"... nor end a word", std::string("\xFF") + "cat\x80", "cat", true, 2, 3},
        {"a small letter finds a capital", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9", true, 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SearchItems items;
        items.count = 1;
        items.text = [&c](int) -> std::string_view { return c.text; };
        SearchState state;
        state.searchText = Lower(c.typed);
        state.wholeWord = c.wholeWord;
        state.searchStart = 1;
        state.firstPass = true;
        const auto match = RunSearch(state, SearchDirection::Forward, {}, items, Utf8());
        EXPECT_EQ(match ? match->offset : 0, c.offset);
        EXPECT_EQ(match ? match->length : 0, c.length);
    }
}

// Next starts after the shown occurrence's bytes, Prev takes those ending
// before it, when an occurrence takes more bytes than the search text.
TEST(Utf8Search, NextAndPrevStepOverOccurrencesOfOtherLengths)
{
    // "ß" (2 bytes) and "ẞ" (3 bytes) both fold to the search text "ss".
    const std::string text = "\xC3\x9F-\xE1\xBA\x9E-ss";
    SearchItems items;
    items.count = 1;
    items.text = [&text](int) -> std::string_view { return text; };
    SearchState state;
    state.searchText = "ss";
    state.searchStart = 1;
    state.firstPass = true;
    std::vector<std::pair<int, int>> shown;
    ByteSelection selection;
    while (const auto m = RunSearch(state, SearchDirection::Forward, selection, items, Utf8())) {
        shown.emplace_back(m->offset, m->length);
        selection = {m->offset - 1, m->offset - 1 + m->length};
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 2}, {4, 3}, {8, 2}}));
    shown.clear();
    while (const auto m = RunSearch(state, SearchDirection::Backward, selection, items, Utf8())) {
        shown.emplace_back(m->offset, m->length);
        selection = {m->offset - 1, m->offset - 1 + m->length};
    }
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{4, 3}, {1, 2}}));

    // İ (2 bytes) lowers to i and a combining dot (3 bytes): Prev from the
    // text's end finds it ending there.
    const std::string dotted = "x\u0130";
    items.text = [&dotted](int) -> std::string_view { return dotted; };
    state.searchText = Lower("\u0130");
    const auto m = RunSearch(state, SearchDirection::Backward, {3, 3}, items, Utf8());
    ASSERT_TRUE(m);
    EXPECT_EQ(std::make_pair(m->offset, m->length), std::make_pair(2, 2));
}

// The caption of the reports shows the search text lower-cased, as typed.
TEST(Utf8Search, TheSearchTextIsLowerCasedByCharacters)
{
    EXPECT_EQ(Lower("STRA\u1E9EE \u0416 \u03A3"), "stra\u00DFe \u0436 \u03C3");
    // A single-byte page lowers as it always has.
    EXPECT_EQ(LowerSearchText("\xC9T\xC9", *CodePage::ForId(1252)), "\xE9t\xE9");
}

} // namespace
} // namespace qv::core
