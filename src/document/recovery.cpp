// SPDX-License-Identifier: MIT
#include "recovery.h"

#include "core/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>

#include <utility>

namespace qv::document {

using core::MessageAnswer;
using core::MessageButtons;
using core::MessageIcon;

namespace {

// The time of the last change, as the user reads times.
QString ChangeTime(const QDateTime &changedAt)
{
    return QLocale().toString(changedAt.toLocalTime(), QLocale::LongFormat);
}

// Gives buffer room for at least size bytes and a little growth, every page
// of it touched: a snapshot copied into it then takes no page faults, which
// on 50 MB would cost the interface thread several frames.
void MakeRoom(std::string &buffer, size_t size)
{
    const size_t room = size + size / 8 + 4096;
    if (buffer.capacity() >= size + size / 16)
        return;
    std::string fresh;
    fresh.resize(room);
    fresh.clear();
    buffer.swap(fresh);
}

std::shared_ptr<QLockFile> LockFor(const QString &copy)
{
    auto lock = std::make_shared<QLockFile>(copy + QStringLiteral(".lock"));
    // A window may keep its copy for days: only a lock whose process has
    // ended is stale.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

Recovery::Recovery(const Services &services)
    : m_session(services.session)
    , m_dialogs(services.dialogs)
    , m_clock(services.clock)
    , m_folder(services.folder)
    , m_schedule(services.timing)
    , m_instance(NewRecoveryInstance())
{
    m_writer.setMaxThreadCount(1);
}

Recovery::~Recovery()
{
    m_clock.cancelWake();
    // The answers of the writer go to m_context, which goes before it.
    m_writer.waitForDone();
}

void Recovery::DocumentChanged(DocumentSession::DocumentEvent event)
{
    if (m_folder.isEmpty())
        return;
    if (event == DocumentSession::DocumentEvent::Edited && m_session.HasUnsavedChanges() &&
        m_session.document().itemCount > 0) {
        m_schedule.changed(m_clock.now());
        if (!m_buffer && !m_writing)
            PrepareBuffer();
        Schedule();
        return;
    }
    // Saved, unchanged again, emptied or replaced: no work of this document
    // is left to keep.
    m_schedule.taken();
    m_clock.cancelWake();
    RemoveCopy();
}

void Recovery::Schedule()
{
    const std::optional<QDateTime> due = m_schedule.due();
    if (!due) {
        m_clock.cancelWake();
        return;
    }
    // Should a write still be running then, its end starts the copy.
    m_clock.wakeAfter(std::chrono::milliseconds(m_clock.now().msecsTo(*due)), [this] { Wake(); });
}

void Recovery::PrepareBuffer()
{
    // The file's size is what the document's first copy will about take.
    const QString &path = m_session.document().documentPath;
    const auto expected = static_cast<size_t>(path.isEmpty() ? 0 : std::max<qint64>(QFileInfo(path).size(), 0));
    m_writing = true;
    m_writer.start([this, expected] {
        auto buffer = std::make_shared<std::string>();
        MakeRoom(*buffer, expected);
        QMetaObject::invokeMethod(
            &m_context, [this, buffer] { WriteDone(buffer, true, QString()); }, Qt::QueuedConnection);
    });
}

void Recovery::Wake()
{
    if (!m_writing && m_schedule.pending())
        StartWrite();
}

void Recovery::WriteNow()
{
    if (m_folder.isEmpty() || !m_schedule.pending())
        return;
    m_clock.cancelWake();
    if (m_writing) {
        // The running write holds older work: the next one follows it at once.
        m_writeAgain = true;
        return;
    }
    StartWrite();
}

void Recovery::StartWrite()
{
    if (!m_session.HasUnsavedChanges()) {
        m_schedule.taken();
        RemoveCopy();
        return;
    }
    const QDateTime changedAt = m_schedule.lastChange();
    m_schedule.taken();
    // The snapshot is the file's bytes, laid out here in one piece; the
    // writer thread does the rest.
    std::shared_ptr<std::string> buffer = m_buffer ? std::move(m_buffer) : std::make_shared<std::string>();
    if (!m_session.UnsavedBytes(*buffer)) {
        m_buffer = std::move(buffer);
        return; // nothing a help file can hold: the earlier copy stays
    }
    const QString documentPath = m_session.document().documentPath;
    if (!m_copy.isEmpty() && !SamePath(m_copyDocument, documentPath))
        RemoveCopy();
    if (m_copy.isEmpty()) {
        if (!core::FolderExists(m_folder)) {
            core::MakeFolderPath(m_folder);
            // Unsaved work is the user's alone.
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        m_copy = m_folder + RecoveryFileName(documentPath, m_instance);
        m_copyDocument = documentPath;
        m_lock = LockFor(m_copy);
        m_lock->tryLock(0);
    }

    m_writing = true;
    m_writer.start(
        [this, file = m_copy, description = RecoveryDescription{documentPath, changedAt}, buffer = std::move(buffer)] {
            const core::WriteResult written = WriteRecoveryCopy(file, description, *buffer);
            // Room for the next snapshot, should the document grow.
            MakeRoom(*buffer, buffer->size());
            QMetaObject::invokeMethod(
                &m_context, [this, buffer, written] { WriteDone(buffer, written.ok, written.error); },
                Qt::QueuedConnection);
        });
}

void Recovery::WriteDone(const std::shared_ptr<std::string> &buffer, bool ok, const QString &error)
{
    m_writing = false;
    // Kept while there is work that a copy may need to hold.
    if (m_session.HasUnsavedChanges())
        m_buffer = buffer;
    else
        m_writer.start([buffer] {});
    if (!ok && !m_failureTold) {
        // Told once a run: the work is still in the window, and a save keeps it.
        m_failureTold = true;
        //: %1 is the reason the copy could not be written, naming its file.
        Tell(tr("Your unsaved changes could not be kept for recovery should Quorvel stop:\n\n%1\n\n"
                "Save the document to keep them.")
                 .arg(error));
    }
    // A copy asked for at once, or one that fell due while the writer was
    // busy, starts now.
    const bool again = std::exchange(m_writeAgain, false);
    if (const std::optional<QDateTime> due = m_schedule.due(); due && (again || *due <= m_clock.now())) {
        StartWrite();
        return;
    }
    Schedule();
}

void Recovery::RemoveCopy()
{
    if (m_copy.isEmpty()) {
        if (m_buffer)
            m_writer.start([buffer = std::move(m_buffer)] {});
        return;
    }
    // After the write that may be running, so that it leaves nothing behind;
    // the lock goes last.
    // The buffer goes with it: freeing 50 MB is the writer's work too.
    m_writer.start([file = m_copy, lock = std::move(m_lock), buffer = std::move(m_buffer)]() mutable {
        QFile::remove(file);
        lock.reset();
        buffer.reset();
    });
    m_copy.clear();
    m_copyDocument.clear();
}

void Recovery::Discard()
{
    m_clock.cancelWake();
    m_schedule.taken();
    RemoveCopy();
    WaitForWrites();
}

void Recovery::WaitForWrites()
{
    // The answer of a write may start the next one (work that came while it
    // ran).
    do {
        m_writer.waitForDone();
        QCoreApplication::sendPostedEvents(&m_context);
    } while (m_writing);
}

void Recovery::Tell(const QString &text)
{
    m_dialogs.message({text, tr(kRecoverCaption), MessageButtons::Ok, MessageIcon::Warning, nullptr});
}

void Recovery::OfferAtStart()
{
    const QString path = m_session.document().documentPath;
    if (!path.isEmpty() && Offer(path))
        return;
    Offer(QString());
}

void Recovery::OfferForOpenedDocument()
{
    const QString path = m_session.document().documentPath;
    if (!path.isEmpty())
        Offer(path);
}

bool Recovery::Offer(const QString &documentPath)
{
    if (m_folder.isEmpty())
        return false;
    for (const QString &file : RecoveryCopiesFor(m_folder, documentPath)) {
        if (file == m_copy)
            continue;
        // Held by a window that is still running: its work, not ours.
        std::shared_ptr<QLockFile> lock = LockFor(file);
        if (!lock->tryLock(0))
            continue;
        RecoveryRead read = ReadRecoveryCopy(file);
        if (!read.ok) {
            // Never shown, never removed: the user may still get at it.
            //: %1 is why the copy cannot be read; %2 (or %3, after the document's file in %1) the copy's file.
            Tell(documentPath.isEmpty()
                     ? tr("Quorvel stopped without saving a new document, but its recovery copy cannot be "
                          "read: %1.\n\nThe copy is left where it is:\n%2")
                           .arg(read.error, file)
                     : tr("Quorvel stopped without saving your changes to %1, but their recovery copy cannot "
                          "be read: %2.\n\nThe file opens as it is. The copy is left where it is:\n%3")
                           .arg(documentPath, read.error, file));
            return true;
        }
        // Another document whose name has the same key.
        if (!SamePath(read.description.documentPath, documentPath))
            continue;
        // A file saved after the copy's last change holds later work than
        // the copy: the copy is not offered, and stays.
        if (const QFileInfo info(documentPath);
            !documentPath.isEmpty() && info.exists() && read.description.changedAt <= info.lastModified().toUTC())
            continue;

        const QString when = ChangeTime(read.description.changedAt);
        //: %1 is the time of the last change kept (or the document's file, then %2 that time).
        const QString text =
            documentPath.isEmpty()
                ? tr("Quorvel stopped without saving a new document that had never been saved. The changes "
                     "made up to %1 were kept.\n\nRestore it? It opens as a changed document without a name.")
                      .arg(when)
                : tr("Quorvel stopped without saving your changes to %1. The changes made up to %2 were "
                     "kept.\n\nRestore them? The document opens with them as a changed document; the file is "
                     "replaced only when you save it.")
                      .arg(documentPath, when);
        const MessageAnswer answer = m_dialogs.message({text,
                                                        tr(kRecoverCaption),
                                                        MessageButtons::YesNoCancel,
                                                        MessageIcon::Question,
                                                        nullptr,
                                                        {tr(kRestoreButton), tr(kDiscardButton)},
                                                        MessageAnswer::Yes});
        if (answer == MessageAnswer::Yes) {
            m_session.RestoreDocument(documentPath, std::move(read.contents));
            // The copy holds the restored work: this window keeps it from now on.
            m_copy = file;
            m_copyDocument = documentPath;
            m_lock = std::move(lock);
            m_schedule.taken();
        } else if (answer == MessageAnswer::No) {
            QFile::remove(file);
        }
        // Cancel: the copy stays for another time.
        return true;
    }
    return false;
}

} // namespace qv::document
