// SPDX-License-Identifier: MIT
#include "wordsearch.h"

#include "core/codepage.h"
#include "core/displaytext.h"

#include <QRegularExpression>

#include <algorithm>

namespace qv::core {

WordSearch::WordSearch(const QString &text, bool wholeWord, const CodePage &codePage)
    : m_wholeWord(wholeWord)
{
    static const QRegularExpression kSpace(QStringLiteral("\\s+"));
    QStringList shown;
    for (const QString &word : text.split(kSpace, Qt::SkipEmptyParts)) {
        // Duplicates are judged on these lower-cased bytes, so "Cat cat" is one word.
        std::string lower = AnsiLower(codePage.fromUnicode(word), codePage);
        if (lower.empty())
            continue;
        const bool known =
            std::any_of(m_words.begin(), m_words.end(), [&lower](const FoldedSearch &w) { return w.text() == lower; });
        if (known)
            continue;
        // Has to come before the next statement, which moves lower away.
        shown.append(codePage.toUnicode(lower));
        m_words.emplace_back(std::move(lower), codePage);
    }
    m_shownText = shown.join(QLatin1Char(' '));
}

int WordSearch::findFrom(const FoldedSearch &word, std::string_view prepared, int from) const
{
    const int last = static_cast<int>(prepared.size()) - word.length() + 1;
    while (from <= last) {
        const int pos = word.findForward(prepared, from);
        if (pos == 0)
            return 0;
        if (!m_wholeWord || word.isWholeWord(prepared, pos))
            return pos;
        // Goes on one byte after the rejected start: for the whole word "ab" in "abc ab", position
        // 1 is rejected and the search from 2 finds 5.
        from = pos + 1;
    }
    return 0;
}

int WordSearch::firstHit(std::string_view text, std::string &buffer) const
{
    if (m_words.empty())
        return -1;
    int first = -1;
    for (const FoldedSearch &word : m_words) {
        const std::string_view prepared = word.prepare(text, buffer);
        const int pos = findFrom(word, prepared, 1);
        // One missing word decides for the whole item; the remaining words are not searched.
        if (pos == 0)
            return -1;
        if (first < 0 || pos - 1 < first)
            first = pos - 1;
    }
    return first;
}

// Unlike firstHit, this does not ask for every word: one that is missing just adds no hits.
std::vector<WordHit> WordSearch::hits(std::string_view text) const
{
    std::vector<WordHit> all;
    std::string buffer;
    for (const FoldedSearch &word : m_words) {
        const std::string_view prepared = word.prepare(text, buffer);
        // Stepping by one byte also collects overlapping occurrences; "aa" in "aaaa" gives 0-2,
        // 1-3 and 2-4, of which the last loop keeps 0-2 and 2-4.
        for (int pos = findFrom(word, prepared, 1); pos != 0; pos = findFrom(word, prepared, pos + 1))
            all.push_back({pos - 1, pos - 1 + word.length()});
    }
    // At equal starts the longer hit sorts first and so is the one kept: "cart" wins over "car".
    std::sort(all.begin(), all.end(), [](const WordHit &a, const WordHit &b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    std::vector<WordHit> kept;
    for (const WordHit &hit : all) {
        // Ends are exclusive, so hits that only touch are both kept. Comparing with the last kept
        // hit is enough, as starts ascend.
        if (kept.empty() || hit.start >= kept.back().end)
            kept.push_back(hit);
    }
    return kept;
}

} // namespace qv::core
