// SPDX-License-Identifier: MIT
#include "words.h"

#include <QTextBoundaryFinder>

namespace qv::spelling {

namespace {

bool IsBlank(QChar c)
{
    return c.isSpace();
}

// The run of non-blank characters around a word looks like an address:
// a scheme ("https://"), a mail address, or a host name ("www.").
bool InAddress(QStringView text, qsizetype start, qsizetype end)
{
    qsizetype from = start;
    while (from > 0 && !IsBlank(text[from - 1]))
        --from;
    qsizetype to = end;
    while (to < text.size() && !IsBlank(text[to]))
        ++to;
    const QStringView run = text.sliced(from, to - from);
    return run.contains(QLatin1String("://")) || run.contains(QLatin1Char('@')) ||
           run.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool Checkable(QStringView word)
{
    if (word.size() > kLongestWord)
        return false;
    bool letter = false;
    for (const QChar c : word) {
        if (c.isDigit() || c == QLatin1Char('_'))
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// The checkable words of text[from, to), positions counted in text.
void CollectWords(QStringView text, qsizetype from, qsizetype to, std::vector<WordSpan> &words)
{
    const QStringView part = text.sliced(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, part.data(), static_cast<int>(part.size()));
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end >= 0; end = finder.toNextBoundary()) {
        const QStringView word = part.sliced(start, end - start);
        if (Checkable(word) && !InAddress(text, from + start, from + end))
            words.push_back({from + start, end - start});
        start = end;
    }
}

} // namespace

std::vector<WordSpan> CheckableWords(QStringView text)
{
    std::vector<WordSpan> words;
    CollectWords(text, 0, text.size(), words);
    return words;
}

std::optional<WordSpan> CheckableWordAt(QStringView text, qsizetype position)
{
    if (position < 0 || position > text.size())
        return std::nullopt;
    // Only the line around the position is looked at.
    qsizetype from = position;
    while (from > 0 && text[from - 1] != QLatin1Char('\n'))
        --from;
    qsizetype to = position;
    while (to < text.size() && text[to] != QLatin1Char('\n'))
        ++to;
    std::vector<WordSpan> words;
    CollectWords(text, from, to, words);
    for (const WordSpan &word : words) {
        if (word.start <= position && position <= word.start + word.length)
            return word;
    }
    return std::nullopt;
}

} // namespace qv::spelling
