// SPDX-License-Identifier: MIT
// Which words of a text the check looks at.
#include "spelling/words.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv::spelling {
namespace {

QStringList Words(const QString &text)
{
    QStringList words;
    for (const WordSpan &span : CheckableWords(text))
        words.append(text.sliced(span.start, span.length));
    return words;
}

struct WordsCase
{
    const char *what;
    QString text;
    QStringList expected;
};

TEST(CheckableWordsTest, LettersOutsideNamesAndAddresses)
{
    const std::vector<WordsCase> cases = {
        {"words and punctuation", "Hello, world! (Twice.)", {"Hello", "world", "Twice"}},
        {"an apostrophe inside a word", "don't l'homme aujourd\u2019hui", {"don't", "l'homme", "aujourd\u2019hui"}},
        {"letters beyond ASCII", "Straße über Ærø", {"Straße", "über", "Ærø"}},
        {"digits and underscores: names", "abc123 my_name 42 x", {"x"}},
        {"web and mail addresses",
         "see https://exmple.org/pth or www.exmple.org, mail me@exmple.org now",
         {"see", "or", "mail", "now"}},
        {"line breaks and tabs", "one\ntwo\tthree", {"one", "two", "three"}},
        {"a word too long for hunspell", QString(101, 'a') + " ok", {"ok"}},
        {"nothing to check", " \n--- 12 ", {}},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(Words(c.text), c.expected) << c.what;
}

TEST(CheckableWordAtTest, InTheWordOrRightAfterIt)
{
    const QString text = "first line\nsecnd word, x9";
    struct Case
    {
        qsizetype position;
        std::optional<WordSpan> expected;
    };
    const std::vector<Case> cases = {
        {0, WordSpan{0, 5}},                          // at its start
        {3, WordSpan{0, 5}},                          // inside
        {5, WordSpan{0, 5}},                          // right after it, the caret's place
        {11, WordSpan{11, 5}},                        // the next line's first word
        {16, WordSpan{11, 5}}, {21, WordSpan{17, 4}}, // after "word", on the comma
        {22, std::nullopt},                           // between the comma and x9
        {24, std::nullopt},                           // in x9, which is not checked
        {-1, std::nullopt},    {26, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckableWordAt(text, c.position), c.expected) << "at " << c.position;
}

} // namespace
} // namespace qv::spelling
