// SPDX-License-Identifier: MIT
// A help file's items as an outline, in file order: how both programs fill
// their trees.
#pragma once

#include "core/outline.h"

#include <QString>

#include <functional>
#include <vector>

namespace qv::core {

// Appends items 1..count to outline, each with its number as the node's
// value: item i is a topic when level(i) is 0, otherwise a note under the
// nearest topic before it. Notes before the first topic stand at the root
// and are no parent for what follows. Returns the nodes by item: element
// i - 1 holds item i. Observers hear of it once, and the titles are asked
// for when they are read (see Outline::appendItems).
std::vector<NodeHandle> AppendItems(Outline &outline, int count, const std::function<int(int item)> &level,
                                    const std::function<QString(int item)> &title);

} // namespace qv::core
