// SPDX-License-Identifier: MIT
// Where the spelling check finds its dictionaries, which locale names
// choose among them and where the personal word list is kept.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::spelling {

struct SpellingSetup
{
    QStringList dictionaryFolders;
    // Best first; none: no dictionary is chosen at start.
    QStringList localeNames;
    QString personalWordsPath;
};

// This system's folders, the user's locale and the personal word list in
// the user's XDG data folder.
SpellingSetup SystemSpellingSetup();

} // namespace qv::spelling
