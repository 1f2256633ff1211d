// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#include "helpbuilder.h"

#include "markdownoutline.h"
#include "markdownsyntax.h"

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
QString Describe(int level, const QString &title, int item)
{
    return QStringLiteral("%1 \"%2\" (item %3)")
        .arg(level == 0 ? QStringLiteral("topic") : QStringLiteral("note"), title, QString::number(item));
}

QString Describe(const OutlineEntry &entry, int item)
{
    return Describe(entry.level, entry.title, item);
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

// Builds the file from decoded entries, string by string; gives every
// error with the line and the character at fault.
BuildResult BuildFromEntries(const OutlineSource &source, const BuildOptions &options, const CodePage &codePage)
{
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

// Appends the code page's bytes of a string that a qvl comment gave (it may
// hold characters UTF-8 cannot: a lone surrogate from \u).
size_t AppendText(const QString &text, const CodePage &codePage, std::string &out)
{
    std::vector<qsizetype> unencodable;
    out += codePage.fromUnicode(text, &unencodable);
    return unencodable.size();
}

size_t AppendTitle(const SourceEntry &entry, const CodePage &codePage, std::string &out)
{
    return entry.titleText ? AppendText(*entry.titleText, codePage, out)
                           : codePage.appendFromUtf8(entry.titleBytes(), out);
}

// The entry's text lines joined with CR LF, in the code page.
size_t AppendEntryText(const SourceEntry &entry, const CodePage &codePage, std::string &out, std::string &scratch)
{
    if (!entry.lines.empty()) {
        QStringList texts;
        for (const SourceLine &line : entry.lines)
            texts << (line.literal ? *line.literal : DecodeUtf8(line.utf8));
        return AppendText(texts.join(QLatin1String("\r\n")), codePage, out);
    }
    LineSplitter lines(entry.textUtf8);
    std::string_view line;
    if (codePage.isSingleByte()) {
        // A character's byte never depends on its neighbours: line by line.
        out.reserve(entry.textUtf8.size() + entry.textUtf8.size() / 16);
        size_t missing = 0;
        for (bool first = true; lines.next(&line); first = false) {
            if (!first)
                out += "\r\n";
            missing += codePage.appendFromUtf8(line, out);
        }
        return missing;
    }
    scratch.clear();
    for (bool first = true; lines.next(&line); first = false) {
        if (!first)
            scratch += "\r\n";
        scratch += line;
    }
    return codePage.appendFromUtf8(scratch, out);
}

} // namespace

BuildResult BuildHelpFile(std::string_view markdownUtf8, const BuildOptions &options, const CodePage &codePage)
{
    SourceOutline source = ReadMarkdownOutline(markdownUtf8, options.outline);
    if (!source.ok)
        return Failure(source.error);

    // The strings go from the source's bytes straight into the code page;
    // an item that fails is built again the slow way, which names the line
    // and the character at fault.
    const auto exactly = [&] {
        return BuildFromEntries(ParseMarkdownOutline(markdownUtf8, options.outline), options, codePage);
    };
    BuildResult result;
    result.contents.items.reserve(source.entries.size());
    std::string scratch;
    int item = 0;
    for (const SourceEntry &entry : source.entries) {
        ++item;
        core::HelpItem built;
        const size_t missing =
            AppendTitle(entry, codePage, built.title) + AppendEntryText(entry, codePage, built.text, scratch);
        if (built.title.size() > core::kMaxStringBytes || built.text.size() > core::kMaxStringBytes)
            return exactly();
        if (missing > 0) {
            if (!options.replace)
                return exactly();
            const QString title = entry.titleText ? *entry.titleText : DecodeUtf8(entry.titleBytes());
            result.replacements.push_back({item, Describe(entry.level, title, item), static_cast<int>(missing)});
        }
        built.level = entry.level;
        built.format = {entry.tabSpaces.value_or(kBuiltItemFormat.tabSpaces),
                        entry.wordWrap.value_or(kBuiltItemFormat.wordWrap)};
        result.contents.items.push_back(std::move(built));
    }
    source.entries.clear();

    const QString helpTitle = options.helpTitle.value_or(source.helpTitle.value_or(QString()));
    Encoded encodedHelpTitle = Encode(helpTitle, codePage);
    if (!encodedHelpTitle.unencodable.empty()) {
        if (!options.replace)
            return exactly();
        result.replacements.push_back(
            {0, QStringLiteral("the help title"), static_cast<int>(encodedHelpTitle.unencodable.size())});
    }
    result.contents.helpTitle = std::move(encodedHelpTitle.bytes);
    if (result.contents.helpTitle.size() > core::kMaxStringBytes)
        return exactly();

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
