// SPDX-License-Identifier: MIT
#include "projectimport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>

namespace qv::cli {

namespace {

// One page of the project, in order: its file and how deep the project
// nests it (0 top level, 1 and more under the page before it).
struct Page
{
    QString path;  // as found, for the messages
    QString title; // the title the project gives it, if any
    int depth = 0;
    QString entry;        // the project's entry that names it, for the messages
    bool section = false; // a section without a page of its own: a title only
};

// Filled by the planning functions below and then read by ReadProject. Pages stand in reading
// order, with the nesting told by depth alone. A planning function that returns false has put the
// reason in error, and the pages gathered up to then are dropped.
struct Plan
{
    QString error;
    std::vector<Page> pages;
    // Messages about missing files that were passed over because skipMissing is set; they don't
    // end the import.
    QStringList skipped;
    std::optional<QString> helpTitle;
    QString root; // the folder no page may leave (canonical)
    // Canonical paths of the pages added so far, so that two links to one file count as the same
    // page.
    QSet<QString> seen;
    bool skipMissing = false;
};

// Looks at the text after the last dot without regard to case: "Guide.MD" counts, "guide.md.bak"
// does not.
bool IsMarkdown(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("md") || suffix == QLatin1String("markdown");
}

// completeBaseName drops just the last suffix, so "README.md" is an index while "index.de.md",
// with the base "index.de", is an ordinary page.
bool IsIndex(const QString &name)
{
    const QString base = QFileInfo(name).completeBaseName().toLower();
    return base == QLatin1String("index") || base == QLatin1String("readme");
}

// Adds a page after checking it: inside the project, there, named once.
bool AddPage(Plan &plan, const QString &base, const QString &file, Page page)
{
    // An absolute file replaces base here, and ".." is folded out of the text alone. Whether the
    // page may be read is decided further down on the canonical path.
    const QString path = QDir::cleanPath(QDir(base).filePath(file));
    page.path = path;
    const QFileInfo info(path);
    // This comes first because a missing file has an empty canonical path, which the folder test
    // below would report as lying outside. A skipped page returns true, so the caller goes on with
    // its next entry.
    if (!info.exists()) {
        const QString message = QStringLiteral("%1 names %2, which does not exist").arg(page.entry, path);
        if (plan.skipMissing) {
            plan.skipped << message + QStringLiteral("; skipped");
            return true;
        }
        plan.error = message;
        return false;
    }
    const QString canonical = info.canonicalFilePath();
    // Both sides have their symbolic links resolved, so a link inside the folder that leads out of
    // it is refused. The added slash keeps /work/docs2 from passing as part of /work/docs.
    // plan.root must be set before the first call.
    if (!canonical.startsWith(plan.root + QLatin1Char('/'))) {
        plan.error =
            QStringLiteral("%1 names %2, which is outside the project's folder %3").arg(page.entry, path, plan.root);
        return false;
    }
    if (!info.isFile()) {
        plan.error = QStringLiteral("%1 names %2, which is not a file").arg(page.entry, path);
        return false;
    }
    if (plan.seen.contains(canonical)) {
        plan.error = QStringLiteral("%1 names %2 a second time").arg(page.entry, path);
        return false;
    }
    plan.seen.insert(canonical);
    plan.pages.push_back(page);
    return true;
}

// Names in the order a person reads them: runs of digits by their value
// ("a2" before "a10"), letters without regard to case.
bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Leading zeros go, but the lookahead keeps the last digit: "007" becomes "7" and
            // "000" becomes "0". The longer run is then the larger number, so digits of whatever
            // length compare without being converted and can't overflow.
            const QString na = a.mid(i, ei - i).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            const QString nb = b.mid(j, ej - j).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toLower(), cb = b[j].toLower();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // At least one name is used up here. The one with less left comes first, so "page" sorts
    // before "page1".
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Names that differ just in case or leading zeros, such as "a01" and "a1", reach this point.
    // The plain comparison gives them a fixed order, whatever order the folder listing had.
    return a < b;
}

// A folder's Markdown files: its index (index.md or README.md) first, then
// the others by name, then each subfolder the same way, a subfolder's files
// nested under its own index where it has one. visited holds the folders on
// the way down, so that a link back up is refused.
bool PlanFolder(Plan &plan, const QString &folder, int depth, QStringList &visited, bool top = true)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // visited works as a stack of the folders above this one. A folder leaves it again at the end
    // of the call, so just a folder that is its own ancestor counts as a loop.
    if (visited.contains(canonical)) {
        plan.error = QStringLiteral("the folder %1 includes itself (a loop of links)").arg(folder);
        return false;
    }
    visited << canonical;
    QDir dir(folder);
    QStringList files = dir.entryList(QDir::Files, QDir::NoSort);
    files.erase(std::remove_if(files.begin(), files.end(), [](const QString &f) { return !IsMarkdown(f); }),
                files.end());
    // With both index.md and README.md present, both sort to the front and index.md leads by name.
    // It then becomes the page the rest nests under, README.md included.
    std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
        if (IsIndex(a) != IsIndex(b))
            return IsIndex(a);
        return NaturalLess(a, b);
    });
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(folders.begin(), folders.end(), NaturalLess);
    // The project's own index is its first page, not a topic over the rest.
    const bool hasIndex = !top && !files.isEmpty() && IsIndex(files.front());
    // A subfolder guide at depth 0 with index.md and setup.md gives index.md depth 0 and setup.md
    // depth 1, and its own subfolders start at 1. Without an index its files stay at depth 0
    // beside their neighbours.
    for (qsizetype i = 0; i < files.size(); ++i) {
        Page page;
        page.depth = depth + (hasIndex && i > 0 ? 1 : 0);
        page.entry = QStringLiteral("the file %1").arg(dir.filePath(files[i]));
        if (!AddPage(plan, folder, files[i], page))
            return false;
    }
    for (const QString &sub : folders) {
        if (sub.startsWith(QLatin1Char('.')))
            continue;
        if (!PlanFolder(plan, dir.filePath(sub), depth + (hasIndex ? 1 : 0), visited, false))
            return false;
    }
    visited.removeLast();
    return true;
}

