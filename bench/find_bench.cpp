// SPDX-License-Identifier: MIT
// One full pass of the search through all texts (no match anywhere) over a
// 100,000-item document of 50 MB, beside memmem over the same bytes
// lower-cased once: the case-insensitive search in place should stay
// within twice the time of the plain byte search, in a single-byte code
// page and in UTF-8 alike.
#include "core/codepage.h"
#include "core/displaytext.h"
#include "core/textsearch.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr size_t kItemBytes = 500; // 100,000 x 500 bytes = 50 MB
// Begins and ends with common letters, and never occurs in the texts.
constexpr char kNeedle[] = "tidewater";

const qv::core::CodePage &Page()
{
    static const auto page = qv::core::CodePage::ForId(1252);
    return *page;
}

// Help texts of the words in mixed case, with line breaks.
std::vector<std::string> MakeTexts(const std::vector<std::string> &words)
{
    std::mt19937 random(42);
    std::vector<std::string> out;
    out.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        std::string t;
        t.reserve(kItemBytes + 16);
        int column = 0;
        while (t.size() < kItemBytes) {
            const std::string &w = words[random() % words.size()];
            t += w;
            column += static_cast<int>(w.size()) + 1;
            if (column > 70) {
                t += "\r\n";
                column = 0;
            } else {
                t += ' ';
            }
        }
        // Cut on a character's edge, so that a UTF-8 text stays valid.
        size_t end = kItemBytes;
        while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80)
            --end;
        t.resize(end);
        out.push_back(std::move(t));
    }
    return out;
}

const std::vector<std::string> &Texts()
{
    static const std::vector<std::string> texts = MakeTexts(
        {"Tide", "water", "harbour", "Tables", "the", "of",    "High",   "low",   "TIDE",  "Water", "moon", "spring",
         "neap", "chart", "Time",    "port",   "ebb", "flood", "Stream", "depth", "metre", "at",    "and",  "\xE9"});
    return texts;
}

const qv::core::CodePage &Utf8Page()
{
    static const auto page = qv::core::CodePage::ForName("UTF-8");
    return *page;
}

// The same kind of texts in UTF-8, a quarter of their words beyond ASCII:
// accented and sharp letters, Cyrillic, Greek, CJK, check marks, arrows and
// emoji.
const std::vector<std::string> &Utf8Texts()
{
    static const std::vector<std::string> texts = MakeTexts({"Tide",
                                                             "water",
                                                             "harbour",
                                                             "Tables",
                                                             "the",
                                                             "of",
                                                             "High",
                                                             "low",
                                                             "TIDE",
                                                             "Water",
                                                             "moon",
                                                             "spring",
                                                             "neap",
                                                             "chart",
                                                             "Time",
                                                             "port",
                                                             "ebb",
                                                             "flood",
                                                             "Stream",
                                                             "depth",
                                                             "metre",
                                                             "at",
                                                             "and",
                                                             "Gezeitenstra\u00DFe",
                                                             "\xC3\xA9t\xC3\xA9",
                                                             "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBB\xD0\xB8\xD0\xB2",
                                                             "\xCE\x98\xCE\xAC\xCE\xBB\xCE\xB1\xCF\x83\xCF\x83\xCE\xB1",
                                                             "\xE5\x94\xAF\xE7\x84\xB6",
                                                             "\xE6\xBD\xAE\xE6\xB1\x90\xE8\xA1\xA8",
                                                             "\xE2\x9C\x93",
                                                             "\xE2\x86\x92",
                                                             "\xF0\x9F\x98\x80"});
    return texts;
}

