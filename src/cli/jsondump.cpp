// SPDX-License-Identifier: MIT
// The help file as JSON, its strings converted to UTF-8.
#include "jsondump.h"

#include <algorithm>
#include <sstream>

namespace qv::cli {

namespace {

void AppendEscape(std::string &out, char16_t c)
{
    switch (c) {
    case u'"': out += "\\\""; return;
    case u'\\': out += "\\\\"; return;
    case u'\b': out += "\\b"; return;
    case u'\f': out += "\\f"; return;
    case u'\n': out += "\\n"; return;
    case u'\r': out += "\\r"; return;
    case u'\t': out += "\\t"; return;
    default: break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[(c >> 4) & 0xF];
    out += kHex[c & 0xF];
}

bool NeedsEscape(char16_t c)
{
    return c < 0x20 || c == u'"' || c == u'\\' || (c >= 0x7F && c <= 0x9F);
}

// Appends text as a JSON string literal, encoding UTF-8 as it goes: no
// piece of the text is copied on the way.
void AppendJsonString(std::string &out, const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // Room for the worst case (every unit an escape of six bytes), written
    // through a pointer and cut to what was written.
    const size_t start = out.size();
    out.resize(start + 6 * static_cast<size_t>(size) + 2);
    char *p = out.data() + start;
    *p++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (NeedsEscape(c)) {
            std::string escape;
            AppendEscape(escape, c);
            p = std::copy(escape.begin(), escape.end(), p);
        } else if (c < 0x80) {
            *p++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *p++ = static_cast<char>(0xC0 | (c >> 6));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(c, units[++i]);
            *p++ = static_cast<char>(0xF0 | (code >> 18));
            *p++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A surrogate without its other half: as Qt writes it (at most
            // three bytes, within the two units' room).
            const QByteArray replaced = QString(QChar(c)).toUtf8();
            p = std::copy(replaced.begin(), replaced.end(), p);
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    out.resize(static_cast<size_t>(p - out.data()));
}

} // namespace

std::string JsonString(const QString &text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()) + 2);
    AppendJsonString(out, text);
    return out;
}

void WriteJson(std::ostream &out, const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    // The items are laid out in a buffer that goes to the stream whenever it
    // holds a good piece, so the stream is called seldom and the document
    // is never held twice.
    constexpr size_t kPiece = size_t{1} << 16;
    std::string buffer;
    buffer.reserve(2 * kPiece);
    const auto number = [&buffer](std::int32_t value) { buffer += std::to_string(value); };
    buffer += "{\n  \"helpTitle\": ";
    AppendJsonString(buffer, codePage.toUnicode(contents.helpTitle));
    buffer += ",\n  \"items\": [";
    bool first = true;
    for (const core::HelpItem &item : contents.items) {
        buffer += first ? "\n" : ",\n";
        first = false;
        buffer += "    {\"title\": ";
        AppendJsonString(buffer, codePage.toUnicode(item.title));
        buffer += ", \"text\": ";
        AppendJsonString(buffer, codePage.toUnicode(item.text));
        buffer += ", \"level\": ";
        number(item.level);
        buffer += ", \"tabSpaces\": ";
        number(item.format.tabSpaces);
        buffer += ", \"wordWrap\": ";
        number(item.format.wordWrap);
        buffer += '}';
        if (buffer.size() >= kPiece) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    buffer += contents.items.empty() ? "]\n}\n" : "\n  ]\n}\n";
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

std::string DumpJson(const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    std::ostringstream out;
    WriteJson(out, contents, codePage);
    return std::move(out).str();
}

} // namespace qv::cli
