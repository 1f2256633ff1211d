// SPDX-License-Identifier: MIT
#include "codepage.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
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
    size_t flush(char *&out, size_t &outLeft) const { return iconv(m_handle, nullptr, nullptr, &out, &outLeft); }

private:
    iconv_t m_handle;
};

// Converts from in into out, starting at out[used], and grows out whenever
// iconv runs out of room, so that nothing is ever cut off: a stateful or
// wide encoding can need many more bytes than the input has. Returns 0 when
// the whole input is converted, else the errno at which iconv stopped
// (EILSEQ, or EINVAL for a sequence cut off at the end), with in there.
int ConvertGrowing(const Iconv &cd, const char *&in, size_t &inLeft, std::string &out, size_t &used)
{
    for (;;) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t rc = cd.convert(in, inLeft, outPtr, outLeft);
        const int error = errno;
        used = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1))
            return 0;
        if (error != E2BIG)
            return error;
        out.resize(out.size() * 2 + 16);
    }
}

// Writes what the converter still holds (a shift back to the initial state,
// a buffered character), growing out as needed.
void FlushGrowing(const Iconv &cd, std::string &out, size_t &used)
{
    for (;;) {
        char *outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t rc = cd.flush(outPtr, outLeft);
        const int error = errno;
        used = out.size() - outLeft;
        if (rc != static_cast<size_t>(-1) || error != E2BIG)
            return;
        out.resize(out.size() * 2 + 16);
    }
}

// Makes room for n more bytes at out[used].
void Reserve(std::string &out, size_t used, size_t n)
{
    if (out.size() - used < n)
        out.resize(out.size() * 2 + n);
}

// Converts one whole input exactly; false when iconv stops at a sequence it
// cannot convert.
bool ConvertAll(const Iconv &cd, std::string_view input, std::string &output, int *error = nullptr)
{
    cd.reset();
    output.assign(input.size() * 2 + 16, '\0');
    size_t used = 0;
    const char *in = input.data();
    size_t inLeft = input.size();
    const int stopped = ConvertGrowing(cd, in, inLeft, output, used);
    if (error != nullptr)
        *error = stopped;
    if (stopped != 0)
        return false;
    FlushGrowing(cd, output, used);
    output.resize(used);
    return true;
}

std::string Utf16Bytes(const QString &text)
{
    return std::string(reinterpret_cast<const char *>(text.utf16()), static_cast<size_t>(text.size()) * 2);
}

QString FromUtf16Bytes(const std::string &bytes, size_t used)
{
    return QString(reinterpret_cast<const QChar *>(bytes.data()), static_cast<qsizetype>(used / 2));
}

QString Hex(unsigned value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString ByteList(std::string_view bytes)
{
    QStringList parts;
    for (const char c : bytes)
        parts << QStringLiteral("0x") + Hex(static_cast<unsigned char>(c), 2);
    return parts.join(QLatin1Char(' '));
}

QString CharacterList(const QString &text)
{
    QStringList parts;
    for (const char32_t c : text.toUcs4())
        parts << QStringLiteral("U+") + Hex(static_cast<unsigned>(c), 4);
    return parts.join(QLatin1Char(' '));
}

// Runs of ASCII bytes that stateful encodings read as a switch of character
// set: ISO-2022 escapes and shifts, HZ's "~{" and UTF-7's "+".
constexpr std::string_view kShiftProbes[] = {
    "\x1b$B$\"\x1b(B",
    "\x1b$)C\x0e!!\x0f",
    "~{!!~}",
    "+AGE-",
};

constexpr std::uint16_t kNoByte = 0xFFFF;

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
    std::vector<std::uint16_t> fromUnicode; // a byte per UTF-16 unit, or kNoByte
    std::unique_ptr<Iconv> decoder;         // code page -> UTF-16LE
    std::unique_ptr<Iconv> encoder;         // UTF-16LE -> code page
    mutable std::mutex mutex;               // iconv handles are stateful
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
        const Iconv &cd = *m_tables->decoder;
        cd.reset();
        out.assign(16, '\0');
        size_t used = 0;
        const char *in = &byte;
        size_t inLeft = 1;
        const int error = ConvertGrowing(cd, in, inLeft, out, used);
        if (error != 0) {
            if (error == EINVAL)
                singleByte = false;
            // Undefined: the byte keeps its own number.
            m_tables->toUnicode[b] = static_cast<char16_t>(b);
            continue;
        }
        FlushGrowing(cd, out, used);
        if (used != 2) {
            singleByte = false;
            break;
        }
        m_tables->toUnicode[b] =
            static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    }
    m_singleByte = singleByte;
    if (m_singleByte) {
        // Lower bytes win where two map to one character, so encoding is stable.
        m_tables->fromUnicode.assign(0x10000, kNoByte);
        for (int b = 255; b >= 0; --b)
            m_tables->fromUnicode[m_tables->toUnicode[b]] = static_cast<std::uint16_t>(b);
    }
    return true;
}

