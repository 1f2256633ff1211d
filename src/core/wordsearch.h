// SPDX-License-Identifier: MIT
// A search for several words at once, apart from any widget: an item holds
// the words when its text holds every one of them, case-insensitive as the
// text search of the windows is; the hits are every occurrence of any word.
#pragma once

#include "core/textsearch.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

class CodePage;

// One occurrence of a word in a text: 0-based byte offsets, end exclusive.
struct WordHit
{
    int start = 0;
    int end = 0;
    bool operator==(const WordHit &) const = default;
};

class WordSearch final
{
public:
    // The words of text, split at blanks, tabs and line breaks; a word given
    // twice is searched once. wholeWord: an occurrence counts only where no
    // ASCII letter or digit stands right before or after it.
    WordSearch(const QString &text, bool wholeWord, const CodePage &codePage);

    bool empty() const { return m_words.empty(); }
    // The words as the user typed them, lower-cased, joined by one blank.
    const QString &shownText() const { return m_shownText; }

    // The first hit of an item whose text holds every word: the one that
    // starts first. -1 when some word is not in text.
    int firstHit(std::string_view text, std::string &buffer) const;
    // Every hit in text, by start; a hit that overlaps an earlier one is
    // left out, so that no two selections cover the same byte.
    std::vector<WordHit> hits(std::string_view text) const;

private:
    // The first accepted occurrence of word at or after from (1-based), 0 when none.
    int findFrom(const FoldedSearch &word, std::string_view prepared, int from) const;

    std::vector<FoldedSearch> m_words;
    QString m_shownText;
    bool m_wholeWord = false;
};

} // namespace qv::core
