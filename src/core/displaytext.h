// SPDX-License-Identifier: MIT
// Byte strings of the help file as the viewer's controls show them: the
// display text, the mapping between byte offsets and character positions,
// and the code page's lower-casing.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {
class CodePage;
}

namespace qv::core {

// The lower-case byte of every byte of a single-byte code page (a byte
// without a lower-case form in the code page maps to itself); for a
// multi-byte code page only A-Z are lowered here.
const std::array<unsigned char, 256> &LowerTable(const core::CodePage &codePage);

// The code page's lower-casing, byte for byte: the result has the length of
// the input, and a character the code page cannot lower in place stays.
std::string AnsiLower(std::string_view bytes, const core::CodePage &codePage);

// The Unicode form of a string as a control shows it: it ends at the first
// zero byte, and CR LF (or a lone CR) becomes one line break.
QString DisplayText(std::string_view bytes, const core::CodePage &codePage);

// How a text box treats a zero byte: the viewer's ends the text there, the
// main window's shows it as a character like any other.
enum class ZeroByte { EndsText, IsCharacter };

// A text as the text box shows it, with the mapping between 0-based byte
// offsets in the file's string and 0-based positions in the display text.
class TextPositions final
{
public:
    TextPositions() = default;
    TextPositions(std::string_view bytes, const core::CodePage &codePage, ZeroByte zero = ZeroByte::EndsText);

    const QString &display() const { return m_display; }
    // An offset inside a character or line break maps to its start; one
    // past the shown part maps to the end of the display text.
    int toDisplay(int byteOffset) const;
    int toBytes(int displayPosition) const;
    // True when the bytes start..end (0-based, end exclusive) are exactly
    // the characters of a non-empty display range: both ends fall between
    // characters (never inside one, nor between the CR and LF of a line
    // break) and inside the shown part.
    bool selectsExactly(int start, int end) const;

private:
    bool isBoundary(int byteOffset) const;

    QString m_display;
    std::vector<int> m_byteToDisplay; // one entry per byte offset, 0..size
    std::vector<int> m_displayToByte; // one entry per display position, 0..length
};

// The same test for one occurrence without building the whole mapping where
// the code page allows it (a single-byte code page looks at the bytes around
// the ends only).
bool SelectsExactly(std::string_view bytes, const core::CodePage &codePage, ZeroByte zero, int start, int end);

} // namespace qv::core