QString CodePage::unusableReason() const
{
    const Iconv &decoder = *m_tables->decoder;
    const Iconv &encoder = *m_tables->encoder;
    std::string out;

    // Every ASCII byte alone is its character, and back.
    for (int c = 0; c < 0x80; ++c) {
        const char byte = static_cast<char>(c);
        const QString character(QChar(static_cast<char16_t>(c)));
        const QString hexByte = Hex(static_cast<unsigned>(c), 2);
        const QString hexCharacter = Hex(static_cast<unsigned>(c), 4);
        QString problem;
        int error = 0;
        if (!ConvertAll(decoder, std::string_view(&byte, 1), out, &error)) {
            problem = error == EINVAL ? QStringLiteral("it takes the byte 0x%1 for the start of a longer sequence (an "
                                                       "escape or a wider character), not for the ASCII character U+%2")
                                            .arg(hexByte, hexCharacter)
                                      : QStringLiteral("it cannot read the byte 0x%1, the ASCII character U+%2")
                                            .arg(hexByte, hexCharacter);
        } else if (out != Utf16Bytes(character)) {
            problem = QStringLiteral("it reads the byte 0x%1 as %2, not as the ASCII character U+%3")
                          .arg(hexByte,
                               out.empty() ? QStringLiteral("nothing (a switch to other characters)")
                                           : CharacterList(FromUtf16Bytes(out, out.size())),
                               hexCharacter);
        } else if (!ConvertAll(encoder, Utf16Bytes(character), out)) {
            problem = QStringLiteral("it cannot write the ASCII character U+%1").arg(hexCharacter);
        } else if (out != std::string(1, byte)) {
            problem = QStringLiteral("it writes the ASCII character U+%1 as %2, not as the byte 0x%3")
                          .arg(hexCharacter, out.empty() ? QStringLiteral("nothing") : ByteList(out), hexByte);
        }
        if (!problem.isEmpty())
            return problem + QStringLiteral(", and help files keep line ends, tabs and '?' as ASCII bytes");
    }
    // Runs of ASCII bytes read as themselves too: no shift state.
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii.push_back(static_cast<char>(c));
    std::vector<std::string_view> runs{ascii};
    runs.insert(runs.end(), std::begin(kShiftProbes), std::end(kShiftProbes));
    for (const std::string_view run : runs) {
        if (!ConvertAll(decoder, run, out) ||
            out != Utf16Bytes(QString::fromLatin1(run.data(), qsizetype(run.size())))) {
            return QStringLiteral("it keeps a shift state (it reads the ASCII bytes %1 as a switch to other "
                                  "characters), so a character's bytes would depend on the characters before it")
                .arg(ByteList(run));
        }
    }
    if (m_singleByte)
        return {};
    // No sequence of one or two bytes stands for several characters that
    // are not its own bytes one character at a time (TSCII's ligatures,
    // BIG5-HKSCS's composed letters).
    std::string sequence;
    std::string alone;
    for (int lead = 0x80; lead < 0x100; ++lead) {
        for (int trail = -1; trail < 0x100; ++trail) {
            sequence.assign(1, static_cast<char>(lead));
            if (trail >= 0)
                sequence.push_back(static_cast<char>(trail));
            if (!ConvertAll(decoder, sequence, out) || out.size() < 4)
                continue;
            const QString text = FromUtf16Bytes(out, out.size());
            if (text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
                continue;
            std::string joined;
            bool separable = true;
            for (qsizetype i = 0; i < text.size() && separable; ++i) {
                const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                separable = ConvertAll(encoder, Utf16Bytes(text.mid(i, width)), alone);
                joined += alone;
                i += width - 1;
            }
            if (!separable || joined != sequence) {
                return QStringLiteral("it reads the bytes %1 as several characters together (%2), which are not "
                                      "those bytes one character at a time")
                    .arg(ByteList(sequence), CharacterList(text));
            }
        }
    }
    return {};
}

namespace {

// iconv ignores what is not a letter or a digit in a name, and opens the
// locale's character set for a name left empty, so a name with a control
// byte, a blank or a NUL in it (a damaged file's) could open another page
// than the one it spells. Only printable ASCII names with a letter or a
// digit are handed to it.
bool IsCodePageName(std::string_view name)
{
    bool alphanumeric = false;
    for (const char c : name) {
        if (c <= ' ' || c > '~')
            return false;
        alphanumeric = alphanumeric || std::isalnum(static_cast<unsigned char>(c)) != 0;
    }
    return alphanumeric;
}

} // namespace

CodePageOpening CodePage::Open(const std::string &name)
{
    if (!IsCodePageName(name))
        return {nullptr, QStringLiteral("unknown code page %1").arg(QString::fromStdString(name))};
    static std::mutex cacheMutex;
    static std::unordered_map<std::string, CodePageOpening> cache;
    std::string key = name;
    for (char &c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    const std::lock_guard lock(cacheMutex);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    CodePageOpening opening;
    std::shared_ptr<CodePage> page(new CodePage(key));
    if (!page->open()) {
        opening.error = QStringLiteral("unknown code page %1").arg(QString::fromStdString(name));
    } else if (const QString reason = page->unusableReason(); !reason.isEmpty()) {
        opening.error = QStringLiteral("the code page %1 cannot be used: %2").arg(QString::fromStdString(name), reason);
    } else {
        opening.page = std::move(page);
    }
    cache.emplace(key, opening);
    return opening;
}

std::shared_ptr<const CodePage> CodePage::ForName(const std::string &name)
{
    return Open(name).page;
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
    std::string out(bytes.size() * 2 + 16, '\0');
    size_t used = 0;
    const char *in = bytes.data();
    size_t inLeft = bytes.size();
    // A byte that no character starts with stands for itself.
    const auto refused = [&out, &used](unsigned char byte) {
        Reserve(out, used, 2);
        out[used++] = static_cast<char>(byte);
        out[used++] = 0;
    };
    while (inLeft > 0) {
        const char *runStart = in;
        const size_t runUsed = used;
        if (ConvertGrowing(cd, in, inLeft, out, used) == 0)
            break;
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
        used = runUsed;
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
            Reserve(out, used, again.size());
            std::memcpy(out.data() + used, again.data(), again.size());
            used += again.size();
            at += length;
        }
        cd.reset();
    }
    FlushGrowing(cd, out, used);
    return FromUtf16Bytes(out, used);
}

std::string CodePage::encode(const QString &text, std::vector<qsizetype> *unencodable, bool stopAtFirst) const
{
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    // A surrogate pair is one character: one '?' for both halves. A lone
    // high surrogate takes only itself, never the character after it.
    const auto characterWidth = [&](qsizetype i) {
        return QChar::isHighSurrogate(units[i]) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]) ? 2 : 1;
    };

    if (m_singleByte) {
        std::string out(static_cast<size_t>(stopAtFirst ? 0 : size), '\0');
        size_t used = 0;
        const std::uint16_t *table = m_tables->fromUnicode.data();
        for (qsizetype i = 0; i < size; ++i) {
            const std::uint16_t byte = table[units[i]];
            if (byte != kNoByte) {
                if (!stopAtFirst)
                    out[used++] = static_cast<char>(byte);
                continue;
            }
            if (unencodable != nullptr)
                unencodable->push_back(i);
            if (stopAtFirst)
                break;
            out[used++] = '?';
            i += characterWidth(i) - 1;
        }
        out.resize(used);
        return out;
    }

    const std::lock_guard lock(m_tables->mutex);
    const Iconv &cd = *m_tables->encoder;
    cd.reset();
    const char *begin = reinterpret_cast<const char *>(units);
    const char *in = begin;
    size_t inLeft = static_cast<size_t>(size) * 2;
    std::string out(inLeft + 16, '\0');
    size_t used = 0;
    while (inLeft > 0 && ConvertGrowing(cd, in, inLeft, out, used) != 0) {
        const qsizetype at = (in - begin) / 2;
        if (unencodable != nullptr)
            unencodable->push_back(at);
        if (stopAtFirst)
            return {};
        const size_t skip = static_cast<size_t>(characterWidth(at)) * 2;
        Reserve(out, used, 1);
        out[used++] = '?';
        in += skip;
        inLeft -= std::min(skip, inLeft);
        cd.reset();
    }
    FlushGrowing(cd, out, used);
    out.resize(used);
    return out;
}

