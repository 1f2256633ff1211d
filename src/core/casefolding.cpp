// SPDX-License-Identifier: MIT
#include "core/casefolding.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <bitset>
#include <map>
#include <utility>

namespace qv::core {

namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;

FoldedCharacter Single(char32_t c)
{
    FoldedCharacter folded;
    folded.characters[0] = c;
    return folded;
}

// Qt folds one character into one (Unicode's simple folding) and upper- or
// lower-cases with the mappings into several characters. A character whose
// full upper case is several (ß: SS, ﬁ: FI, ᾳ: ΑΙ) folds into their simple
// foldings; İ, whose lower case is two, into those; and a character whose
// simple folding is one of these (ẞ into ß) into what that one folds into.
class Expansions final
{
public:
    Expansions()
    {
        for (char32_t c = 0x80; c <= kLastCharacter; ++c) {
            const QChar::Category category = QChar::category(c);
            if (category != QChar::Letter_Uppercase && category != QChar::Letter_Lowercase &&
                category != QChar::Letter_Titlecase)
                continue;
            const QString text = QString::fromUcs4(&c, 1);
            QList<uint> mapped = text.toUpper().toUcs4();
            if (mapped.size() < 2)
                mapped = text.toLower().toUcs4();
            if (mapped.size() < 2 || mapped.size() > 3)
                continue;
            FoldedCharacter folded;
            folded.count = static_cast<int>(mapped.size());
            for (qsizetype i = 0; i < mapped.size(); ++i)
                folded.characters[static_cast<size_t>(i)] = QChar::toCaseFolded(static_cast<char32_t>(mapped[i]));
            m_table.emplace_back(c, folded);
        }
        std::vector<std::pair<char32_t, FoldedCharacter>> through;
        for (char32_t c = 0x80; c <= kLastCharacter; ++c) {
            const char32_t simple = QChar::toCaseFolded(c);
            if (simple == c || find(c) != nullptr)
                continue;
            if (const FoldedCharacter *folded = find(simple))
                through.emplace_back(c, *folded);
        }
        m_table.insert(m_table.end(), through.begin(), through.end());
        std::sort(m_table.begin(), m_table.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (char32_t c = 0; c < m_folds.size(); ++c)
            m_folds[c] = QChar::toCaseFolded(c) != c || find(c) != nullptr;
    }

    // False for a character of the Basic Multilingual Plane that folds into
    // itself, most of them (CJK, symbols), which a search then compares as
    // they are.
    bool mayFold(char32_t c) const { return c >= m_folds.size() || m_folds[c]; }

    const FoldedCharacter *find(char32_t c) const
    {
        const auto it = std::lower_bound(m_table.begin(), m_table.end(), c,
                                         [](const auto &entry, char32_t wanted) { return entry.first < wanted; });
        return it != m_table.end() && it->first == c ? &it->second : nullptr;
    }

private:
    std::vector<std::pair<char32_t, FoldedCharacter>> m_table;
    std::bitset<0x10000> m_folds;
};

const Expansions &ExpansionTable()
{
    static const Expansions table;
    return table;
}

} // namespace

FoldedCharacter CaseFold(char32_t c)
{
    if (c < 0x80)
        return Single(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const Expansions &table = ExpansionTable();
    if (!table.mayFold(c))
        return Single(c);
    if (const FoldedCharacter *folded = table.find(c))
        return *folded;
    return Single(QChar::toCaseFolded(c));
}

QString CaseFolded(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const FoldedCharacter folded = CaseFold(c);
        out += QString::fromUcs4(folded.characters.data(), folded.count);
    }
    return out;
}

const std::vector<char32_t> &FoldsBeginningWith(char32_t c)
{
    static const std::map<char32_t, std::vector<char32_t>> inverse = [] {
        std::map<char32_t, std::vector<char32_t>> out;
        for (char32_t x = 0; x <= kLastCharacter; ++x) {
            const FoldedCharacter folded = CaseFold(x);
            if (folded.count > 1 || folded.characters[0] != x)
                out[folded.characters[0]].push_back(x);
        }
        return out;
    }();
    static const std::vector<char32_t> none;
    const auto it = inverse.find(c);
    return it != inverse.end() ? it->second : none;
}

bool IsWordCharacter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return QChar::isLetter(c) || QChar::isDigit(c) || QChar::isMark(c);
}

bool IsUnspacedScript(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar: return true;
    default: return false;
    }
}

} // namespace qv::core
