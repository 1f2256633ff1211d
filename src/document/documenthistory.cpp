// SPDX-License-Identifier: MIT
// The history of the document's changes. Each step records what it changed
// where: nodes inserted and removed by their place in the outline, titles,
// texts (only the part that changed), levels, formats, the help title, the
// item slots and the topics it opened or closed. Undoing a step applies its
// changes backwards, making it again applies them forwards; both leave the
// outline, its open topics, the arrays and the selection as they were at
// that point, so the saved bytes are too. The outline hears each step, made
// or applied, as one batch of changes, so the tree lays its rows out once.
#include "documentsession.h"
#include "documentstep.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace qv::document {

using core::NodeHandle;
using core::Outline;

// --- steps ---------------------------------------------------------------

DocumentSession::StepScope DocumentSession::OpenStep(const QString &name)
{
    if (m_applying)
        return StepScope(nullptr);
    if (m_step) {
        ++m_stepDepth;
        return StepScope(this);
    }
    PushPendingAdd();
    m_step = std::make_unique<DocumentStep>(*this, name);
    m_step->before = placeOf(m_outline.caret());
    m_stepDepth = 1;
    m_stepChanges.emplace(m_outline);
    return StepScope(this);
}

void DocumentSession::CloseStep()
{
    if (--m_stepDepth > 0)
        return;
    m_stepChanges.reset();
    std::unique_ptr<DocumentStep> step = std::move(m_step);
    if (!step || step->changes.empty())
        return;
    if (!step->afterGiven)
        step->after = placeOf(m_outline.caret());
    if (step->addsTopic) {
        m_pendingAdd = std::move(step);
        return;
    }
    Push(std::move(step));
}

void DocumentSession::PushPendingAdd()
{
    m_pendingAddNode = nullptr;
    if (m_pendingAdd)
        Push(std::move(m_pendingAdd));
}

namespace {

// The bytes a change holds.
size_t BytesOf(const DocumentSession::Change &change)
{
    const auto bytes = [](const auto &strings) {
        size_t sum = 0;
        for (const auto &s : strings)
            sum += s.size();
        return sum;
    };
    return std::visit(
        [&](const auto &c) -> size_t {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, DocumentSession::Change::Inserted>)
                return sizeof c + 2 * static_cast<size_t>(c.title.size());
            else if constexpr (std::is_same_v<C, DocumentSession::Change::Removed>) {
                size_t sum = sizeof c + 2 * static_cast<size_t>(c.title.size());
                for (const auto &note : c.notes)
                    sum += sizeof note + 2 * static_cast<size_t>(note.first.size());
                return sum;
            } else if constexpr (std::is_same_v<C, DocumentSession::Change::NodeTitle>)
                return sizeof c + 2 * static_cast<size_t>(c.before.size() + c.after.size());
            else if constexpr (std::is_same_v<C, DocumentSession::Change::ItemTitle> ||
                               std::is_same_v<C, DocumentSession::Change::ItemText> ||
                               std::is_same_v<C, DocumentSession::Change::HelpTitle>)
                return sizeof c + c.before.size() + c.after.size();
            else if constexpr (std::is_same_v<C, DocumentSession::Change::SlotAdded>)
                return sizeof c + c.data.title.size() + c.data.text.size();
            else if constexpr (std::is_same_v<C, DocumentSession::Change::Emptied>)
                return sizeof c + bytes(c.titles) + bytes(c.texts) + 16 * c.levels.size();
            else
                return sizeof c;
        },
        change.what);
}

} // namespace

void DocumentSession::Push(std::unique_ptr<DocumentStep> step)
{
    step->bytes = 0;
    for (const Change &change : step->changes)
        step->bytes += BytesOf(change);
    m_history->push(step.release());
    // Over the budget, the oldest steps are forgotten: they stay on the
    // stack (its limit takes them later) without their data, and undo stops
    // above them. The step just made is always kept.
    const int count = m_history->count();
    size_t total = 0;
    for (int i = 0; i < count; ++i)
        total += static_cast<const DocumentStep *>(m_history->command(i))->bytes;
    for (int i = 0; i < count - 1 && total > m_historyBytes; ++i) {
        // The stack hands its commands out read-only; these are the
        // session's own steps, which it may empty.
        auto *oldest = const_cast<DocumentStep *>(static_cast<const DocumentStep *>(m_history->command(i)));
        if (oldest->isObsolete())
            continue;
        total -= oldest->bytes;
        oldest->bytes = 0;
        std::vector<Change>().swap(oldest->changes);
        oldest->setObsolete(true);
    }
}

