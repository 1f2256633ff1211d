// SPDX-License-Identifier: MIT
// Help files made in code for the tests, through the program's own writer,
// and the little-endian numbers that damaged fixtures are made of.
#pragma once

#include "core/helpfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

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

// The whole file, every item with tab spaces 4 and word wrap on.
inline std::string QvlBytes(const std::vector<Item> &items, const std::string &helpTitle = "Help")
{
    core::HelpFileContents contents;
    contents.helpTitle = helpTitle;
    for (const Item &item : items)
        contents.items.push_back({item.title, item.text, item.level, {4, 1}});
    return core::EncodeHelpFile(contents).bytes;
}

} // namespace qv::test
