// SPDX-License-Identifier: MIT
// Draws the links of a text box's text as links (the text itself stays as
// written): web and mail addresses and references to other items, a
// reference to no item drawn apart. Both windows' text boxes use it.
//
// The formats are set on the lines' layouts as a syntax highlighter sets
// them, but only lines that may hold a link are looked at: a text shown
// anew costs one pass over its characters, not a format per character of
// every line.
#pragma once

#include "core/textlinks.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QTextBlock;
class QTextDocument;

namespace qv::widgets {

class LinkHighlighter final : public QObject
{
    Q_OBJECT

public:
    // hasItem tells whether an item of the title exists.
    using ItemLookup = std::function<bool(const QString &title)>;

    // A child of document, drawing its links from now on.
    LinkHighlighter(QTextDocument *document, ItemLookup hasItem);

    // Draws every link again, as after the items' titles changed.
    void rehighlight();

    // The link at a position of document (a caret before its first
    // character counts), its start as a position of the document; nothing
    // when there is none.
    static std::optional<core::TextLink> LinkAt(const QTextDocument &document, int position);

private:
    void contentsChanged(int from, int added);
    // The lines from first to last (included) that hold formats or may
    // hold a link, drawn again.
    void highlightLines(const QTextBlock &first, const QTextBlock &last);
    void highlight(const QTextBlock &block);

    QPointer<QTextDocument> m_document;
    ItemLookup m_hasItem;
};

} // namespace qv::widgets
