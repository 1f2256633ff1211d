// SPDX-License-Identifier: MIT
#include "viewerhistory.h"

#include "viewertopics.h"

namespace qv::viewer {

ViewerHistory::ViewerHistory(ViewerTopics &topics)
    : m_topics(topics)
{
}

void ViewerHistory::shown(int item)
{
    // While go() is showing an entry, a report of that item must not be recorded, or it could cut
    // off the entries ahead.
    if (m_going || item <= 0)
        return;
    if (m_at >= 0 && m_items[static_cast<size_t>(m_at)] == item)
        return;
    // With 3, 7, 9 stored and m_at at 1, showing 5 leaves 3, 7, 5 and m_at at 2.
    m_items.resize(static_cast<size_t>(m_at + 1));
    m_items.push_back(item);
    m_at = static_cast<int>(m_items.size()) - 1;
}

void ViewerHistory::back()
{
    if (canGoBack())
        go(m_at - 1);
}

void ViewerHistory::forward()
{
    if (canGoForward())
        go(m_at + 1);
}

void ViewerHistory::go(int at)
{
    m_at = at;
    m_going = true;
    m_topics.showItem(m_items[static_cast<size_t>(at)]);
    m_going = false;
}

} // namespace qv::viewer
