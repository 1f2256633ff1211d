// SPDX-License-Identifier: MIT
// Writing a folder of files whole or not at all: the files go to a new
// hidden folder beside the target, which takes the target's place only once
// every file is written.
#pragma once

#include <QString>
#include <QStringList>

#include <string_view>

namespace qv::cli {

class FolderOutput final
{
public:
    // Nothing is written yet; error() says why the folder cannot be
    // written (it exists and is no folder, or holds files that no publish
    // wrote: such a folder is never emptied).
    explicit FolderOutput(const QString &folder);
    ~FolderOutput();
    FolderOutput(const FolderOutput &) = delete;
    FolderOutput &operator=(const FolderOutput &) = delete;

    const QString &error() const { return m_error; }
    // Writes one file (name may hold a subfolder that was made with
    // makeFolder); false once a write failed, with error() set.
    bool write(const QString &name, std::string_view bytes);
    bool makeFolder(const QString &name);
    // The folder being written, for a tool that writes a file into it;
    // adopt() then counts that file as written.
    const QString &stagingPath() const { return m_staging; }
    void adopt(const QString &name) { m_written << name; }
    // Puts the written folder in the target's place, replacing what an
    // earlier publish left there. false with error() set on failure, and
    // the target is as it was.
    bool commit();

private:
    bool fail(const QString &message);

    QString m_folder;
    QString m_staging; // the new folder while it is written
    QString m_error;
    QStringList m_written;
};

} // namespace qv::cli
