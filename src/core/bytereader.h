// SPDX-License-Identifier: MIT
// Reads little-endian fields from a byte buffer. A read past the end gives
// zero for numbers (also for a number that the end cuts short) and fewer (or
// no) bytes for strings, never an error.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::core {

class ByteReader final
{
public:
    explicit ByteReader(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    size_t position() const { return m_pos; }
    size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    // A number that the end of the buffer cuts short reads as zero as a
    // whole, not as the bytes that are there: one rule for every reader.
    std::int32_t readInt32() { return static_cast<std::int32_t>(readUnsigned(4)); }
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readUnsigned(2)); }

    // Up to count bytes into out, whose allocation is reused; fewer when the
    // buffer ends first.
    void readInto(std::string &out, size_t count)
    {
        const size_t n = std::min(count, remaining());
        out.assign(m_bytes.data() + m_pos, n);
        m_pos += n;
    }

    // Passes over up to count bytes.
    void skip(size_t count) { m_pos += std::min(count, remaining()); }

private:
    std::uint32_t readUnsigned(size_t width)
    {
        if (remaining() < width) {
            m_pos = m_bytes.size();
            return 0;
        }
        std::uint32_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos++])) << (8 * i);
        return value;
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace qv::core
