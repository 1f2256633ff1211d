// SPDX-License-Identifier: MIT
#include "speller.h"

#include "core/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <hunspell.hxx>

namespace qv::spelling {

namespace {

// Checks words and suggests others through one Hunspell object. Open settles the encoding from the
// affix file and builds the object; after that, words pass through encode on the way in and
// suggestions through decode on the way out. One mutex covers both the Hunspell object and the
// stored answers, and accepting a word empties those answers.
bool Readable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// The encoding line of an affix file ("SET UTF-8"); hunspell takes
// ISO8859-1 when there is none.
std::string AffixEncoding(const QString &affixPath)
{
    QFile file(affixPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Both prefixes are four characters long, which is what mid(4) cuts off. Upper case makes
        // "SET utf-8" match the comparison in Open.
        if (line.startsWith("SET ") || line.startsWith("SET\t"))
            return line.mid(4).trimmed().toUpper().toStdString();
    }
    return "ISO8859-1";
}

} // namespace

std::shared_ptr<Speller> Speller::Open(const Dictionary &dictionary)
{
    // Checked first, because hunspell's constructor does not tell its caller that a file is
    // missing.
    if (!Readable(dictionary.affixPath) || !Readable(dictionary.wordsPath))
        return nullptr;
    const std::string encoding = AffixEncoding(dictionary.affixPath);
    std::shared_ptr<const core::CodePage> codePage;
    if (encoding != "UTF-8" && encoding != "UTF8") {
        // hunspell writes ISO8859-1 where iconv writes ISO-8859-1.
        const std::string name = encoding.starts_with("ISO8859") ? "ISO-" + encoding.substr(3) : encoding;
        codePage = core::CodePage::ForName(name);
        if (!codePage)
            return nullptr;
    }
    auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(dictionary.affixPath).constData(),
                                               QFile::encodeName(dictionary.wordsPath).constData());
    // The constructor is private, so std::make_shared cannot call it.
    return std::shared_ptr<Speller>(new Speller(dictionary, std::move(hunspell), std::move(codePage)));
}

Speller::Speller(Dictionary dictionary, std::unique_ptr<Hunspell> hunspell,
                 std::shared_ptr<const core::CodePage> codePage)
    : m_dictionary(std::move(dictionary))
    , m_hunspell(std::move(hunspell))
    , m_codePage(std::move(codePage))
{
}

// Defined here, where Hunspell is a complete type: unique_ptr needs that to delete it, and the
// header only declares the class.
Speller::~Speller() = default;

std::string Speller::encode(const QString &word) const
{
    if (!m_codePage)
        return word.toStdString();
    return m_codePage->fromUnicode(word);
}

QString Speller::decode(const std::string &bytes) const
{
    if (!m_codePage)
        return QString::fromStdString(bytes);
    return m_codePage->toUnicode(bytes);
}

// The caller must hold m_mutex. It is not locked here, since QMutex is not recursive and a second
// lock would hang.
bool Speller::checkLocked(const QString &word) const
{
    const auto known = m_answers.constFind(word);
    if (known != m_answers.constEnd())
        return *known;
    const bool correct = m_hunspell->spell(encode(word));
    m_answers.insert(word, correct);
    return correct;
}

bool Speller::isCorrect(const QString &word) const
{
    const QMutexLocker lock(&m_mutex);
    return checkLocked(word);
}

QStringList Speller::suggestions(const QString &word) const
{
    const QMutexLocker lock(&m_mutex);
    QStringList list;
    for (const std::string &suggestion : m_hunspell->suggest(encode(word)))
        list.append(decode(suggestion));
    return list;
}

void Speller::accept(const QString &word)
{
    const QMutexLocker lock(&m_mutex);
    m_hunspell->add(encode(word));
    // Stored answers may now be wrong, and not only for this word: accepting "word" can also make
    // "Word" correct.
    m_answers.clear();
}

std::vector<WordSpan> Speller::misspellings(QStringView text, const std::function<bool()> &cancelled) const
{
    std::vector<WordSpan> wrong;
    QString word;
    for (const WordSpan &span : CheckableWords(text)) {
        // Asked before the lock is taken, so a slow callback does not hold up suggestions.
        if (cancelled && cancelled())
            break;
        word = text.sliced(span.start, span.length).toString();
        // The lock is taken for one word at a time, so that suggestions
        // asked meanwhile wait for one word at most.
        const QMutexLocker lock(&m_mutex);
        if (!checkLocked(word))
            wrong.push_back(span);
    }
    return wrong;
}

} // namespace qv::spelling