bool DocumentSession::CanUndo() const
{
    const int index = m_history->index();
    return index > 0 && !m_history->command(index - 1)->isObsolete();
}

bool DocumentSession::CanRedo() const
{
    return m_history->canRedo();
}

void DocumentSession::Record(Change change)
{
    if (recording())
        m_step->changes.push_back(std::move(change));
}

bool DocumentSession::recording() const
{
    return m_step != nullptr && !m_applying;
}

void DocumentSession::StartHistory(bool clean)
{
    m_stepChanges.reset();
    m_step.reset();
    m_stepDepth = 0;
    m_pendingAdd.reset();
    m_pendingAddNode = nullptr;
    m_history->clear();
    if (clean)
        m_history->setClean();
    else
        m_history->resetClean();
}

QString DocumentSession::stepTitle(int item) const
{
    constexpr qsizetype kLongest = 40;
    QString title = m_document.isItem(item) ? toUnicode(m_document.titles[static_cast<size_t>(item)]) : QString();
    if (title.size() > kLongest)
        title = title.left(kLongest - 1) + QChar(0x2026);
    return title;
}

// --- places ----------------------------------------------------------------

DocumentSession::NodePlace DocumentSession::placeOf(NodeHandle node) const
{
    if (node == nullptr)
        return {};
    const NodeHandle topic = m_outline.parent(node);
    if (topic == nullptr)
        return {m_outline.row(node), -1};
    return {m_outline.row(topic), m_outline.row(node)};
}

NodeHandle DocumentSession::nodeAt(NodePlace place) const
{
    if (place.row < 0)
        return nullptr;
    const NodeHandle top = m_outline.child(nullptr, place.row);
    return place.child < 0 ? top : m_outline.child(top, place.child);
}

NodeHandle DocumentSession::insertAt(NodePlace place, const QString &title, std::int64_t value)
{
    const NodeHandle parent = place.child < 0 ? nullptr : m_outline.child(nullptr, place.row);
    const int row = place.child < 0 ? place.row : place.child;
    if (row == 0)
        return m_outline.insert(parent, Outline::Place::First, title, value);
    return m_outline.insertAfter(m_outline.child(parent, row - 1), title, value);
}

// --- recorded changes ----------------------------------------------------

NodeHandle DocumentSession::recordInsertion(NodeHandle node)
{
    if (node != nullptr)
        Record({Change::Inserted{placeOf(node), m_outline.fullTitle(node), m_outline.value(node)}});
    return node;
}

void DocumentSession::removeRecorded(NodeHandle node)
{
    if (node == nullptr)
        return;
    if (recording()) {
        Change::Removed removed{
            placeOf(node), m_outline.fullTitle(node), m_outline.value(node), m_outline.isExpanded(node), {}};
        for (NodeHandle note = m_outline.firstChild(node); note != nullptr; note = m_outline.next(note))
            removed.notes.emplace_back(m_outline.fullTitle(note), m_outline.value(note));
        Record({std::move(removed)});
    }
    m_outline.remove(node);
}

bool DocumentSession::moveRecorded(NodeHandle fromParent, int first, int count, NodeHandle toParent, int toRow)
{
    const auto rowOf = [this](NodeHandle parent) { return parent == nullptr ? -1 : m_outline.row(parent); };
    // Topics that become notes are closed by the move, each recorded before
    // it (nodeExpandedChanged).
    Change::Moved moved{rowOf(fromParent), rowOf(toParent), -1, -1, first, count, toRow};
    if (!m_outline.moveNodes(fromParent, first, count, toParent, toRow))
        return false;
    // Nodes moved to where they stood: nothing to take back.
    if (fromParent == toParent && first == toRow)
        return true;
    // The parents keep their handles; their rows may have moved with the nodes.
    moved.fromParentAfter = rowOf(fromParent);
    moved.toParentAfter = rowOf(toParent);
    Record({moved});
    return true;
}

bool DocumentSession::moveAfterRecorded(NodeHandle node, NodeHandle sibling)
{
    if (node == nullptr || sibling == nullptr || sibling == node || m_outline.parent(sibling) == node)
        return false;
    const NodeHandle parent = m_outline.parent(sibling);
    int row = m_outline.row(sibling) + 1;
    // The node leaves its place before it takes the new one.
    if (m_outline.parent(node) == parent && m_outline.row(node) < m_outline.row(sibling))
        --row;
    return moveRecorded(m_outline.parent(node), m_outline.row(node), 1, parent, row);
}

void DocumentSession::setNodeTitleRecorded(NodeHandle node, const QString &title)
{
    const QString before = m_outline.fullTitle(node);
    if (before == title)
        return;
    Record({Change::NodeTitle{placeOf(node), before, title}});
    m_outline.setTitle(node, title);
}

