// SPDX-License-Identifier: MIT
#include "core/displaytext.h"

#include "core/codepage.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

namespace qv::core {

namespace {

using Table = std::array<unsigned char, 256>;

// Lower-case byte of each byte of a single-byte code page.
const Table &LowerTableOf(const core::CodePage &codePage)
{
    static std::mutex mutex;
    static std::map<std::string, Table> tables;
    const std::lock_guard lock(mutex);
    auto it = tables.find(codePage.name());
    if (it != tables.end())
        return it->second;
    Table table{};
    for (int b = 0; b < 256; ++b) {
        table[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
        if (!codePage.isSingleByte()) {
            if (b >= 'A' && b <= 'Z')
                table[static_cast<size_t>(b)] = static_cast<unsigned char>(b - 'A' + 'a');
            continue;
        }
        const char byte = static_cast<char>(b);
        const QString upper = codePage.toUnicode(std::string_view(&byte, 1));
        const QString lower = upper.toLower();
        if (lower == upper || !codePage.canEncode(lower))
            continue;
        const std::string encoded = codePage.fromUnicode(lower);
        if (encoded.size() == 1)
            table[static_cast<size_t>(b)] = static_cast<unsigned char>(encoded[0]);
    }
    return tables.emplace(codePage.name(), table).first->second;
}

// One character of a byte string: how many bytes it takes and its text.
struct Piece
{
    int bytes = 1;
    QString text;
};

// Splits bytes into characters. A single-byte code page gives one piece per
// byte; for a multi-byte one each decoded character is encoded again to
// learn its length, and a string that does not survive that (invalid
// sequences) is taken byte by byte.
std::vector<Piece> SplitCharacters(std::string_view bytes, const core::CodePage &codePage)
{
    std::vector<Piece> pieces;
    pieces.reserve(bytes.size());
    if (!codePage.isSingleByte()) {
        const QString all = codePage.toUnicode(bytes);
        size_t used = 0;
        for (qsizetype i = 0; i < all.size();) {
            const qsizetype units = (all[i].isHighSurrogate() && i + 1 < all.size()) ? 2 : 1;
            Piece piece;
            piece.text = all.mid(i, units);
            piece.bytes = static_cast<int>(codePage.fromUnicode(piece.text).size());
            used += static_cast<size_t>(piece.bytes);
            pieces.push_back(std::move(piece));
            i += units;
        }
        if (used == bytes.size() && codePage.fromUnicode(all) == std::string(bytes))
            return pieces;
        pieces.clear();
    }
    for (const char byte : bytes)
        pieces.push_back({1, codePage.toUnicode(std::string_view(&byte, 1))});
    return pieces;
}

} // namespace

const std::array<unsigned char, 256> &LowerTable(const core::CodePage &codePage)
{
    return LowerTableOf(codePage);
}

std::string AnsiLower(std::string_view bytes, const core::CodePage &codePage)
{
    std::string out(bytes);
    if (codePage.isSingleByte()) {
        const Table &table = LowerTableOf(codePage);
        for (char &c : out)
            c = static_cast<char>(table[static_cast<unsigned char>(c)]);
        return out;
    }
    // Multi-byte code pages: only one-byte characters are lowered, so that a
    // trail byte of a double-byte character is never touched.
    size_t offset = 0;
    for (const Piece &piece : SplitCharacters(bytes, codePage)) {
        if (piece.bytes == 1) {
            const unsigned char b = static_cast<unsigned char>(out[offset]);
            if (b >= 'A' && b <= 'Z')
                out[offset] = static_cast<char>(b - 'A' + 'a');
        }
        offset += static_cast<size_t>(piece.bytes);
    }
    return out;
}

QString DisplayText(std::string_view bytes, const core::CodePage &codePage)
{
    // The text TextPositions shows, made without its position maps: a
    // single-byte code page decodes byte by byte, so the whole string
    // decodes at once to the same characters.
    bytes = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    QString text;
    if (codePage.isSingleByte()) {
        text = codePage.toUnicode(bytes);
    } else {
        for (const Piece &piece : SplitCharacters(bytes, codePage))
            text += piece.text;
    }
    if (!text.contains(QLatin1Char('\r')))
        return text;
    // CR LF, or a CR alone, is one line break.
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r')) {
            folded += text[i];
            continue;
        }
        folded += QLatin1Char('\n');
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    return folded;
}

TextPositions::TextPositions(std::string_view bytes, const core::CodePage &codePage, ZeroByte zero)
{
    const size_t shown = zero == ZeroByte::EndsText ? std::min(bytes.find('\0'), bytes.size()) : bytes.size();
    const std::vector<Piece> pieces = SplitCharacters(bytes.substr(0, shown), codePage);
    m_byteToDisplay.reserve(bytes.size() + 1);
    m_displayToByte.reserve(shown + 1);
    int byteOffset = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces[i];
        const int position = static_cast<int>(m_display.size());
        int bytesTaken = piece.bytes;
        QString text = piece.text;
        if (text == QLatin1String("\r")) {
            text = QStringLiteral("\n");
            if (i + 1 < pieces.size() && pieces[i + 1].text == QLatin1String("\n")) {
                bytesTaken += pieces[i + 1].bytes;
                ++i;
            }
        }
        for (int b = 0; b < bytesTaken; ++b)
            m_byteToDisplay.push_back(position);
        for (qsizetype u = 0; u < text.size(); ++u)
            m_displayToByte.push_back(byteOffset);
        m_display += text;
        byteOffset += bytesTaken;
    }
    const int end = static_cast<int>(m_display.size());
    while (m_byteToDisplay.size() <= bytes.size())
        m_byteToDisplay.push_back(end);
    m_displayToByte.push_back(byteOffset);
}

int TextPositions::toDisplay(int byteOffset) const
{
    if (m_byteToDisplay.empty() || byteOffset < 0)
        return 0;
    const size_t i = std::min(static_cast<size_t>(byteOffset), m_byteToDisplay.size() - 1);
    return m_byteToDisplay[i];
}

int TextPositions::toBytes(int displayPosition) const
{
    if (m_displayToByte.empty() || displayPosition < 0)
        return 0;
    const size_t i = std::min(static_cast<size_t>(displayPosition), m_displayToByte.size() - 1);
    return m_displayToByte[i];
}

bool TextPositions::isBoundary(int byteOffset) const
{
    if (byteOffset < 0 || static_cast<size_t>(byteOffset) >= m_byteToDisplay.size())
        return false;
    return toBytes(toDisplay(byteOffset)) == byteOffset;
}

bool TextPositions::selectsExactly(int start, int end) const
{
    return start < end && isBoundary(start) && isBoundary(end) && toDisplay(start) < toDisplay(end);
}

bool SelectsExactly(std::string_view bytes, const core::CodePage &codePage, ZeroByte zero, int start, int end)
{
    const int size = static_cast<int>(bytes.size());
    if (start < 0 || end > size || start >= end)
        return false;
    if (!codePage.isSingleByte())
        return TextPositions(bytes, codePage, zero).selectsExactly(start, end);
    // One character a byte; only a line break's CR LF is two bytes.
    const auto insideLineBreak = [&](int at) {
        return at > 0 && at < size && bytes[at - 1] == '\r' && bytes[at] == '\n';
    };
    if (insideLineBreak(start) || insideLineBreak(end))
        return false;
    return zero == ZeroByte::IsCharacter ||
           bytes.substr(0, static_cast<size_t>(end)).find('\0') == std::string_view::npos;
}

} // namespace qv::core
