// SPDX-License-Identifier: MIT
// The help file as JSON, its strings converted to UTF-8.
#include "jsondump.h"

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

} // namespace

std::string JsonString(const QString &text)
{
    std::string out = "\"";
    qsizetype plainStart = 0;
    // Runs of characters that need no escape go through toUtf8 whole, so that
    // surrogate pairs stay together.
    auto flush = [&](qsizetype end) {
        if (end > plainStart)
            out += text.mid(plainStart, end - plainStart).toUtf8().toStdString();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (NeedsEscape(c)) {
            flush(i);
            AppendEscape(out, c);
            plainStart = i + 1;
        }
    }
    flush(text.size());
    out += '"';
    return out;
}

void WriteJson(std::ostream &out, const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    out << "{\n  \"helpTitle\": " << JsonString(codePage.toUnicode(contents.helpTitle)) << ",\n";
    out << "  \"items\": [";
    bool first = true;
    for (const core::HelpItem &item : contents.items) {
        out << (first ? "\n" : ",\n");
        first = false;
        out << "    {\"title\": " << JsonString(codePage.toUnicode(item.title));
        out << ", \"text\": " << JsonString(codePage.toUnicode(item.text));
        out << ", \"level\": " << item.level;
        out << ", \"tabSpaces\": " << item.format.tabSpaces;
        out << ", \"wordWrap\": " << item.format.wordWrap << '}';
    }
    out << (contents.items.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string DumpJson(const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    std::ostringstream out;
    WriteJson(out, contents, codePage);
    return std::move(out).str();
}

} // namespace qv::cli
