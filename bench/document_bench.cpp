// SPDX-License-Identifier: MIT
// How long the help file format, the outline and the code page conversions
// take on large documents.
#include "core/helpfile.h"
#include "core/codepage.h"
#include "core/outline.h"

#include <benchmark/benchmark.h>

namespace {

qv::core::HelpFileContents MakeDocument(int items)
{
    qv::core::HelpFileContents doc;
    for (int i = 0; i < items; ++i)
        doc.items.push_back({"Item " + std::to_string(i), std::string(200, 't'), i % 5 == 0 ? 0 : 1, {8, 1}});
    return doc;
}

void BM_EncodeHelpFile(benchmark::State &state)
{
    const auto doc = MakeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::core::EncodeHelpFile(doc));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// One item: a small file costs a small buffer.
BENCHMARK(BM_EncodeHelpFile)->Arg(1)->Arg(1000)->Arg(100000);

// The layout a save streams to its file, into a sink that keeps nothing.
void BM_StreamHelpFile(benchmark::State &state)
{
    struct Discarding final : qv::core::ByteSink
    {
        bool write(std::string_view bytes) override
        {
            benchmark::DoNotOptimize(bytes.data());
            return true;
        }
    } sink;
    const auto doc = MakeDocument(static_cast<int>(state.range(0)));
    const qv::core::ContentsSource source(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::core::StreamHelpFile(source, sink));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StreamHelpFile)->Arg(1)->Arg(1000)->Arg(100000);

void BM_ParseHelpFile(benchmark::State &state)
{
    const std::string bytes = qv::core::EncodeHelpFile(MakeDocument(static_cast<int>(state.range(0)))).bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::core::ParseHelpFile(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseHelpFile)->Arg(1000)->Arg(100000);

void BM_OutlineFillAndWalk(benchmark::State &state)
{
    using qv::core::Outline;
    const int items = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Outline outline;
        qv::core::NodeHandle topic = nullptr;
        for (int i = 0; i < items; ++i) {
            if (i % 5 == 0)
                topic = outline.insert(nullptr, Outline::Place::Last, QStringLiteral("Topic"), i);
            else
                outline.insert(topic, Outline::Place::Last, QStringLiteral("Note"), i);
        }
        benchmark::DoNotOptimize(outline.preOrder());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OutlineFillAndWalk)->Arg(100000);

// A text of the largest size an item holds, shown in and stored from the
// text box on every change of the selected item: single-byte 1252 goes
// through tables, multi-byte 932 through iconv.
void BM_CodePageRoundTrip(benchmark::State &state)
{
    const auto codePage = qv::core::CodePage::ForId(static_cast<int>(state.range(0)));
    std::string bytes;
    while (bytes.size() + 8 <= qv::core::kMaxStringBytes)
        bytes += state.range(0) == 932 ? "abc \x93\xfa\r\n" : "abc \xe9\x80\r\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(codePage->fromUnicode(codePage->toUnicode(bytes)));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_CodePageRoundTrip)->Arg(1252)->Arg(932);

} // namespace