std::string CodePage::fromUnicode(const QString &text) const
{
    return encode(text, nullptr, false);
}

std::string CodePage::fromUnicode(const QString &text, std::vector<qsizetype> *unencodable) const
{
    return encode(text, unencodable, false);
}

namespace {

// The code point of the UTF-8 sequence at p (before end) and its length, or
// length 0 when the bytes there are no valid sequence.
char32_t DecodeUtf8Sequence(const unsigned char *p, const unsigned char *end, size_t *length)
{
    *length = 0;
    const unsigned lead = *p;
    const auto left = static_cast<size_t>(end - p);
    const auto continuation = [&](size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        *length = 2;
        return ((lead & 0x1F) << 6) | (p[1] & 0x3F);
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        const char32_t c = ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return 0;
        *length = 3;
        return c;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        const char32_t c = ((lead & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        if (c < 0x10000 || c > 0x10FFFF)
            return 0;
        *length = 4;
        return c;
    }
    return 0;
}

} // namespace

size_t CodePage::appendFromUtf8(std::string_view utf8, std::string &out) const
{
    if (!m_singleByte) {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
        std::vector<qsizetype> unencodable;
        out += encode(text, &unencodable, false);
        return unencodable.size();
    }

    // A single-byte page never takes more bytes than UTF-8 does. ASCII is
    // its own bytes in every page that opens, so runs of it are copied.
    const size_t start = out.size();
    out.resize(start + utf8.size());
    char *to = out.data() + start;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const unsigned char *const end = p + utf8.size();
    const std::uint16_t *table = m_tables->fromUnicode.data();
    size_t missing = 0;
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) != 0)
                break;
            std::memcpy(to, p, 8);
            p += 8;
            to += 8;
        }
        while (p < end && *p < 0x80)
            *to++ = static_cast<char>(*p++);
        if (p == end)
            break;
        size_t length = 0;
        const char32_t c = DecodeUtf8Sequence(p, end, &length);
        const std::uint16_t byte = length > 0 && c <= 0xFFFF ? table[c] : kNoByte;
        if (byte == kNoByte) {
            *to++ = '?';
            ++missing;
        } else {
            *to++ = static_cast<char>(byte);
        }
        p += std::max<size_t>(length, 1);
    }
    out.resize(static_cast<size_t>(to - out.data()));
    return missing;
}

bool CodePage::canEncode(const QString &text) const
{
    return firstUnencodable(text) < 0;
}

qsizetype CodePage::firstUnencodable(const QString &text) const
{
    std::vector<qsizetype> first;
    encode(text, &first, true);
    return first.empty() ? -1 : first.front();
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
