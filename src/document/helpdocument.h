// SPDX-License-Identifier: MIT
// The one help document being edited: parallel 1-based arrays indexed by
// item number, the outline's mapping, the path, the help title and the
// change state. Only DocumentSession writes it; everyone else reads it
// through DocumentSession::document().
#pragma once

#include "core/helpfile.h"
#include "core/outline.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv::core {
class CodePage;
}

namespace qv::document {

// The change state of the document.
enum class ChangeState : int {
    Unchanged = 0,
    TextPending = -1, // the text box changed and is not yet stored
    Changed = 1,
};

struct HelpDocument
{
    // Item slots 1..itemCount; index 0 of every array is unused.
    std::int32_t itemCount = 0;
    std::vector<std::string> titles{1};
    std::vector<std::string> texts{1};
    std::vector<std::int32_t> levels{1};
    std::vector<core::ItemFormat> formats{1};

    // The outline's nodes in display order, 1..treeCount, as last read from
    // the outline (DocumentSession::ReadTreeOrder).
    std::vector<core::NodeHandle> treeItems{1};
    int treeCount = 0;

    QString documentPath; // "" for a document never saved
    std::string helpTitle;
    // The code page of every string above: the one the file names, else
    // the locale's. Never null once a session holds the document.
    std::shared_ptr<const core::CodePage> codePage;
    ChangeState modified = ChangeState::Unchanged;
    bool fillingTree = false;
    int currentItem = 0;

    // Discards every item and makes n empty slots (empty strings, level 0,
    // format {0, 0}).
    void recreate(int n);
    // Appends one empty slot and returns its item number (itemCount + 1).
    int appendSlot();
    // n slots: those up to n keep their data, new ones are empty.
    void resizeSlots(int n);
    bool isItem(int item) const { return item >= 1 && item <= itemCount; }
};

} // namespace qv::document