// Takes the scalar as it is written, so a title such as 1.10 or yes stays text and isn't turned
// into a number or a truth value.
QString YamlText(const YAML::Node &node)
{
    return QString::fromStdString(node.Scalar());
}

// Declared ahead because PlanNav and PlanMkdocs call each other when one configuration includes
// another.
bool PlanMkdocs(Plan &plan, const QString &config, int depth, QStringList &including);

// One level of a MkDocs nav: "file.md", {"Title": "file.md"}, {"Title":
// [children]}, {"Title": "https://..."} (a link, which has no page here)
// and "!include other/mkdocs.yml".
bool PlanNav(Plan &plan, const YAML::Node &nav, const QString &docs, const QString &config, int depth,
             QStringList &including)
{
    for (const YAML::Node &item : nav) {
        QString title;
        YAML::Node value = item;
        // A map with a single key is a titled entry. A map with more keys stays as it is, is
        // neither scalar nor sequence, and so ends in the error at the bottom of the loop.
        if (item.IsMap() && item.size() == 1) {
            title = YamlText(item.begin()->first);
            value = item.begin()->second;
        }
        const QString entry =
            QStringLiteral("%1: the nav entry \"%2\"")
                .arg(config, title.isEmpty() ? (value.IsScalar() ? YamlText(value) : QString()) : title);
        // An include is a scalar too, so its tag has to be tested before the plain file case. Its
        // path is relative to the configuration that names it, not to the docs folder, and its
        // pages join at the depth of this entry.
        if (value.IsScalar() && value.Tag() == "!include") {
            const QString included = QDir::cleanPath(QFileInfo(config).dir().filePath(YamlText(value)));
            if (!PlanMkdocs(plan, included, depth, including))
                return false;
            continue;
        }
        if (value.IsScalar()) {
            const QString file = YamlText(value);
            if (file.contains(QLatin1String("://")) || file.startsWith(QLatin1String("mailto:")))
                continue; // a link to elsewhere
            Page page;
            page.title = title;
            page.depth = depth;
            page.entry = entry;
            if (!AddPage(plan, docs, file, page))
                return false;
        } else if (value.IsSequence()) {
            // A section: its title as a topic of its own, its pages under it.
            Page section;
            section.title = title;
            section.depth = depth;
            section.entry = entry;
            section.section = true;
            // Goes straight into pages, since there is no file for AddPage to check, and ahead of
            // its children, because the order of pages is what places them under it.
            plan.pages.push_back(section);
            if (!PlanNav(plan, value, docs, config, depth + 1, including))
                return false;
        } else {
            plan.error = QStringLiteral("%1 is neither a file nor a list of entries").arg(entry);
            return false;
        }
    }
    return true;
}

