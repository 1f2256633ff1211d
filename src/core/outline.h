// SPDX-License-Identifier: MIT
// A two-level outline: an ordered list of topics at the root, each with an
// ordered list of notes, never deeper. It owns the order of the nodes; a
// tree view only shows it (see OutlineModel).
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv::core {

class Outline;

// A node of the outline. Its address is its handle: stable for the node's
// whole life, invalid once the node has been removed.
class OutlineNode final
{
public:
    OutlineNode(const OutlineNode &) = delete;
    OutlineNode &operator=(const OutlineNode &) = delete;

private:
    friend class Outline;
    using List = std::vector<std::unique_ptr<OutlineNode>>;
    OutlineNode() = default;

    // Kept small, as a file may hold millions of nodes: the title and the
    // list of notes are made only when a node has them.
    std::unique_ptr<QString> m_title; // none: read from the title source, or empty
    std::int64_t m_value = 0;
    OutlineNode *m_parent = nullptr;
    std::unique_ptr<List> m_children; // none: no children yet
    int m_row = 0;                    // index among its siblings, kept current by Outline
    bool m_bold = false;
    bool m_expanded = false;
    bool m_lazyTitle = false; // the title is read through the outline's title source
};

using NodeHandle = OutlineNode *;

// Told of every change, synchronously and before the call that caused it
// returns. Views use the structural calls; the owner of the outline uses
// caretChanged as its selection-change handling.
class OutlineObserver
{
public:
    virtual ~OutlineObserver() = default;

    virtual void nodeAboutToBeInserted(NodeHandle /*parent*/, int /*row*/) {}
    virtual void nodeInserted(NodeHandle /*node*/) {}
    virtual void nodeAboutToBeRemoved(NodeHandle /*node*/) {}
    virtual void nodeRemoved(NodeHandle /*parent*/, int /*row*/) {}
    // Nodes first..last under fromParent move in one step to toParent, a
    // topic with its notes, so that the first of them stands at toRow among
    // toParent's children once the move is done.
    virtual void nodesAboutToBeMoved(NodeHandle /*fromParent*/, int /*first*/, int /*last*/, NodeHandle /*toParent*/,
                                     int /*toRow*/)
    {
    }
    virtual void nodesMoved(NodeHandle /*fromParent*/, int /*first*/, int /*last*/, NodeHandle /*toParent*/,
                            int /*toRow*/)
    {
    }
    virtual void outlineAboutToBeCleared() {}
    virtual void outlineCleared() {}
    // Many nodes appended in one step (appendItems), told once.
    virtual void nodesAboutToBeAppended() {}
    virtual void nodesAppended() {}
    // Title or bold mark changed.
    virtual void nodeChanged(NodeHandle /*node*/) {}
    virtual void nodeExpandedChanged(NodeHandle /*node*/) {}
    // Every topic opened or closed in one step (setAllExpanded), told once.
    virtual void allExpandedChanged() {}
    virtual void caretChanged(NodeHandle /*previous*/, NodeHandle /*current*/) {}
    // The changes told between these two belong together (beginChanges,
    // endChanges): what follows from each of them, such as laying out every
    // row again, can wait until the last has been told.
    virtual void changesBegun() {}
    virtual void changesEnded() {}
    // Requests to the view that shows the outline.
    virtual void titleEditRequested(NodeHandle /*node*/) {}
    virtual void scrollToTopRequested(NodeHandle /*node*/) {}
};

class Outline final
{
public:
    // How many characters reading a title gives at most.
    static constexpr int kMaxTitleRead = 255;

    enum class Place { First, Last };

    Outline();
    ~Outline();
    Outline(const Outline &) = delete;
    Outline &operator=(const Outline &) = delete;

    // Observers are not owned; they must outlive the outline or be removed.
    void addObserver(OutlineObserver *observer);
    void removeObserver(OutlineObserver *observer);

    // Inserts under parent (nullptr: at the root) first or last. A parent
    // that is itself a note is refused: the outline has two levels.
    NodeHandle insert(NodeHandle parent, Place place, const QString &title, std::int64_t value = 0);
    // Inserts right after sibling, under the sibling's parent. Inserting at
    // the root after a topic places the new topic after that topic's notes.
    NodeHandle insertAfter(NodeHandle sibling, const QString &title, std::int64_t value = 0);

    // Appends items 1..count in one step, each with its number as the
    // node's value: item i is a topic when level(i) is 0, otherwise a note
    // under the topic this call appended last (at the root before the first).
    // Observers hear nodesAboutToBeAppended and nodesAppended once, not of
    // each node. Returns the nodes by item: element i - 1 holds item i.
    //
    // The titles are not made here: title(i) is kept and asked whenever the
    // title of item i is read, until the node is given a title of its own or
    // the outline is cleared, so what it reads must stay as it is meanwhile
    // (and it must answer "" for a number it no longer knows). A node whose
    // value changes keeps the title it had.
    std::vector<NodeHandle> appendItems(int count, const std::function<int(int item)> &level,
                                        const std::function<QString(int item)> &title);
    // Forgets the title source of appendItems: titles not set since read as
    // empty. For the owner of what the source reads, when that goes first.
    void forgetTitleSource();

    // Removes a node, a topic with all its notes. Removing the caret node
    // (or the topic of the caret note) leaves the outline without a caret and
    // reports that change. nullptr does nothing.
    void remove(NodeHandle node);
    // Removes every node; the caret goes to none (reported when it changes).
    void clear();

    // Moves count nodes from row first under fromParent (nullptr: the root)
    // to toParent, in one step: a topic takes its notes along, the nodes
    // keep their handles, titles, values and bold marks, and the first of
    // them stands at toRow among toParent's children afterwards (counted as
    // they stand once the nodes have left). Refused (false, nothing told)
    // where the outline would get a third level: a node that has notes goes
    // to the root only, and a note holds no nodes. A topic that becomes a
    // note is closed first, as setExpanded would. Moving nodes to where they
    // stand changes nothing and is not told.
    bool moveNodes(NodeHandle fromParent, int first, int count, NodeHandle toParent, int toRow);
    // Moves node (a topic with its notes) to stand right after sibling,
    // under the sibling's parent: at the root after a topic is after that
    // topic's notes. Refused as moveNodes refuses, and for a node after
    // itself or after one of its own notes.
    bool moveAfter(NodeHandle node, NodeHandle sibling);
    // Moves node first or last among parent's children (nullptr: the root).
    bool moveTo(NodeHandle node, NodeHandle parent, Place place);

    NodeHandle caret() const { return m_caret; }
    // Makes node the caret. The change is reported before select returns;
    // selecting the caret again reports nothing. nullptr removes the caret.
    void select(NodeHandle node);
    // Reports the caret again as if it had just been selected, for an owner
    // whose caret node moved: what shows the caret's place (its topic, the
    // path in a status line) is brought up to date.
    void reselect();

    NodeHandle root() const;
    NodeHandle next(NodeHandle node) const;
    NodeHandle previous(NodeHandle node) const;
    NodeHandle parent(NodeHandle node) const;
    NodeHandle firstChild(NodeHandle node) const;
    // The node at row under parent (nullptr: the root), or nullptr.
    NodeHandle child(NodeHandle parent, int row) const;
    int childCount(NodeHandle parent) const;
    int row(NodeHandle node) const;
    // The number of nodes, topics and notes together.
    int count() const { return m_count; }

    // The title as a reader sees it: at most kMaxTitleRead characters.
    QString title(NodeHandle node) const;
    // The whole stored title, as a view shows it.
    QString fullTitle(NodeHandle node) const;
    void setTitle(NodeHandle node, const QString &title);
    std::int64_t value(NodeHandle node) const;
    void setValue(NodeHandle node, std::int64_t value);
    bool isBold(NodeHandle node) const;
    void setBold(NodeHandle node, bool bold);
    bool isExpanded(NodeHandle node) const;
    void setExpanded(NodeHandle node, bool expanded);
    // Opens every topic that has notes, or closes every topic, as
    // setExpanded on each would; observers hear allExpandedChanged once.
    void setAllExpanded(bool expanded);

    // Groups the changes until the matching endChanges into one batch:
    // observers hear changesBegun before the first and changesEnded after the
    // last. Pairs nest; only the outermost is told. See also OutlineChanges.
    void beginChanges();
    void endChanges();
    bool inChanges() const { return m_changesDepth > 0; }

    // Asks the view to start editing node's title in place.
    void editTitle(NodeHandle node);
    void scrollToTop(NodeHandle node);

    // True when node is a live node of this outline (a linear search: for
    // checks and tests, not for hot paths).
    bool contains(NodeHandle node) const;

    // Every node in display order: topic, its notes, next topic...
    std::vector<NodeHandle> preOrder() const;

    // Counts every report of a change to the observers (the bounds of a
    // batch are none): equal values mean nothing was reported between them.
    std::uint64_t revision() const { return m_revision; }
    // Counts the changes of which nodes the outline holds and in what order
    // (insertions, removals, clears): equal values mean the display order
    // is the same node for node.
    std::uint64_t orderRevision() const { return m_orderRevision; }

private:
    static void renumber(std::vector<std::unique_ptr<OutlineNode>> &children, size_t from);
    NodeHandle insertAt(OutlineNode *parent, int row, const QString &title, std::int64_t value);
    std::vector<std::unique_ptr<OutlineNode>> &childrenOf(OutlineNode *parent);
    const std::vector<std::unique_ptr<OutlineNode>> &childrenOf(const OutlineNode *parent) const;
    void setCaret(NodeHandle node);
    template<typename F> void notify(F &&f);

    // Gives every node that reads its title from the source a title of its own.
    void keepLazyTitles();

    OutlineNode m_root;
    NodeHandle m_caret = nullptr;
    std::function<QString(int item)> m_titleSource;
    int m_count = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_orderRevision = 0;
    int m_changesDepth = 0;
    std::vector<OutlineObserver *> m_observers;
};

// A batch of changes for the length of a scope (Outline::beginChanges).
class OutlineChanges final
{
public:
    explicit OutlineChanges(Outline &outline)
        : m_outline(outline)
    {
        m_outline.beginChanges();
    }
    ~OutlineChanges() { m_outline.endChanges(); }
    OutlineChanges(const OutlineChanges &) = delete;
    OutlineChanges &operator=(const OutlineChanges &) = delete;

private:
    Outline &m_outline;
};

} // namespace qv::core
