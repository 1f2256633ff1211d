// SPDX-License-Identifier: MIT
#include "linkhighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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
    // The underline style alone draws the line. Dashes set a missing reference apart for readers
    // who cannot tell the two colours.
    format.setUnderlineStyle(QTextCharFormat::DashUnderline);
    format.setUnderlineColor(QColor(170, 0, 0));
    return format;
}

} // namespace

LinkHighlighter::LinkHighlighter(QTextDocument *document, ItemLookup hasItem)
    : QObject(document)
    , m_document(document)
    , m_hasItem(std::move(hasItem))
{
    // The count of removed characters is not needed: what is left of their lines has joined the
    // line at from, which is read again anyway.
    connect(document, &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { contentsChanged(from, added); });
    // Text that was in the document before the connection sends no signal, so it is drawn here.
    rehighlight();
}

void LinkHighlighter::rehighlight()
{
    if (m_document != nullptr && !m_document->isEmpty())
        highlightLines(m_document->begin(), m_document->lastBlock());
}

void LinkHighlighter::contentsChanged(int from, int added)
{
    // The QPointer reads null once the document is destroyed.
    if (m_document == nullptr)
        return;
    const QTextBlock first = m_document->findBlock(from);
    // The end of the added text may lie past the last line, where findBlock returns an invalid
    // block. The last line then closes the range.
    QTextBlock last = m_document->findBlock(from + added);
    if (!last.isValid())
        last = m_document->lastBlock();
    if (first.isValid())
        highlightLines(first, last);
}

void LinkHighlighter::highlightLines(const QTextBlock &first, const QTextBlock &last)
{
    // A few lines, as typing changes them, are read one by one; many, as a
    // text shown anew, through the document's text read once.
    constexpr int kFewLines = 8;
    if (last.blockNumber() - first.blockNumber() < kFewLines) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            highlight(block);
            if (block == last)
                break;
        }
        return;
    }
    const QString raw = m_document->toRawText();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        // Positions in the raw text match those of the document. A block's length counts its
        // separator, so a block at 10 with length 6 gives the five characters 10 to 14.
        const QStringView line = QStringView(raw).sliced(block.position(), block.length() - 1);
        // A line that has formats is visited even when it can no longer hold a link, or its old
        // link would stay drawn.
        if (core::MayHoldLink(line) || !block.layout()->formats().isEmpty())
            highlight(block);
        if (block == last)
            break;
    }
}

void LinkHighlighter::highlight(const QTextBlock &block)
{
    static const QTextCharFormat link = LinkFormat();
    static const QTextCharFormat missing = MissingFormat();
    QList<QTextLayout::FormatRange> formats;
    for (const core::TextLink &found : core::FindLinks(block.text())) {
        // Only a reference can be missing. Other kinds of link, and every link when no lookup was
        // given, are drawn as known.
        const bool known = found.kind != core::LinkKind::Reference || !m_hasItem || m_hasItem(found.target);
        formats.append({static_cast<int>(found.start), static_cast<int>(found.length), known ? link : missing});
    }
    QTextLayout *layout = block.layout();
    // Equal formats end the work here, so typing beside a link does not lay the line out a second
    // time.
    if (layout->formats() == formats)
        return;
    layout->setFormats(formats);
    // Lays the line out again; this tells no one of a change of contents.
    m_document->markContentsDirty(block.position(), block.length());
}

std::optional<core::TextLink> LinkHighlighter::LinkAt(const QTextDocument &document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const std::vector<core::TextLink> links = core::FindLinks(block.text());
    // FindLinks counts from the start of the line, so the position is made relative for the search
    // and the result is moved back: a link at 4 in a block at 100 starts at 104.
    const core::TextLink *link = core::LinkAt(links, position - block.position());
    if (link == nullptr)
        return std::nullopt;
    core::TextLink at = *link;
    at.start += block.position();
    return at;
}

} // namespace qv::widgets
