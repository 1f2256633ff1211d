// SPDX-License-Identifier: MIT
#include "qthelp.h"

#include "folderoutput.h"
#include "htmlexport.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <QStandardPaths>

namespace qv::cli {

namespace {

// Only the page heading and the table of contents use this placeholder; the keyword list skips an
// empty title instead.
QString Shown(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("(untitled)") : title;
}

// An attribute value: HtmlEscape leaves nothing that ends one early.
QString Attribute(const QString &text)
{
    return HtmlEscape(text, true);
}

// Numbers start at 1, so index 0 gives item-1.html. Page files, contents, keywords, file list and
// text links must all take their names from here, or they stop matching.
QString PageName(size_t index)
{
    return QStringLiteral("item-%1.html").arg(index + 1);
}

// Qt Help namespaces are dotted names: the help title's letters and digits.
// A title without ASCII ones (in Japanese, in Russian) is spelt as an
// internationalised domain name is, so that two such helps never share one.
QString Namespace(const QString &title, const QString &baseName)
{
    // Lowercased first, because the pattern below keeps only a-z and digits and would turn
    // capitals into dots.
    const QString source = (title.isEmpty() ? baseName : title).toLower();
    QString name = source;
    // "My Help (2nd)" becomes "my.help.2nd." here, loses the outer dot in the next step and ends
    // as "quorvel.my.help.2nd".
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("."));
    name.remove(QRegularExpression(QStringLiteral("^\\.+|\\.+$")));
    // Reached only when no ASCII letter or digit was left; a mixed title keeps just its ASCII
    // part.
    if (name.isEmpty()) {
        QString words = source;
        words.replace(QRegularExpression(QStringLiteral("[^\\p{L}\\p{M}\\p{N}]+")), QStringLiteral("."));
        words.remove(QRegularExpression(QStringLiteral("^\\.+|\\.+$")));
        name = QString::fromLatin1(QUrl::toAce(words));
    }
    return QStringLiteral("quorvel.") + (name.isEmpty() ? QStringLiteral("help") : name);
}

} // namespace

// A generator on the PATH wins over the one in Qt's own executables folder.
QString FindHelpGenerator()
{
    QString inPath = QStandardPaths::findExecutable(QStringLiteral("qhelpgenerator"));
    if (!inPath.isEmpty())
        return inPath;
    const QString qt =
        QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(QStringLiteral("qhelpgenerator"));
    return QFileInfo(qt).isExecutable() ? qt : QString();
}

