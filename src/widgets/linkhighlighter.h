// SPDX-License-Identifier: MIT
// Draws the links of a text box's text as links (the text itself stays as
// written): web and mail addresses and references to other items, a
// reference to no item drawn apart. Both windows' text boxes use it.
#pragma once

#include "core/textlinks.h"

#include <QSyntaxHighlighter>

#include <functional>
#include <optional>

class QTextDocument;

namespace qv::widgets {

class LinkHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // hasItem tells whether an item of the title exists.
    using ItemLookup = std::function<bool(const QString &title)>;

    LinkHighlighter(QTextDocument *document, ItemLookup hasItem);

    // The link at a position of document (a caret before its first
    // character counts), its start as a position of the document; nothing
    // when there is none.
    static std::optional<core::TextLink> LinkAt(const QTextDocument &document, int position);

protected:
    void highlightBlock(const QString &text) override;

private:
    ItemLookup m_hasItem;
};

} // namespace qv::widgets
