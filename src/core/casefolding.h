// SPDX-License-Identifier: MIT
// Unicode's full case folding, one character at a time, as the search of a
// UTF-8 document compares texts: Qt's simple folding, and the characters
// that fold into several (ß into ss, the ligature ﬁ into fi, İ into i and a
// combining dot).
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qv::core {

// The folded form of one character: one to three characters.
struct FoldedCharacter
{
    std::array<char32_t, 3> characters{};
    int count = 1;
};

// The full case folding of c (c itself when it has none).
FoldedCharacter CaseFold(char32_t c);

// The full case folding of a whole text.
QString CaseFolded(const QString &text);

// Every character other than c whose folded form begins with c (for 's':
// 'S', the long s, ß and its capital, and the ligatures ﬅ and ﬆ), in
// ascending order.
const std::vector<char32_t> &FoldsBeginningWith(char32_t c);

// True for a letter, a decimal digit or a combining mark: what a whole word
// may not touch in a UTF-8 document.
bool IsWordCharacter(char32_t c);

// True for a character of a script written without blanks between words
// (Han, Hiragana, Katakana, Thai...): every character of one is a word edge.
bool IsUnspacedScript(char32_t c);

} // namespace qv::core
