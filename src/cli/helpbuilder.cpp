// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#include "helpbuilder.h"

#include "markdownoutline.h"

#include <QStringList>

#include <utility>

namespace qv::cli {

namespace {

using core::CodePage;

// The first character of text that the code page cannot hold, described as
// "'€' (U+20AC)"; empty when there is none.
QString FirstUnencodable(const QString &text, const CodePage &codePage)
{
    // One conversion of the whole text answers for nearly every text; only
    // a text that holds such a character is looked at one by one.
    if (codePage.canEncode(text))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        if (!codePage.canEncode(character)) {
            const char32_t codePoint = width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            const QString hex = QString::number(static_cast<uint>(codePoint), 16).toUpper();
            return QStringLiteral("'%1' (U+%2)").arg(character, hex.rightJustified(4, QLatin1Char('0')));
        }
        i += width - 1;
    }
    return {};
}

// Messages are built with one arg() call each, so that a title or a path
// holding "%1" is never read as a placeholder.
QString Describe(const OutlineEntry &entry, int item)
{
    return QStringLiteral("%1 \"%2\" (item %3)")
        .arg(entry.level == 0 ? QStringLiteral("topic") : QStringLiteral("note"), entry.title, QString::number(item));
}

QString AtLine(int line, const QString &message)
{
    return QStringLiteral("line %1: %2").arg(QString::number(line), message);
}

BuildResult Failure(const QString &error)
{
    BuildResult result;
    result.ok = false;
    result.error = error;
    return result;
}

QString TooLong(const QString &what, size_t bytes, const CodePage &codePage)
{
    return QStringLiteral("%1 is %2 bytes long in %3; a string holds at most %4 bytes")
        .arg(what, QString::number(bytes), QString::fromStdString(codePage.name()),
             QString::number(core::kMaxStringBytes));
}

QString CannotHold(const QString &what, const QString &character, const CodePage &codePage)
{
    return QStringLiteral("%1 holds %2, which %3 cannot hold")
        .arg(what, character, QString::fromStdString(codePage.name()));
}

// The number of characters of text that the code page cannot hold.
int CountUnencodable(const QString &text, const CodePage &codePage)
{
    if (codePage.canEncode(text))
        return 0;
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        if (!codePage.canEncode(text.mid(i, width)))
            ++count;
        i += width - 1;
    }
    return count;
}

// The line of the entry's text that holds a character the code page lacks,
// with that character; {0, ""} when every character can be written.
std::pair<int, QString> FindUnencodableLine(const OutlineEntry &entry, const CodePage &codePage)
{
    if (codePage.canEncode(entry.text))
        return {0, {}};
    for (const TextLine &line : entry.lines) {
        const QString bad = FirstUnencodable(line.text, codePage);
        if (!bad.isEmpty())
            return {line.number, bad};
    }
    return {entry.textLine, FirstUnencodable(entry.text, codePage)};
}

} // namespace

BuildResult BuildHelpFile(std::string_view markdownUtf8, const BuildOptions &options, const CodePage &codePage)
{
    const OutlineSource source = ParseMarkdownOutline(markdownUtf8, options.outline);
    if (!source.ok)
        return Failure(source.error);

    BuildResult result;
    int item = 0;
    for (const OutlineEntry &entry : source.entries) {
        ++item;
        if (options.replace) {
            const int count = CountUnencodable(entry.title, codePage) + CountUnencodable(entry.text, codePage);
            if (count > 0)
                result.replacements.push_back({item, Describe(entry, item), count});
        } else {
            const QString badTitle = FirstUnencodable(entry.title, codePage);
            if (!badTitle.isEmpty()) {
                return Failure(AtLine(entry.line, CannotHold(QStringLiteral("the title of ") + Describe(entry, item),
                                                             badTitle, codePage)));
            }
            const auto [badLine, badCharacter] = FindUnencodableLine(entry, codePage);
            if (badLine > 0) {
                return Failure(AtLine(badLine, CannotHold(QStringLiteral("the text of ") + Describe(entry, item),
                                                          badCharacter, codePage)));
            }
        }

        core::HelpItem built;
        built.title = codePage.fromUnicode(entry.title);
        built.text = codePage.fromUnicode(entry.text);
        built.level = entry.level;
        built.format = {entry.tabSpaces.value_or(kBuiltItemFormat.tabSpaces),
                        entry.wordWrap.value_or(kBuiltItemFormat.wordWrap)};
        if (built.title.size() > core::kMaxStringBytes) {
            return Failure(AtLine(
                entry.line, TooLong(QStringLiteral("the title of item %1").arg(item), built.title.size(), codePage)));
        }
        if (built.text.size() > core::kMaxStringBytes) {
            return Failure(AtLine(entry.line, TooLong(QStringLiteral("the text of ") + Describe(entry, item),
                                                      built.text.size(), codePage)));
        }
        result.contents.items.push_back(std::move(built));
    }

    const QString helpTitle = options.helpTitle.value_or(source.helpTitle.value_or(QString()));
    const QString badHelpTitle = FirstUnencodable(helpTitle, codePage);
    if (!badHelpTitle.isEmpty()) {
        if (!options.replace)
            return Failure(CannotHold(QStringLiteral("the help title"), badHelpTitle, codePage));
        result.replacements.push_back({0, QStringLiteral("the help title"), CountUnencodable(helpTitle, codePage)});
    }
    result.contents.helpTitle = codePage.fromUnicode(helpTitle);
    if (result.contents.helpTitle.size() > core::kMaxStringBytes)
        return Failure(TooLong(QStringLiteral("the help title"), result.contents.helpTitle.size(), codePage));

    core::EncodeResult encoded = core::EncodeHelpFile(result.contents);
    if (!encoded.ok)
        return Failure(encoded.error);
    result.bytes = std::move(encoded.bytes);
    return result;
}

BuildResult BuildHelpFile(std::string_view markdownUtf8, const QString &helpTitle, const CodePage &codePage)
{
    BuildOptions options;
    if (!helpTitle.isEmpty())
        options.helpTitle = helpTitle;
    return BuildHelpFile(markdownUtf8, options, codePage);
}

} // namespace qv::cli
