// SPDX-License-Identifier: MIT
// Short human descriptions of a help file: the info line and the outline.
#include "summary.h"

#include "core/codepage.h"

#include <algorithm>

namespace qv::cli {

namespace {

QString Plural(qsizetype n, const char *one, const char *many)
{
    // Only 1 takes the singular: 0 gives "0 items".
    return QStringLiteral("%1 %2").arg(QString::number(n), QLatin1String(n == 1 ? one : many));
}

// Works on its own copy. Each control character becomes one blank, so a "\r\n" in a title leaves
// two.
QString OneLine(QString text)
{
    for (QChar &c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

std::string InfoLine(const QString &path, const core::ReadResult &read, const core::CodePage &codePage)
{
    const auto &items = read.contents.items;
    const auto topics = std::count_if(items.begin(), items.end(), [](const auto &item) { return item.level == 0; });
    const auto notes = static_cast<qsizetype>(items.size()) - topics;
    const QString line =
        QStringLiteral("%1: %2 (%3, %4), help title \"%5\", %6\n")
            .arg(path, Plural(static_cast<qsizetype>(items.size()), "item", "items"), Plural(topics, "topic", "topics"),
                 Plural(notes, "note", "notes"), OneLine(codePage.toUnicode(read.contents.helpTitle)),
                 Plural(read.fileSize, "byte", "bytes"));
    // The page is named where the file names it; a file without a block
    // reads as it always has, and its line stays as it was.
    if (read.contents.codePage) {
        QString named = line;
        named.insert(named.size() - 1,
                     QStringLiteral(", code page %1").arg(QString::fromStdString(read.contents.codePage->name())));
        return named.toStdString();
    }
    return line.toStdString();
}

std::string OutlineText(const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    std::string out;
    // Never reset once a topic is seen: levels 1, 0, 1 give indents of 0, 0 and 2 spaces.
    bool underTopic = false;
    for (const core::HelpItem &item : contents.items) {
        if (item.level == 0)
            underTopic = true;
        if (item.level != 0 && underTopic)
            out += "  ";
        out += OneLine(codePage.toUnicode(item.title)).toStdString();
        out += '\n';
    }
    return out;
}

} // namespace qv::cli
