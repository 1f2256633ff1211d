// SPDX-License-Identifier: MIT
#include "largememory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace qv::core {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

size_t MappedSize(size_t bytes)
{
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

} // namespace

void *AllocateLarge(size_t bytes) noexcept
{
    if (bytes < kLargeBlock)
        return std::malloc(bytes == 0 ? 1 : bytes);
    // Mapped a huge page larger than asked, then trimmed at both ends to
    // huge-page boundaries, so that the kernel can back all of it with huge
    // pages.
    const size_t size = MappedSize(bytes);
    void *mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto *start = static_cast<char *>(mapped);
    const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    if (lead > 0)
        munmap(start, lead);
    munmap(start + lead + size, kHugePage - lead);
    madvise(start + lead, size, MADV_HUGEPAGE);
    return start + lead;
}

void FreeLarge(void *block, size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    if (bytes < kLargeBlock) {
        std::free(block);
        return;
    }
    munmap(block, MappedSize(bytes));
}

} // namespace qv::core
