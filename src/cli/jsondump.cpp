// SPDX-License-Identifier: MIT
// The help file as JSON, its strings converted to UTF-8.
#include "jsondump.h"

#include "core/codepage.h"

#include <algorithm>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// Writes text as a JSON string literal at p, encoding UTF-8 as it goes,
// and returns the end. p must have room for 6 bytes a unit and 2 more.
char *EncodeJsonString(char *p, const QString &text)
{
    const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    *p++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
#if defined(__SSE2__)
        // Eight printable ASCII units at a time, as most texts are.
        while (i + 8 <= size) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
            const __m128i printable =
                _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(0x1F)), _mm_cmplt_epi16(v, _mm_set1_epi16(0x7F)));
            const __m128i special =
                _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16('"')), _mm_cmpeq_epi16(v, _mm_set1_epi16('\\')));
            if (_mm_movemask_epi8(_mm_andnot_si128(special, printable)) != 0xFFFF)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(v, v));
            p += 8;
            i += 8;
        }
        if (i >= size)
            break;
#endif
        const char16_t c = units[i];
        if (c < 0x80 && !NeedsEscape(c)) {
            *p++ = static_cast<char>(c);
        } else if (NeedsEscape(c)) {
            std::string escape;
            AppendEscape(escape, c);
            p = std::copy(escape.begin(), escape.end(), p);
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
            // three bytes, within its unit's room).
            const QByteArray replaced = QString(QChar(c)).toUtf8();
            p = std::copy(replaced.begin(), replaced.end(), p);
        } else {
            *p++ = static_cast<char>(0xE0 | (c >> 12));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    *p++ = '"';
    return p;
}

// Writes bytes as a JSON string literal at p, as EncodeJsonString writes
// the same characters, when every byte is ASCII (which every code page that
// opens reads as itself): gives the end, or nullptr at the first byte that
// is not, having written an unknown part. p must have room for 6 bytes a
// byte and 2 more.
char *EncodeJsonAscii(char *p, std::string_view bytes)
{
    const char *from = bytes.data();
    const char *const last = from + bytes.size();
    *p++ = '"';
    while (from < last) {
#if defined(__SSE2__)
        // Sixteen printable bytes at a time, as most of a text is.
        while (last - from >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
            // Signed compares: bytes from 0x80 on are negative, so not above 0x1F.
            const __m128i printable =
                _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(0x1F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x7F)));
            const __m128i special =
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
            const auto plain = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(special, printable)));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
            if (plain != 0xFFFF) {
                // The plain bytes before the first other one stay.
                const auto at = static_cast<unsigned>(__builtin_ctz(~plain));
                p += at;
                from += at;
                break;
            }
            p += 16;
            from += 16;
        }
        if (from >= last)
            break;
#endif
        const auto c = static_cast<unsigned char>(*from++);
        if (c >= 0x80)
            return nullptr;
        if (!NeedsEscape(c)) {
            *p++ = static_cast<char>(c);
            continue;
        }
        std::string escape;
        AppendEscape(escape, c);
        p = std::copy(escape.begin(), escape.end(), p);
    }
    *p++ = '"';
    return p;
}

size_t RoomFor(const QString &text)
{
    return 6 * static_cast<size_t>(text.size()) + 2;
}

// The stream's side of WriteJson: a buffer of its own, handed on in pieces,
// so the stream is called seldom and the document is never held twice.
class JsonWriter final
{
public:
    explicit JsonWriter(std::ostream &out)
        : m_out(out)
        , m_buffer(new char[kPiece])
        , m_capacity(kPiece)
    {
    }
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter &) = delete;
    JsonWriter &operator=(const JsonWriter &) = delete;

    void text(std::string_view s)
    {
        room(s.size());
        m_used = static_cast<size_t>(std::copy(s.begin(), s.end(), m_buffer.get() + m_used) - m_buffer.get());
    }
    void number(std::int32_t value) { text(std::to_string(value)); }
    void string(const QString &value)
    {
        room(RoomFor(value));
        m_used = static_cast<size_t>(EncodeJsonString(m_buffer.get() + m_used, value) - m_buffer.get());
    }
    // A string in the code page: ASCII straight from its bytes, anything
    // else through its characters.
    void string(std::string_view bytes, const core::CodePage &codePage)
    {
        room(6 * bytes.size() + 2);
        if (char *end = EncodeJsonAscii(m_buffer.get() + m_used, bytes)) {
            m_used = static_cast<size_t>(end - m_buffer.get());
            return;
        }
        string(codePage.toUnicode(bytes));
    }

private:
    static constexpr size_t kPiece = size_t{1} << 20;

    void flush()
    {
        m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }
    // Makes room for n more bytes: the buffer goes out first, and grows for
    // a string larger than it.
    void room(size_t n)
    {
        if (m_used + n <= m_capacity)
            return;
        flush();
        if (n > m_capacity) {
            m_buffer.reset(new char[n]);
            m_capacity = n;
        }
    }

    std::ostream &m_out;
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity;
    size_t m_used = 0;
};

} // namespace

std::string JsonString(const QString &text)
{
    std::string out(RoomFor(text), '\0');
    out.resize(static_cast<size_t>(EncodeJsonString(out.data(), text) - out.data()));
    return out;
}

void WriteJson(std::ostream &out, const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    JsonWriter json(out);
    json.text("{\n  \"helpTitle\": ");
    json.string(contents.helpTitle, codePage);
    // Only a file that names its code page says so: the dump of any other
    // file stays as it was.
    if (contents.codePage) {
        json.text(",\n  \"codePage\": ");
        json.string(QString::fromStdString(contents.codePage->name()));
    }
    json.text(",\n  \"items\": [");
    bool first = true;
    for (const core::HelpItem &item : contents.items) {
        json.text(first ? "\n    {\"title\": " : ",\n    {\"title\": ");
        first = false;
        json.string(item.title, codePage);
        json.text(", \"text\": ");
        json.string(item.text, codePage);
        json.text(", \"level\": ");
        json.number(item.level);
        json.text(", \"tabSpaces\": ");
        json.number(item.format.tabSpaces);
        json.text(", \"wordWrap\": ");
        json.number(item.format.wordWrap);
        json.text("}");
    }
    json.text(contents.items.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string DumpJson(const core::HelpFileContents &contents, const core::CodePage &codePage)
{
    std::ostringstream out;
    WriteJson(out, contents, codePage);
    return std::move(out).str();
}

} // namespace qv::cli
