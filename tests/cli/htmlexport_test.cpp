// SPDX-License-Identifier: MIT
// Tests of qvl export --to html: the page is parsed back, so no text of a
// hostile document can open a tag, an entity or a script.
#include "cli/htmlexport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace qv::cli {
namespace {

using core::HelpFileContents;

// The page as a tree of elements, read with an XML parser: the page is
// written to be well-formed XML, so any markup that escaped from a string
// shows up as an error or as an element of its own.
struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text; // all character data below it
    std::vector<std::unique_ptr<Element>> children;

    QString attribute(const char *key) const { return attributes.value(QLatin1String(key)).toString(); }

    std::vector<const Element *> all(const QString &elementName) const
    {
        std::vector<const Element *> found;
        for (const auto &child : children) {
            if (child->name == elementName)
                found.push_back(child.get());
            for (const Element *below : child->all(elementName))
                found.push_back(below);
        }
        return found;
    }

    std::vector<const Element *> childrenNamed(const QString &elementName) const
    {
        std::vector<const Element *> found;
        for (const auto &child : children) {
            if (child->name == elementName)
                found.push_back(child.get());
        }
        return found;
    }
};

std::unique_ptr<Element> ParsePage(const std::string &html, QString *error)
{
    QXmlStreamReader reader(QByteArray::fromStdString(html));
    auto root = std::make_unique<Element>();
    std::vector<Element *> open{root.get()};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<Element>();
            element->name = reader.name().toString();
            element->attributes = reader.attributes();
            Element *raw = element.get();
            open.back()->children.push_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement: open.pop_back(); break;
        case QXmlStreamReader::Characters:
            for (Element *element : open)
                element->text += reader.text();
            break;
        case QXmlStreamReader::EntityReference:
            *error = QStringLiteral("entity reference &%1;").arg(reader.name());
            return nullptr;
        default: break;
        }
    }
    if (reader.hasError()) {
        *error = reader.errorString();
        return nullptr;
    }
    return root;
}

const core::CodePage &Cp1252()
{
    static const auto page = core::CodePage::ForName("CP1252");
    return *page;
}

