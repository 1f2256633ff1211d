// SPDX-License-Identifier: MIT
// The links in the main window's text box: drawn as the viewer draws them,
// and followed with Ctrl and a click (a plain click places the caret). An
// address opens through the link opener; a reference [[Title]] selects the
// first item of that title in outline order, and one to no item says so on
// the status bar.
#pragma once

#include "core/outline.h"
#include "core/textlinks.h"

class QWidget;

namespace qv::widgets {
class LinkHighlighter;
class LinkOpener;
class StatusBar;
} // namespace qv::widgets

namespace qv::app {

class TextBox;

class LinkFollower final
{
public:
    struct Services
    {
        core::Outline &outline;
        TextBox &textBox;
        // Takes the focus when a reference selects another item.
        QWidget &tree;
        widgets::StatusBar &statusBar;
        widgets::LinkOpener &opener;
    };

    explicit LinkFollower(const Services &services);
    ~LinkFollower();
    LinkFollower(const LinkFollower &) = delete;
    LinkFollower &operator=(const LinkFollower &) = delete;

    void follow(const core::TextLink &link);

private:
    // The first node titled title in outline order, or null.
    core::NodeHandle nodeTitled(const QString &title) const;

    core::Outline &m_outline;
    TextBox &m_textBox;
    QWidget &m_tree;
    widgets::StatusBar &m_statusBar;
    widgets::LinkOpener &m_opener;
    widgets::LinkHighlighter *m_highlighter = nullptr;
};

} // namespace qv::app