// Pages go out first, then the project that lists them, then the generator runs over both. A
// failed write ends the work at once with the output's error.
QtHelpResult WriteQtHelp(const core::HelpFileContents &contents, const core::CodePage &codePage,
                         const QString &baseName, FolderOutput &output,
                         const std::function<void(std::size_t, std::size_t)> &progress)
{
    QtHelpResult result;
    const auto failed = [&] {
        result.ok = false;
        result.error = output.error();
        return result;
    };
    const QString helpTitle = OneLineTitle(codePage.toUnicode(contents.helpTitle));
    const QString shownHelpTitle = helpTitle.isEmpty() ? baseName : helpTitle;
    std::vector<QString> titles;
    for (const core::HelpItem &item : contents.items)
        titles.push_back(codePage.toUnicode(item.title));
    // References name a title as it stands, line breaks included.
    const QHash<QString, size_t> firstOfTitle = FirstOfTitle(titles);
    // Cleaned only after the lookup was built, since its keys must keep the line breaks that
    // references contain.
    for (QString &title : titles)
        title = OneLineTitle(title);

    // The pages: what Assistant shows beside its own contents and index.
    for (size_t i = 0; i < contents.items.size(); ++i) {
        const core::HelpItem &item = contents.items[i];
        const int tabSize = item.format.tabSpaces < 1 ? 8 : item.format.tabSpaces;
        // All arguments go in with one call, so a title that itself contains "%2" is not filled in
        // by a later one.
        QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>%1</title>\n"
                                      "<style>body { font-family: sans-serif; color: #1a1a1a; background: #ffffff; }\n"
                                      "pre { font-family: inherit; white-space: %2; tab-size: %3; }</style>\n"
                                      "</head>\n<body>\n<h1>%1</h1>\n<pre>\n")
                           .arg(HtmlEscape(Shown(titles[i]), true),
                                item.format.wordWrap == 1 ? QStringLiteral("pre-wrap") : QStringLiteral("pre"),
                                QString::number(tabSize));
        page += LinkedTextHtml(codePage.toUnicode(item.text), firstOfTitle, PageName);
        page += QLatin1String("</pre>\n</body>\n</html>\n");
        if (!output.write(PageName(i), page.toStdString()))
            return failed();
        if (progress)
            progress(i + 1, contents.items.size());
    }

    // One outer section carries the help title and opens the first page; its reference is empty
    // when there are no items.
    QString qhp = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
                                 "<namespace>%1</namespace>\n<virtualFolder>doc</virtualFolder>\n<filterSection>\n"
                                 "<toc>\n<section title=\"%2\" ref=\"%3\">\n")
                      .arg(Namespace(helpTitle, baseName), Attribute(shownHelpTitle),
                           contents.items.empty() ? QString() : PageName(0));
    // Topics hold their notes; a note before the first topic stands alone.
    bool topicOpen = false;
    // Levels 1, 0, 1, 0 give a closed note, an open topic, a closed note inside it, then the end
    // of that topic and a second open topic, which is ended after the loop.
    for (size_t i = 0; i < contents.items.size(); ++i) {
        const bool topic = contents.items[i].level == 0;
        if (topic && topicOpen) {
            qhp += QLatin1String("</section>\n");
            topicOpen = false;
        }
        // A note closes itself with the slash; a topic stays open for the notes that follow.
        qhp += QStringLiteral("<section title=\"%1\" ref=\"%2\"%3>\n")
                   .arg(Attribute(Shown(titles[i])), PageName(i), topic ? QString() : QStringLiteral("/"));
        topicOpen = topicOpen || topic;
    }
    if (topicOpen)
        qhp += QLatin1String("</section>\n");
    qhp += QLatin1String("</section>\n</toc>\n<keywords>\n");
    for (size_t i = 0; i < contents.items.size(); ++i) {
        // Items that share a title each add a keyword, leading to their own pages.
        if (!titles[i].isEmpty())
            qhp += QStringLiteral("<keyword name=\"%1\" ref=\"%2\"/>\n").arg(Attribute(titles[i]), PageName(i));
    }
    qhp += QLatin1String("</keywords>\n<files>\n");
    for (size_t i = 0; i < contents.items.size(); ++i)
        qhp += QStringLiteral("<file>%1</file>\n").arg(PageName(i));
    qhp += QLatin1String("</files>\n</filterSection>\n</QtHelpProject>\n");
    const QString project = baseName + QStringLiteral(".qhp");
    if (!output.write(project, qhp.toStdString()))
        return failed();

    const QString generator = FindHelpGenerator();
    // A missing generator is no failure: ok stays true, compiled stays false and the note tells
    // why.
    if (generator.isEmpty()) {
        result.note =
            QStringLiteral("qhelpgenerator is not installed, so only the project %1 was written").arg(project);
        return result;
    }
    const QString collection = baseName + QStringLiteral(".qch");
    QProcess run;
    // The project names its pages by bare file name, and the command line does the same for
    // project and collection, so the generator must run where they were written.
    run.setWorkingDirectory(output.stagingPath());
    run.start(generator, {project, QStringLiteral("-o"), collection});
    // Waits without a time limit; a generator that cannot start, crashes or returns a nonzero code
    // counts as failed.
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        result.ok = false;
        result.error =
            QStringLiteral("qhelpgenerator could not compile %1: %2")
                .arg(project,
                     QString::fromLocal8Bit(run.readAllStandardError() + run.readAllStandardOutput()).trimmed());
        return result;
    }
    // The generator created this file itself, not through output.write, so output has to be told
    // of it by name.
    output.adopt(collection);
    result.compiled = true;
    return result;
}

} // namespace qv::cli
