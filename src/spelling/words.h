// SPDX-License-Identifier: MIT
// The words of a text that the spelling check looks at: Unicode words (an
// apostrophe inside one, as in "don't" or "l'homme", belongs to it) with
// at least one letter. Words with digits or underscores (names, codes) and
// the words of a web or mail address are left alone.
#pragma once

#include <QStringView>

#include <optional>
#include <vector>

namespace qv::spelling {

struct WordSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const WordSpan &, const WordSpan &) = default;
};

// Longer words are not checked (hunspell takes words of up to 100 characters).
inline constexpr qsizetype kLongestWord = 100;

std::vector<WordSpan> CheckableWords(QStringView text);
// The checkable word that position lies in or ends at (the caret right
// after a word counts as on it).
std::optional<WordSpan> CheckableWordAt(QStringView text, qsizetype position);

} // namespace qv::spelling
