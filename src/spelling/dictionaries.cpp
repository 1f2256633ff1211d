// SPDX-License-Identifier: MIT
#include "dictionaries.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace qv::spelling {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; "de-DE" -> "de_DE".
QString BareLocale(const QString &name)
{
    // Either suffix may be missing: section gives the whole name when the separator is not there,
    // so "de_DE@euro" loses its tail as well.
    QString bare = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    bare.replace(QLatin1Char('-'), QLatin1Char('_'));
    return bare;
}

// "de_DE" gives "de", and a name without an underscore comes back whole. Lower case lets callers
// compare two results directly.
QString LanguageOf(const QString &bare)
{
    return bare.section(QLatin1Char('_'), 0, 0).toLower();
}

// Works on the bare name, so "C.UTF-8" counts as C too.
bool IsCLocale(const QString &name)
{
    const QString bare = BareLocale(name);
    return bare == QLatin1String("C") || bare == QLatin1String("POSIX");
}

} // namespace

std::vector<Dictionary> InstalledDictionaries(const QStringList &folders)
{
    std::vector<Dictionary> found;
    QSet<QString> names;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // The names are compared here rather than through a name filter,
        // whose pattern Qt would compile to a regular expression.
        const QStringList files = dir.entryList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &affix : files) {
            if (!affix.endsWith(QLatin1String(".aff")))
                continue;
            const QString name = QFileInfo(affix).completeBaseName();
            const QString words = dir.filePath(name + QStringLiteral(".dic"));
            // hunspell's own hyphenation and thesaurus files sit beside the
            // dictionaries under other names; only pairs count.
            if (names.contains(name) || !QFileInfo(words).isFile() || !QFileInfo(words).isReadable())
                continue;
            // Only a complete pair claims the name: a lone en_US.aff in the first folder does not
            // hide a full pair in the second.
            names.insert(name);
            found.push_back({name, dir.filePath(affix), words});
        }
    }
    // Names are unique by now, so the result does not depend on folder order. DictionaryForLocales
    // relies on this when it takes the first dictionary of a language.
    std::sort(found.begin(), found.end(), [](const Dictionary &a, const Dictionary &b) { return a.name < b.name; });
    return found;
}

QStringList SystemDictionaryFolders()
{
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("hunspell"),
                                     QStandardPaths::LocateDirectory);
}

QStringList LocaleNames(const std::function<QString(const char *)> &read)
{
    QString locale;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = read(variable);
        // An empty value counts as unset: with LC_ALL empty and LC_MESSAGES "de_DE.UTF-8", the
        // latter is taken and LANG is not read.
        if (!locale.isEmpty())
            break;
    }
    QStringList names;
    // As for messages, LANGUAGE counts only once a locale other than C is set.
    if (!locale.isEmpty() && !IsCLocale(locale)) {
        for (const QString &name : read("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
            names.append(name);
    }
    // The locale itself comes last, C included. LANGUAGE "fr:en" with LANG "de_DE.UTF-8" gives fr,
    // en, de_DE.UTF-8; LANG "C" gives just C, for which DictionaryForLocales chooses nothing.
    if (!locale.isEmpty())
        names.append(locale);
    return names;
}

QStringList SystemLocaleNames()
{
    return LocaleNames([](const char *variable) { return qEnvironmentVariable(variable); });
}

std::optional<Dictionary> DictionaryForLocales(const QStringList &localeNames,
                                               const std::vector<Dictionary> &dictionaries)
{
    for (const QString &name : localeNames) {
        // C ends the search instead of being skipped, so names after it are not tried.
        if (IsCLocale(name))
            return std::nullopt;
        const QString bare = BareLocale(name);
        const QString language = LanguageOf(bare);
        if (language.isEmpty())
            continue;
        // The language's usual territory ("de" is de_DE, "en" en_US).
        const QString usual = QLocale(language).name();
        // Weaker matches, pointing into dictionaries. They wait until the loop ends, as an exact
        // match further on still beats them.
        const Dictionary *languageAlone = nullptr;
        const Dictionary *usualTerritory = nullptr;
        const Dictionary *sameLanguage = nullptr;
        for (const Dictionary &dictionary : dictionaries) {
            if (dictionary.name.compare(bare, Qt::CaseInsensitive) == 0)
                return dictionary;
            if (LanguageOf(dictionary.name) != language)
                continue;
            if (dictionary.name.compare(language, Qt::CaseInsensitive) == 0)
                languageAlone = &dictionary;
            else if (dictionary.name.compare(usual, Qt::CaseInsensitive) == 0)
                usualTerritory = &dictionary;
            else if (sameLanguage == nullptr)
                sameLanguage = &dictionary;
        }
        // A weak match for an early name wins over an exact one for a later name: for de_AT then
        // en_US, with de_DE and en_US installed, de_DE is taken.
        for (const Dictionary *best : {languageAlone, usualTerritory, sameLanguage}) {
            if (best != nullptr)
                return *best;
        }
    }
    return std::nullopt;
}

QString DictionaryDisplayName(const QString &name)
{
    const QLocale locale(name);
    // QLocale falls back to C for a name it does not know.
    if (locale.language() == QLocale::C || LanguageOf(name) != LanguageOf(locale.name()))
        return name;
    QString language = locale.nativeLanguageName();
    // A name without a territory shows the language only, since QLocale would fill in the usual
    // one and "de" would read like de_DE.
    if (!name.contains(QLatin1Char('_')))
        return language;
    return QStringLiteral("%1 (%2)").arg(language, locale.nativeTerritoryName());
}

} // namespace qv::spelling
