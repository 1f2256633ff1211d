// SPDX-License-Identifier: MIT
#include "viewerprint.h"

#include "dialogguard.h"
#include "helpviewer.h"
#include "printlayout.h"
#include "viewercontent.h"
#include "viewertopics.h"

#include "core/outline.h"
#include "print/printdevice.h"

namespace qv::viewer {

ViewerPrint::ViewerPrint(const Services &services)
    : m_outline(services.outline)
    , m_content(services.content)
    , m_topics(services.topics)
    , m_dialogs(services.dialogs)
    , m_guard(services.guard)
    , m_owner(services.owner)
{
}

void ViewerPrint::PrintShownItem()
{
    const int item = m_topics.shownItem();
    if (!m_content.holds(item) || m_content.doc.text(item).empty())
        return;
    // The shown item, not the tree's selection: after a match the tree has none.
    const core::NodeHandle node = m_topics.nodeAt(item);
    const QString title = m_outline.title(node).left(255);
    const QString text = m_content.codePage->toUnicode(m_content.doc.text(item));
    // The print dialog runs a loop of its own.
    const DialogGuard::Scope scope(m_guard);
    const std::unique_ptr<print::PrintDevice> device = MakePrintDevice(m_dialogs, &m_owner);
    PrintHelpItem(*device, m_dialogs, ViewerPrintStyle(), title, text);
}

} // namespace qv::viewer
