// SPDX-License-Identifier: MIT
#include "outlinefill.h"

#include <algorithm>

namespace qv::core {

std::vector<NodeHandle> AppendItems(Outline &outline, int count, const std::function<int(int item)> &level,
                                    const std::function<QString(int item)> &title)
{
    std::vector<NodeHandle> nodes;
    nodes.reserve(static_cast<size_t>(std::max(0, count)));
    NodeHandle topic = nullptr;
    for (int i = 1; i <= count; ++i) {
        if (level(i) == 0) {
            topic = outline.insert(nullptr, Outline::Place::Last, title(i), i);
            nodes.push_back(topic);
        } else {
            nodes.push_back(outline.insert(topic, Outline::Place::Last, title(i), i));
        }
    }
    return nodes;
}

} // namespace qv::core
