// SPDX-License-Identifier: MIT
// Byte strings in the system's ANSI code page and their conversion to Unicode.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

// A Windows code page number (1252, 932, ...).
using CodePageId = int;

// The ANSI code page Windows would choose for the user's locale, read from
// LC_ALL, LC_CTYPE or LANG (first one set). The C and POSIX locales, and any
// language not listed, give 1252.
CodePageId SystemCodePage();

// The same choice for one locale name such as "ru_RU.UTF-8".
CodePageId CodePageForLocale(std::string_view locale);

class CodePage;

// A code page opened by name, or why it could not be.
struct CodePageOpening
{
    std::shared_ptr<const CodePage> page;
    QString error; // names the code page; empty when page is set
};

// A converter between one code page's bytes and Unicode.
//
// Decoding never fails: a byte that a single-byte code page leaves undefined
// becomes the Unicode character of the same number, so that every byte
// survives the round trip. Encoding turns a character the code page cannot
// hold into '?', the code page's default character. Both convert the whole
// string, however many bytes a character takes.
//
// Only code pages that work the way help files use them open: every byte
// 0x00 to 0x7F is its ASCII character (line ends, tabs and the '?' written for
// a missing character are ASCII bytes in the file), and a string's bytes are
// its characters' bytes one after the other, with no shift state and no byte
// sequence that stands for several characters together (the text search and
// the display map bytes to characters one character at a time). Stateful
// encodings (ISO-2022-JP, UTF-7, HZ), UTF-16 and UTF-32, EBCDIC and pages that
// give ASCII bytes other meanings (SHIFT_JIS's 0x5C yen) are refused.
class CodePage final
{
public:
    // Opens a code page by its iconv name, or says why it cannot be used.
    static CodePageOpening Open(const std::string &name);
    // Opens a code page by its number. Returns nullptr when iconv lacks it
    // or it cannot be used.
    static std::shared_ptr<const CodePage> ForId(CodePageId id);
    // Opens a code page by its iconv name ("CP1252", "WINDOWS-1251", "UTF-8").
    static std::shared_ptr<const CodePage> ForName(const std::string &name);
    // The system's ANSI code page; falls back to 1252.
    static std::shared_ptr<const CodePage> System();

    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    const std::string &name() const { return m_name; }
    bool isSingleByte() const { return m_singleByte; }

    QString toUnicode(std::string_view bytes) const;
    std::string fromUnicode(const QString &text) const;
    // The same, adding to unencodable the UTF-16 index of every character
    // written as '?' (a surrogate pair by its first half).
    std::string fromUnicode(const QString &text, std::vector<qsizetype> *unencodable) const;
    // Appends the bytes of UTF-8 text in this code page to out, '?' for each
    // character the code page cannot hold, and returns how many there were:
    // the same bytes as fromUnicode() gives for the text decoded (a U+FEFF at
    // its start kept). Meant for valid UTF-8; on a single-byte page each byte
    // that starts no valid sequence counts as one character it cannot hold.
    size_t appendFromUtf8(std::string_view utf8, std::string &out) const;
    // True when every character of text can be written in this code page.
    bool canEncode(const QString &text) const;
    // The UTF-16 index of the first character the code page cannot hold, or
    // -1 when it can hold them all.
    qsizetype firstUnencodable(const QString &text) const;

private:
    struct Tables;
    explicit CodePage(std::string name);
    bool open();
    QString unusableReason() const;
    std::string encode(const QString &text, std::vector<qsizetype> *unencodable, bool stopAtFirst) const;

    std::string m_name;
    bool m_singleByte = false;
    std::unique_ptr<Tables> m_tables;
};

// Shorthands through the system code page.
QString ToUnicode(std::string_view bytes);
std::string FromUnicode(const QString &text);

} // namespace qv::core
