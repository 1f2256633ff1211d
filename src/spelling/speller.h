// SPDX-License-Identifier: MIT
// One hunspell dictionary opened for checking words and suggesting others.
// Every call may come from any thread: the text box's check runs on a
// thread of its own while the context menu asks for suggestions.
#pragma once

#include "spelling/dictionaries.h"
#include "spelling/words.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Hunspell;

namespace qv::core {
class CodePage;
}

namespace qv::spelling {

class Speller final
{
public:
    // Nothing when the dictionary's files cannot be read or name an
    // encoding that cannot be converted.
    static std::shared_ptr<Speller> Open(const Dictionary &dictionary);
    ~Speller();
    Speller(const Speller &) = delete;
    Speller &operator=(const Speller &) = delete;

    const Dictionary &dictionary() const { return m_dictionary; }

    // True for a word the dictionary or the accepted words know, in any of
    // the letter cases the dictionary allows ("Word" at a sentence's start).
    bool isCorrect(const QString &word) const;
    // The dictionary's suggestions for a word, best first.
    QStringList suggestions(const QString &word) const;
    // A word accepted from now on, with its usual case forms.
    void accept(const QString &word);

    // The misspelt words of text, in order. cancelled is asked between words:
    // once it says true the check stops and gives what it found so far.
    std::vector<WordSpan> misspellings(QStringView text, const std::function<bool()> &cancelled = {}) const;

private:
    Speller(Dictionary dictionary, std::unique_ptr<Hunspell> hunspell, std::shared_ptr<const core::CodePage> codePage);
    std::string encode(const QString &word) const;
    QString decode(const std::string &bytes) const;
    bool checkLocked(const QString &word) const;

    const Dictionary m_dictionary;
    mutable QMutex m_mutex;
    std::unique_ptr<Hunspell> m_hunspell;
    // The dictionary's encoding; nullptr for UTF-8.
    std::shared_ptr<const core::CodePage> m_codePage;
    // The answers so far: a text checked again asks hunspell only for the
    // words it has not seen.
    mutable QHash<QString, bool> m_answers;
};

} // namespace qv::spelling