bool PlanMkdocs(Plan &plan, const QString &config, int depth, QStringList &including)
{
    const QString canonical = QFileInfo(config).canonicalFilePath();
    // The canonical path is empty for a file that doesn't exist, so one lookup serves both this
    // test and the loop test below.
    if (canonical.isEmpty()) {
        plan.error = QStringLiteral("%1: no such file").arg(config);
        return false;
    }
    // Holds the configurations still being read, outermost first. An entry is taken off once its
    // configuration is done, so the message can show the whole chain from the start to the repeat.
    if (including.contains(canonical)) {
        plan.error = QStringLiteral("%1 includes itself (a loop of includes: %2)")
                         .arg(config, (including + QStringList{canonical}).join(QStringLiteral(" -> ")));
        return false;
    }
    YAML::Node root;
    try {
        root = YAML::LoadFile(QFile::encodeName(config).toStdString());
    } catch (const YAML::Exception &e) {
        plan.error = QStringLiteral("%1: %2").arg(config, QString::fromStdString(e.what()));
        return false;
    }
    if (!root.IsMap()) {
        plan.error = QStringLiteral("%1: not a MkDocs configuration").arg(config);
        return false;
    }
    const QString docsDir =
        root["docs_dir"] && root["docs_dir"].IsScalar() ? YamlText(root["docs_dir"]) : QStringLiteral("docs");
    const QString docs = QDir::cleanPath(QFileInfo(config).dir().filePath(docsDir));
    if (!QFileInfo(docs).isDir()) {
        plan.error = QStringLiteral("%1: its docs folder %2 does not exist").arg(config, docs);
        return false;
    }
    // The outermost configuration sets the root, and included ones leave it alone. Their pages
    // must therefore lie under the first docs folder as well.
    if (plan.root.isEmpty())
        plan.root = QFileInfo(docs).canonicalFilePath();
    // The first site_name met wins. The outer configuration is read before its includes, so an
    // included name counts just when no earlier one was given.
    if (!plan.helpTitle && root["site_name"] && root["site_name"].IsScalar())
        plan.helpTitle = YamlText(root["site_name"]);
    including << canonical;
    bool ok = true;
    // yaml-cpp can also throw while nodes are being read, not just on loading, so the walk has a
    // handler of its own. Setting ok instead of returning lets including be popped on this path
    // too.
    try {
        if (root["nav"] && root["nav"].IsSequence()) {
            ok = PlanNav(plan, root["nav"], docs, config, depth, including);
        } else {
            // Without a nav list the docs folder itself gives the order, with its own index as the
            // first page.
            QStringList visited;
            ok = PlanFolder(plan, docs, depth, visited);
        }
    } catch (const YAML::Exception &e) {
        plan.error = QStringLiteral("%1: %2").arg(config, QString::fromStdString(e.what()));
        ok = false;
    }
    including.removeLast();
    return ok;
}

