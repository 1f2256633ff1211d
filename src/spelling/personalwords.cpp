// SPDX-License-Identifier: MIT
#include "personalwords.h"

#include "core/files.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv::spelling {

// Keeps a word list in a text file and holds nothing in memory but the path. To add a word, the
// list is loaded, extended and written back whole, so blank lines and duplicates in the file go
// with the next write.
PersonalWords::PersonalWords(QString path)
    : m_path(std::move(path))
{
}

QString PersonalWords::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Marrowfen/appQuorvel/") + QString::fromLatin1(kPersonalWordsFileName);
}

QStringList PersonalWords::load() const
{
    QFile file(m_path);
    if (!core::FileExists(m_path) || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QString word = QString::fromUtf8(line).trimmed();
        // trimmed has also removed a carriage return, so files with Windows line ends work.
        if (!word.isEmpty() && !words.contains(word))
            words.append(word);
    }
    return words;
}

core::WriteResult PersonalWords::add(const QString &word) const
{
    QStringList words = load();
    // A listed word leaves the file untouched. Letter case counts: "Word" is added beside "word".
    if (words.contains(word))
        return {};
    words.append(word);
    core::MakeFolderPath(QFileInfo(m_path).absolutePath());
    QByteArray bytes;
    for (const QString &each : words)
        bytes += each.toUtf8() + '\n';
    return core::WriteFileAtomically(m_path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                                     core::SpecialTarget::Refuse);
}

} // namespace qv::spelling
