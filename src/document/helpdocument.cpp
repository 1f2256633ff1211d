// SPDX-License-Identifier: MIT
#include "helpdocument.h"

namespace qv::document {

void HelpDocument::recreate(int n)
{
    // One element more than items, for the unused index 0: n = 3 gives four elements, and a
    // negative n is treated as 0.
    const auto slotCount = static_cast<size_t>(n < 0 ? 0 : n) + 1;
    itemCount = n < 0 ? 0 : n;
    titles.assign(slotCount, {});
    texts.assign(slotCount, {});
    levels.assign(slotCount, 0);
    formats.assign(slotCount, {});
    treeItems.assign(slotCount, nullptr);
}

int HelpDocument::appendSlot()
{
    resizeSlots(itemCount + 1);
    return itemCount;
}

// Shrinking drops the slots above n. Unlike recreate, this leaves treeItems alone.
void HelpDocument::resizeSlots(int n)
{
    itemCount = n < 0 ? 0 : n;
    const auto slotCount = static_cast<size_t>(itemCount) + 1;
    titles.resize(slotCount);
    texts.resize(slotCount);
    levels.resize(slotCount, 0);
    formats.resize(slotCount);
}

} // namespace qv::document
