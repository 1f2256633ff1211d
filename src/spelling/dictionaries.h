// SPDX-License-Identifier: MIT
// The hunspell dictionaries installed on the system (an .aff and a .dic
// file of the same name, such as en_US), and the one the user's locale
// asks for.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qv::spelling {

struct Dictionary
{
    QString name; // the files' base name: "en_US", "de_DE", "fr"
    QString affixPath;
    QString wordsPath;
};

// Every dictionary in folders, sorted by name; a name found in two folders
// counts once, from the first.
std::vector<Dictionary> InstalledDictionaries(const QStringList &folders);

// Where dictionaries are installed: the hunspell folders of the XDG data
// folders ($XDG_DATA_HOME first, then $XDG_DATA_DIRS, where Debian's
// hunspell-* packages install theirs in /usr/share/hunspell).
QStringList SystemDictionaryFolders();

// The locale names that decide the dictionary, best first, from the
// variables that decide the language of messages: LANGUAGE (a list, only
// when the locale is not C or POSIX), then the first set of LC_ALL,
// LC_MESSAGES and LANG. read gives a variable's value.
QStringList LocaleNames(const std::function<QString(const char *)> &read);
QStringList SystemLocaleNames();

// The dictionary for the first locale name that one matches: its language
// and territory exactly ("de_DE.UTF-8@euro" takes de_DE), else a dictionary
// of the language alone ("fr"), else the first of that language ("en_GB"
// takes en_US). Nothing for C and POSIX, or when no name matches.
std::optional<Dictionary> DictionaryForLocales(const QStringList &localeNames,
                                               const std::vector<Dictionary> &dictionaries);

// The dictionary's language and territory in their own language, such as
// "Deutsch (Deutschland)"; the name itself when the locale does not know it.
QString DictionaryDisplayName(const QString &name);

} // namespace qv::spelling
