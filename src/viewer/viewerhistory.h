// SPDX-License-Identifier: MIT
// Back and Forward through the items a viewer window has shown, as a
// browser's history: showing a new item after going back drops the items
// ahead. One history per window.
#pragma once

#include <vector>

namespace qv::viewer {

class ViewerTopics;

class ViewerHistory final
{
public:
    explicit ViewerHistory(ViewerTopics &topics);

    // An item was shown; the same item twice in a row is one entry.
    void shown(int item);
    void back();
    void forward();

    bool canGoBack() const { return m_at > 0; }
    bool canGoForward() const { return m_at + 1 < static_cast<int>(m_items.size()); }

private:
    void go(int at);

    ViewerTopics &m_topics;
    std::vector<int> m_items;
    int m_at = -1;
    bool m_going = false;
};

} // namespace qv::viewer
