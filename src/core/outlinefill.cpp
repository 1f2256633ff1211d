// SPDX-License-Identifier: MIT
#include "outlinefill.h"

namespace qv::core {

// Passes all arguments unchanged to Outline::appendItems and returns its nodes as they come, with
// no checks here.
std::vector<NodeHandle> AppendItems(Outline &outline, int count, const std::function<int(int item)> &level,
                                    const std::function<QString(int item)> &title)
{
    return outline.appendItems(count, level, title);
}

} // namespace qv::core
