// SPDX-License-Identifier: MIT
#include "viewerlinks.h"

#include "viewercommands.h"
#include "viewercontent.h"
#include "viewertextbox.h"
#include "viewertopics.h"

#include "widgets/linkhighlighter.h"
#include "widgets/linkopener.h"
#include "widgets/statusbar.h"

#include <QCoreApplication>

namespace qv::viewer {

ViewerLinks::ViewerLinks(const Services &services)
    : m_content(services.content)
    , m_topics(services.topics)
    , m_textBox(services.textBox)
    , m_statusBar(services.statusBar)
    , m_opener(services.opener)
    , m_highlighter(new widgets::LinkHighlighter(m_textBox.document(),
                                                 [this](const QString &title) { return itemTitled(title) > 0; }))
{
}

ViewerLinks::~ViewerLinks()
{
    // The highlighter asks this object about titles: it goes first.
    delete m_highlighter;
}

int ViewerLinks::itemTitled(const QString &title)
{
    const auto known = m_items.constFind(title);
    if (known != m_items.constEnd())
        return *known;
    // The tree holds the items in file order: the first in the file is the
    // first in the outline.
    const std::string bytes = m_content.codePage->fromUnicode(title);
    int found = 0;
    for (int item = 1; item <= m_content.doc.count() && found == 0; ++item) {
        if (m_content.doc.title(item) == bytes)
            found = item;
    }
    m_items.insert(title, found);
    return found;
}

void ViewerLinks::follow(int position)
{
    const std::optional<core::TextLink> link = widgets::LinkHighlighter::LinkAt(*m_textBox.document(), position);
    if (!link)
        return;
    if (link->kind != core::LinkKind::Reference) {
        m_opener.open(link->target);
        return;
    }
    const int item = itemTitled(link->target);
    if (item > 0) {
        m_topics.showItem(item);
        return;
    }
    //: The status bar, after a click on a reference [[Title]] to an item that is not there.
    m_statusBar.setText(
        ViewerStatusPart::Item,
        QCoreApplication::translate("qv::viewer::ViewerLinks", "No item is titled \"%1\"").arg(link->target));
}

} // namespace qv::viewer
