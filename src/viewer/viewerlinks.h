// SPDX-License-Identifier: MIT
// The links in the viewer's text: drawn as links, and followed on a click or
// on Enter. An address opens through the link opener; a reference [[Title]]
// shows the first item of that title in outline order, and one to no item
// says so on the status bar.
#pragma once

#include <QHash>
#include <QString>

namespace qv::widgets {
class LinkHighlighter;
class LinkOpener;
class StatusBar;
} // namespace qv::widgets

namespace qv::viewer {

class ViewerTextBox;
class ViewerTopics;
struct ViewerContent;

class ViewerLinks final
{
public:
    struct Services
    {
        const ViewerContent &content;
        ViewerTopics &topics;
        ViewerTextBox &textBox;
        widgets::StatusBar &statusBar;
        widgets::LinkOpener &opener;
    };

    explicit ViewerLinks(const Services &services);
    ~ViewerLinks();
    ViewerLinks(const ViewerLinks &) = delete;
    ViewerLinks &operator=(const ViewerLinks &) = delete;

    // Follows the link at position of the shown text, if there is one.
    void follow(int position);
    // The first item titled title in outline order, 0 when there is none.
    int itemTitled(const QString &title);

private:
    const ViewerContent &m_content;
    ViewerTopics &m_topics;
    ViewerTextBox &m_textBox;
    widgets::StatusBar &m_statusBar;
    widgets::LinkOpener &m_opener;
    widgets::LinkHighlighter *m_highlighter = nullptr;
    // Titles looked up before; the file does not change while it is shown.
    QHash<QString, int> m_items;
};

} // namespace qv::viewer
