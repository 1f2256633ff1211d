// SPDX-License-Identifier: MIT
#include "linkfollower.h"

#include "mainpane.h"
#include "textbox.h"

#include "widgets/linkhighlighter.h"
#include "widgets/linkopener.h"
#include "widgets/statusbar.h"

#include <QCoreApplication>

namespace qv::app {

LinkFollower::LinkFollower(const Services &services)
    : m_outline(services.outline)
    , m_textBox(services.textBox)
    , m_tree(services.tree)
    , m_statusBar(services.statusBar)
    , m_opener(services.opener)
    , m_highlighter(new widgets::LinkHighlighter(m_textBox.document(),
                                                 [this](const QString &title) { return nodeTitled(title) != nullptr; }))
{
}

LinkFollower::~LinkFollower()
{
    // The highlighter asks this object about titles: it goes first.
    delete m_highlighter;
}

core::NodeHandle LinkFollower::nodeTitled(const QString &title) const
{
    // Topics in order, each followed by its notes.
    for (core::NodeHandle topic = m_outline.root(); topic != nullptr; topic = m_outline.next(topic)) {
        if (m_outline.fullTitle(topic) == title)
            return topic;
        for (core::NodeHandle note = m_outline.firstChild(topic); note != nullptr; note = m_outline.next(note)) {
            if (m_outline.fullTitle(note) == title)
                return note;
        }
    }
    return nullptr;
}

void LinkFollower::follow(const core::TextLink &link)
{
    if (link.kind != core::LinkKind::Reference) {
        m_opener.open(link.target);
        return;
    }
    const core::NodeHandle node = nodeTitled(link.target);
    if (node == nullptr) {
        //: The status bar, after Ctrl+click on a reference [[Title]] to an item that is not there.
        m_statusBar.setText(
            StatusPart::Item,
            QCoreApplication::translate("qv::app::LinkFollower", "No item is titled \"%1\"").arg(link.target));
        return;
    }
    // As a click on the item in the tree: the typed text is kept and the
    // item's own text shown.
    m_tree.setFocus(Qt::OtherFocusReason);
    if (const core::NodeHandle parent = m_outline.parent(node))
        m_outline.setExpanded(parent, true);
    m_outline.select(node);
}

} // namespace qv::app
