// SPDX-License-Identifier: MIT
// Writes a help file as a Markdown outline.
#include "markdownexport.h"

#include "helpbuilder.h"
#include "markdownsyntax.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace qv::cli {

namespace {

using core::CodePage;
using core::HelpItem;

// Messages are built with one arg() call each, so that a title holding "%1"
// is never read as a placeholder.
QString Describe(const HelpItem &item, const QString &title, size_t index)
{
    return QStringLiteral("%1 \"%2\" (item %3)")
        .arg(item.level == 0 ? QStringLiteral("topic") : QStringLiteral("note"), title, QString::number(index + 1));
}

// The string as Unicode, when converting it back gives the same bytes.
std::optional<QString> Decode(const std::string &bytes, const CodePage &codePage, size_t *firstBad)
{
    QString text = codePage.toUnicode(bytes);
    const std::string back = codePage.fromUnicode(text);
    if (back == bytes)
        return text;
    size_t i = 0;
    while (i < back.size() && i < bytes.size() && back[i] == bytes[i])
        ++i;
    *firstBad = i;
    return std::nullopt;
}

std::string Utf8(const QString &text)
{
    return text.toStdString();
}

bool HasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool IsBlankText(const QString &text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

// A title a heading line carries as it is: the reader trims blanks and ends
// the title at the line's end.
bool FitsHeading(const QString &title)
{
    if (HasLineBreak(title))
        return false;
    if (title.isEmpty())
        return true;
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    return !blank(title.front()) && !blank(title.back());
}

enum class Form {
    Plain,     // written as it is
    Backslash, // written with a backslash in front
    Comment,   // written as <!-- qvl: line="..." -->
};

// How each text line is written so that the reader gives it back. The
// reader's fence state is followed line by line. Inside a fence the reader
// takes every line as written, so a line there is written plain. Outside,
// a line that would read as a heading, a fence, a qvl comment or an escape
// gets a backslash, and a line that a plain line would lose (a lone CR or
// LF, a CR at its end, a leading or trailing blank line) becomes a qvl
// comment. A fence that holds a line that cannot be written plain, or that
// the text never closes, would not give its lines back: its opening line
// gets a backslash, so that it opens nothing, and the lines after it are
// looked at again as lines outside code.
std::vector<Form> LineForms(const std::vector<std::string> &lines, const QStringList &texts)
{
    const size_t count = lines.size();
    std::vector<Form> forms(count, Form::Plain);
    size_t firstFilled = count;
    size_t lastFilled = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!IsBlankText(texts[static_cast<qsizetype>(i)])) {
            firstFilled = std::min(firstFilled, i);
            lastFilled = i;
        }
    }
    const auto plainLoses = [&](size_t i) {
        return HasLineBreak(texts[static_cast<qsizetype>(i)]); // the reader splits the line or drops its CR
    };

    std::vector<bool> escapedOpener(count, false);
    std::optional<Fence> fence;
    size_t opener = 0;
    size_t i = 0;
    while (i < count || fence) {
        if (fence && (i == count || plainLoses(i))) {
            escapedOpener[opener] = true;
            forms[opener] = Form::Backslash;
            fence.reset();
            i = opener + 1;
            continue;
        }
        if (fence) {
            forms[i] = Form::Plain;
            if (ClosesFence(lines[i], *fence))
                fence.reset();
            ++i;
            continue;
        }
        if (plainLoses(i) || i < firstFilled || i > lastFilled) {
            forms[i] = Form::Comment;
        } else if (escapedOpener[i] || IsEscapedSpecialLine(lines[i]) || IsQvlCommentLine(lines[i]) ||
                   StrictHeadingDepth(lines[i]) > 0) {
            forms[i] = Form::Backslash;
        } else {
            forms[i] = Form::Plain;
            fence = OpeningFence(lines[i]);
            opener = i;
        }
        ++i;
    }
    return forms;
}

void AppendComment(std::string &out, const QStringList &pairs)
{
    out += "<!-- qvl: ";
    out += Utf8(pairs.join(QLatin1Char(' ')));
    out += " -->\n";
}

// The first item in which two documents differ, or -1.
qsizetype FirstDifference(const core::HelpFileContents &a, const core::HelpFileContents &b)
{
    const size_t common = std::min(a.items.size(), b.items.size());
    for (size_t i = 0; i < common; ++i) {
        if (!(a.items[i] == b.items[i]))
            return static_cast<qsizetype>(i);
    }
    return a.items.size() == b.items.size() ? -1 : static_cast<qsizetype>(common);
}

} // namespace

