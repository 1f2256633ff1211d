// SPDX-License-Identifier: MIT
// Reads little-endian fields from a byte buffer. A read past the end gives
// zero for numbers and fewer (or no) bytes for strings, never an error.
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

    // Missing bytes of a number read as zero.
    std::int32_t readInt32() { return static_cast<std::int32_t>(readUnsigned(4)); }
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readUnsigned(2)); }

    // Up to count bytes; fewer when the buffer ends first.
    std::string readBytes(size_t count)
    {
        const size_t n = std::min(count, remaining());
        std::string out(m_bytes.substr(m_pos, n));
        m_pos += n;
        return out;
    }
    // The same into out, whose allocation is reused.
    void readInto(std::string &out, size_t count)
    {
        const size_t n = std::min(count, remaining());
        out.assign(m_bytes.data() + m_pos, n);
        m_pos += n;
    }

private:
    std::uint32_t readUnsigned(int width)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            if (m_pos < m_bytes.size())
                value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos++])) << (8 * i);
        }
        return value;
    }

    std::string_view m_bytes;
    size_t m_pos = 0;
};

} // namespace qv::core
