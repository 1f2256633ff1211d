// SPDX-License-Identifier: MIT
// The user's personal word list: the words added to the dictionary from the
// text box's context menu, kept for every later session and every
// dictionary, one word a line in UTF-8.
#pragma once

#include "core/atomicwrite.h"

#include <QString>
#include <QStringList>

namespace qv::spelling {

inline constexpr auto kPersonalWordsFileName = "words.txt";

class PersonalWords final
{
public:
    explicit PersonalWords(QString path);
    // $XDG_DATA_HOME/Marrowfen/appQuorvel/words.txt ($XDG_DATA_HOME is
    // ~/.local/share when it is not set).
    static QString DefaultPath();

    const QString &path() const { return m_path; }
    // The words of the file, in its order; none when it is missing.
    QStringList load() const;
    // Adds a word to the file, read again first so that a word another
    // window added meanwhile stays. Creates the folder when it is missing.
    core::WriteResult add(const QString &word) const;

private:
    QString m_path;
};

} // namespace qv::spelling
