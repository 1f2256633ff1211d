// SPDX-License-Identifier: MIT
// Byte strings of the help file as the viewer's controls show them: the
// display text, the mapping between byte offsets and character positions,
// and the code page's lower-casing.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace qv::core {
class CodePage;
}

namespace qv::core {

// The code page's lower-casing, byte for byte: the result has the length of
// the input, and a character the code page cannot lower in place stays.
std::string AnsiLower(std::string_view bytes, const core::CodePage &codePage);

// The Unicode form of a string as a control shows it: it ends at the first
// zero byte, and CR LF (or a lone CR) becomes one line break.
QString DisplayText(std::string_view bytes, const core::CodePage &codePage);

// A text as the text box shows it, with the mapping between 0-based byte
// offsets in the file's string and 0-based positions in the display text.
class TextPositions final
{
public:
    TextPositions() = default;
    TextPositions(std::string_view bytes, const core::CodePage &codePage);

    const QString &display() const { return m_display; }
    // An offset inside a character or line break maps to its start; one
    // past the shown part maps to the end of the display text.
    int toDisplay(int byteOffset) const;
    int toBytes(int displayPosition) const;

private:
    QString m_display;
    std::vector<int> m_byteToDisplay; // one entry per byte offset, 0..size
    std::vector<int> m_displayToByte; // one entry per display position, 0..length
};

} // namespace qv::core
