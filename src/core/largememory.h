// SPDX-License-Identifier: MIT
// Memory for arrays that grow to hundreds of megabytes: the bytes of a whole
// source file, one record per item of a large outline.
#pragma once

#include <cstddef>
#include <new>

namespace qv::core {

// Blocks of at least kLargeBlock bytes are mapped on their own and asked to
// use huge pages, so that filling them takes one page fault per 2 MiB rather
// than one per 4 KiB, whatever state the heap is in; smaller ones come from
// the heap. Null when the memory cannot be had.
inline constexpr size_t kLargeBlock = size_t{4} << 20;
void *AllocateLarge(size_t bytes) noexcept;
void FreeLarge(void *block, size_t bytes) noexcept;

// A standard allocator over AllocateLarge, for containers such as std::vector.
template<typename T> struct LargeAllocator
{
    using value_type = T;

    LargeAllocator() = default;
    template<typename U> LargeAllocator(const LargeAllocator<U> &) noexcept {}

    T *allocate(size_t n)
    {
        if (n > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        void *block = AllocateLarge(n * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *p, size_t n) noexcept { FreeLarge(p, n * sizeof(T)); }

    template<typename U> bool operator==(const LargeAllocator<U> &) const noexcept { return true; }
};

} // namespace qv::core