void DocumentSession::setTitleRecorded(int item, std::string title)
{
    std::string &stored = m_document.titles[static_cast<size_t>(item)];
    Record({Change::ItemTitle{item, stored, title}});
    stored = std::move(title);
}

void DocumentSession::setLevelRecorded(int item, std::int32_t level)
{
    std::int32_t &stored = m_document.levels[static_cast<size_t>(item)];
    if (stored == level)
        return;
    Record({Change::ItemLevel{item, stored, level}});
    stored = level;
}

void DocumentSession::setFormatRecorded(int item, core::ItemFormat format)
{
    core::ItemFormat &stored = m_document.formats[static_cast<size_t>(item)];
    if (stored == format)
        return;
    Record({Change::ItemFormat{item, stored, format}});
    stored = format;
}

void DocumentSession::recordText(int item, const std::string &before)
{
    if (m_applying || !m_document.isItem(item))
        return;
    const std::string &after = m_document.texts[static_cast<size_t>(item)];
    if (before == after)
        return;
    // Only the part between what both keep at their starts and their ends.
    const size_t shorter = std::min(before.size(), after.size());
    const size_t start = static_cast<size_t>(
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(shorter), after.begin()).first -
        before.begin());
    size_t end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    Change::ItemText change{item, start, before.substr(start, before.size() - start - end),
                            after.substr(start, after.size() - start - end)};
    if (m_step) {
        Record({std::move(change)});
        return;
    }
    // A stretch of typing is a step of its own, shown on the item it changed.
    NodeHandle node = m_textNode;
    if (node == nullptr || m_outline.value(node) != item)
        node = m_outline.value(m_outline.caret()) == item ? m_outline.caret() : nullptr;
    //: A step of the Item menu's Undo and Redo; %1 is the item's title.
    const StepScope step =
        OpenStep(QCoreApplication::translate("qv::document::DocumentSession", "Typing in '%1'").arg(stepTitle(item)));
    if (!m_step)
        return;
    m_step->before = placeOf(node);
    m_step->after = m_step->before;
    m_step->afterGiven = true;
    Record({std::move(change)});
}

// --- undo and redo -------------------------------------------------------

void DocumentSession::Undo()
{
    PushPendingAdd();
    StorePendingText();
    if (!CanUndo())
        return;
    m_history->undo();
    AfterHistoryMove();
}

void DocumentSession::Redo()
{
    PushPendingAdd();
    // Typing stored now makes a new step, after which nothing is left to redo.
    StorePendingText();
    if (!m_history->canRedo())
        return;
    m_history->redo();
    AfterHistoryMove();
}

void DocumentSession::AfterHistoryMove()
{
    if (m_history->isClean()) {
        MarkUnchanged();
        m_view.clearTextModified();
    } else {
        MarkChanged();
    }
}

void DocumentSession::ApplyStep(DocumentStep &step, bool forwards)
{
    const core::OutlineChanges batch(m_outline);
    // Nodes come and go: nothing is selected meanwhile, or the tree would
    // move its current row to a neighbour of each node that goes, and
    // the window would show each of them in turn.
    const bool nodesChange = std::any_of(step.changes.begin(), step.changes.end(), [](const Change &change) {
        return std::holds_alternative<Change::Inserted>(change.what) ||
               std::holds_alternative<Change::Removed>(change.what);
    });
    if (nodesChange)
        m_outline.select(nullptr);
    m_applying = true;
    if (forwards) {
        for (Change &change : step.changes)
            Apply(change, true);
    } else {
        for (size_t i = step.changes.size(); i-- > 0;)
            Apply(step.changes[i], false);
    }
    m_applying = false;
    // Topics open or close once every node is in place: a topic opened
    // again may get its notes back by a later change of the step. The
    // last word on a topic is the one that holds.
    for (const auto &[topic, open] : std::exchange(m_expandAfterStep, {}))
        m_outline.setExpanded(topic, open);
    SelectPlace(forwards ? step.after : step.before);
}

void DocumentSession::SelectPlace(NodePlace place)
{
    const NodeHandle node = nodeAt(place);
    if (node == nullptr) {
        // The step left the outline empty, as it was before or after it.
        if (m_outline.count() == 0)
            ShowNoItems();
        return;
    }
    if (m_outline.caret() != node)
        m_outline.select(node);
    else
        m_outline.reselect();
}

