// SPDX-License-Identifier: MIT
#include "folderoutput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv::cli {

namespace {

// The list of what a publish wrote, kept in the folder, so that a later
// publish knows it may replace the folder.
const QString kManifest = QStringLiteral(".qvl-publish");

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The files and folders below folder, as paths relative to it.
QStringList Entries(const QString &folder)
{
    QStringList entries;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    QDirIterator it(absolute, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(absolute);
    while (it.hasNext())
        entries << base.relativeFilePath(it.next());
    return entries;
}

// Why folder may not be replaced, or an empty string.
QString CheckTarget(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isDir())
        return QStringLiteral("%1 exists and is not a folder; nothing was written").arg(folder);
    const QStringList entries = Entries(folder);
    if (entries.isEmpty())
        return {};
    QFile manifest(QDir(folder).filePath(kManifest));
    QSet<QString> known{kManifest};
    if (manifest.open(QIODevice::ReadOnly)) {
        for (const QString &name : QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            known.insert(name);
    }
    for (const QString &entry : entries) {
        if (!known.contains(entry))
            return QStringLiteral("%1 holds files that qvl publish did not write (%2); it is left as it is and "
                                  "nothing was written")
                .arg(folder, entry);
    }
    return {};
}

// Swaps two paths in one step where the system can.
bool Exchange(const QString &a, const QString &b)
{
#ifdef SYS_renameat2
    constexpr unsigned kRenameExchange = 2;
    return syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
                   QFile::encodeName(b).constData(), kRenameExchange) == 0;
#else
    (void)a;
    (void)b;
    errno = EINVAL;
    return false;
#endif
}

} // namespace

FolderOutput::FolderOutput(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
    // A link to a folder stays a link: the folder it names is replaced.
    const QFileInfo named(m_folder);
    if (named.isSymLink() && named.isDir())
        m_folder = named.canonicalFilePath();
    m_error = CheckTarget(m_folder);
    if (!m_error.isEmpty())
        return;
    const QFileInfo target(m_folder);
    const QString parent = target.absolutePath();
    if (!QFileInfo(parent).isDir()) {
        m_error = QStringLiteral("%1: the folder %2 does not exist; nothing was written").arg(folder, parent);
        return;
    }
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".%1.publish-XXXXXX").arg(target.fileName())));
    if (!staging.isValid()) {
        m_error = QStringLiteral("%1: %2; nothing was written").arg(folder, staging.errorString());
        return;
    }
    staging.setAutoRemove(false);
    m_staging = staging.path();
}

FolderOutput::~FolderOutput()
{
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
}

bool FolderOutput::fail(const QString &message)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1: %2; nothing was written").arg(m_folder, message);
    return false;
}

bool FolderOutput::makeFolder(const QString &name)
{
    if (m_staging.isEmpty())
        return false;
    if (!QDir(m_staging).mkpath(name))
        return fail(QStringLiteral("cannot make %1").arg(name));
    m_written << name;
    return true;
}

bool FolderOutput::write(const QString &name, std::string_view bytes)
{
    if (m_staging.isEmpty() || !m_error.isEmpty())
        return false;
    QFile file(QDir(m_staging).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        return fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("%1: %2").arg(name, file.errorString()));
    m_written << name;
    return true;
}

bool FolderOutput::commit()
{
    if (m_staging.isEmpty() || !m_error.isEmpty())
        return false;
    if (!write(kManifest, (m_written.join(QLatin1Char('\n')) + QLatin1Char('\n')).toStdString()))
        return false;
    m_written.removeLast();
    // The folder could have changed while the files were written.
    m_error = CheckTarget(m_folder);
    if (!m_error.isEmpty())
        return false;
    QFile::setPermissions(m_staging, QFile::permissions(m_staging) | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray staging = QFile::encodeName(m_staging);
    const QByteArray folder = QFile::encodeName(m_folder);
    const QFileInfo target(m_folder);
    if (!target.exists()) {
        if (std::rename(staging.constData(), folder.constData()) != 0)
            return fail(SystemError());
        m_staging.clear();
        return true;
    }
    // An empty folder is replaced by the rename itself; an earlier
    // publish's is swapped with the new one and then removed.
    if (std::rename(staging.constData(), folder.constData()) == 0) {
        m_staging.clear();
        return true;
    }
    if (errno != ENOTEMPTY && errno != EEXIST)
        return fail(SystemError());
    if (!Exchange(m_staging, m_folder)) {
        // Without an exchange: the old folder aside, the new one in, the old one gone.
        const QString aside = m_staging + QStringLiteral(".old");
        if (std::rename(folder.constData(), QFile::encodeName(aside).constData()) != 0)
            return fail(SystemError());
        if (std::rename(staging.constData(), folder.constData()) != 0) {
            const QString why = SystemError();
            std::rename(QFile::encodeName(aside).constData(), folder.constData());
            return fail(why);
        }
        QDir(aside).removeRecursively();
        m_staging.clear();
        return true;
    }
    // m_staging now holds the old folder, which the destructor removes.
    return true;
}

} // namespace qv::cli
