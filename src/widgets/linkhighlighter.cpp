// SPDX-License-Identifier: MIT
#include "linkhighlighter.h"

#include <QTextBlock>
#include <QTextDocument>

namespace qv::widgets {

namespace {

// Both text boxes have light backgrounds of their own: a dark blue link and
// a dark red reference to nothing stay readable on them.
QTextCharFormat LinkFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 204));
    format.setFontUnderline(true);
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    return format;
}

QTextCharFormat MissingFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(170, 0, 0));
    format.setUnderlineStyle(QTextCharFormat::DashUnderline);
    format.setUnderlineColor(QColor(170, 0, 0));
    return format;
}

} // namespace

LinkHighlighter::LinkHighlighter(QTextDocument *document, ItemLookup hasItem)
    : QSyntaxHighlighter(document)
    , m_hasItem(std::move(hasItem))
{
}

void LinkHighlighter::highlightBlock(const QString &text)
{
    static const QTextCharFormat link = LinkFormat();
    static const QTextCharFormat missing = MissingFormat();
    for (const core::TextLink &found : core::FindLinks(text)) {
        const bool known = found.kind != core::LinkKind::Reference || !m_hasItem || m_hasItem(found.target);
        setFormat(static_cast<int>(found.start), static_cast<int>(found.length), known ? link : missing);
    }
}

std::optional<core::TextLink> LinkHighlighter::LinkAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const std::vector<core::TextLink> links = core::FindLinks(block.text());
    const core::TextLink *link = core::LinkAt(links, position - block.position());
    if (link == nullptr)
        return std::nullopt;
    core::TextLink at = *link;
    at.start += block.position();
    return at;
}

} // namespace qv::widgets