void BM_FindPassInPlace(benchmark::State &state)
{
    const auto &texts = Texts();
    qv::core::SearchItems items;
    items.count = kItems;
    items.text = [&](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
    for (auto _ : state) {
        qv::core::SearchState search;
        search.searchText = kNeedle;
        search.searchStart = 1;
        search.firstPass = true;
        benchmark::DoNotOptimize(qv::core::RunSearch(search, qv::core::SearchDirection::Forward, {}, items, Page()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassInPlace)->Unit(benchmark::kMillisecond);

void BM_FindPassBackward(benchmark::State &state)
{
    const auto &texts = Texts();
    qv::core::SearchItems items;
    items.count = kItems;
    items.text = [&](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
    for (auto _ : state) {
        qv::core::SearchState search;
        search.searchText = kNeedle;
        search.searchStart = kItems;
        benchmark::DoNotOptimize(qv::core::RunSearch(search, qv::core::SearchDirection::Backward,
                                                     {static_cast<int>(kItemBytes), static_cast<int>(kItemBytes)},
                                                     items, Page()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassBackward)->Unit(benchmark::kMillisecond);

// The same pass in a double-byte code page, which lowers each text in one
// walk over its lead bytes before it searches.
void BM_FindPassDoubleByte(benchmark::State &state)
{
    const auto page = qv::core::CodePage::ForId(932);
    const auto &texts = Texts();
    qv::core::SearchItems items;
    items.count = kItems;
    items.text = [&](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
    for (auto _ : state) {
        qv::core::SearchState search;
        search.searchText = kNeedle;
        search.searchStart = 1;
        search.firstPass = true;
        benchmark::DoNotOptimize(qv::core::RunSearch(search, qv::core::SearchDirection::Forward, {}, items, *page));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassDoubleByte)->Unit(benchmark::kMillisecond);

// The same pass in a UTF-8 document, which folds the characters by
// Unicode's rules in place.
void BM_FindPassUtf8(benchmark::State &state)
{
    const auto &texts = Utf8Texts();
    qv::core::SearchItems items;
    items.count = kItems;
    items.text = [&](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
    for (auto _ : state) {
        qv::core::SearchState search;
        search.searchText = kNeedle;
        search.searchStart = 1;
        search.firstPass = true;
        benchmark::DoNotOptimize(
            qv::core::RunSearch(search, qv::core::SearchDirection::Forward, {}, items, Utf8Page()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassUtf8)->Unit(benchmark::kMillisecond);

// ... and for a search text of CJK characters, which have no case.
void BM_FindPassUtf8Ideographs(benchmark::State &state)
{
    const auto &texts = Utf8Texts();
    qv::core::SearchItems items;
    items.count = kItems;
    items.text = [&](int p) -> std::string_view { return texts[static_cast<size_t>(p - 1)]; };
    for (auto _ : state) {
        qv::core::SearchState search;
        search.searchText = "\xE5\x94\xAF\xE6\xBD\xAE"; // never in the texts
        search.searchStart = 1;
        search.firstPass = true;
        benchmark::DoNotOptimize(
            qv::core::RunSearch(search, qv::core::SearchDirection::Forward, {}, items, Utf8Page()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassUtf8Ideographs)->Unit(benchmark::kMillisecond);

// The yardstick: memmem over every text, lower-cased once beforehand.
void BM_MemmemLoweredOnce(benchmark::State &state)
{
    std::vector<std::string> lowered;
    lowered.reserve(kItems);
    for (const std::string &t : Texts())
        lowered.push_back(qv::core::AnsiLower(t, Page()));
    const size_t m = std::strlen(kNeedle);
    for (auto _ : state) {
        int found = 0;
        for (const std::string &t : lowered)
            found += memmem(t.data(), t.size(), kNeedle, m) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_MemmemLoweredOnce)->Unit(benchmark::kMillisecond);

// The yardstick of the UTF-8 passes: memmem over the UTF-8 texts,
// lower-cased once beforehand.
void BM_MemmemLoweredOnceUtf8(benchmark::State &state)
{
    std::vector<std::string> lowered;
    lowered.reserve(kItems);
    for (const std::string &t : Utf8Texts())
        lowered.push_back(qv::core::LowerSearchText(t, Utf8Page()));
    const size_t m = std::strlen(kNeedle);
    for (auto _ : state) {
        int found = 0;
        for (const std::string &t : lowered)
            found += memmem(t.data(), t.size(), kNeedle, m) != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_MemmemLoweredOnceUtf8)->Unit(benchmark::kMillisecond);

// What the pass would cost lowering every text anew.
void BM_FindPassLoweringCopies(benchmark::State &state)
{
    const auto &texts = Texts();
    const size_t m = std::strlen(kNeedle);
    for (auto _ : state) {
        int found = 0;
        for (const std::string &t : texts) {
            const std::string lower = qv::core::AnsiLower(t, Page());
            found += memmem(lower.data(), lower.size(), kNeedle, m) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kItems * static_cast<int64_t>(kItemBytes));
}
BENCHMARK(BM_FindPassLoweringCopies)->Unit(benchmark::kMillisecond);

} // namespace
