// SPDX-License-Identifier: MIT
// Real dictionaries: known mistakes found where they are, suggestions, words
// accepted, a dictionary in ISO 8859-1, and the personal word list.
#include "spelling/personalwords.h"
#include "spelling/speller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv::spelling {
namespace {

// Runs the spell checker on real dictionaries, on a tiny one written to a temporary folder and on
// files that do not exist, then tests the personal word list through its file. The real
// dictionaries are looked up by name in the system's folders, with null where one is missing, so
// the tests assert the pointer before using it. Mistakes come back as spans of the text, which a
// second helper cuts out so that cases can compare words.
std::shared_ptr<Speller> Installed(const QString &name)
{
    for (const Dictionary &dictionary : InstalledDictionaries(SystemDictionaryFolders())) {
        if (dictionary.name == name)
            return Speller::Open(dictionary);
    }
    return nullptr;
}

// Keeps the order of the spans and any repeats, so a mistake found twice is listed twice.
QStringList Wrong(const Speller &speller, const QString &text)
{
    QStringList words;
    for (const WordSpan &span : speller.misspellings(text))
        words.append(text.sliced(span.start, span.length));
    return words;
}

TEST(SpellerTest, KnownMistakesOfAnEnglishText)
{
    const std::shared_ptr<Speller> english = Installed("en_US");
    ASSERT_TRUE(english) << "the en_US dictionary of hunspell-en-us";
    const QString text = "This sentense has two mistaks.\nThe rest of it isn't wrong, "
                         "and \"Hello\" at a sentence's start is fine.";
    const std::vector<WordSpan> wrong = english->misspellings(text);
    ASSERT_EQ(wrong.size(), 2U);
    // "This " takes positions 0 to 4, so "sentense" starts at 5 with 8 letters; "mistaks" starts
    // at 22 with 7. The size is asserted first because both entries are indexed.
    EXPECT_EQ(wrong[0], (WordSpan{5, 8}));
    EXPECT_EQ(wrong[1], (WordSpan{22, 7}));
    EXPECT_TRUE(english->suggestions("sentense").contains("sentence"));
    EXPECT_TRUE(english->suggestions("mistaks").contains("mistakes"));
}

struct LanguageCase
{
    const char *dictionary;
    QString text;
    QStringList wrong;
};

TEST(SpellerTest, GermanAndFrenchWordsInUtf8Dictionaries)
{
    // The French mistake is reported together with its article, as the one word "l'ecole", while
    // "L'homme" and "aujourd'hui" pass.
    const std::vector<LanguageCase> cases = {
        {"de_DE", "Die Straße ist schön, aber der Fehller ist grß.", {"Fehller", "grß"}},
        {"fr_FR", "L'homme a été très heureux aujourd'hui, mais l'ecole est fermé.", {"l'ecole"}},
    };
    for (const LanguageCase &c : cases) {
        const std::shared_ptr<Speller> speller = Installed(c.dictionary);
        ASSERT_TRUE(speller) << c.dictionary;
        EXPECT_EQ(Wrong(*speller, c.text), c.wrong) << c.dictionary;
    }
    // The pointers can be used unchecked here: the loop's ASSERT_TRUE has already ended the test
    // if either dictionary was missing.
    EXPECT_TRUE(Installed("de_DE")->suggestions("Fehller").contains("Fehler"));
    EXPECT_TRUE(Installed("fr_FR")->suggestions("ecole").contains("école"));
}

TEST(SpellerTest, AcceptedWordsAreCorrectInTheirCaseForms)
{
    const std::shared_ptr<Speller> english = Installed("en_US");
    ASSERT_TRUE(english);
    // Checked once first, so that an answer kept from before would show.
    EXPECT_FALSE(english->isCorrect("quorvel"));
    english->accept("quorvel");
    // Accepting the lower case form covers the capitalised and the all-capitals one; "qorvel"
    // shows that other unknown words are still reported.
    EXPECT_EQ(Wrong(*english, "quorvel Quorvel QUORVEL qorvel"), QStringList({"qorvel"}));
}

TEST(SpellerTest, ACheckCancelledStopsEarly)
{
    const std::shared_ptr<Speller> english = Installed("en_US");
    ASSERT_TRUE(english);
    int asked = 0;
    // The callback answers false twice and true the third time. It is asked before each word, so
    // "wrnog" and "one" are checked and the second "wrnog" is not: one mistake, three questions,
    // and what was found before the stop is kept.
    const std::vector<WordSpan> wrong =
        english->misspellings(QStringLiteral("wrnog one wrnog two wrnog three"), [&] { return ++asked > 2; });
    EXPECT_EQ(wrong.size(), 1U);
    EXPECT_EQ(asked, 3);
}

// A dictionary whose files are in ISO 8859-1, as older dictionaries are.
TEST(SpellerTest, ALatin1Dictionary)
{
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its bytes are on disk before Speller::Open reads
    // them.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The SET line declares the encoding; the byte e9 is "é" in ISO 8859-1 and would not be valid
    // UTF-8 here.
    write("xx_XX.aff", "SET ISO8859-1\nTRY esianrtolcdugmphbyfvkwz\xe9\n");
    write("xx_XX.dic", "2\ncaf\xe9\nthe\n");
    const std::shared_ptr<Speller> speller =
        Speller::Open({"xx_XX", dir.filePath("xx_XX.aff"), dir.filePath("xx_XX.dic")});
    ASSERT_TRUE(speller);
    // "café" passes only if the word is converted to the dictionary's encoding before the lookup.
    EXPECT_EQ(Wrong(*speller, QString::fromUtf8("the café the cafe")), QStringList({"cafe"}));
    EXPECT_TRUE(speller->suggestions("cafe").contains(QString::fromUtf8("café")));
}

TEST(SpellerTest, UnreadableFilesOpenNothing)
{
    EXPECT_FALSE(Speller::Open({"none", "/nonexistent/none.aff", "/nonexistent/none.dic"}));
}

TEST(PersonalWordsTest, AddedOnceKeptWithOthersWords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data/Marrowfen/appQuorvel/words.txt");
    const PersonalWords words(path);
    EXPECT_TRUE(words.load().isEmpty());
    // The folder is made on the first word.
    ASSERT_TRUE(words.add("Quorvel").ok);
    ASSERT_TRUE(words.add(QString::fromUtf8("Straßenbahnhaltestellé")).ok);
    // Adding a word already in the list succeeds but writes no second entry.
    ASSERT_TRUE(words.add("Quorvel").ok);
    // Another window adds a word meanwhile: it stays.
    {
        QFile file(path);
        // The inner block closes the file, so the appended word is written out before the next
        // add.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("qvl\n");
    }
    ASSERT_TRUE(words.add("Marrowfen").ok);
    EXPECT_EQ(words.load(), QStringList({"Quorvel", QString::fromUtf8("Straßenbahnhaltestellé"), "qvl", "Marrowfen"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The literal is split after \x9f because the "e" that follows is a hex digit too and would be
    // read as part of the escape.
    EXPECT_EQ(file.readAll(), QByteArray("Quorvel\nStra\xc3\x9f"
                                         "enbahnhaltestell\xc3\xa9\nqvl\nMarrowfen\n"));
}

TEST(PersonalWordsTest, AFolderThatCannotBeMadeSaysWhy)
{
    QTemporaryDir dir;
    // An ordinary file stands where the word list needs a folder, so making that folder fails.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const core::WriteResult written = PersonalWords(dir.filePath("file/words.txt")).add("word");
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(written.error.contains("words.txt")) << written.error.toStdString();
}

TEST(PersonalWordsTest, TheUsersDataFolder)
{
    qputenv("XDG_DATA_HOME", "/tmp/quorvel-data-home");
    // The variable is read at each call, so the path changes within one process as soon as it is
    // unset.
    EXPECT_EQ(PersonalWords::DefaultPath(), "/tmp/quorvel-data-home/Marrowfen/appQuorvel/words.txt");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PersonalWords::DefaultPath(), QDir::homePath() + "/.local/share/Marrowfen/appQuorvel/words.txt");
}

} // namespace
} // namespace qv::spelling