TEST(HtmlExport, HostileDocumentCannotBreakThePage)
{
    const HelpFileContents contents{
        {{"Early <b>note</b>", "", 1, {8, 1}},
         {"<script>alert(\"x\")</script> & co",
          "</pre><script>alert(1)</script>\r\n&amp; &#x41; &lt;\r\n]]> <![CDATA[ x ]]>"
          "\r\n<!-- not a comment -->",
          0,
          {4, 1}},
         {"\"quotes\" 'single' </title>", "\ttab\r\nlone\rcr\nlf\r\n\x01\x7F\x81 \x80", 2, {0, 0}},
         {"", "\r\nstarts with an empty line", 0, {-5, 7}}},
        "Help <i>&</i> ]]> \"q\""};
    const std::string html = ExportHtml(contents, Cp1252(), QStringLiteral("file.qvl"));
    QString error;
    const std::unique_ptr<Element> page = ParsePage(html, &error);
    ASSERT_TRUE(page) << error.toStdString() << "\n" << html;

    // Only the page's own elements, and the style is the page's own.
    static const QStringList kAllowed{QStringLiteral("html"),    QStringLiteral("head"),  QStringLiteral("meta"),
                                      QStringLiteral("title"),   QStringLiteral("style"), QStringLiteral("body"),
                                      QStringLiteral("h1"),      QStringLiteral("nav"),   QStringLiteral("ul"),
                                      QStringLiteral("li"),      QStringLiteral("a"),     QStringLiteral("main"),
                                      QStringLiteral("section"), QStringLiteral("h2"),    QStringLiteral("h3"),
                                      QStringLiteral("pre"),     QStringLiteral("span")};
    for (const QString &name : {QStringLiteral("script"), QStringLiteral("b"), QStringLiteral("i")})
        EXPECT_TRUE(page->all(name).empty()) << name.toStdString();
    std::vector<const Element *> stack{page.get()};
    while (!stack.empty()) {
        const Element *e = stack.back();
        stack.pop_back();
        for (const auto &child : e->children) {
            EXPECT_TRUE(kAllowed.contains(child->name)) << child->name.toStdString();
            stack.push_back(child.get());
        }
    }
    ASSERT_EQ(page->all(QStringLiteral("style")).size(), 1u);
    EXPECT_FALSE(page->all(QStringLiteral("style")).front()->text.contains(QLatin1String("alert")));

    const QString helpTitle = QStringLiteral("Help <i>&</i> ]]> \"q\"");
    EXPECT_EQ(page->all(QStringLiteral("title")).front()->text, helpTitle);
    EXPECT_EQ(page->all(QStringLiteral("h1")).front()->text, helpTitle);

    // The outline: the early note at the top level, the note under its topic.
    const Element *nav = page->all(QStringLiteral("nav")).front();
    const std::vector<const Element *> top =
        nav->childrenNamed(QStringLiteral("ul")).front()->childrenNamed(QStringLiteral("li"));
    ASSERT_EQ(top.size(), 3u);
    const auto link = [](const Element *li) { return li->childrenNamed(QStringLiteral("a")).front(); };
    EXPECT_EQ(link(top[0])->text, QStringLiteral("Early <b>note</b>"));
    EXPECT_EQ(link(top[0])->attribute("href"), QStringLiteral("#item-1"));
    EXPECT_EQ(link(top[1])->text, QStringLiteral("<script>alert(\"x\")</script> & co"));
    const std::vector<const Element *> notes =
        top[1]->childrenNamed(QStringLiteral("ul")).front()->childrenNamed(QStringLiteral("li"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(link(notes[0])->text, QStringLiteral("\"quotes\" 'single' </title>"));
    EXPECT_EQ(link(notes[0])->attribute("href"), QStringLiteral("#item-3"));
    EXPECT_EQ(link(top[2])->text, QStringLiteral("(untitled)"));

    // The sections: ids from the position, notes inside their topic, each
    // text as typed (CR LF, a lone CR and a lone LF each a line break;
    // control characters as symbols) with its tab size and wrap.
    struct Expected
    {
        const char *id;
        const char *heading;
        QString title;
        QString text;
        const char *preClass;
        const char *style;
    };
    const Expected expected[] = {
        {"item-1", "h3", QStringLiteral("Early <b>note</b>"), QString(), "wrap", "tab-size: 8"},
        {"item-2", "h2", QStringLiteral("<script>alert(\"x\")</script> & co"),
         QStringLiteral(
             "</pre><script>alert(1)</script>\n&amp; &#x41; &lt;\n]]> <![CDATA[ x ]]>\n<!-- not a comment -->"),
         "wrap", "tab-size: 4"},
        {"item-3", "h3", QStringLiteral("\"quotes\" 'single' </title>"),
         QStringLiteral("\ttab\nlone\ncr\nlf\n\u2401\u2421\ufffd \u20ac"), "nowrap", "tab-size: 8"},
        {"item-4", "h2", QStringLiteral("(untitled)"), QStringLiteral("\nstarts with an empty line"), "nowrap",
         "tab-size: 8"},
    };
    const std::vector<const Element *> sections = page->all(QStringLiteral("section"));
    ASSERT_EQ(sections.size(), 4u);
    for (size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        const Element *section = sections[i];
        EXPECT_EQ(section->attribute("id"), QLatin1String(expected[i].id));
        EXPECT_EQ(section->childrenNamed(QLatin1String(expected[i].heading)).front()->text, expected[i].title);
        const Element *pre = section->childrenNamed(QStringLiteral("pre")).front();
        EXPECT_EQ(pre->text, QLatin1Char('\n') + expected[i].text); // HTML drops the first line break
        EXPECT_EQ(pre->attribute("class"), QLatin1String(expected[i].preClass));
        EXPECT_EQ(pre->attribute("style"), QLatin1String(expected[i].style));
    }
    EXPECT_EQ(sections[1]->childrenNamed(QStringLiteral("section")).size(), 1u); // the note inside its topic

    // No help title: the page takes the given name.
    const std::string untitled = ExportHtml({{{"T", "", 0, {8, 1}}}, ""}, Cp1252(), QStringLiteral("a & b.qvl"));
    const std::unique_ptr<Element> plain = ParsePage(untitled, &error);
    ASSERT_TRUE(plain) << error.toStdString();
    EXPECT_EQ(plain->all(QStringLiteral("title")).front()->text, QStringLiteral("a & b.qvl"));
}

// The page's markup without the document's text: every tag with its
// attributes, and the text of the style element.
QString MarkupWithoutText(const std::string &html)
{
    QXmlStreamReader reader(QByteArray::fromStdString(html));
    QString markup;
    bool inStyle = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            markup += QLatin1Char('<');
            markup += reader.name();
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                markup += QLatin1Char(' ');
                markup += attribute.name();
                markup += QLatin1String("=\"");
                markup += attribute.value();
                markup += QLatin1Char('"');
            }
            markup += QLatin1Char('>');
            inStyle = reader.name() == QLatin1String("style");
            break;
        case QXmlStreamReader::EndElement: inStyle = false; break;
        case QXmlStreamReader::Characters:
            if (inStyle)
                markup += reader.text();
            break;
        default: break;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return markup;
}

TEST(HtmlExport, PageLoadsNoExternalResource)
{
    const QString link = QStringLiteral("<link rel=\"stylesheet\" href=\"https://evil.example/x.css\">");
    const std::string linkBytes = link.toStdString();
    const HelpFileContents contents{
        {{linkBytes,
          "<img src=\"http://evil.example/p.png\">\r\nbody { background: url(http://evil.example/u) }\r\n"
          "@import \"https://evil.example/i.css\";\r\n<script src=//evil.example/s.js></script>",
          0,
          {8, 1}},
         {"@import url(https://evil.example/n.css)", "src=x", 1, {4, 0}}},
        "<base href=\"http://evil.example/\">"};
    const std::string html = ExportHtml(contents, Cp1252(), QStringLiteral("file.qvl"));

    // The page's own markup and style ask for nothing outside the page: no
    // linked file, no source attribute, no CSS import or url(), no web
    // address, and links only to its own anchors.
    // An address written in a text is a link the reader may follow, which
    // loads nothing: it is the one web address the markup may hold.
    static const QRegularExpression followed(QStringLiteral(R"(<a href="(https?://|mailto:)[^"]*" rel="noreferrer">)"));
    const QString markup = MarkupWithoutText(html).replace(followed, QStringLiteral("<a>"));
    for (const char *forbidden :
         {"<link", "<base", "<script", "<img", " src=", "url(", "@import", "http:", "https:", "//"})
        EXPECT_FALSE(markup.contains(QLatin1String(forbidden))) << forbidden << "\n" << markup.toStdString();
    QString error;
    const std::unique_ptr<Element> page = ParsePage(html, &error);
    ASSERT_TRUE(page) << error.toStdString();
    for (const Element *a : page->all(QStringLiteral("a"))) {
        const bool address =
            a->attribute("rel") == QLatin1String("noreferrer") &&
            QRegularExpression(QStringLiteral("^(https?://|mailto:)")).match(a->attribute("href")).hasMatch();
        EXPECT_TRUE(address || a->attribute("href").startsWith(QLatin1Char('#'))) << a->attribute("href").toStdString();
    }
    EXPECT_EQ(html.find("<link"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);

    // The addresses are still there, as escaped text the reader sees.
    EXPECT_EQ(page->all(QStringLiteral("h2")).front()->text, link);
    EXPECT_TRUE(page->all(QStringLiteral("pre")).front()->text.contains(QLatin1String("url(http://evil.example/u)")));
}

// The declarations that apply to an element of the given name and class,
// from a style sheet of plain "selector, selector { name: value; }" rules.
std::map<QString, QString> DeclarationsFor(const QString &css, const QString &name, const QString &className)
{
    std::map<QString, QString> declarations;
    const QStringList rules = css.split(QLatin1Char('}'), Qt::SkipEmptyParts);
    for (const QString &rule : rules) {
        const qsizetype open = rule.indexOf(QLatin1Char('{'));
        if (open < 0)
            continue;
        bool applies = false;
        for (const QString &selector : rule.left(open).split(QLatin1Char(','))) {
            const QString s = selector.trimmed();
            applies =
                applies || s == name || s == name + QLatin1Char('.') + className || s == QLatin1Char('.') + className;
        }
        if (!applies)
            continue;
        for (const QString &declaration : rule.mid(open + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            if (colon > 0)
                declarations[declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
        }
    }
    return declarations;
}

TEST(HtmlExport, StyleGivesEachTextItsWordWrapAndTabSize)
{
    const HelpFileContents contents{
        {{"Wrapped", "a\tb", 0, {4, 1}}, {"Unwrapped", "c\td", 1, {3, 0}}, {"Default tabs", "e\tf", 1, {0, 2}}}, ""};
    const std::string html = ExportHtml(contents, Cp1252(), QStringLiteral("file.qvl"));
    QString error;
    const std::unique_ptr<Element> page = ParsePage(html, &error);
    ASSERT_TRUE(page) << error.toStdString();
    const QString css = page->all(QStringLiteral("style")).front()->text;

    struct Expected
    {
        const char *whiteSpace;
        const char *tabSize;
    };
    // Word wrap 1 wraps long lines, breaking long words too; anything else
    // keeps each line whole. A tab size below 1 is the default of 8.
    const Expected expected[] = {{"pre-wrap", "4"}, {"pre", "3"}, {"pre", "8"}};
    const std::vector<const Element *> pres = page->all(QStringLiteral("pre"));
    ASSERT_EQ(pres.size(), std::size(expected));
    for (size_t i = 0; i < pres.size(); ++i) {
        SCOPED_TRACE(i);
        const Element *pre = pres[i];
        std::map<QString, QString> applied = DeclarationsFor(css, QStringLiteral("pre"), pre->attribute("class"));
        // The element's own style comes last, as in the cascade.
        for (const QString &declaration : pre->attribute("style").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
            applied[declaration.left(colon).trimmed()] = declaration.mid(colon + 1).trimmed();
        }
        EXPECT_EQ(applied[QStringLiteral("white-space")].toStdString(), expected[i].whiteSpace);
        EXPECT_EQ(applied[QStringLiteral("tab-size")].toStdString(), expected[i].tabSize);
        if (std::string_view(expected[i].whiteSpace) == "pre-wrap")
            EXPECT_EQ(applied[QStringLiteral("overflow-wrap")], QStringLiteral("break-word"));
        else
            EXPECT_EQ(applied[QStringLiteral("overflow-x")], QStringLiteral("auto"));
    }
}

} // namespace
} // namespace qv::cli