// An mdBook's SUMMARY.md: "[Title](file.md)" links, alone (prefix and
// suffix chapters) or as list items nested by their indentation; part
// titles, separators and draft chapters (an empty link) name no page.
bool PlanSummary(Plan &plan, const QString &summary)
{
    QFile file(summary);
    if (!file.open(QIODevice::ReadOnly)) {
        plan.error = QStringLiteral("%1: %2").arg(summary, file.errorString());
        return false;
    }
    const QString base = QFileInfo(summary).absolutePath();
    plan.root = QFileInfo(base).canonicalFilePath();
    // The book's title, from book.toml beside the source folder.
    for (const QString &toml :
         {QDir(base).filePath(QStringLiteral("../book.toml")), QDir(base).filePath(QStringLiteral("book.toml"))}) {
        QFile book(toml);
        if (!plan.helpTitle && book.open(QIODevice::ReadOnly)) {
            // Takes the first line of the form title = "..." in the file without parsing TOML. An
            // escaped quote doesn't end the value, and it is unescaped afterwards, so \"A\" comes
            // out as "A" in quotes.
            static const QRegularExpression title(QStringLiteral(R"re(^\s*title\s*=\s*"((?:[^"\\]|\\.)*)")re"),
                                                  QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = title.match(QString::fromUtf8(book.readAll()));
            if (m.hasMatch())
                plan.helpTitle = m.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        }
    }
    // The groups are the indentation, the title and the target. The line "  - [Setup](setup.md)"
    // gives two spaces, "Setup" and "setup.md". The list marker is optional, which lets unlisted
    // chapters match as well.
    static const QRegularExpression link(QStringLiteral(R"re(^(\s*)(?:[-*+]\s+)?\[((?:[^\]\\]|\\.)*)\]\(([^)]*)\))re"));
    std::vector<int> indents; // the indentation of each open list level
    int number = 0;
    bool inFence = false;
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        QString line = rawLine;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // The opening and the closing line both flip the flag, so a link shown as sample text
        // inside a code fence isn't taken for a chapter.
        if (trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~")))
            inFence = !inFence;
        if (inFence)
            continue;
        // Tabs count as four spaces. replace changes line itself, so the tests for a list marker
        // below see the same text that was matched.
        const QRegularExpressionMatch m = link.match(line.replace(QLatin1Char('\t'), QStringLiteral("    ")));
        if (!m.hasMatch())
            continue;
        const int indent = int(m.captured(1).size());
        const bool listed = line.trimmed().startsWith(QLatin1Char('-')) ||
                            line.trimmed().startsWith(QLatin1Char('*')) || line.trimmed().startsWith(QLatin1Char('+'));
        int depth = 0;
        if (listed) {
            // Depth is the number of open levels less one, so the width of a step doesn't matter.
            // Indentations 0, 4, 8, 4 give depths 0, 1, 2, 1: the last one pops the 8, finds the 4
            // still open and pushes nothing.
            while (!indents.empty() && indents.back() > indent)
                indents.pop_back();
            if (indents.empty() || indents.back() < indent)
                indents.push_back(indent);
            depth = int(indents.size()) - 1;
        } else {
            // A chapter outside a list closes the open levels, so the next list starts at depth 0
            // again, however far it is indented.
            indents.clear();
        }
        // A draft is passed over after its indentation has been recorded above, so the chapters
        // listed below it keep their depth.
        QString target = m.captured(3).trimmed();
        if (target.isEmpty())
            continue; // a draft chapter
        // The fragment is cut before percent decoding, so a "%23" in a file name survives as a "#"
        // of that name. "my%20page.md#top" ends up as "my page.md".
        target = target.section(QLatin1Char('#'), 0, 0);
        Page page;
        page.title = m.captured(2);
        page.depth = depth;
        page.entry = QStringLiteral("%1 line %2 (\"%3\")").arg(summary, QString::number(number), trimmed);
        if (!AddPage(plan, base, QUrl::fromPercentEncoding(target.toUtf8()), page))
            return false;
    }
    return true;
}

// The depth of the heading an entry starts with (1 for "#" or "===", 2 for
// "##" or "---", ...), or 0 for the text before the first heading.
int HeadingDepth(const std::vector<QString> &lines, const OutlineEntry &entry, int *lastLine)
{
    *lastLine = entry.line;
    // Entry lines count from 1. A number outside the page has no heading line to look at and is
    // treated as text without a heading.
    if (entry.line < 1 || entry.line > int(lines.size()))
        return 0;
    // The hashes need a space, a tab or the end of the line after them, so "#tag" is no heading.
    static const QRegularExpression atx(QStringLiteral("^ {0,3}(#{1,6})(?:[ \\t]|$)"));
    const QRegularExpressionMatch m = atx.match(lines[size_t(entry.line - 1)]);
    if (m.hasMatch())
        return int(m.capturedLength(1));
    static const QRegularExpression underline(QStringLiteral("^ {0,3}(=+|-+)[ \\t]*$"));
    const int end = entry.textLine > entry.line ? entry.textLine - 1 : int(lines.size());
    for (int n = entry.line + 1; n <= end && n <= int(lines.size()); ++n) {
        const QRegularExpressionMatch u = underline.match(lines[size_t(n - 1)]);
        if (u.hasMatch()) {
            *lastLine = n;
            return u.captured(1).startsWith(QLatin1Char('=')) ? 1 : 2;
        }
    }
    return 0;
}

// Joins pieces with one blank line in CRLF form. Empty text adds nothing, so no stray blank line
// is left at either end.
void AppendText(OutlineEntry &into, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!into.text.isEmpty())
        into.text += QStringLiteral("\r\n\r\n");
    into.text += text;
}

} // namespace

// Reduces a title to the text a reader would see. The order matters: attributes go first, then
// code and escapes are put out of reach, then links, then emphasis, and last the protected text
// comes back.
QString PlainTitle(const QString &title)
{
    QString text = title;
    // A trailing attribute list: {#id}, {.class}, {: #id }.
    static const QRegularExpression attributes(QStringLiteral(R"re(\s*\{:?\s*[#.][^{}]*\}\s*$)re"));
    // "Setup {#setup}" becomes "Setup", while braces that don't open with # or a dot, as in "Use
    // {name}", stay.
    text.remove(attributes);
    // Code spans and backslash escapes keep their characters as they are,
    // so they are set aside first, each as one private-use character.
    static const QRegularExpression kept(QStringLiteral(R"re((`+)(.+?)\1|\\([!-/:-@\[-`{-~]))re"));
    QStringList codes;
    QString rest;
    qsizetype from = 0;
    for (auto it = kept.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rest += text.mid(from, m.capturedStart() - from);
        // The placeholder carries the index into codes: the first protected piece becomes U+E000,
        // the second U+E001. The loop at the end turns it back into that index.
        rest += QChar(char16_t(0xE000 + codes.size() % 0x1000));
        // Group 2 is filled for a code span and group 3 for a backslash escape, where the one
        // escaped character is kept and the backslash dropped.
        codes << (m.capturedLength(2) > 0 ? m.captured(2).trimmed() : m.captured(3));
        from = m.capturedEnd();
    }
    rest += text.mid(from);
    static const QRegularExpression image(QStringLiteral(R"re(!\[([^\]]*)\]\([^)]*\))re"));
    static const QRegularExpression inlineLink(QStringLiteral(R"re(\[([^\]]*)\]\([^)]*\))re"));
    static const QRegularExpression reference(QStringLiteral(R"re(\[([^\]]+)\]\[[^\]]*\])re"));
    static const QRegularExpression autolink(QStringLiteral("<((?:https?|mailto|ftp):[^>]+)>"));
    static const QRegularExpression strong(QStringLiteral(R"re((\*\*|__)(?=\S)(.+?)(?<=\S)\1)re"));
    // The tests on both sides leave underscores inside words alone, so snake_case_name keeps them,
    // and a star followed by a space, as in "2 * 3", opens nothing.
    static const QRegularExpression emphasis(QStringLiteral(R"re((?<![\w*])([*_])(?=\S)(.+?)(?<=\S)\1(?![\w*]))re"));
    static const QRegularExpression strike(QStringLiteral("~~(?=\\S)(.+?)(?<=\\S)~~"));
    // Images have to go before links, because the link pattern would match the same brackets and
    // leave the "!" behind. It also lets an image inside a link, "[![logo](a.png)](b.html)",
    // shrink to "logo" in two steps.
    rest.replace(image, QStringLiteral("\\1"));
    rest.replace(inlineLink, QStringLiteral("\\1"));
    rest.replace(reference, QStringLiteral("\\1"));
    rest.replace(autolink, QStringLiteral("\\1"));
    // A replacement isn't scanned again in the same pass, so nested marks can need another round.
    // "**a __b__**" is "a _b_" after the first round and "a b" after the second.
    for (int round = 0; round < 3; ++round) {
        rest.replace(strong, QStringLiteral("\\2"));
        rest.replace(emphasis, QStringLiteral("\\2"));
        rest.replace(strike, QStringLiteral("\\1"));
    }
    QString plain;
    for (const QChar c : rest) {
        const int index = c.unicode() - 0xE000;
        if (index >= 0 && index < codes.size())
            plain += codes[index];
        else
            plain += c;
    }
    return plain.trimmed();
}

// Decides by kind and name and opens nothing. An ordinary Markdown file gives false here, though
// ReadProject can still read it as a single page.
bool IsProject(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName().toLower();
    return info.isDir() || name == QLatin1String("mkdocs.yml") || name == QLatin1String("mkdocs.yaml") ||
           name == QLatin1String("summary.md");
}

// Works in two stages: the whole list of pages is planned and checked first, then the pages are
// read and parsed in that order. If a page fails, entries of earlier pages are still in the
// result, so a caller must look at ok before using the outline.
ProjectOutline ReadProject(const QString &path, const ProjectOptions &options, const FileProgress &progress)
{
    ProjectOutline result;
    Plan plan;
    plan.skipMissing = options.skipMissing;
    const QFileInfo info(path);
    bool planned = false;
    if (info.isDir()) {
        // A folder that holds a MkDocs or mdBook project is read as one.
        const QDir dir(path);
        if (QFileInfo(dir.filePath(QStringLiteral("mkdocs.yml"))).isFile()) {
            QStringList including;
            planned = PlanMkdocs(plan, dir.filePath(QStringLiteral("mkdocs.yml")), 0, including);
        } else if (QFileInfo(dir.filePath(QStringLiteral("src/SUMMARY.md"))).isFile()) {
            planned = PlanSummary(plan, dir.filePath(QStringLiteral("src/SUMMARY.md")));
        } else if (QFileInfo(dir.filePath(QStringLiteral("SUMMARY.md"))).isFile()) {
            planned = PlanSummary(plan, dir.filePath(QStringLiteral("SUMMARY.md")));
        } else {
            plan.root = info.canonicalFilePath();
            QStringList visited;
            planned = PlanFolder(plan, path, 0, visited);
        }
    } else if (info.fileName().toLower().startsWith(QLatin1String("mkdocs."))) {
        QStringList including;
        planned = PlanMkdocs(plan, path, 0, including);
    } else if (info.fileName().compare(QLatin1String("SUMMARY.md"), Qt::CaseInsensitive) == 0) {
        planned = PlanSummary(plan, path);
    } else {
        // One file, read with the project's rules.
        plan.root = info.absoluteDir().canonicalPath();
        Page page;
        page.entry = path;
        planned = AddPage(plan, info.absolutePath(), info.fileName(), page);
    }
    if (!planned) {
        result.ok = false;
        result.error = plan.error;
        return result;
    }
    result.skipped = plan.skipped;
    result.outline.helpTitle = plan.helpTitle;

    std::vector<OutlineEntry> &out = result.outline.entries;
    for (size_t p = 0; p < plan.pages.size(); ++p) {
        const Page &page = plan.pages[p];
        const QString shownTitle = PlainTitle(page.title);
        if (page.section) {
            OutlineEntry section;
            section.title = shownTitle;
            // The outline has two levels, so sections at depth 1 and deeper share level 1.
            section.level = page.depth == 0 ? 0 : 1;
            out.push_back(std::move(section));
            continue;
        }
        QFile file(page.path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.ok = false;
            result.error = QStringLiteral("%1: %2").arg(page.path, file.errorString());
            return result;
        }
        const QByteArray bytes = file.readAll();
        OutlineOptions outlineOptions;
        outlineOptions.import = true;
        // The project's title wins over the bare file name. The same text also names the topic
        // that is put in front of a page opening with a note.
        outlineOptions.prefaceTitle = shownTitle.isEmpty() ? QFileInfo(page.path).fileName() : shownTitle;
        OutlineSource source =
            ParseMarkdownOutline(std::string_view(bytes.constData(), size_t(bytes.size())), outlineOptions);
        if (!source.ok) {
            result.ok = false;
            result.error = QStringLiteral("%1: %2").arg(page.path, source.error);
            return result;
        }
        // A title from the project's configuration is already set here and stands. Otherwise the
        // first page that carries one decides.
        if (!result.outline.helpTitle && source.helpTitle)
            result.outline.helpTitle = source.helpTitle;
        // The first page that names a code page names the file's.
        if (!result.outline.codePage && source.codePage)
            result.outline.codePage = source.codePage;
        ++result.pages;

        // Split again from the raw bytes so that entry.line, counting from 1, finds the heading as
        // it was written. A carriage return is dropped, as it would keep an underline from
        // matching.
        std::vector<QString> lines;
        for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
            lines.push_back(line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
        // Both lists run parallel to source.entries and are used by index in the loop below, which
        // moves the entries out.
        std::vector<int> depths;
        std::vector<int> lastLines;
        for (const OutlineEntry &entry : source.entries) {
            int last = 0;
            depths.push_back(HeadingDepth(lines, entry, &last));
            lastLines.push_back(last);
        }
        // With automatic levels: the shallowest heading depth, and the next
        // one below it, are the two the outline holds.
        int top = 7, next = 7;
        // 7 stands for none found, one more than the deepest heading. Depths 2, 4, 3 give top 2
        // and next 3, so the heading at 4 falls below both. Text without a heading has depth 0 and
        // takes no part.
        for (const int d : depths)
            if (d > 0)
                top = std::min(top, d);
        for (const int d : depths)
            if (d > top)
                next = std::min(next, d);

        bool pageHasTopic = false;
        for (size_t e = 0; e < source.entries.size(); ++e) {
            OutlineEntry entry = std::move(source.entries[e]);
            const int depth = depths[e];
            if (depth > 0)
                entry.title = PlainTitle(entry.title);
            bool keepAsText = false;
            if (options.levelsAuto && depth > 0) {
                // On a top-level page rank 0 becomes a topic and rank 1 a note under it. On a
                // nested page rank 0 is already a note, so rank 1 joins the text above along with
                // the deeper ones.
                const int rank = depth == top ? 0 : depth == next ? 1 : 2;
                // A nested page has room for one level only.
                keepAsText = rank >= 2 || (page.depth > 0 && rank >= 1);
                entry.level = page.depth == 0 && rank == 0 ? 0 : 1;
            } else if (page.depth > 0) {
                // Covers explicit levels and text without a heading. The parser's level stays,
                // except that a nested page may not open a topic of its own, so 0 becomes 1.
                entry.level = entry.level == 0 ? 1 : entry.level;
            }
            // When out is still empty there is no text above to join, so the heading goes on as an
            // entry of its own.
            if (keepAsText && !out.empty()) {
                // The heading's lines go into the text above as written.
                QStringList heading;
                for (int n = entry.line; n <= lastLines[e] && n <= int(lines.size()); ++n)
                    heading << lines[size_t(n - 1)];
                AppendText(out.back(), heading.join(QStringLiteral("\r\n")));
                AppendText(out.back(), entry.text);
                continue;
            }
            if (entry.level == 0)
                pageHasTopic = true;
            // A top-level page that opens with a note gets a topic of its
            // own, so that its notes do not land under the page before.
            if (page.depth == 0 && !pageHasTopic && entry.level != 0) {
                OutlineEntry opening;
                opening.title = outlineOptions.prefaceTitle;
                out.push_back(std::move(opening));
                pageHasTopic = true;
            }
            out.push_back(std::move(entry));
        }
        // Sections are counted in p and in the total but leave the loop before this call, so the
        // reported number can jump by more than one.
        if (progress)
            progress(p + 1, plan.pages.size());
    }
    // Planning can succeed and still give nothing, as for a folder without Markdown files or a
    // project whose pages were all skipped as missing.
    if (out.empty()) {
        result.ok = false;
        result.error = QStringLiteral("%1: the project holds no Markdown page").arg(path);
    }
    return result;
}

} // namespace qv::cli
