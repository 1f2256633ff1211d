// SPDX-License-Identifier: MIT
// Builds the bytes of a help file from a Markdown outline.
#include "helpbuilder.h"

#include "markdownoutline.h"
#include "markdownsyntax.h"

#include "core/largememory.h"

#include <QStringList>

#include <memory>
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
    // The most common refusal: it names both ways past it.
    return QStringLiteral("%1 holds %2, which %3 cannot hold (--replace writes '?' in its place; --codepage NAME "
                          "builds for a code page that holds it)")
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

// The code page a built file names in its extension block: the one the
// source names, else the options'; null for a file without a block.
std::shared_ptr<const CodePage> NamedPage(const std::shared_ptr<const CodePage> &sourcePage,
                                          const BuildOptions &options)
{
    return sourcePage ? sourcePage : options.namedPage;
}

// Builds the file from decoded entries, string by string; gives every
// error with the line and the character at fault.
BuildResult BuildFromEntries(const OutlineSource &source, const BuildOptions &options, const CodePage &given)
{
    if (!source.ok)
        return Failure(source.error);

    BuildResult result;
    result.contents.codePage = NamedPage(source.codePage, options);
    const CodePage &codePage = result.contents.codePage ? *result.contents.codePage : given;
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

// ASCII is its own bytes in every code page that opens.
size_t AppendTitle(const SourceEntry &entry, bool ascii, const CodePage &codePage, std::string &out)
{
    if (const QString *text = entry.titleText())
        return AppendText(*text, codePage, out);
    const std::string_view title = entry.titleBytes();
    if (ascii || IsAscii(title)) {
        out += title;
        return 0;
    }
    return codePage.appendFromUtf8(title, out);
}

// The entry's text lines joined with CR LF, in the code page.
size_t AppendEntryText(const SourceEntry &entry, bool ascii, const CodePage &codePage, std::string &out,
                       std::string &scratch)
{
    if (!entry.lines().empty()) {
        QStringList texts;
        for (const SourceLine &line : entry.lines())
            texts << (line.literal ? *line.literal : DecodeUtf8(line.utf8));
        return AppendText(texts.join(QLatin1String("\r\n")), codePage, out);
    }
    if (ascii || IsAscii(entry.textUtf8)) {
        // Its own bytes, line by line.
        const size_t start = out.size();
        out.resize(start + entry.joinedSize);
        CopyJoinedLines(entry.textUtf8, out.data() + start);
        return 0;
    }
    LineSplitter lines(entry.textUtf8);
    std::string_view line;
    if (codePage.isSingleByte()) {
        // A character's byte never depends on its neighbours: line by line.
        out.reserve(out.size() + entry.joinedSize);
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

// The items of a parsed source, converted into the code page as the file
// is laid out: check() converts every string once to find any error and the
// replacements, and the layout converts each again as it is written, so the
// whole file is never held.
class ConvertedSource final : public core::HelpFileSource
{
public:
    // Converts into named when it is set, else into given.
    ConvertedSource(SourceOutline source, const BuildOptions &options, const CodePage &given,
                    std::shared_ptr<const CodePage> named)
        : m_source(std::move(source))
        , m_options(options)
        , m_codePage(named ? *named : given)
        , m_namedPage(std::move(named))
    {
    }

    // False when a string cannot be written as it is (a character the code
    // page cannot hold, unless replacing, or a string too long). With items
    // set, the converted strings are moved there.
    bool check(BuildResult &result, std::vector<core::HelpItem> *items)
    {
        if (items != nullptr)
            items->reserve(m_source.entries.size());
        m_levels.reserve(m_source.entries.size());
        m_formats.reserve(m_source.entries.size());
        int item = 0;
        for (const SourceEntry &entry : m_source.entries) {
            ++item;
            m_levels.push_back(entry.level);
            m_formats.push_back(format(entry));
            if (items == nullptr && entry.titleText() == nullptr && entry.lines().empty() &&
                (m_source.ascii || (IsAscii(entry.titleBytes()) && IsAscii(entry.textUtf8)))) {
                // Written as they are: only their sizes matter here.
                if (entry.titleBytes().size() > core::kMaxStringBytes || entry.joinedSize > core::kMaxStringBytes)
                    return false;
                continue;
            }
            m_title.clear();
            m_text.clear();
            const size_t missing = AppendTitle(entry, m_source.ascii, m_codePage, m_title) +
                                   AppendEntryText(entry, m_source.ascii, m_codePage, m_text, m_scratch);
            if (m_title.size() > core::kMaxStringBytes || m_text.size() > core::kMaxStringBytes)
                return false;
            if (missing > 0) {
                if (!m_options.replace)
                    return false;
                const QString title = entry.titleText() ? *entry.titleText() : DecodeUtf8(entry.titleBytes());
                result.replacements.push_back({item, Describe(entry.level, title, item), static_cast<int>(missing)});
            }
            if (items != nullptr) {
                items->push_back({std::move(m_title), std::move(m_text), entry.level, format(entry)});
                m_title = std::string();
                m_text = std::string();
            }
        }
        const QString helpTitle = m_options.helpTitle.value_or(m_source.helpTitle.value_or(QString()));
        Encoded encodedHelpTitle = Encode(helpTitle, m_codePage);
        if (!encodedHelpTitle.unencodable.empty()) {
            if (!m_options.replace)
                return false;
            result.replacements.push_back(
                {0, QStringLiteral("the help title"), static_cast<int>(encodedHelpTitle.unencodable.size())});
        }
        m_helpTitle = std::move(encodedHelpTitle.bytes);
        return m_helpTitle.size() <= core::kMaxStringBytes;
    }

    size_t count() const override { return m_source.entries.size(); }
    const std::string &text(size_t position) const override
    {
        m_text.clear();
        AppendEntryText(m_source.entries[position], m_source.ascii, m_codePage, m_text, m_scratch);
        return m_text;
    }
    void appendText(size_t position, std::string &out) const override
    {
        AppendEntryText(m_source.entries[position], m_source.ascii, m_codePage, out, m_scratch);
    }
    const std::string &title(size_t position) const override
    {
        m_title.clear();
        AppendTitle(m_source.entries[position], m_source.ascii, m_codePage, m_title);
        return m_title;
    }
    std::int32_t level(size_t position) const override { return m_levels[position]; }
    core::ItemFormat format(size_t position) const override { return m_formats[position]; }
    const std::string &helpTitle() const override { return m_helpTitle; }
    std::shared_ptr<const CodePage> codePage() const override { return m_namedPage; }

private:
    static core::ItemFormat format(const SourceEntry &entry)
    {
        return {entry.tabSpaces.value_or(kBuiltItemFormat.tabSpaces),
                entry.wordWrap.value_or(kBuiltItemFormat.wordWrap)};
    }

    SourceOutline m_source;
    const BuildOptions &m_options;
    const CodePage &m_codePage;
    std::shared_ptr<const CodePage> m_namedPage; // named in the extension block; null: no block
    std::string m_helpTitle;
    // The levels and formats side by side, as the file stores them, so that
    // writing them reads a few bytes per item rather than every entry again.
    std::vector<std::int32_t, core::LargeAllocator<std::int32_t>> m_levels;
    std::vector<core::ItemFormat, core::LargeAllocator<core::ItemFormat>> m_formats;
    // The last string converted, handed out by reference until the next.
    mutable std::string m_title;
    mutable std::string m_text;
    mutable std::string m_scratch;
};

// Reads and checks the source; nullptr, with the failure in result, when the
// build fails (a string that cannot be written is found again the slow way,
// which names the line and the character).
std::unique_ptr<ConvertedSource> Convert(std::string_view markdownUtf8, const BuildOptions &options,
                                         const CodePage &codePage, BuildResult &result,
                                         std::vector<core::HelpItem> *items)
{
    SourceOutline source = ReadMarkdownOutline(markdownUtf8, options.outline);
    if (!source.ok) {
        result = Failure(source.error);
        return nullptr;
    }
    std::shared_ptr<const CodePage> named = NamedPage(source.codePage, options);
    auto converted = std::make_unique<ConvertedSource>(std::move(source), options, codePage, std::move(named));
    if (!converted->check(result, items)) {
        result = BuildFromEntries(ParseMarkdownOutline(markdownUtf8, options.outline), options, codePage);
        return nullptr;
    }
    return converted;
}

} // namespace

BuildResult BuildHelpFile(std::string_view markdownUtf8, const BuildOptions &options, const CodePage &codePage)
{
    BuildResult result;
    const std::unique_ptr<ConvertedSource> converted =
        Convert(markdownUtf8, options, codePage, result, &result.contents.items);
    if (converted == nullptr)
        return result;
    result.contents.helpTitle = converted->helpTitle();
    result.contents.codePage = converted->codePage();
    core::EncodeResult encoded = core::EncodeHelpFile(result.contents);
    if (!encoded.ok)
        return Failure(encoded.error);
    result.bytes = std::move(encoded.bytes);
    return result;
}

BuildResult WriteBuiltHelpFile(std::string_view markdownUtf8, const BuildOptions &options,
                               const core::CodePage &codePage, const QString &path, core::WriteResult *written)
{
    BuildResult result;
    const std::unique_ptr<ConvertedSource> converted = Convert(markdownUtf8, options, codePage, result, nullptr);
    if (converted == nullptr)
        return result;
    *written = core::WriteFileAtomically(
        path, [&converted](core::ByteSink &sink) { return core::StreamHelpFile(*converted, sink); });
    return result;
}

BuildResult BuildFromOutline(const OutlineSource &outline, const BuildOptions &options, const CodePage &codePage)
{
    return BuildFromEntries(outline, options, codePage);
}

BuildResult BuildHelpFile(std::string_view markdownUtf8, const QString &helpTitle, const CodePage &codePage)
{
    BuildOptions options;
    if (!helpTitle.isEmpty())
        options.helpTitle = helpTitle;
    return BuildHelpFile(markdownUtf8, options, codePage);
}

} // namespace qv::cli
