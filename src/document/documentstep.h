// SPDX-License-Identifier: MIT
// The steps of the document's history, private to the document library:
// what a step records of each change, and the scope that opens a step.
#pragma once

#include "document/documentsession.h"

#include <QUndoCommand>

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qv::document {

struct DocumentSession::Change
{
    struct Inserted
    {
        NodePlace at;
        QString title;
        std::int64_t value = 0;
    };
    struct Removed
    {
        NodePlace at;
        QString title;
        std::int64_t value = 0;
        bool expanded = false;
        std::vector<std::pair<QString, std::int64_t>> notes;
    };
    // Nodes moved in one step: count of them from row first under one
    // parent to row toRow under another (parents by their row among the
    // topics, -1 for the root), before and after the move.
    struct Moved
    {
        int fromParentBefore = -1;
        int toParentBefore = -1;
        int fromParentAfter = -1;
        int toParentAfter = -1;
        int first = 0;
        int count = 0;
        int toRow = 0;
    };
    // A topic the step opened or closed: a topic a new note went under, one
    // that was moved or became notes, one that took a moved note.
    struct Expanded
    {
        NodePlace at;
        bool before = false;
        bool after = false;
    };
    struct NodeTitle
    {
        NodePlace at;
        QString before;
        QString after;
    };
    struct ItemTitle
    {
        int item = 0;
        std::string before;
        std::string after;
    };
    // The bytes from offset on that the change replaced.
    struct ItemText
    {
        int item = 0;
        size_t offset = 0;
        std::string before;
        std::string after;
    };
    struct ItemLevel
    {
        int item = 0;
        std::int32_t before = 0;
        std::int32_t after = 0;
    };
    struct ItemFormat
    {
        int item = 0;
        core::ItemFormat before;
        core::ItemFormat after;
    };
    struct HelpTitle
    {
        std::string before;
        std::string after;
    };
    // A slot appended for item; while the step is undone the slot is gone
    // and its data waits here.
    struct SlotAdded
    {
        int countBefore = 0;
        int item = 0;
        core::HelpItem data;
    };
    // The outline was emptied and the arrays with it: they wait here, and
    // change places with the document's each time.
    struct Emptied
    {
        std::int32_t itemCount = 0;
        std::vector<std::string> titles;
        std::vector<std::string> texts;
        std::vector<std::int32_t> levels;
        std::vector<core::ItemFormat> formats;
    };

    std::variant<Inserted, Removed, Moved, Expanded, NodeTitle, ItemTitle, ItemText, ItemLevel, ItemFormat, HelpTitle,
                 SlotAdded, Emptied>
        what;
};

// One step of the history. It is pushed once its change has been made, so
// the first redo (the push's) does nothing.
class DocumentStep final : public QUndoCommand
{
public:
    DocumentStep(DocumentSession &session, const QString &text)
        : QUndoCommand(text)
        , m_session(session)
    {
    }

    void undo() override { m_session.ApplyStep(*this, false); }
    void redo() override
    {
        if (!m_pushed) {
            m_pushed = true;
            return;
        }
        m_session.ApplyStep(*this, true);
    }

    std::vector<DocumentSession::Change> changes;
    // The selection before and after the step.
    DocumentSession::NodePlace before;
    DocumentSession::NodePlace after;
    bool afterGiven = false;
    // An item added, waiting for its title: a topic or a note.
    std::optional<bool> addsTopic;
    // What the step's changes hold, counted when it is pushed.
    size_t bytes = 0;

private:
    DocumentSession &m_session;
    bool m_pushed = false;
};

class DocumentSession::StepScope final
{
public:
    explicit StepScope(DocumentSession *session)
        : m_session(session)
    {
    }
    StepScope(StepScope &&other) noexcept
        : m_session(std::exchange(other.m_session, nullptr))
    {
    }
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;
    StepScope &operator=(StepScope &&) = delete;
    ~StepScope()
    {
        if (m_session != nullptr)
            m_session->CloseStep();
    }

private:
    DocumentSession *m_session;
};

} // namespace qv::document
