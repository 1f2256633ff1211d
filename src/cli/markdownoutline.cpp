// SPDX-License-Identifier: MIT
// Reads a help outline written in Markdown.
#include "markdownoutline.h"

#include <QStringDecoder>

#include <algorithm>

namespace qv::cli {

namespace {

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

bool IsBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), IsBlankChar);
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlankChar(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlankChar(s.back()))
        s.remove_suffix(1);
    return s;
}

// The number of leading '#' when the line is a heading, else 0.
int HeadingDepth(std::string_view line)
{
    const size_t hashes = std::min(line.find_first_not_of('#'), line.size());
    if (hashes == 0)
        return 0;
    if (hashes < line.size() && !IsBlankChar(line[hashes]))
        return 0;
    return static_cast<int>(hashes);
}

bool IsValidUtf8(std::string_view line)
{
    // Stateless, so that a sequence cut off at the end of the line is an error
    // rather than bytes held back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    return !decoder.hasError();
}

// Gives the entry the lines under its heading, joined with CR LF, leaving out
// leading and trailing blank lines.
void SetText(OutlineEntry &entry, const std::vector<std::string_view> &lines)
{
    auto first = std::find_if_not(lines.begin(), lines.end(), IsBlankLine);
    auto last = std::find_if_not(lines.rbegin(), std::make_reverse_iterator(first), IsBlankLine).base();
    std::string text;
    for (auto it = first; it != last; ++it) {
        if (it != first)
            text += "\r\n";
        text += *it;
    }
    entry.text = QString::fromUtf8(text);
    entry.textLine = entry.line + 1 + static_cast<int>(first - lines.begin());
}

} // namespace

OutlineSource ParseMarkdownOutline(std::string_view utf8)
{
    OutlineSource result;
    auto fail = [&result](int line, const QString &message) {
        result.ok = false;
        result.errorLine = line;
        result.error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
        result.entries.clear();
        return result;
    };

    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.starts_with(kByteOrderMark))
        utf8.remove_prefix(kByteOrderMark.size());

    std::vector<std::string_view> pending; // the current entry's text lines
    auto finishEntry = [&] {
        if (!result.entries.empty())
            SetText(result.entries.back(), pending);
        pending.clear();
    };

    int lineNumber = 0;
    size_t start = 0;
    while (start <= utf8.size()) {
        const size_t end = std::min(utf8.find('\n', start), utf8.size());
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        if (!IsValidUtf8(line))
            return fail(lineNumber, QStringLiteral("the line is not valid UTF-8"));

        const int depth = HeadingDepth(line);
        if (depth > 2) {
            return fail(lineNumber, QStringLiteral("a heading of %1 '#' is too deep: use # for a topic and ## for a note")
                                        .arg(depth));
        }
        if (depth > 0) {
            finishEntry();
            OutlineEntry entry;
            entry.title = QString::fromUtf8(TrimBlanks(line.substr(static_cast<size_t>(depth))));
            entry.level = depth - 1;
            entry.line = lineNumber;
            result.entries.push_back(std::move(entry));
            continue;
        }
        if (result.entries.empty()) {
            if (!IsBlankLine(line))
                return fail(lineNumber, QStringLiteral("text before the first heading: start with \"# Title\""));
            continue;
        }
        pending.push_back(line);
    }
    finishEntry();

    if (result.entries.empty())
        return fail(0, QStringLiteral("no heading: a help file needs at least one \"# Title\" or \"## Title\""));
    return result;
}

} // namespace qv::cli
