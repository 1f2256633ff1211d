// SPDX-License-Identifier: MIT
// Byte strings in the system's ANSI code page and their conversion to Unicode.
#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace qv::core {

// A Windows code page number (1252, 932, ...).
using CodePageId = int;

// The ANSI code page Windows would choose for the user's locale, read from
// LC_ALL, LC_CTYPE or LANG (first one set). The C and POSIX locales, and any
// language not listed, give 1252.
CodePageId SystemCodePage();

// The same choice for one locale name such as "ru_RU.UTF-8".
CodePageId CodePageForLocale(std::string_view locale);

// A converter between one code page's bytes and Unicode.
//
// Decoding never fails: a byte that a single-byte code page leaves undefined
// becomes the Unicode character of the same number, so that every byte
// survives the round trip. Encoding turns a character the code page cannot
// hold into '?', the code page's default character.
class CodePage final
{
public:
    // Opens a code page by its number. Returns nullptr when iconv lacks it.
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
    // True when every character of text can be written in this code page.
    bool canEncode(const QString &text) const;

private:
    struct Tables;
    explicit CodePage(std::string name);
    bool open();
    std::string encode(const QString &text, bool *lossless) const;

    std::string m_name;
    bool m_singleByte = false;
    std::unique_ptr<Tables> m_tables;
};

// Shorthands through the system code page.
QString ToUnicode(std::string_view bytes);
std::string FromUnicode(const QString &text);

} // namespace qv::core
