// SPDX-License-Identifier: MIT
// Writes a help file as one self-contained HTML page.
#include "htmlexport.h"

#include "core/textlinks.h"

#include <QHash>

namespace qv::cli {

namespace {

using core::HelpItem;

// The style of the page: the authoring window's sans-serif font, the outline
// indented, each text kept as it was typed.
constexpr const char *kStyle = R"(body { font-family: Arial, "Liberation Sans", Helvetica, sans-serif; font-size: 11pt;
  line-height: 1.4; color: #1a1a1a; background: #ffffff; max-width: 60em; margin: 0 auto; padding: 1em 2em; }
h1 { font-size: 1.6em; }
nav { border-bottom: 1px solid #cccccc; padding-bottom: 1em; }
nav ul { list-style: none; margin: 0.2em 0; padding-left: 1.5em; }
nav > ul { padding-left: 0; }
nav a { color: #1a4f8b; text-decoration: none; }
nav a:hover, nav a:focus { text-decoration: underline; }
section.topic { margin-top: 2em; }
section.note { margin-left: 1.5em; }
h2 { font-size: 1.3em; margin-bottom: 0.3em; }
h3 { font-size: 1.1em; margin-bottom: 0.3em; }
pre { font-family: inherit; margin: 0.3em 0 1em 0; }
pre.wrap { white-space: pre-wrap; overflow-wrap: break-word; }
pre.nowrap { white-space: pre; overflow-x: auto; }
.untitled { font-style: italic; color: #666666; }
pre a { color: #1a4f8b; }
.missing { color: #8b1a1a; text-decoration: underline dashed; }
)";

// The id of an item's section and the target of links to it. ExportHtml takes both from here, so
// they cannot drift apart. It counts from 1, so index 0 gives "item-1", and it rests on the
// position alone: items with equal or empty titles still get ids of their own.
QString Anchor(size_t index)
{
    return QStringLiteral("item-%1").arg(index + 1);
}

// A title as link or heading content; an empty one gets a visible stand-in.
QString TitleHtml(const QString &title)
{
    if (title.isEmpty())
        return QStringLiteral("<span class=\"untitled\">(untitled)</span>");
    return HtmlEscape(title, true);
}

} // namespace

// The result is still plain text: whoever puts it into HTML has to escape it.
QString OneLineTitle(const QString &title)
{
    QString line = title;
    // CR LF goes first. The single replacements below would otherwise make two blanks of it:
    // "a\r\nb" has to become "a b".
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// Titles are compared exactly, case and line breaks included. The titles "A", "B", "A" give A the
// position 0 and B the position 1.
QHash<QString, size_t> FirstOfTitle(const std::vector<QString> &titles)
{
    // The file holds the items in outline order: the first of a title in it
    // is the first in the outline.
    QHash<QString, size_t> first;
    // QHash::insert overwrites the value of a key it already has, so without the contains() test
    // the last item of a title would win.
    for (size_t i = 0; i < titles.size(); ++i)
        if (!first.contains(titles[i]))
            first.insert(titles[i], i);
    return first;
}

// Copies the text piece by piece: what lies before a link, the link, then what follows the last
// one. This relies on the links coming in order of position without overlapping. Each piece is
// escaped by itself, so the tags added here stay markup.
QString LinkedTextHtml(const QString &text, const QHash<QString, size_t> &firstOfTitle,
                       const std::function<QString(size_t)> &itemAddress)
{
    QString out;
    qsizetype at = 0;
    for (const core::TextLink &link : core::FindLinks(text)) {
        // What lies between the end of the last link and this one; empty when two links touch.
        out += HtmlEscape(text.mid(at, link.start - at), false);
        const QString shown = HtmlEscape(text.mid(link.start, link.length), false);
        if (link.kind == core::LinkKind::Reference) {
            const auto found = firstOfTitle.constFind(link.target);
            // The address goes into the attribute as it is, so itemAddress must return text that
            // needs no escaping, such as "#item-3". Both values go in with one arg() call, so a
            // "%1" in the shown text is not taken for a placeholder.
            if (found != firstOfTitle.constEnd())
                out += QStringLiteral("<a href=\"%1\">%2</a>").arg(itemAddress(*found), shown);
            else
                out += QStringLiteral("<span class=\"missing\">%1</span>").arg(shown);
        } else {
            // The target comes from the text, so it is escaped for the attribute: a quote in it
            // would end the href early. With noreferrer the browser does not tell the other site
            // which page the reader came from.
            out += QStringLiteral("<a href=\"%1\" rel=\"noreferrer\">%2</a>").arg(HtmlEscape(link.target, true), shown);
        }
        at = link.end();
    }
    // With no links at all this is the whole text.
    out += HtmlEscape(text.mid(at), false);
    return out;
}

// Goes over the text once, so the "&" of an entity it writes is never escaped again. Both kinds of
// quotes are escaped too, which makes the result fit for attribute values as well as for content.
QString HtmlEscape(const QString &text, bool title)
{
    QString out;
    // An eighth more than the text leaves room for some entities; the string still grows when that
    // is not enough.
    out.reserve(text.size() + text.size() / 8);
    const QChar lineBreak = title ? QLatin1Char(' ') : QLatin1Char('\n');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\'': out += QLatin1String("&#39;"); break;
        case u'\r':
            // Skips the LF of a CR LF pair, so that the pair gives one break and not two.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            out += lineBreak;
            break;
        case u'\n': out += lineBreak; break;
        case u'\t': out += c; break;
        default:
            // Tab, CR and LF were taken by the cases above. The rest moves up to its visible
            // symbol: 0x1B becomes U+241B.
            if (u < 0x20)
                out += QChar(static_cast<char16_t>(0x2400 + u)); // the control picture of C0
            else if (u == 0x7F)
                out += QChar(static_cast<char16_t>(0x2421));
            else if ((u >= 0x80 && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF)
                out += QChar(QChar::ReplacementCharacter); // neither HTML nor XML takes these as text
            else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // A whole pair is copied and its second half skipped. A half without its partner
                // has no form in UTF-8 and becomes the replacement character below.
                out += c;
                out += text[++i];
            } else if (c.isSurrogate())
                out += QChar(QChar::ReplacementCharacter);
            else
                out += c;
        }
    }
    return out;
}

// Goes over the items twice, for the outline and for the sections. Both use the same titles and
// Anchor(i), so each outline link meets its section.
std::string ExportHtml(const core::HelpFileContents &contents, const core::CodePage &codePage, const QString &pageTitle)
{
    const QString helpTitle = codePage.toUnicode(contents.helpTitle);
    const QString shownTitle = HtmlEscape(helpTitle.isEmpty() ? pageTitle : helpTitle, true);
    // Decoded once for the reference table, the outline and the headings. Line breaks stay in, as
    // references are looked up by the title as it stands.
    std::vector<QString> titles;
    titles.reserve(contents.items.size());
    for (const HelpItem &item : contents.items)
        titles.push_back(codePage.toUnicode(item.title));
    const QHash<QString, size_t> firstOfTitle = FirstOfTitle(titles);

    QString html;
    html += QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>");
    html += shownTitle;
    html += QLatin1String("</title>\n<style>\n");
    html += QLatin1String(kStyle);
    html += QLatin1String("</style>\n</head>\n<body>\n<h1>");
    html += shownTitle;
    html += QLatin1String("</h1>\n<nav aria-label=\"Contents\">\n<ul>\n");

    // The outline: a topic's notes in a list inside its entry; a note before
    // the first topic stands at the top level.
    bool inTopic = false;
    // Set once the inner list is open, so that a topic without notes gets no empty list.
    bool topicHasNotes = false;
    // Closes the inner list before the entry around it. It does nothing when no topic is open, so
    // it may run before the first topic and after the last.
    auto closeTopic = [&] {
        if (topicHasNotes)
            html += QLatin1String("</ul>\n");
        if (inTopic)
            html += QLatin1String("</li>\n");
        inTopic = topicHasNotes = false;
    };
    for (size_t i = 0; i < contents.items.size(); ++i) {
        const QString link = QStringLiteral("<a href=\"#%1\">%2</a>").arg(Anchor(i), TitleHtml(titles[i]));
        if (contents.items[i].level == 0) {
            closeTopic();
            // The entry stays open for the notes that follow; closeTopic ends it.
            html += QLatin1String("<li class=\"topic\">") + link + QLatin1Char('\n');
            inTopic = true;
        } else if (inTopic) {
            if (!topicHasNotes)
                html += QLatin1String("<ul>\n");
            topicHasNotes = true;
            html += QLatin1String("<li class=\"note\">") + link + QLatin1String("</li>\n");
        } else {
            html += QLatin1String("<li class=\"note\">") + link + QLatin1String("</li>\n");
        }
    }
    closeTopic();
    html += QLatin1String("</ul>\n</nav>\n<main>\n");

    bool topicOpen = false;
    for (size_t i = 0; i < contents.items.size(); ++i) {
        // Level 0 is a topic and any other level a note. Only a word wrap of 1 wraps the text; any
        // other value keeps its lines unbroken.
        const HelpItem &item = contents.items[i];
        const bool topic = item.level == 0;
        if (topic && topicOpen) {
            html += QLatin1String("</section>\n");
            topicOpen = false;
        }
        // A tab stop below 1 space is the default of 8, as in the text box.
        const int tabSize = item.format.tabSpaces < 1 ? 8 : item.format.tabSpaces;
        html += QStringLiteral("<section class=\"%1\" id=\"%2\">\n<%3>%4</%3>\n")
                    .arg(topic ? QStringLiteral("topic") : QStringLiteral("note"), Anchor(i),
                         topic ? QStringLiteral("h2") : QStringLiteral("h3"), TitleHtml(titles[i]));
        // The line break after <pre> is not part of the text: it keeps a
        // text that starts with an empty line intact.
        html += QStringLiteral("<pre class=\"%1\" style=\"tab-size: %2\">\n")
                    .arg(item.format.wordWrap == 1 ? QStringLiteral("wrap") : QStringLiteral("nowrap"),
                         QString::number(tabSize));
        // The i of the lambda is the item a reference leads to, not the item of the loop.
        html += LinkedTextHtml(codePage.toUnicode(item.text), firstOfTitle,
                               [](size_t i) { return QLatin1Char('#') + Anchor(i); });
        html += QLatin1String("</pre>\n");
        // A topic's section stays open so that its notes nest inside; the next topic or the end of
        // the loop closes it.
        if (topic)
            topicOpen = true;
        else
            html += QLatin1String("</section>\n");
    }
    if (topicOpen)
        html += QLatin1String("</section>\n");
    html += QLatin1String("</main>\n</body>\n</html>\n");
    // toStdString gives UTF-8, as the meta element in the head declares.
    return html.toStdString();
}

} // namespace qv::cli
