// SPDX-License-Identifier: MIT
// The languages the messages are read in, picked from the environment as
// gettext picks a catalogue.
#include "core/translations.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

// Runs a table of made-up environments through MessageLanguages and compares each returned list
// with the expected one, order included. Every row becomes a test of its own. The test body passes
// a lookup that answers from the row's map instead of the process's environment, so a row states
// all the variables it depends on.
struct LanguageCase
{
    const char *name;
    // A variable left out of the map counts as unset: the lookup answers a null QString for it.
    std::map<std::string, QString> environment;
    QStringList expected;
};

class MessageLanguagesTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(MessageLanguagesTest, FollowsTheLocaleVariables)
{
    const LanguageCase &c = GetParam();
    const QStringList languages = qv::core::MessageLanguages([&c](const char *name) {
        const auto found = c.environment.find(name);
        return found == c.environment.end() ? QString() : found->second;
    });
    EXPECT_EQ(languages, c.expected) << c.name;
}

const QString kGerman = QStringLiteral("de_DE.UTF-8");

// In the last row LANGUAGE ":fr_BE::" yields one entry, its empty parts dropped. LANG
// "fr_BE.UTF-8@euro" without codeset and modifier is fr_BE again, so the list holds it once.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLanguagesTest,
    testing::Values(
        LanguageCase{"nothing set", {}, {}}, LanguageCase{"LANG alone", {{"LANG", kGerman}}, {QStringLiteral("de_DE")}},
        LanguageCase{"LC_MESSAGES before LANG",
                     {{"LANG", kGerman}, {"LC_MESSAGES", QStringLiteral("fr_FR.UTF-8")}},
                     {QStringLiteral("fr_FR")}},
        LanguageCase{
            "LC_ALL before both",
            {{"LANG", kGerman}, {"LC_MESSAGES", QStringLiteral("fr_FR.UTF-8")}, {"LC_ALL", QStringLiteral("C.UTF-8")}},
            {}},
        LanguageCase{"LANGUAGE first, the locale's language after",
                     {{"LANG", kGerman}, {"LANGUAGE", QStringLiteral("fr:en")}},
                     {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("de_DE")}},
        LanguageCase{"LANGUAGE is ignored in the C locale",
                     {{"LANG", QStringLiteral("C")}, {"LANGUAGE", QStringLiteral("de")}},
                     {}},
        LanguageCase{"LANGUAGE is ignored in the POSIX locale",
                     {{"LC_ALL", QStringLiteral("POSIX")}, {"LANGUAGE", QStringLiteral("de")}},
                     {}},
        LanguageCase{"a modifier and empty entries",
                     {{"LANG", QStringLiteral("fr_BE.UTF-8@euro")}, {"LANGUAGE", QStringLiteral(":fr_BE::")}},
                     {QStringLiteral("fr_BE")}}),
    [](const testing::TestParamInfo<LanguageCase> &info) {
        // GoogleTest wants unique test names of letters, digits and underscores: "LANG alone"
        // becomes "LANG_alone". Two names differing only in punctuation would collide.
        std::string name = info.param.name;
        // The cast matters because std::isalnum is undefined for negative char values.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
