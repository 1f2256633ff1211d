// SPDX-License-Identifier: MIT
#include "htmlsite.h"

#include "core/casefolding.h"

#include "folderoutput.h"
#include "htmlexport.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace qv::cli {

namespace {

// How many top-level entries the navigation shows on either side of the
// current one; the contents page lists them all.
constexpr int kNavigationReach = 25;

// Written once as style.css, which the head of each page links. Its selectors depend on the class
// names and ids that Site writes, and on the "missing" class from LinkedTextHtml, so a name
// changed there has to change here too.
constexpr const char *kStyle = R"css(html { color: #1a1a1a; background: #ffffff; }
body { font-family: Arial, "Liberation Sans", Helvetica, sans-serif; font-size: 11pt; line-height: 1.4;
  margin: 0; color: #1a1a1a; background: #ffffff; }
a { color: #1a4f8b; }
a:focus { outline: 2px solid #1a4f8b; }
header { display: flex; flex-wrap: wrap; align-items: center; gap: 1em; padding: 0.6em 1.5em;
  border-bottom: 1px solid #cccccc; background: #f2f2f2; color: #1a1a1a; }
header .help-title { font-size: 1.2em; font-weight: bold; margin: 0; }
header .help-title a { color: #1a1a1a; text-decoration: none; }
form[role=search] { margin-left: auto; }
.layout { display: flex; align-items: flex-start; }
nav.outline { flex: 0 0 18em; padding: 1em 1.5em; border-right: 1px solid #cccccc; }
nav.outline ul, .contents ul { list-style: none; margin: 0.2em 0; padding-left: 1.2em; }
nav.outline > ul, .contents > ul { padding-left: 0; }
nav.outline a { text-decoration: none; }
nav.outline a:hover, nav.outline a:focus { text-decoration: underline; }
a[aria-current=page] { font-weight: bold; color: #1a1a1a; background: #e4ecf7; }
main { flex: 1 1 auto; min-width: 0; max-width: 50em; padding: 1em 2em; }
h1 { font-size: 1.6em; margin-top: 0.2em; }
pre { font-family: inherit; margin: 0.3em 0 1em 0; }
pre.wrap { white-space: pre-wrap; overflow-wrap: break-word; }
pre.nowrap { white-space: pre; overflow-x: auto; }
.untitled { font-style: italic; color: #595959; }
.missing { color: #8b1a1a; text-decoration: underline dashed; }
nav.pager { display: flex; justify-content: space-between; gap: 1em; border-top: 1px solid #cccccc;
  margin-top: 2em; padding-top: 0.6em; }
#results { border: 1px solid #cccccc; padding: 0.5em 1em; margin-bottom: 1em; }
@media (max-width: 40em) { .layout { display: block; } nav.outline { border-right: none; } }
@media print { header, nav.outline, nav.pager { display: none; } }
)css";

// The search: shown only when scripts run, it looks every typed word up
// as a word or the start of one in the index, and lists the items that
// hold them all. A ?q= in the address searches at once.
constexpr const char *kSearchScript = R"js(// The search of the help site: over the index that search-index.js holds.
(function () {
  "use strict";
  var form = document.getElementById("search");
  var index = window.qvlSearchIndex;
  var results = document.getElementById("results");
  if (!form || !index || !results) return;
  var input = form.querySelector("input");
  var keys = Object.keys(index.words);
  form.hidden = false;

  // A run of a script written without blanks is searched as its pairs of
  // neighbouring characters (one character alone as itself), as the index
  // holds them.
  var unspaced = "\\p{sc=Han}\\p{sc=Hiragana}\\p{sc=Katakana}\\p{sc=Bopomofo}\\p{sc=Yi}\\p{sc=Thai}" +
    "\\p{sc=Lao}\\p{sc=Khmer}\\p{sc=Myanmar}";
  var pieces = new RegExp("[" + unspaced + "]+|(?:(?![" + unspaced + "])[\\p{L}\\p{M}\\p{N}])+", "gu");
  var unspacedRun = new RegExp("^[" + unspaced + "]", "u");
  function words(text) {
    var out = [];
    (text.toLowerCase().match(pieces) || []).forEach(function (piece) {
      if (!unspacedRun.test(piece)) {
        out.push(piece);
        return;
      }
      var characters = Array.from(piece);
      if (characters.length === 1) out.push(piece);
      for (var i = 0; i + 1 < characters.length; ++i) out.push(characters[i] + characters[i + 1]);
    });
    return out;
  }

  function find(query) {
    var found = null;
    words(query).forEach(function (term) {
      var hits = new Set();
      keys.forEach(function (key) {
        if (key.startsWith(term)) index.words[key].forEach(function (item) { hits.add(item); });
      });
      found = found === null ? hits : new Set(Array.from(found).filter(function (item) { return hits.has(item); }));
    });
    return found === null ? null : Array.from(found).sort(function (a, b) { return a - b; });
  }

  function show(query) {
    var items = find(query);
    results.textContent = "";
    if (items === null) {
      results.hidden = true;
      return;
    }
    var heading = document.createElement("h2");
    heading.textContent = items.length === 0 ? "No item holds \u201C" + query + "\u201D"
      : items.length === 1 ? "1 item found" : items.length + " items found";
    results.appendChild(heading);
    var list = document.createElement("ul");
    items.slice(0, 200).forEach(function (item) {
      var entry = document.createElement("li");
      var link = document.createElement("a");
      link.href = "item-" + (item + 1) + ".html";
      link.textContent = index.titles[item] || "(untitled)";
      entry.appendChild(link);
      list.appendChild(entry);
    });
    results.appendChild(list);
    if (items.length > 200) {
      var more = document.createElement("p");
      more.textContent = "The first 200 are shown; more words find fewer items.";
      results.appendChild(more);
    }
    results.hidden = false;
  }

  form.addEventListener("submit", function (event) {
    event.preventDefault();
    show(input.value);
  });
  var asked = new URLSearchParams(window.location.search).get("q");
  if (asked) {
    input.value = asked;
    show(asked);
  }
})();
)js";

// The file name of an item's page, counted from 1: index 0 gives "item-1.html". The search script
// puts the same name together itself from the item numbers of the index, so the two must change
// together. It holds nothing that needs escaping, which lets LinkedTextHtml use it as an address.
QString PageName(size_t index)
{
    return QStringLiteral("item-%1.html").arg(index + 1);
}

// For content only, as an empty title gives a span: the title element of a page cannot hold markup
// and gets plain text instead.
QString TitleHtml(const QString &title)
{
    if (title.isEmpty())
        return QStringLiteral("<span class=\"untitled\">(untitled)</span>");
    return HtmlEscape(title, true);
}

// A string as a JavaScript string literal that no HTML parser or script
// end can break out of.
void AppendJsString(std::string &out, const QString &text)
{
    // The quotes belong to the literal, so the caller adds only commas and colons around it.
    out += '"';
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\')
            escaped += QLatin1Char('\\') + c;
        else if (u < 0x20 || u == '<' || u == '>' || u == '&' || u == 0x2028 || u == 0x2029)
            escaped += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both halves are copied together, so that the conversion to UTF-8 below sees a whole
            // character; a lone half is replaced.
            escaped += c;
            escaped += text[++i];
        } else if (c.isSurrogate())
            escaped += QChar(QChar::ReplacementCharacter);
        else
            escaped += c;
    }
    out += escaped.toStdString();
    out += '"';
}

// The outline: top-level entries (the topics, and notes before the first
// topic) with the notes under each.
struct Entry
{
    // The position in the contents of the topic, or of a note that stands at the top level.
    size_t item;
    // Positions of the notes in file order; stays empty when the entry is itself a note.
    std::vector<size_t> notes;
};

// Works out the titles, the outline and the reference table once in the constructor; the other
// methods only read them. It keeps a reference to the contents, which must therefore outlive it.
// Texts are not kept: the caller decodes them and hands them to page() and searchIndex().
class Site
{
public:
    // Decodes the titles and groups the items into entries in one pass over the file order. The
    // code page is needed only here.
    Site(const core::HelpFileContents &contents, const core::CodePage &codePage, const QString &fallbackTitle)
        : m_contents(contents)
    {
        const QString helpTitle = codePage.toUnicode(contents.helpTitle);
        m_helpTitle = OneLineTitle(helpTitle.isEmpty() ? fallbackTitle : helpTitle);
        m_titles.reserve(contents.items.size());
        m_entryOf.reserve(contents.items.size());
        std::vector<QString> titles;
        titles.reserve(contents.items.size());
        for (size_t i = 0; i < contents.items.size(); ++i) {
            titles.push_back(codePage.toUnicode(contents.items[i].title));
            m_titles.push_back(OneLineTitle(titles.back()));
            // A note joins the last entry only if that entry is a topic. The levels 1, 0, 1, 1, 0
            // give three entries: the note 0 alone, the topic 1 with the notes 2 and 3, and the
            // topic 4. The test for an empty list has to come before back().
            if (contents.items[i].level == 0 || m_entries.empty() || m_contents.items[m_entries.back().item].level != 0)
                m_entries.push_back({i, {}});
            else
                m_entries.back().notes.push_back(i);
            // Whether the item opened an entry or joined one, that entry is now the last. The
            // levels above give 0, 1, 1, 1, 2.
            m_entryOf.push_back(m_entries.size() - 1);
        }
        // References name a title as it stands, line breaks included.
        m_firstOfTitle = FirstOfTitle(titles);
    }

    // The page of one item; item must be below the number of items, and text must be that item's
    // text, already decoded.
    QString page(size_t item, const QString &text) const
    {
        QString html = head(m_titles[item].isEmpty() ? QStringLiteral("(untitled)") : m_titles[item]);
        html += navigation(m_entryOf[item], item);
        // The results section starts empty and hidden. The search script looks it up by its id and
        // does nothing at all on a page without it.
        html += QLatin1String("<main>\n<section id=\"results\" aria-live=\"polite\" hidden></section>\n<article>\n");
        html += QLatin1String("<h1>") + TitleHtml(m_titles[item]) + QLatin1String("</h1>\n");
        const core::HelpItem &it = m_contents.items[item];
        // A tab stop below 1 space counts as 8.
        const int tabSize = it.format.tabSpaces < 1 ? 8 : it.format.tabSpaces;
        // The line break after <pre> is not part of the text.
        html += QStringLiteral("<pre class=\"%1\" style=\"tab-size: %2\">\n")
                    .arg(it.format.wordWrap == 1 ? QStringLiteral("wrap") : QStringLiteral("nowrap"),
                         QString::number(tabSize));
        // References lead to other pages here, so PageName supplies the addresses.
        html += LinkedTextHtml(text, m_firstOfTitle, PageName);
        html += QLatin1String("</pre>\n</article>\n<nav class=\"pager\" aria-label=\"Previous and next\">\n");
        // The first item has no item before it and leads back to the contents page. This test also
        // keeps item - 1 from wrapping round to a huge position.
        html += item == 0 ? QStringLiteral("<a rel=\"prev\" href=\"index.html\">Previous: Contents</a>\n")
                          : QStringLiteral("<a rel=\"prev\" href=\"%1\">Previous: %2</a>\n")
                                .arg(PageName(item - 1), TitleHtml(m_titles[item - 1]));
        // The last item gets no link onward. Adding 1 to the item, rather than taking 1 from the
        // size, keeps the comparison free of unsigned wrap-around.
        if (item + 1 < m_titles.size())
            html += QStringLiteral("<a rel=\"next\" href=\"%1\">Next: %2</a>\n")
                        .arg(PageName(item + 1), TitleHtml(m_titles[item + 1]));
        html += QLatin1String("</nav>\n</main>\n") + tail();
        return html;
    }

    // The contents page, also the place a search form leads to. It works for a help file without
    // items, which gives empty lists and no pager.
    QString indexPage() const
    {
        QString html = head(QString());
        // SIZE_MAX is the position of no item, so no link is marked as the current page. The entry
        // 0 shows the start of the outline with the first entry's notes open.
        html += navigation(0, SIZE_MAX);
        html += QLatin1String("<main>\n<section id=\"results\" aria-live=\"polite\" hidden></section>\n<h1>");
        html += HtmlEscape(m_helpTitle, true);
        html += QLatin1String("</h1>\n<section class=\"contents\" aria-label=\"Contents\">\n<h2>Contents</h2>\n");
        // With allNotes set every entry shows its notes, so the entry to open does not matter.
        html += list(0, m_entries.size(), SIZE_MAX, SIZE_MAX, true);
        html += QLatin1String("</section>\n");
        // Without items there is no first page to lead to, and m_titles[0] would read past the
        // end.
        if (!m_titles.empty()) {
            html += QStringLiteral("<nav class=\"pager\" aria-label=\"Previous and next\">\n<a rel=\"next\" "
                                   "href=\"%1\">Next: %2</a>\n</nav>\n")
                        .arg(PageName(0), TitleHtml(m_titles[0]));
        }
        html += QLatin1String("</main>\n") + tail();
        return html;
    }

    // Turns the items around into a table from each word to the items that hold it, written as a
    // script. The texts must match the items in number and order. Items titled "Red" and "Red car"
    // with empty texts give "car":[1] and "red":[0,1]; the numbers count from 0, and the search
    // script adds 1 for the file name.
    std::string searchIndex(const std::vector<QString> &texts) const
    {
        QHash<QString, std::vector<int>> words;
        for (size_t i = 0; i < m_titles.size(); ++i) {
            // Title and text count alike: the index does not tell where in the item a word was
            // found.
            for (const QString *text : {&m_titles[i], &texts[i]}) {
                for (const QString &word : SearchWords(*text)) {
                    std::vector<int> &items = words[word];
                    // Items are visited in rising order, so a word met again in the same item can
                    // only have that item at the end of its list. Looking at the last number is
                    // enough to keep each list rising and free of repeats.
                    if (items.empty() || items.back() != int(i))
                        items.push_back(int(i));
                }
            }
        }
        // The search script reads the table under this global name and its two members, "titles"
        // and "words"; the names must agree on both sides.
        std::string out = "// The words of every title and text, and the items that hold them.\n"
                          "window.qvlSearchIndex = {\"titles\": [";
        for (size_t i = 0; i < m_titles.size(); ++i) {
            if (i > 0)
                out += ',';
            AppendJsString(out, m_titles[i]);
        }
        out += "],\n\"words\": {";
        // Sorted, so that the same help gives the same index.
        QStringList keys = words.keys();
        // QHash promises no order of its keys, and it can differ from one run to the next.
        keys.sort();
        bool first = true;
        for (const QString &key : keys) {
            // Puts the comma before each word but the first, and every word on a line of its own.
            out += first ? "\n" : ",\n";
            first = false;
            AppendJsString(out, key);
            out += ":[";
            // The key comes from the table itself, so this lookup finds an entry and never adds
            // one.
            const std::vector<int> &items = words[key];
            for (size_t k = 0; k < items.size(); ++k) {
                if (k > 0)
                    out += ',';
                out += std::to_string(items[k]);
            }
            out += ']';
        }
        out += "}};\n";
        return out;
    }

private:
    // Opens the page as far as the layout division, which tail() closes; the navigation and the
    // main part go between the two. The title is plain text and is escaped here. The search form
    // stays hidden until the script shows it, so a reader without scripts sees no search that
    // cannot work.
    QString head(const QString &pageTitle) const
    {
        // The item "Printing" in the help "Guide" gives "Printing – Guide"; an empty page title
        // gives "Guide" alone.
        const QString title = pageTitle.isEmpty() ? m_helpTitle : pageTitle + QStringLiteral(" \u2013 ") + m_helpTitle;
        return QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n"
                             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>") +
               HtmlEscape(title, true) +
               QLatin1String("</title>\n<link rel=\"stylesheet\" href=\"style.css\"/>\n</head>\n<body>\n<header>\n"
                             "<p class=\"help-title\"><a href=\"index.html\">") +
               HtmlEscape(m_helpTitle, true) +
               QLatin1String("</a></p>\n<form id=\"search\" role=\"search\" action=\"index.html\" method=\"get\" "
                             "hidden>\n<label for=\"q\">Search</label>\n<input id=\"q\" name=\"q\" "
                             "type=\"search\"/>\n<button type=\"submit\">Find</button>\n</form>\n</header>\n"
                             "<div class=\"layout\">\n");
    }

    // The order of the scripts matters: the search script reads the index as soon as it runs and
    // gives up when there is none. They stand at the end of the body, where the form and the
    // results section already exist.
    static QString tail()
    {
        return QStringLiteral("</div>\n<script src=\"search-index.js\"></script>\n<script "
                              "src=\"search.js\"></script>\n</body>\n</html>\n");
    }

    // A link to an item's page. The mark on the current item tells screen readers where they are,
    // and the style sheet highlights the link by it.
    QString link(size_t item, size_t current) const
    {
        return QStringLiteral("<a href=\"%1\"%2>%3</a>")
            .arg(PageName(item), item == current ? QStringLiteral(" aria-current=\"page\"") : QString(),
                 TitleHtml(m_titles[item]));
    }

    // The entries from first to last (not included) as a list; the notes
    // of the entry open, or of all when allNotes.
    QString list(size_t first, size_t last, size_t open, size_t current, bool allNotes) const
    {
        // An empty range still gives a list, with nothing in it.
        QString html = QStringLiteral("<ul>\n");
        for (size_t e = first; e < last; ++e) {
            const Entry &entry = m_entries[e];
            // The entry stays open until after its notes, so that their list nests inside it.
            html += QLatin1String("<li>") + link(entry.item, current);
            // An entry without notes gets no inner list, even when it is the open one.
            if (!entry.notes.empty() && (allNotes || e == open)) {
                html += QLatin1String("\n<ul>\n");
                for (const size_t note : entry.notes)
                    html += QLatin1String("<li>") + link(note, current) + QLatin1String("</li>\n");
                html += QLatin1String("</ul>\n");
            }
            html += QLatin1String("</li>\n");
        }
        return html + QLatin1String("</ul>\n");
    }

    // The outline near the current entry, its notes open; a long outline
    // shows the entries around it, the contents page has them all.
    QString navigation(size_t entry, size_t current) const
    {
        // Positions are unsigned, so the reach is taken off only when the entry lies beyond it.
        // With 100 entries the entry 30 shows those from 5 to 55, and the entry 10 those from 0 to
        // 35.
        const size_t first = entry > size_t(kNavigationReach) ? entry - kNavigationReach : 0;
        // One past the last entry shown, held to the end of the outline.
        const size_t last = std::min(m_entries.size(), entry + kNavigationReach + 1);
        QString html = QStringLiteral("<nav class=\"outline\" aria-label=\"Outline\">\n");
        // Appears only when entries before the range are left out; the same line below stands for
        // those after it.
        if (first > 0)
            html += QLatin1String("<p><a href=\"index.html\">\u2026 all topics</a></p>\n");
        html += list(first, last, entry, current, false);
        if (last < m_entries.size())
            html += QLatin1String("<p><a href=\"index.html\">\u2026 all topics</a></p>\n");
        return html + QLatin1String("</nav>\n");
    }

    // Not owned; page() reads levels, formats and positions from it after the constructor has run.
    const core::HelpFileContents &m_contents;
    QString m_helpTitle;
    // One title per item, already on one line but not escaped.
    std::vector<QString> m_titles;
    std::vector<Entry> m_entries;
    // For each item the position in m_entries of the entry it belongs to, which tells page() where
    // the navigation should stand.
    std::vector<size_t> m_entryOf;
    // Made from the titles before their line breaks became blanks, so its keys can differ from
    // m_titles.
    QHash<QString, size_t> m_firstOfTitle;
};

} // namespace

// Splits a text into the lower-case words of the index, in order and with repeats, which
// searchIndex() drops. The search script splits what the reader types by rules of its own; a
// change to what counts as a word must be made there too, or searches miss. At most one of word
// and run holds anything at a time, as starting one ends the other.
QStringList SearchWords(const QString &text)
{
    QStringList words;
    QString word;
    // Scripts written without blanks (Han, kana, Thai...) have no words to
    // split at: a run of them gives each character and each pair of
    // neighbours, so that a search finds a term inside the run.
    QList<char32_t> run;
    // Does nothing when no word is open, so it can be called at any boundary.
    const auto endWord = [&] {
        if (!word.isEmpty())
            words << word.toLower();
        word.clear();
    };
    const auto endRun = [&] {
        // A run of the characters A, B, C gives A, AB, B, BC, C. The script looks for pairs when
        // more than one character is typed. The single ones serve a search for one character: C
        // begins no pair, so only its own entry finds it.
        for (qsizetype i = 0; i < run.size(); ++i) {
            words << QString::fromUcs4(&run[i], 1).toLower();
            if (i + 1 < run.size())
                words << QString::fromUcs4(&run[i], 2).toLower();
        }
        run.clear();
    };
    // Goes by whole code points, so that a character outside the basic plane is classed as one and
    // not as two surrogates.
    for (const char32_t c : text.toUcs4()) {
        // Has to come before the test for letters, which many characters of these scripts would
        // pass as well.
        if (core::IsUnspacedScript(c)) {
            endWord();
            run << c;
        } else if (QChar::isLetterOrNumber(c) || QChar::isMark(c)) {
            // Marks count as part of a word, so an accent written as a separate character does not
            // cut the word in two.
            endRun();
            word += QString::fromUcs4(&c, 1);
        } else {
            // Blanks, punctuation and symbols end both: "e-mail" gives "e" and "mail".
            endWord();
            endRun();
        }
    }
    // A text can end inside a word or a run, which no later character would close.
    endWord();
    endRun();
    return words;
}

// Writes the shared files, the contents page, one page per item and last the search index. It
// stops at the first write that fails and returns false.
bool WriteHtmlSite(const core::HelpFileContents &contents, const core::CodePage &codePage, const QString &fallbackTitle,
                   FolderOutput &output, const PageProgress &progress)
{
    const Site site(contents, codePage, fallbackTitle);
    // Decoded once and held for the whole run, since both the pages and the search index need each
    // text.
    std::vector<QString> texts;
    texts.reserve(contents.items.size());
    for (const core::HelpItem &item : contents.items)
        texts.push_back(codePage.toUnicode(item.text));
    if (!output.write(QStringLiteral("style.css"), kStyle) ||
        !output.write(QStringLiteral("search.js"), kSearchScript) ||
        !output.write(QStringLiteral("index.html"), site.indexPage().toStdString()))
        return false;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!output.write(PageName(i), site.page(i, texts[i]).toStdString()))
            return false;
        // The callback may be left unset. It is called after a page is written, with the number
        // done so far: 1 of 3, 2 of 3, 3 of 3. The shared files do not count.
        if (progress)
            progress(i + 1, texts.size());
    }
    return output.write(QStringLiteral("search-index.js"), site.searchIndex(texts));
}

} // namespace qv::cli