void DocumentSession::Apply(Change &change, bool forwards)
{
    HelpDocument &d = m_document;
    std::visit(
        [&](auto &c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, Change::Inserted>) {
                if (forwards)
                    insertAt(c.at, c.title, c.value);
                else
                    m_outline.remove(nodeAt(c.at));
            } else if constexpr (std::is_same_v<C, Change::Removed>) {
                if (forwards) {
                    m_outline.remove(nodeAt(c.at));
                } else {
                    const NodeHandle node = insertAt(c.at, c.title, c.value);
                    for (const auto &[title, value] : c.notes)
                        m_outline.insert(node, Outline::Place::Last, title, value);
                    // Opened once the step is undone: the notes it had
                    // may come back by the step's other changes.
                    if (c.expanded)
                        m_expandAfterStep.emplace_back(node, true);
                }
            } else if constexpr (std::is_same_v<C, Change::Moved>) {
                const auto parentAt = [this](int row) { return row < 0 ? nullptr : m_outline.child(nullptr, row); };
                if (forwards) {
                    m_outline.moveNodes(parentAt(c.fromParentBefore), c.first, c.count, parentAt(c.toParentBefore),
                                        c.toRow);
                } else {
                    m_outline.moveNodes(parentAt(c.toParentAfter), c.toRow, c.count, parentAt(c.fromParentAfter),
                                        c.first);
                }
            } else if constexpr (std::is_same_v<C, Change::Expanded>) {
                if (const NodeHandle topic = nodeAt(c.at))
                    m_expandAfterStep.emplace_back(topic, forwards ? c.after : c.before);
            } else if constexpr (std::is_same_v<C, Change::NodeTitle>) {
                m_outline.setTitle(nodeAt(c.at), forwards ? c.after : c.before);
            } else if constexpr (std::is_same_v<C, Change::ItemTitle>) {
                if (d.isItem(c.item))
                    d.titles[static_cast<size_t>(c.item)] = forwards ? c.after : c.before;
            } else if constexpr (std::is_same_v<C, Change::ItemText>) {
                if (d.isItem(c.item))
                    d.texts[static_cast<size_t>(c.item)].replace(c.offset, (forwards ? c.before : c.after).size(),
                                                                 forwards ? c.after : c.before);
            } else if constexpr (std::is_same_v<C, Change::ItemLevel>) {
                if (d.isItem(c.item))
                    d.levels[static_cast<size_t>(c.item)] = forwards ? c.after : c.before;
            } else if constexpr (std::is_same_v<C, Change::ItemFormat>) {
                if (d.isItem(c.item))
                    d.formats[static_cast<size_t>(c.item)] = forwards ? c.after : c.before;
            } else if constexpr (std::is_same_v<C, Change::HelpTitle>) {
                d.helpTitle = forwards ? c.after : c.before;
            } else if constexpr (std::is_same_v<C, Change::SlotAdded>) {
                const auto slot = static_cast<size_t>(c.item);
                if (forwards) {
                    d.resizeSlots(c.item);
                    d.titles[slot] = std::move(c.data.title);
                    d.texts[slot] = std::move(c.data.text);
                    d.levels[slot] = c.data.level;
                    d.formats[slot] = c.data.format;
                } else if (d.isItem(c.item)) {
                    c.data = {std::move(d.titles[slot]), std::move(d.texts[slot]), d.levels[slot], d.formats[slot]};
                    // Slots of items added and dropped again after it go too.
                    d.resizeSlots(c.countBefore);
                }
            } else if constexpr (std::is_same_v<C, Change::Emptied>) {
                std::swap(d.itemCount, c.itemCount);
                d.titles.swap(c.titles);
                d.texts.swap(c.texts);
                d.levels.swap(c.levels);
                d.formats.swap(c.formats);
                if (forwards)
                    ShowNoItems();
            }
        },
        change.what);
}

// --- the outline's removals ------------------------------------------------

void DocumentSession::nodeAboutToBeRemoved(NodeHandle node)
{
    const auto gone = [&](NodeHandle held) {
        return held != nullptr && (held == node || m_outline.parent(held) == node);
    };
    if (gone(m_textNode))
        m_textNode = nullptr;
    if (gone(m_pendingAddNode))
        m_pendingAddNode = nullptr;
    std::erase_if(m_expandAfterStep, [&](const auto &topic) { return gone(topic.first); });
}

void DocumentSession::nodeExpandedChanged(NodeHandle node)
{
    // A topic opened or closed by a command is part of its step; one the
    // user opens or closes by hand is no change of the document.
    if (recording()) {
        const bool open = m_outline.isExpanded(node);
        Record({Change::Expanded{placeOf(node), !open, open}});
    }
}

void DocumentSession::outlineAboutToBeCleared()
{
    m_textNode = nullptr;
    m_pendingAddNode = nullptr;
    m_expandAfterStep.clear();
}

} // namespace qv::document
