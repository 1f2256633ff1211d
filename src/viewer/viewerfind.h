// SPDX-License-Identifier: MIT
// The viewer's search: Find text asks for a text in the "Text to Find"
// dialog, Next and Prev walk the items for it, a match is shown in the text
// box, and Find cancel ends the search. It owns the search's state.
#pragma once

#include "core/outline.h"
#include "core/textsearch.h"

#include <QString>

#include <vector>

namespace qv::core {
class Dialogs;
}

namespace qv::viewer {

class DialogGuard;
class ViewerTextBox;
class ViewerTopics;
struct ViewerContent;

class ViewerFind final
{
public:
    struct Services
    {
        const core::Outline &outline;
        const ViewerContent &content;
        ViewerTopics &topics;
        // Owns the dialog.
        ViewerTextBox &textBox;
        core::Dialogs &dialogs;
        DialogGuard &guard;
    };

    explicit ViewerFind(const Services &services);

    // A fresh file starts with no search.
    void reset();

    void FindText();
    void search(core::SearchDirection direction);
    // Ends the search and removes the match's selection; false when there
    // was no search to end.
    bool FindCancel();

    const core::SearchState &state() const { return m_search; }

private:
    QString askFindText();
    void showMatch(int position, int offset, int length);
    void reportNoneFound();
    void reportNoMoreFound();

    const core::Outline &m_outline;
    const ViewerContent &m_content;
    ViewerTopics &m_topics;
    ViewerTextBox &m_textBox;
    core::Dialogs &m_dialogs;
    DialogGuard &m_guard;

    core::SearchState m_search;
    // The items in display order, read when a search starts.
    std::vector<core::NodeHandle> m_order;
    core::NodeHandle m_lastMatchNode = nullptr;
};

} // namespace qv::viewer
