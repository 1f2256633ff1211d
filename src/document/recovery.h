// SPDX-License-Identifier: MIT
// Keeps a recovery copy of the document's unsaved work while it has any,
// written off the interface thread, and offers a copy left by a window that
// stopped without saving when its document is opened again.
#pragma once

#include "document/documentsession.h"
#include "document/recoverycopy.h"
#include "core/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

class QLockFile;

namespace qv::document {

// The restore question's caption and answers (translated in the context
// "qv::document::Recovery").
inline constexpr auto kRecoverCaption = QT_TRANSLATE_NOOP("qv::document::Recovery", "Recover unsaved changes");
inline constexpr auto kRestoreButton = QT_TRANSLATE_NOOP("qv::document::Recovery", "&Restore the changes");
inline constexpr auto kDiscardButton = QT_TRANSLATE_NOOP("qv::document::Recovery", "&Discard them");

class Recovery final
{
    Q_DECLARE_TR_FUNCTIONS(qv::document::Recovery)

public:
    struct Services
    {
        DocumentSession &session;
        core::Dialogs &dialogs;
        RecoveryClock &clock;
        // Where the copies live; "" keeps none and offers none.
        QString folder;
        RecoveryTiming timing = {};
    };

    explicit Recovery(const Services &services);
    // Waits for the copy being written; the copy stays, for the next start.
    ~Recovery();
    Recovery(const Recovery &) = delete;
    Recovery &operator=(const Recovery &) = delete;

    // What the session tells of its document.
    void DocumentChanged(DocumentSession::DocumentEvent event);

    // At start, once the start document is loaded: offers its copy, or
    // else the newest copy of a document that was never saved.
    void OfferAtStart();
    // A document was opened: offers its copy.
    void OfferForOpenedDocument();
    // Writes a copy at once when there is unsaved work (a signal to quit
    // came: the session may be ended before the quit question is answered).
    void WriteNow();
    // The window closes after the quit question was answered (or had nothing
    // to ask): the copy goes.
    void Discard();
    // Returns once every copy started and every removal asked for is done.
    void WaitForWrites();

private:
    // Asks about the newest copy of documentPath's key that no running
    // window keeps; true when there was one to ask or tell about.
    bool Offer(const QString &documentPath);
    void Schedule();
    void Wake();
    void StartWrite();
    // The writer is done with the buffer (and, when file is not empty, has
    // written that copy).
    void WriteDone(const std::shared_ptr<std::string> &buffer, bool ok, const QString &error);
    // Has the writer thread make the snapshot's buffer, its memory touched,
    // so that a snapshot only copies bytes.
    void PrepareBuffer();
    // Removes this window's copy, after any write still running.
    void RemoveCopy();
    void Tell(const QString &text);

    DocumentSession &m_session;
    core::Dialogs &m_dialogs;
    RecoveryClock &m_clock;
    QString m_folder;
    RecoverySchedule m_schedule;
    const QString m_instance;

    // This window's copy: its file, the document it is of and the lock that
    // tells other windows it is kept.
    QString m_copy;
    QString m_copyDocument;
    std::shared_ptr<QLockFile> m_lock;

    // One writer thread: copies and removals happen in the order asked.
    QThreadPool m_writer;
    // Receives the writer's answers on the interface thread.
    QObject m_context;
    // The snapshot's buffer, kept between copies; with the writer while it
    // writes (m_writing).
    std::shared_ptr<std::string> m_buffer;
    bool m_writing = false;
    // A copy is wanted as soon as the running write is done.
    bool m_writeAgain = false;
    bool m_failureTold = false;
};

} // namespace qv::document
