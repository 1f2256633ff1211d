// SPDX-License-Identifier: MIT
// The line-level syntax of qvl's Markdown, shared by qvl build and qvl export.
#include "markdownsyntax.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qv::cli {

namespace {

// Classifies single lines of Markdown and converts qvl comments between text and key=value pairs.
// The line tests keep no state between calls, so a caller walking a document has to remember for
// itself whether it is inside a fence or a comment block. Many of them first pass the line through
// StripUpToThreeSpaces and treat its nullopt as "not a block start". The tests overlap: "---" is
// both a setext underline and a thematic break, so the order in which a caller asks matters.
// ParseQvlComment and QuoteQvlValue form a pair: the escapes one writes are the ones the other
// reads.
constexpr std::string_view kQvlCommentStart = "<!-- qvl:";
constexpr std::string_view kCommentEnd = "-->";

// The line without up to three leading spaces; nullopt when it is indented
// further (or by a tab), which makes it code rather than a block start.
std::optional<std::string_view> StripUpToThreeSpaces(std::string_view line)
{
    size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ')
        ++spaces;
    // A tab after zero to three spaces reaches column four or beyond, so it counts as code just as
    // a fourth space does.
    if (spaces > 3 || (spaces < line.size() && line[spaces] == '\t'))
        return std::nullopt;
    return line.substr(spaces);
}

// find_first_not_of gives npos when the whole string is c, or is empty; the minimum turns that
// into the size, so the result can go straight to substr.
size_t RunLength(std::string_view s, char c)
{
    return std::min(s.find_first_not_of(c), s.size());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first character fixes the mark, so "- - -" passes with three marks, while "-*-" fails at the
// '*' and "--" has too few. The caller has already removed the indentation.
bool IsThematicBreak(std::string_view s)
{
    if (s.empty() || (s[0] != '-' && s[0] != '*' && s[0] != '_'))
        return false;
    size_t marks = 0;
    for (const char c : s) {
        if (c == s[0])
            ++marks;
        else if (!IsBlank(c))
            return false;
    }
    return marks >= 3;
}

// ASCII letters only. QChar::isLetter would also accept letters of other scripts in a key.
bool IsKeyChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

QString FourHexDigits(char16_t unit)
{
    return QStringLiteral("%1").arg(static_cast<uint>(unit), 4, 16, QLatin1Char('0')).toUpper();
}

bool IsBlankChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString DecodeUtf8(std::string_view utf8)
{
    // Stateless makes each call complete in itself, so a sequence cut off at the end is not held
    // back for a next call. Malformed bytes become U+FFFD instead of failing; a caller that must
    // refuse them has to check separately.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

bool IsAscii(std::string_view bytes)
{
    // Sixty-four bytes at a time, their high bits gathered in one word.
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    size_t i = 0;
    for (; i + 64 <= bytes.size(); i += 64) {
        std::uint64_t words[8];
        // memcpy reads the words without requiring the bytes to be aligned. Byte order does not
        // matter, since the mask tests the top bit of all eight bytes.
        std::memcpy(words, bytes.data() + i, sizeof words);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        if ((any & kHighs) != 0)
            return false;
    }
    std::uint64_t any = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        any |= word;
    }
    // The tail bytes land in the lowest byte of the word, which kHighs covers too. A source of 100
    // bytes takes one block of 64, four words and then four single bytes.
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & kHighs) == 0;
}

// CR and LF are not blanks, so lines must come without their line ends: "#\n" would not count as a
// heading.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An empty line is blank too, as all_of holds for an empty range. The fence and setext tests use
// this to accept a marker run that reaches the end of the line.
bool IsBlankLine(std::string_view line)
{
    return std::all_of(line.begin(), line.end(), IsBlank);
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The depth has no upper limit: "### x" gives 3 and a run of seven gives 7, leaving it to the
// caller to accept or refuse it. "#Title" gives 0, and so does an indented heading, since the run
// must start in the first column.
int StrictHeadingDepth(std::string_view line)
{
    const size_t hashes = RunLength(line, '#');
    if (hashes == 0)
        return 0;
    if (hashes < line.size() && !IsBlank(line[hashes]))
        return 0;
    return static_cast<int>(hashes);
}

std::optional<AtxHeading> ParseAtxHeading(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    if (!stripped)
        return std::nullopt;
    const std::string_view s = *stripped;
    const size_t hashes = RunLength(s, '#');
    if (hashes == 0 || hashes > 6 || (hashes < s.size() && !IsBlank(s[hashes])))
        return std::nullopt;
    std::string_view title = TrimBlanks(s.substr(hashes));
    // A closing run of '#' is not part of the title when a blank stands
    // before it, or when it is all there is.
    size_t keep = title.size();
    // keep ends up as the length of the title without its trailing '#' run. "Title ##" gives 6,
    // and the blank before the run lets it be cut to "Title"; "C#" gives 1, and since 'C' is no
    // blank the title stays whole; "##" gives 0 and an empty title.
    while (keep > 0 && title[keep - 1] == '#')
        --keep;
    if (keep < title.size() && (keep == 0 || IsBlank(title[keep - 1])))
        title = TrimBlanks(title.substr(0, keep));
    return AtxHeading{static_cast<int>(hashes), title};
}

int SetextUnderline(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    if (!stripped || stripped->empty())
        return 0;
    const char c = stripped->front();
    if (c != '=' && c != '-')
        return 0;
    // One marker is enough, but nothing except blanks may follow the run: "-" and "=== " are
    // underlines, "- - -" and "=-=" are not. Whether a paragraph stands above the line is for the
    // caller to know.
    if (!IsBlankLine(stripped->substr(RunLength(*stripped, c))))
        return 0;
    return c == '=' ? 1 : 2;
}

bool IsThematicBreakLine(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    return stripped && IsThematicBreak(*stripped);
}

bool StartsNonParagraphBlock(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    if (!stripped || stripped->empty())
        return false;
    const std::string_view s = *stripped;
    const char c = s.front();
    if (c == '>' || c == '<' || c == '|' || IsThematicBreak(s))
        return true;
    // The blank after the mark tells a list item from emphasis: "* item" starts a block, "*word*"
    // is paragraph text.
    if ((c == '-' || c == '+' || c == '*') && (s.size() == 1 || IsBlank(s[1])))
        return true;
    size_t digits = 0;
    // Counting stops at ten, one more than a list number may have, so that a longer number is
    // recognised as too long without reading all of it. "12) x" is an item; "3.14" is not, because
    // no blank follows the point.
    while (digits < s.size() && digits < 10 && IsDigit(s[digits]))
        ++digits;
    if (digits >= 1 && digits <= 9 && digits < s.size() && (s[digits] == '.' || s[digits] == ')'))
        return digits + 1 == s.size() || IsBlank(s[digits + 1]);
    return false;
}

int Indentation(std::string_view line)
{
    int columns = 0;
    for (const char c : line) {
        if (c == ' ')
            ++columns;
        else if (c == '\t')
            columns += 4 - columns % 4;
        else
            break;
    }
    return columns;
}

std::optional<Fence> OpeningFence(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    if (!stripped || stripped->empty())
        return std::nullopt;
    const char marker = stripped->front();
    if (marker != '`' && marker != '~')
        return std::nullopt;
    const size_t length = RunLength(*stripped, marker);
    if (length < 3)
        return std::nullopt;
    // With a backtick later on the line, as in "```a```", this is inline code within a paragraph.
    // Tildes have no such rule.
    if (marker == '`' && stripped->substr(length).find('`') != std::string_view::npos)
        return std::nullopt;
    return Fence{marker, length};
}

bool ClosesFence(std::string_view line, const Fence &fence)
{
    const auto stripped = StripUpToThreeSpaces(line);
    if (!stripped)
        return false;
    // A run of the other marker has length 0 here, which is below any opening length, so "~~~"
    // cannot close a backtick fence. A fence opened with four markers stays open at a line with
    // three.
    const size_t length = RunLength(*stripped, fence.marker);
    return length >= fence.length && IsBlankLine(stripped->substr(length));
}

bool OpensHtmlComment(std::string_view line)
{
    const auto stripped = StripUpToThreeSpaces(line);
    // A comment that also ends on this line opens no block; counting it as open would swallow the
    // lines after it.
    return stripped && stripped->starts_with("<!--") && !ClosesHtmlComment(line);
}

bool ClosesHtmlComment(std::string_view line)
{
    return line.find(kCommentEnd) != std::string_view::npos;
}

bool IsQvlCommentLine(std::string_view line)
{
    // No indentation is allowed, so an indented "<!-- qvl:" is not a qvl comment.
    return line.starts_with(kQvlCommentStart);
}

bool IsEscapedSpecialLine(std::string_view line)
{
    // The whole run of backslashes is skipped, so a line that was already escaped is special again
    // and can take one more. Removing one backslash per reading then gives back the original: "\\#
    // x" stands for "\# x".
    const size_t backslashes = RunLength(line, '\\');
    if (backslashes == 0)
        return false;
    const std::string_view rest = line.substr(backslashes);
    if (IsQvlCommentLine(rest))
        return true;
    const auto stripped = StripUpToThreeSpaces(rest);
    if (!stripped)
        return false;
    // The fence test looks at the first three markers only and is wider than OpeningFence:
    // "\```a`b" counts as escaped although "```a`b" opens no fence. "\#Title" is not escaped and
    // keeps its backslash.
    return StrictHeadingDepth(*stripped) > 0 || stripped->starts_with("```") || stripped->starts_with("~~~");
}

// The line must satisfy IsQvlCommentLine, since the prefix is cut off unchecked. Pairs are kept in
// the order written; unknown and repeated keys are not errors here, so the caller has to judge
// them.
QvlComment ParseQvlComment(std::string_view line)
{
    QvlComment comment;
    auto fail = [&comment](const QString &message) {
        comment.ok = false;
        comment.error = message;
        // A failed comment carries no values, so the pairs read before the error cannot be applied
        // by mistake.
        comment.values.clear();
        return comment;
    };
    std::string_view rest = line.substr(kQvlCommentStart.size());
    while (!rest.empty() && IsBlank(rest.back()))
        rest.remove_suffix(1);
    if (!rest.ends_with(kCommentEnd))
        return fail(QStringLiteral("a qvl comment must end with \"-->\" on its line"));
    rest.remove_suffix(kCommentEnd.size());
    const QString body = DecodeUtf8(rest);

    qsizetype i = 0;
    const qsizetype n = body.size();
    while (true) {
        while (i < n && IsBlankChar(body[i]))
            ++i;
        // The end is accepted only where a pair could start, which makes a comment without any
        // pairs valid and empty.
        if (i >= n)
            break;
        QvlCommentValue value;
        const qsizetype keyStart = i;
        while (i < n && IsKeyChar(body[i]))
            ++i;
        value.key = body.mid(keyStart, i - keyStart);
        if (value.key.isEmpty() || i >= n || body[i] != QLatin1Char('='))
            return fail(QStringLiteral("a qvl comment holds key=value pairs, not \"%1\"").arg(body.mid(keyStart)));
        ++i;
        if (i < n && body[i] == QLatin1Char('"')) {
            value.isString = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = body[i++];
                if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                }
                if (c != QLatin1Char('\\')) {
                    value.text += c;
                    continue;
                }
                // A backslash as the last character leaves closed false, so it is reported as a
                // missing closing quote.
                if (i >= n)
                    break;
                const QChar e = body[i++];
                if (e == QLatin1Char('\\') || e == QLatin1Char('"'))
                    value.text += e;
                else if (e == QLatin1Char('r'))
                    value.text += QLatin1Char('\r');
                else if (e == QLatin1Char('n'))
                    value.text += QLatin1Char('\n');
                else if (e == QLatin1Char('t'))
                    value.text += QLatin1Char('\t');
                else if (e == QLatin1Char('u')) {
                    const QString digits = body.mid(i, 4);
                    if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), IsHexDigit))
                        return fail(QStringLiteral("\\u in %1 needs four hex digits").arg(value.key));
                    value.text += QChar(static_cast<char16_t>(digits.toUInt(nullptr, 16)));
                    i += 4;
                } else {
                    return fail(QStringLiteral("unknown escape \\%1 in %2").arg(QString(e), value.key));
                }
            }
            if (!closed)
                return fail(QStringLiteral("the string of %1 has no closing quote").arg(value.key));
        } else {
            const qsizetype numberStart = i;
            if (i < n && body[i] == QLatin1Char('-'))
                ++i;
            const qsizetype digitsStart = i;
            // isDigit also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
            while (i < n && body[i].isDigit() && body[i].unicode() < 128)
                ++i;
            bool number = false;
            value.number = body.mid(numberStart, i - numberStart).toLongLong(&number);
            // A lone '-' has no digits, and a value outside 64 bits makes toLongLong report
            // failure, so neither passes as a number.
            if (i == digitsStart || !number)
                return fail(QStringLiteral("%1 needs a whole number or a quoted string").arg(value.key));
        }
        // Catches values that run into something else, such as level=1x or title="a"level=1.
        if (i < n && !IsBlankChar(body[i]))
            return fail(QStringLiteral("a blank must follow the value of %1").arg(value.key));
        comment.values.push_back(std::move(value));
    }
    return comment;
}

QString QuoteQvlValue(const QString &text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': quoted += QLatin1String("\\\\"); break;
        case u'"': quoted += QLatin1String("\\\""); break;
        case u'\r': quoted += QLatin1String("\\r"); break;
        case u'\n': quoted += QLatin1String("\\n"); break;
        case u'\t': quoted += QLatin1String("\\t"); break;
        default: {
            const bool pairedSurrogate = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ||
                                         (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate());
            if (u < 0x20 || u == u'>' || (u >= 0x7F && u <= 0x9F) || (c.isSurrogate() && !pairedSurrogate))
                quoted += QLatin1String("\\u") + FourHexDigits(u);
            else
                quoted += c;
        }
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

} // namespace qv::cli
