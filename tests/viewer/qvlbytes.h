// SPDX-License-Identifier: MIT
// Builds the bytes of a help file in code, for the viewer's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::viewer::test {

struct Item
{
    std::string title;
    std::string text;
    std::int32_t level = 0;
};

inline void PutInt32(std::string &out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

inline void PutString(std::string &out, const std::string &s)
{
    const auto n = static_cast<std::uint16_t>(s.size());
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out += s;
}

// The whole file: count, texts, titles, levels, formats {0, 0}, help title.
inline std::string QvlBytes(const std::vector<Item> &items, const std::string &helpTitle = "Help")
{
    std::string out;
    PutInt32(out, static_cast<std::int32_t>(items.size()));
    for (const Item &item : items)
        PutString(out, item.text);
    for (const Item &item : items)
        PutString(out, item.title);
    for (const Item &item : items)
        PutInt32(out, item.level);
    for (size_t i = 0; i < items.size(); ++i) {
        PutInt32(out, 4);
        PutInt32(out, 1);
    }
    PutString(out, helpTitle);
    return out;
}

} // namespace qv::viewer::test