MarkdownExport ExportMarkdown(const core::HelpFileContents &contents, const CodePage &fallback)
{
    const CodePage &codePage = contents.codePage ? *contents.codePage : fallback;
    MarkdownExport result;
    auto refuse = [&result](const QString &message) {
        result.ok = false;
        result.error = message;
        result.markdown.clear();
        return result;
    };
    const QString pageName = QString::fromStdString(codePage.name());
    auto cannotDecode = [&](const QString &what, size_t byte) {
        return refuse(QStringLiteral("%1 holds bytes that %2 does not read back unchanged (from byte %3 on), so it "
                                     "cannot be written as text")
                          .arg(what, pageName, QString::number(byte)));
    };

    std::string &out = result.markdown;
    size_t badByte = 0;
    // A file that names its code page says so first, so that the build
    // writes it in that page and names it again.
    if (contents.codePage)
        AppendComment(out, {QStringLiteral("codePage=") + QuoteQvlValue(pageName)});
    if (!contents.helpTitle.empty()) {
        const auto helpTitle = Decode(contents.helpTitle, codePage, &badByte);
        if (!helpTitle)
            return cannotDecode(QStringLiteral("the help title"), badByte);
        AppendComment(out, {QStringLiteral("helpTitle=") + QuoteQvlValue(*helpTitle)});
    }
    if (!out.empty())
        out += '\n';

    for (size_t index = 0; index < contents.items.size(); ++index) {
        const HelpItem &item = contents.items[index];
        const auto title = Decode(item.title, codePage, &badByte);
        if (!title)
            return cannotDecode(QStringLiteral("the title of item %1").arg(index + 1), badByte);
        const auto text = Decode(item.text, codePage, &badByte);
        if (!text)
            return cannotDecode(QStringLiteral("the text of ") + Describe(item, *title, index), badByte);

        QStringList attributes;
        if (item.level != 0 && item.level != 1)
            attributes << QStringLiteral("level=%1").arg(item.level);
        if (!(item.format == kBuiltItemFormat)) {
            attributes << QStringLiteral("tabSpaces=%1").arg(item.format.tabSpaces)
                       << QStringLiteral("wordWrap=%1").arg(item.format.wordWrap);
        }
        QString shown = *title;
        if (!FitsHeading(*title)) {
            // The heading shows the title on one line; the comment holds it.
            shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
            shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            shown = DecodeUtf8(TrimBlanks(Utf8(shown)));
            attributes << QStringLiteral("title=") + QuoteQvlValue(*title);
        }
        out += item.level == 0 ? "#" : "##";
        if (!shown.isEmpty())
            out += ' ' + Utf8(shown);
        out += '\n';
        if (!attributes.isEmpty())
            AppendComment(out, attributes);
        out += '\n';

        if (!text->isEmpty()) {
            const QStringList texts = text->split(QStringLiteral("\r\n"));
            std::vector<std::string> lines;
            lines.reserve(static_cast<size_t>(texts.size()));
            for (const QString &line : texts)
                lines.push_back(Utf8(line));
            const std::vector<Form> forms = LineForms(lines, texts);
            for (size_t i = 0; i < lines.size(); ++i) {
                switch (forms[i]) {
                case Form::Plain: out += lines[i] + '\n'; break;
                case Form::Backslash: out += '\\' + lines[i] + '\n'; break;
                case Form::Comment:
                    AppendComment(out, {QStringLiteral("line=") + QuoteQvlValue(texts[static_cast<qsizetype>(i)])});
                    break;
                }
            }
            out += '\n';
        }
    }

    // What was written must build back to the same document.
    const BuildResult built = BuildHelpFile(out, BuildOptions{}, codePage);
    if (!built.ok)
        return refuse(QStringLiteral("the document cannot be written as Markdown: %1").arg(built.error));
    const qsizetype differs = FirstDifference(built.contents, contents);
    if (differs >= 0) {
        const size_t index = static_cast<size_t>(differs);
        return refuse(
            QStringLiteral("item %1 cannot be written as Markdown that builds back to the same item").arg(index + 1));
    }
    if (built.contents.helpTitle != contents.helpTitle)
        return refuse(QStringLiteral("the help title cannot be written as Markdown that builds back unchanged"));
    if (built.contents.codePage != contents.codePage)
        return refuse(
            QStringLiteral("the code page %1 cannot be written as Markdown that builds back to it").arg(pageName));
    return result;
}

} // namespace qv::cli
