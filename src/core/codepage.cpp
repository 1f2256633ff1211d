// SPDX-License-Identifier: MIT
#include "codepage.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <unordered_map>

namespace qv::core {

namespace {

struct LanguageCodePage
{
    const char *language;
    CodePageId codePage;
};

// ISO 639 language codes and the ANSI code page Windows uses for each.
constexpr LanguageCodePage kLanguages[] = {
    {"cs", 1250}, {"hu", 1250}, {"pl", 1250}, {"ro", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250}, {"bs", 1250},
    {"sq", 1250}, {"sr", 1251}, {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"kk", 1251},
    {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254}, {"he", 1255},
    {"iw", 1255}, {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"lt", 1257}, {"lv", 1257}, {"et", 1257},
    {"vi", 1258}, {"th", 874},  {"ja", 932},  {"ko", 949},
};

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A raw iconv handle that closes itself.
class Iconv final
{
public:
    Iconv(const std::string &to, const std::string &from)
        : m_handle(iconv_open(to.c_str(), from.c_str()))
    {
    }
    ~Iconv()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    void reset() const { iconv(m_handle, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as it can; returns iconv's result and leaves errno.
    size_t convert(const char *&in, size_t &inLeft, char *&out, size_t &outLeft) const
    {
        return iconv(m_handle, const_cast<char **>(&in), &inLeft, &out, &outLeft);
    }
    // Writes any shift state or buffered character.
    void flush(char *&out, size_t &outLeft) const { iconv(m_handle, nullptr, nullptr, &out, &outLeft); }

private:
    iconv_t m_handle;
};

// Converts one whole input; false when iconv stops at an invalid sequence.
bool ConvertAll(const Iconv &cd, std::string_view input, std::string &output, int *error)
{
    cd.reset();
    output.assign(input.size() * 4 + 16, '\0');
    const char *in = input.data();
    size_t inLeft = input.size();
    char *out = output.data();
    size_t outLeft = output.size();
    const size_t rc = cd.convert(in, inLeft, out, outLeft);
    if (rc == static_cast<size_t>(-1)) {
        *error = errno;
        return false;
    }
    cd.flush(out, outLeft);
    output.resize(output.size() - outLeft);
    return true;
}

QString FromUtf16Bytes(const std::string &bytes)
{
    return QString(reinterpret_cast<const QChar *>(bytes.data()), static_cast<qsizetype>(bytes.size() / 2));
}

} // namespace

CodePageId CodePageForLocale(std::string_view locale)
{
    const std::string name = Lower(locale);
    if (name.empty() || name == "c" || name == "posix" || name.starts_with("c."))
        return 1252;
    const std::string language = name.substr(0, name.find_first_of("_.@"));
    const std::string territory = [&] {
        const auto underscore = name.find('_');
        if (underscore == std::string::npos)
            return std::string();
        return name.substr(underscore + 1, name.find_first_of(".@", underscore) - underscore - 1);
    }();
    if (language == "zh")
        return (territory == "tw" || territory == "hk" || territory == "mo") ? 950 : 936;
    if (language == "sr" && name.find("@latin") != std::string::npos)
        return 1250;
    for (const auto &entry : kLanguages) {
        if (language == entry.language)
            return entry.codePage;
    }
    return 1252;
}

CodePageId SystemCodePage()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return CodePageForLocale(value);
    }
    return 1252;
}

// Single-byte code pages use two tables built once; multi-byte ones convert
// through iconv on every call, stepping over what it refuses.
struct CodePage::Tables
{
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, unsigned char> fromUnicode;
    std::unique_ptr<Iconv> decoder; // code page -> UTF-16LE
    std::unique_ptr<Iconv> encoder; // UTF-16LE -> code page
    mutable std::mutex mutex;       // iconv handles are stateful
};

CodePage::CodePage(std::string name)
    : m_name(std::move(name))
    , m_tables(std::make_unique<Tables>())
{
}

CodePage::~CodePage() = default;

bool CodePage::open()
{
    m_tables->decoder = std::make_unique<Iconv>("UTF-16LE", m_name);
    m_tables->encoder = std::make_unique<Iconv>(m_name, "UTF-16LE");
    if (!m_tables->decoder->valid() || !m_tables->encoder->valid())
        return false;

    // A code page is single-byte when no byte starts a longer sequence
    // (iconv reports EINVAL for such a lead byte alone) and every defined
    // byte decodes to one UTF-16 unit.
    bool singleByte = true;
    std::string out;
    for (int b = 0; b < 256 && singleByte; ++b) {
        const char byte = static_cast<char>(b);
        int error = 0;
        if (!ConvertAll(*m_tables->decoder, std::string_view(&byte, 1), out, &error)) {
            if (error == EINVAL)
                singleByte = false;
            // Undefined: the byte keeps its own number.
            m_tables->toUnicode[b] = static_cast<char16_t>(b);
            continue;
        }
        if (out.size() != 2) {
            singleByte = false;
            break;
        }
        m_tables->toUnicode[b] =
            static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    }
    m_singleByte = singleByte;
    if (m_singleByte) {
        // Lower bytes win where two map to one character, so encoding is stable.
        for (int b = 255; b >= 0; --b)
            m_tables->fromUnicode[m_tables->toUnicode[b]] = static_cast<unsigned char>(b);
    }
    return true;
}

std::shared_ptr<const CodePage> CodePage::ForName(const std::string &name)
{
    static std::mutex cacheMutex;
    static std::unordered_map<std::string, std::shared_ptr<const CodePage>> cache;
    std::string key = name;
    for (char &c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const std::lock_guard lock(cacheMutex);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::shared_ptr<CodePage> page(new CodePage(key));
    if (!page->open())
        return nullptr;
    cache.emplace(key, page);
    return page;
}

std::shared_ptr<const CodePage> CodePage::ForId(CodePageId id)
{
    return ForName("CP" + std::to_string(id));
}

std::shared_ptr<const CodePage> CodePage::System()
{
    static const std::shared_ptr<const CodePage> system = [] {
        auto page = ForId(SystemCodePage());
        return page ? page : ForId(1252);
    }();
    return system;
}

QString CodePage::toUnicode(std::string_view bytes) const
{
    if (m_singleByte) {
        QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
        QChar *out = text.data();
        for (const char c : bytes)
            *out++ = QChar(m_tables->toUnicode[static_cast<unsigned char>(c)]);
        return text;
    }

    // Multi-byte: convert in runs; a byte iconv refuses becomes the character
    // of the same number, as for single-byte pages, and the run goes on.
    const std::lock_guard lock(m_tables->mutex);
    const Iconv &cd = *m_tables->decoder;
    cd.reset();
    std::string out(bytes.size() * 4 + 16, '\0');
    const char *in = bytes.data();
    size_t inLeft = bytes.size();
    char *outPtr = out.data();
    size_t outLeft = out.size();
    const auto refused = [&](unsigned char byte) {
        *outPtr++ = static_cast<char>(byte);
        *outPtr++ = 0;
        outLeft -= 2;
    };
    while (inLeft > 0) {
        const char *runStart = in;
        char *runOut = outPtr;
        if (cd.convert(in, inLeft, outPtr, outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: four output bytes per input byte is enough
        cd.reset();
        // EILSEQ, or EINVAL for a lead byte cut off at the end. Usually iconv
        // stops at the refused sequence; some converters (CP949) take the
        // refused pair in first. Converting the taken bytes again tells the
        // two apart; in the second case they go one character at a time.
        const std::string_view taken(runStart, static_cast<size_t>(in - runStart));
        std::string again;
        int error = 0;
        if (taken.empty() || ConvertAll(cd, taken, again, &error)) {
            if (inLeft == 0)
                break;
            refused(static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
            cd.reset();
            continue;
        }
        outLeft += static_cast<size_t>(outPtr - runOut);
        outPtr = runOut;
        for (size_t at = 0; at < taken.size();) {
            // The shortest sequence from here that converts; none: a refused byte.
            size_t length = 0;
            for (size_t n = 1; n <= 4 && at + n <= taken.size(); ++n) {
                if (ConvertAll(cd, taken.substr(at, n), again, &error)) {
                    length = n;
                    break;
                }
                if (error != EINVAL)
                    break; // refused, not cut short
            }
            if (length == 0) {
                refused(static_cast<unsigned char>(taken[at]));
                ++at;
                continue;
            }
            std::memcpy(outPtr, again.data(), again.size());
            outPtr += again.size();
            outLeft -= again.size();
            at += length;
        }
        cd.reset();
    }
    cd.flush(outPtr, outLeft);
    out.resize(out.size() - outLeft);
    return FromUtf16Bytes(out);
}

std::string CodePage::encode(const QString &text, bool *lossless) const
{
    *lossless = true;
    if (m_singleByte) {
        std::string out;
        out.reserve(static_cast<size_t>(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            const auto it = m_tables->fromUnicode.find(unit);
            if (it != m_tables->fromUnicode.end()) {
                out.push_back(static_cast<char>(it->second));
                continue;
            }
            *lossless = false;
            out.push_back('?');
            // A surrogate pair is one character: one '?' for both halves.
            if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
        return out;
    }

    const std::lock_guard lock(m_tables->mutex);
    const Iconv &cd = *m_tables->encoder;
    cd.reset();
    const char *in = reinterpret_cast<const char *>(text.utf16());
    size_t inLeft = static_cast<size_t>(text.size()) * 2;
    std::string out(inLeft * 2 + 16, '\0');
    char *outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (cd.convert(in, inLeft, outPtr, outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: two output bytes per input unit of two is enough
        *lossless = false;
        const char16_t unit =
            static_cast<char16_t>(static_cast<unsigned char>(in[0]) | (static_cast<unsigned char>(in[1]) << 8));
        // A surrogate pair is one character: one '?' for both halves. A lone
        // high surrogate takes only itself, never the character after it.
        size_t skip = 2;
        if (QChar::isHighSurrogate(unit) && inLeft >= 4) {
            const char16_t following =
                static_cast<char16_t>(static_cast<unsigned char>(in[2]) | (static_cast<unsigned char>(in[3]) << 8));
            if (QChar::isLowSurrogate(following))
                skip = 4;
        }
        *outPtr++ = '?';
        --outLeft;
        in += skip;
        inLeft -= std::min(skip, inLeft);
        cd.reset();
    }
    cd.flush(outPtr, outLeft);
    out.resize(out.size() - outLeft);
    return out;
}

std::string CodePage::fromUnicode(const QString &text) const
{
    bool lossless = true;
    return encode(text, &lossless);
}

bool CodePage::canEncode(const QString &text) const
{
    bool lossless = true;
    encode(text, &lossless);
    return lossless;
}

QString ToUnicode(std::string_view bytes)
{
    return CodePage::System()->toUnicode(bytes);
}

std::string FromUnicode(const QString &text)
{
    return CodePage::System()->fromUnicode(text);
}

} // namespace qv::core
