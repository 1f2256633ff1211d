// SPDX-License-Identifier: MIT
// The installed dictionaries, and the one the locale's variables choose.
#include "spelling/dictionaries.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::spelling {
namespace {

// Tests the way from the locale's variables to a dictionary in three stages: variables become an
// ordered list of locale names, those names pick one entry from the installed dictionaries, and
// the installed ones are found by looking through folders. The first two stages get made-up input,
// a hash of variables and a list built from names alone, so they depend on neither the environment
// nor the disk. One test reads the system's own folders and needs real dictionaries there.
std::vector<Dictionary> Named(const QStringList &names)
{
    std::vector<Dictionary> dictionaries;
    for (const QString &name : names)
        dictionaries.push_back({name, name + ".aff", name + ".dic"});
    return dictionaries;
}

struct LocaleCase
{
    const char *what;
    QHash<QString, QString> variables;
    QStringList expected;
};

TEST(LocaleNamesTest, FromTheVariablesOfMessages)
{
    const std::vector<LocaleCase> cases = {
        {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {"LC_ALL before LC_MESSAGES before LANG",
         {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         {"fr_FR.UTF-8"}},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"de_DE.UTF-8"}},
        {"LANGUAGE's list first", {{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, {"fr", "de", "en_US.UTF-8"}},
        {"LANGUAGE ignored under C", {{"LANGUAGE", "fr:de"}, {"LC_ALL", "C.UTF-8"}}, {"C.UTF-8"}},
        {"LANGUAGE ignored without a locale", {{"LANGUAGE", "fr"}}, {}},
        {"nothing set", {}, {}},
    };
    for (const LocaleCase &c : cases) {
        // A variable missing from the hash comes back as a null QString, which is how these cases
        // express "not set". The names keep their codeset, as in "de_DE.UTF-8"; dropping it is
        // left to DictionaryForLocales.
        const QStringList names = LocaleNames([&](const char *variable) { return c.variables.value(variable); });
        EXPECT_EQ(names, c.expected) << c.what;
    }
}

struct ChoiceCase
{
    const char *what;
    QStringList locales;
    QString expected; // "" for none
};

TEST(DictionaryForLocalesTest, LanguageAndTerritoryThenTheLanguage)
{
    // The order matters: de_AT and en_AU stand before de_DE and en_US, so taking simply the first
    // entry of a language would fail the cases for the usual territory. Only French has an entry
    // without a territory.
    const std::vector<Dictionary> installed =
        Named({"de_AT", "de_BE", "de_DE", "en_AU", "en_US", "fr", "fr_BE", "fr_CA", "fr_FR"});
    const std::vector<ChoiceCase> cases = {
        {"exact, codeset and modifier dropped", {"de_DE.UTF-8@euro"}, "de_DE"},
        {"exact, not the usual territory", {"fr_CA.UTF-8"}, "fr_CA"},
        {"the language alone has a dictionary of its own", {"fr"}, "fr"},
        {"a territory without one: the language alone", {"fr_CH.UTF-8"}, "fr"},
        {"a territory without one: the usual territory", {"en_GB.UTF-8"}, "en_US"},
        {"a language code alone: the usual territory, not the first", {"de"}, "de_DE"},
        {"a written with a dash", {"de-AT"}, "de_AT"},
        {"the first name with a dictionary wins", {"pt_BR", "de_CH.UTF-8", "fr"}, "de_DE"},
        {"no dictionary of the language", {"pt_BR.UTF-8"}, ""},
        {"C", {"C.UTF-8"}, ""},
        {"POSIX", {"POSIX"}, ""},
        {"nothing", {}, ""},
    };
    // With "pt_BR", "de_CH.UTF-8", "fr", the second name already settles on de_DE by its fallback;
    // the exact match of the third is not reached.
    for (const ChoiceCase &c : cases) {
        const std::optional<Dictionary> chosen = DictionaryForLocales(c.locales, installed);
        EXPECT_EQ(chosen ? chosen->name : QString(), c.expected) << c.what;
    }
}

// Leaves an empty file, so the search can be judged by file names only. ASSERT_TRUE returns from
// the function it stands in, which therefore has to return void.
void Touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(InstalledDictionariesTest, PairsOnlyAndTheFirstFolderFirst)
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second");
    QDir().mkpath(first);
    QDir().mkpath(second);
    Touch(first + "/en_US.aff");
    Touch(first + "/en_US.dic");
    // An affix file alone, and a hyphenation file, are no dictionaries.
    Touch(first + "/xx_XX.aff");
    Touch(first + "/hyph_en_US.dic");
    Touch(second + "/en_US.aff");
    Touch(second + "/en_US.dic");
    Touch(second + "/de_DE.aff");
    Touch(second + "/de_DE.dic");

    // The folder that was never made adds nothing and does not spoil the others. en_US lies in
    // both folders but is listed once, with the first folder's paths; de_DE comes ahead of it
    // although it is in the second folder, so the result does not follow folder order.
    const std::vector<Dictionary> found = InstalledDictionaries({first, second, dir.filePath("missing")});
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].name, "de_DE");
    EXPECT_EQ(found[1].name, "en_US");
    EXPECT_EQ(found[1].affixPath, first + "/en_US.aff");
    EXPECT_EQ(found[1].wordsPath, first + "/en_US.dic");
}

TEST(InstalledDictionariesTest, DebiansFolderIsLookedIn)
{
    // The dictionaries scripts/install-deps.sh installs.
    const std::vector<Dictionary> found = InstalledDictionaries(SystemDictionaryFolders());
    QStringList names;
    for (const Dictionary &dictionary : found)
        names.append(dictionary.name);
    // Looks for names rather than comparing the whole list, as a machine may have more
    // dictionaries installed.
    for (const char *name : {"en_US", "de_DE", "fr_FR"})
        EXPECT_TRUE(names.contains(name)) << name << " in " << names.join(' ').toStdString();
}

TEST(DictionaryDisplayNameTest, InTheirOwnLanguage)
{
    EXPECT_EQ(DictionaryDisplayName("de_DE"), "Deutsch (Deutschland)");
    EXPECT_EQ(DictionaryDisplayName("en_US"), "American English (United States)");
    EXPECT_EQ(DictionaryDisplayName("fr"), "français");
    // A code of no known language is given back as it is.
    EXPECT_EQ(DictionaryDisplayName("xx_YY"), "xx_YY");
}

} // namespace
} // namespace qv::spelling
