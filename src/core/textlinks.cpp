// SPDX-License-Identifier: MIT
#include "textlinks.h"

#include <QRegularExpression>

namespace qv::core {

namespace {

// A reference: [[ and ]] around a title of one line without brackets. An
// address: a scheme (or www. and a host with at least one dot) not glued to
// a word before it, up to a blank, a control character, a quote or an
// angle bracket.
const QRegularExpression &LinkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(\[\[([^\[\]\r\n]+)\]\])"
            R"(|(?<![\w@.\-/])((?:https?://|mailto:)[^\s<>"'\[\]\x00-\x1F\x7F]+))"
            R"(|(?<![\w@.\-/])(www\.[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)+(?:[/?#][^\s<>"'\[\]\x00-\x1F\x7F]*)?))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Sentence punctuation after an address, and a closing bracket that opens
// nowhere in it, are the text's, not the address's.
qsizetype TrimmedLength(QStringView address)
{
    qsizetype n = address.size();
    while (n > 0) {
        const QChar c = address[n - 1];
        if (QStringView(u".,;:!?").contains(c)) {
            --n;
            continue;
        }
        if (c == QLatin1Char(')') && address.first(n).count(QLatin1Char('(')) < address.first(n).count(c)) {
            --n;
            continue;
        }
        break;
    }
    return n;
}

} // namespace

bool MayHoldLink(QStringView text)
{
    const auto lower = [](char16_t c) { return static_cast<char16_t>(c | 0x20); };
    const char16_t *c = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        switch (c[i]) {
        case u'[':
            if (i + 1 < n && c[i + 1] == u'[')
                return true;
            break;
        case u':':
            if (i + 2 < n && c[i + 1] == u'/' && c[i + 2] == u'/')
                return true;
            if (i >= 6 && text.sliced(i - 6, 6).compare(u"mailto", Qt::CaseInsensitive) == 0)
                return true;
            break;
        case u'.':
            if (i >= 3 && lower(c[i - 1]) == u'w' && lower(c[i - 2]) == u'w' && lower(c[i - 3]) == u'w')
                return true;
            break;
        default: break;
        }
    }
    return false;
}

std::vector<TextLink> FindLinks(QStringView text)
{
    std::vector<TextLink> links;
    // Most texts hold no link at all: a quick look spares them the pattern.
    if (!MayHoldLink(text))
        return links;
    QRegularExpressionMatchIterator it = LinkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) > 0) {
            links.push_back({match.capturedStart(0), match.capturedLength(0), LinkKind::Reference, match.captured(1)});
            continue;
        }
        const int group = match.capturedLength(2) > 0 ? 2 : 3;
        const QStringView address = match.capturedView(group);
        const qsizetype length = TrimmedLength(address);
        const QStringView kept = address.first(length);
        // A scheme alone is no address.
        if (kept.endsWith(u"://") || kept.compare(u"mailto:", Qt::CaseInsensitive) == 0)
            continue;
        TextLink link{match.capturedStart(group), length, LinkKind::Web, kept.toString()};
        if (group == 3)
            link.target.prepend(QStringLiteral("https://"));
        else if (kept.startsWith(u"mailto:", Qt::CaseInsensitive))
            link.kind = LinkKind::Mail;
        links.push_back(std::move(link));
    }
    return links;
}

const TextLink *LinkAt(const std::vector<TextLink> &links, qsizetype position)
{
    for (const TextLink &link : links) {
        if (position >= link.start && position < link.end())
            return &link;
    }
    return nullptr;
}

} // namespace qv::core
