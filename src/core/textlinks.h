// SPDX-License-Identifier: MIT
// The links in an item's text, apart from any widget: web addresses
// (https://, http://, and www. followed by a host), mail addresses
// (mailto:) and references to another item written [[Title]]. The text
// stays as written; a link is a range of it with what it leads to.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace qv::core {

enum class LinkKind { Web, Mail, Reference };

struct TextLink
{
    qsizetype start = 0;  // in the text, in UTF-16 units
    qsizetype length = 0; // the whole link as written, brackets included
    LinkKind kind = LinkKind::Web;
    // Web and mail: the address to open (www. gets https:// before it).
    // Reference: the title between the brackets.
    QString target;

    qsizetype end() const { return start + length; }
    bool operator==(const TextLink &) const = default;
};

// Whether text may hold a link: it holds "[[", "://", "mailto:" or "www."
// (the last two in any case), which every link holds. One pass over the
// characters, much cheaper than finding the links.
bool MayHoldLink(QStringView text);

// The links of text in the order they stand; none overlaps another, and
// none spans a line break. Punctuation that ends a sentence after an
// address is not part of it.
std::vector<TextLink> FindLinks(QStringView text);

// The link that holds position (a caret before its first character counts,
// one after its last does not), or null.
const TextLink *LinkAt(const std::vector<TextLink> &links, qsizetype position);

} // namespace qv::core
