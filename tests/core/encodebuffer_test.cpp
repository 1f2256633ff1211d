// SPDX-License-Identifier: MIT
// What laying out a help file allocates: the buffer grows with what is
// written, so a small file costs a small buffer. This program replaces the
// global operator new to see the largest block asked for.
#include "core/helpfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

bool g_watching = false;
size_t g_largest = 0;

void *Allocate(size_t bytes)
{
    if (g_watching && bytes > g_largest)
        g_largest = bytes;
    if (void *block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

// The largest single allocation while run runs.
template<typename Run> size_t LargestAllocation(Run run)
{
    g_largest = 0;
    g_watching = true;
    run();
    g_watching = false;
    return g_largest;
}

} // namespace

void *operator new(size_t bytes)
{
    return Allocate(bytes);
}
void *operator new[](size_t bytes)
{
    return Allocate(bytes);
}
void operator delete(void *block) noexcept
{
    std::free(block);
}
void operator delete[](void *block) noexcept
{
    std::free(block);
}
void operator delete(void *block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void *block, size_t) noexcept
{
    std::free(block);
}

using namespace qv::core;

TEST(EncodeBuffer, GrowsWithWhatIsWritten)
{
    HelpFileContents small;
    small.items.push_back({"First Topic", "", 0, {0, 0}});
    struct Case
    {
        const char *name;
        HelpFileContents contents;
        size_t most; // bytes
    };
    HelpFileContents larger = small;
    for (int i = 0; i < 100; ++i)
        larger.items.push_back({"Note", std::string(90, 'n'), 1, {8, 1}});
    const Case cases[] = {
        {"the 33-byte new document", small, 1024},
        {"about 10 KB", larger, 32 << 10},
    };
    for (const Case &c : cases) {
        size_t bytes = 0;
        const size_t largest = LargestAllocation([&] { bytes = EncodeHelpFile(c.contents).bytes.size(); });
        EXPECT_LE(largest, c.most) << c.name << ": " << bytes << " bytes laid out";
        struct Counting final : ByteSink
        {
            size_t bytes = 0;
            bool write(std::string_view piece) override
            {
                bytes += piece.size();
                return true;
            }
        } sink;
        EXPECT_LE(LargestAllocation([&] { StreamHelpFile(ContentsSource(c.contents), sink); }), c.most) << c.name;
        EXPECT_EQ(sink.bytes, bytes) << c.name;
    }
}
