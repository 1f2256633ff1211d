// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#include "helpbuilder.h"

#include "markdownoutline.h"

#include <QStringList>

#include <utility>

namespace qv::cli {

namespace {

using core::CodePage;

// The character of text at index (a surrogate pair by its first half),
// described as "'€' (U+20AC)".
QString DescribeCharacter(const QString &text, qsizetype index)
{
    const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
    const QString hex = QString::number(static_cast<uint>(codePoint), 16).toUpper();
    return QStringLiteral("'%1' (U+%2)").arg(text.mid(index, pair ? 2 : 1), hex.rightJustified(4, QLatin1Char('0')));
}

// A string in the code page, with the places of the characters it cannot
// hold, converted in one pass.
struct Encoded
{
    std::string bytes;
    std::vector<qsizetype> unencodable;
};

Encoded Encode(const QString &text, const CodePage &codePage)
{
    Encoded encoded;
    encoded.bytes = codePage.fromUnicode(text, &encoded.unencodable);
    return encoded;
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

// The source line of the entry's text that holds the character at index of
// entry.text (its lines joined with CR LF).
int LineOfTextIndex(const OutlineEntry &entry, qsizetype index)
{
    qsizetype start = 0;
    for (const TextLine &line : entry.lines) {
        if (index < start + line.text.size())
            return line.number;
        start += line.text.size() + 2;
    }
    return entry.textLine;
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
        Encoded title = Encode(entry.title, codePage);
        Encoded text = Encode(entry.text, codePage);
        if (options.replace) {
            const auto count = static_cast<int>(title.unencodable.size() + text.unencodable.size());
            if (count > 0)
                result.replacements.push_back({item, Describe(entry, item), count});
        } else if (!title.unencodable.empty()) {
            return Failure(
                AtLine(entry.line, CannotHold(QStringLiteral("the title of ") + Describe(entry, item),
                                              DescribeCharacter(entry.title, title.unencodable.front()), codePage)));
        } else if (!text.unencodable.empty()) {
            const qsizetype at = text.unencodable.front();
            return Failure(
                AtLine(LineOfTextIndex(entry, at), CannotHold(QStringLiteral("the text of ") + Describe(entry, item),
                                                              DescribeCharacter(entry.text, at), codePage)));
        }

        core::HelpItem built;
        built.title = std::move(title.bytes);
        built.text = std::move(text.bytes);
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
    Encoded encodedHelpTitle = Encode(helpTitle, codePage);
    if (!encodedHelpTitle.unencodable.empty()) {
        if (!options.replace) {
            return Failure(CannotHold(QStringLiteral("the help title"),
                                      DescribeCharacter(helpTitle, encodedHelpTitle.unencodable.front()), codePage));
        }
        result.replacements.push_back(
            {0, QStringLiteral("the help title"), static_cast<int>(encodedHelpTitle.unencodable.size())});
    }
    result.contents.helpTitle = std::move(encodedHelpTitle.bytes);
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
