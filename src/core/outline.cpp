// SPDX-License-Identifier: MIT
#include "outline.h"

#include <algorithm>

namespace qv::core {

// Keeps a tree of topics and notes as vectors of owned nodes under an inner root node that callers
// never see. A structural edit tells the observers, changes the vectors, brings m_row, m_count and
// m_orderRevision up to date, and then tells them again. Inserts meet in insertAt and moves in
// moveNodes, while appendItems adds its nodes itself. A title is either stored in its node or
// asked of m_titleSource by the node's m_value, so the two stay tied until the title is stored.
// Handles are raw addresses and must belong to live nodes, except where contains is asked.
Outline::Outline() = default;

Outline::~Outline() = default;

void Outline::addObserver(OutlineObserver *observer)
{
    if (observer != nullptr && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

// An observer taken out by another one during a round is still called in that round, since notify
// walks a copy; it must stay alive until the round ends.
void Outline::removeObserver(OutlineObserver *observer)
{
    std::erase(m_observers, observer);
}

template<typename F> void Outline::notify(F &&f)
{
    // Raised before the calls, so an observer that reads revision() while being told already sees
    // the new number.
    ++m_revision;
    // A copy, so an observer may remove itself while being told.
    const auto observers = m_observers;
    for (OutlineObserver *observer : observers)
        f(*observer);
}

// Nodes at the root have a null m_parent rather than the address of m_root, so null stands for the
// root here. The list is made on first use, which makes this the overload for callers about to
// change it.
OutlineNode::List &Outline::childrenOf(OutlineNode *parent)
{
    OutlineNode &node = parent == nullptr ? m_root : *parent;
    if (!node.m_children)
        node.m_children = std::make_unique<OutlineNode::List>();
    return *node.m_children;
}

const OutlineNode::List &Outline::childrenOf(const OutlineNode *parent) const
{
    // One shared empty list answers for nodes without children, so reading a leaf allocates
    // nothing.
    static const OutlineNode::List none;
    const OutlineNode &node = parent == nullptr ? m_root : *parent;
    return node.m_children ? *node.m_children : none;
}

// Expects a row from 0 to the number of children and a parent that may hold notes; the callers see
// to that. With three children and row 1, the new node takes 1 and renumber shifts the old rows 1
// and 2 to 2 and 3.
NodeHandle Outline::insertAt(OutlineNode *parent, int row, const QString &title, std::int64_t value)
{
    auto &children = childrenOf(parent);
    notify([&](OutlineObserver &o) { o.nodeAboutToBeInserted(parent, row); });
    std::unique_ptr<OutlineNode> node(new OutlineNode);
    node->m_title = std::make_unique<QString>(title);
    node->m_value = value;
    node->m_parent = parent;
    NodeHandle handle = node.get();
    children.insert(children.begin() + row, std::move(node));
    renumber(children, static_cast<size_t>(row));
    ++m_count;
    ++m_orderRevision;
    notify([&](OutlineObserver &o) { o.nodeInserted(handle); });
    return handle;
}

NodeHandle Outline::insert(NodeHandle parent, Place place, const QString &title, std::int64_t value)
{
    // Only a node under a topic has a parent, so this test finds notes. An item that appendItems
    // left at the root has none and can take notes here.
    if (parent != nullptr && parent->m_parent != nullptr)
        return nullptr;
    const int row = place == Place::First ? 0 : static_cast<int>(childrenOf(parent).size());
    return insertAt(parent, row, title, value);
}

NodeHandle Outline::insertAfter(NodeHandle sibling, const QString &title, std::int64_t value)
{
    // With no sibling to follow, the node goes to the end of the root.
    if (sibling == nullptr)
        return insert(nullptr, Place::Last, title, value);
    return insertAt(sibling->m_parent, row(sibling) + 1, title, value);
}

// Levels 1, 0, 1, 1, 0 put items 1, 2 and 5 at root rows 0, 1 and 2 of an empty outline, and items
// 3 and 4 under item 2 at rows 0 and 1. A count of zero or less adds nothing, yet the title source
// is replaced and both calls are told.
std::vector<NodeHandle> Outline::appendItems(int count, const std::function<int(int item)> &level,
                                             const std::function<QString(int item)> &title)
{
    std::vector<NodeHandle> nodes;
    nodes.reserve(static_cast<size_t>(std::max(0, count)));
    // One source at a time: nodes of an earlier call keep what it gave them.
    keepLazyTitles();
    m_titleSource = title;
    notify([](OutlineObserver &o) { o.nodesAboutToBeAppended(); });
    // Each topic's list of notes is made once, at its size: the notes that
    // follow it up to the next topic.
    std::vector<bool> topics(static_cast<size_t>(std::max(0, count)) + 1);
    // Slot 0 stays unused so that the index is the item number. The answers are kept because they
    // are read again below, and level is asked once per item.
    for (int i = 1; i <= count; ++i)
        topics[static_cast<size_t>(i)] = level(i) == 0;
    childrenOf(nullptr).reserve(childrenOf(nullptr).size() +
                                static_cast<size_t>(std::count(topics.begin(), topics.end(), true)));
    OutlineNode *topic = nullptr;
    for (int i = 1; i <= count; ++i) {
        const bool isTopic = topics[static_cast<size_t>(i)];
        OutlineNode *parent = isTopic ? nullptr : topic;
        auto &children = childrenOf(parent);
        // The look ahead runs only at a topic's first note, so the whole fill stays linear. For
        // topic 1, notes 2 to 4 and topic 5, it runs at item 2 and counts 3.
        if (!isTopic && parent != nullptr && children.empty()) {
            int notes = 0;
            for (int j = i; j <= count && !topics[static_cast<size_t>(j)]; ++j)
                ++notes;
            children.reserve(static_cast<size_t>(notes));
        }
        std::unique_ptr<OutlineNode> node(new OutlineNode);
        node->m_lazyTitle = true;
        // The item number is also the key by which the title is asked for later.
        node->m_value = i;
        node->m_parent = parent;
        node->m_row = static_cast<int>(children.size());
        NodeHandle handle = node.get();
        children.push_back(std::move(node));
        nodes.push_back(handle);
        if (isTopic)
            topic = handle;
    }
    m_count += static_cast<int>(nodes.size());
    ++m_orderRevision;
    notify([](OutlineObserver &o) { o.nodesAppended(); });
    return nodes;
}

// Nobody is told, as the titles read the same before and after.
void Outline::keepLazyTitles()
{
    if (!m_titleSource)
        return;
    for (const NodeHandle node : preOrder()) {
        if (node->m_lazyTitle) {
            node->m_title = std::make_unique<QString>(m_titleSource(static_cast<int>(node->m_value)));
            node->m_lazyTitle = false;
        }
    }
}

void Outline::forgetTitleSource()
{
    m_titleSource = nullptr;
}

void Outline::remove(NodeHandle node)
{
    if (node == nullptr)
        return;
    OutlineNode *parent = node->m_parent;
    auto &siblings = childrenOf(parent);
    // Confirms that the node really stands at its recorded row in this outline, so that no other
    // node is erased in its place.
    if (node->m_row < 0 || node->m_row >= static_cast<int>(siblings.size()) ||
        siblings[static_cast<size_t>(node->m_row)].get() != node)
        return;
    const auto it = siblings.begin() + node->m_row;
    // With two levels, looking at the caret's own parent is enough to find a caret inside the
    // removed topic.
    const bool holdsCaret = m_caret != nullptr && (m_caret == node || m_caret->m_parent == node);
    const int rowOfNode = static_cast<int>(it - siblings.begin());
    // Counted while the notes are still attached: a topic with three notes takes 4 off m_count.
    const int removed = 1 + childCount(node);

    // The iterator into siblings is already taken, so observers must not insert or remove siblings
    // during this call.
    notify([&](OutlineObserver &o) { o.nodeAboutToBeRemoved(node); });
    // Keep the node alive until the observers have heard of its removal.
    std::unique_ptr<OutlineNode> owned = std::move(*it);
    siblings.erase(it);
    renumber(siblings, static_cast<size_t>(rowOfNode));
    m_count -= removed;
    const NodeHandle oldCaret = m_caret;
    // Cleared before nodeRemoved is told, so no observer finds a removed node through caret(). The
    // old caret passed to caretChanged can still be read, because owned holds the node until the
    // method returns.
    if (holdsCaret)
        m_caret = nullptr;
    ++m_orderRevision;
    notify([&](OutlineObserver &o) { o.nodeRemoved(parent, rowOfNode); });
    if (holdsCaret)
        notify([&](OutlineObserver &o) { o.caretChanged(oldCaret, nullptr); });
}

bool Outline::moveNodes(NodeHandle fromParent, int first, int count, NodeHandle toParent, int toRow)
{
    if (fromParent != nullptr && fromParent->m_parent != nullptr)
        return false;
    if (toParent != nullptr && toParent->m_parent != nullptr)
        return false;
    auto &source = childrenOf(fromParent);
    if (count <= 0 || first < 0 || first + count > static_cast<int>(source.size()))
        return false;
    const auto begin = source.begin() + first;
    const auto end = begin + count;
    if (toParent != nullptr) {
        // A note holds no notes, and a node never goes under itself.
        for (auto it = begin; it != end; ++it) {
            if (it->get() == toParent || childCount(it->get()) != 0)
                return false;
        }
    }
    const bool sameParent = fromParent == toParent;
    // toRow counts the target's children without the moved ones. Moving 2 of 5 topics within the
    // root leaves 3, so toRow may be 0 to 3.
    const int rowsAfter = static_cast<int>(childrenOf(toParent).size()) - (sameParent ? count : 0);
    if (toRow < 0 || toRow > rowsAfter)
        return false;
    if (sameParent && toRow == first)
        return true;
    if (toParent != nullptr) {
        // Topics that become notes are closed, as a note never is open.
        std::vector<NodeHandle> open;
        // A topic can be open without notes, since removing its last note leaves the flag set. The
        // closing must come before the move, because setExpanded ignores nodes that have a parent.
        for (auto it = begin; it != end; ++it) {
            if ((*it)->m_expanded)
                open.push_back(it->get());
        }
        for (const NodeHandle node : open)
            setExpanded(node, false);
    }
    const int last = first + count - 1;
    notify([&](OutlineObserver &o) { o.nodesAboutToBeMoved(fromParent, first, last, toParent, toRow); });
    {
        // The list is fetched again rather than using the iterators from above, as observers have
        // been called since.
        auto &from = childrenOf(fromParent);
        // Only the owning pointers move, so node addresses stay the same, and with them the
        // handles, the caret and the notes' parent pointers.
        OutlineNode::List block(std::make_move_iterator(from.begin() + first),
                                std::make_move_iterator(from.begin() + first + count));
        from.erase(from.begin() + first, from.begin() + first + count);
        for (auto &node : block)
            node->m_parent = toParent;
        auto &to = childrenOf(toParent);
        to.insert(to.begin() + toRow, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        if (sameParent) {
            // Rows below both places are untouched. Moving row 4 to row 1, or row 1 to row 4,
            // renumbers from 1.
            renumber(to, static_cast<size_t>(std::min(first, toRow)));
        } else {
            renumber(from, static_cast<size_t>(first));
            renumber(to, static_cast<size_t>(toRow));
        }
    }
    ++m_orderRevision;
    notify([&](OutlineObserver &o) { o.nodesMoved(fromParent, first, last, toParent, toRow); });
    return true;
}

bool Outline::moveAfter(NodeHandle node, NodeHandle sibling)
{
    if (node == nullptr || sibling == nullptr || sibling == node || sibling->m_parent == node)
        return false;
    NodeHandle parent = sibling->m_parent;
    int row = sibling->m_row + 1;
    // The node leaves its place before it takes the new one.
    if (node->m_parent == parent && node->m_row < sibling->m_row)
        --row;
    return moveNodes(node->m_parent, node->m_row, 1, parent, row);
}

bool Outline::moveTo(NodeHandle node, NodeHandle parent, Place place)
{
    if (node == nullptr || parent == node)
        return false;
    int row = 0;
    // A node already under parent is not counted: as one of 4 children, its last row is 3.
    if (place == Place::Last)
        row = childCount(parent) - (node->m_parent == parent ? 1 : 0);
    return moveNodes(node->m_parent, node->m_row, 1, parent, row);
}

void Outline::clear()
{
    notify([](OutlineObserver &o) { o.outlineAboutToBeCleared(); });
    // Holds the old nodes until the method returns, so observers can still read the previous
    // caret, while the outline itself is already empty.
    const auto nodes = std::move(m_root.m_children);
    m_count = 0;
    const NodeHandle oldCaret = m_caret;
    m_caret = nullptr;
    ++m_orderRevision;
    notify([](OutlineObserver &o) { o.outlineCleared(); });
    if (oldCaret != nullptr)
        notify([&](OutlineObserver &o) { o.caretChanged(oldCaret, nullptr); });
    // The removed nodes go with this scope; none reads the source any more
    // (unless an observer has filled the outline again meanwhile).
    if (m_count == 0)
        m_titleSource = nullptr;
}

void Outline::select(NodeHandle node)
{
    if (node == m_caret)
        return;
    setCaret(node);
}

void Outline::reselect()
{
    if (m_caret != nullptr)
        notify([&](OutlineObserver &o) { o.caretChanged(m_caret, m_caret); });
}

void Outline::setCaret(NodeHandle node)
{
    const NodeHandle old = m_caret;
    // Set before the call, so caret() already gives the new node to observers.
    m_caret = node;
    notify([&](OutlineObserver &o) { o.caretChanged(old, node); });
}

NodeHandle Outline::root() const
{
    const auto &topics = childrenOf(nullptr);
    return topics.empty() ? nullptr : topics.front().get();
}

// Has to follow each insertion or erasure in the middle of a list, since next, previous, remove
// and the moves rely on m_row being the true index.
void Outline::renumber(std::vector<std::unique_ptr<OutlineNode>> &children, size_t from)
{
    for (size_t i = from; i < children.size(); ++i)
        children[i]->m_row = static_cast<int>(i);
}

int Outline::row(NodeHandle node) const
{
    return node == nullptr ? -1 : node->m_row;
}

// Stays among the siblings: after a topic's last note comes nullptr, not the next topic.
NodeHandle Outline::next(NodeHandle node) const
{
    if (node == nullptr)
        return nullptr;
    const int r = row(node);
    return child(node->m_parent, r + 1);
}

NodeHandle Outline::previous(NodeHandle node) const
{
    if (node == nullptr)
        return nullptr;
    const int r = row(node);
    return r <= 0 ? nullptr : child(node->m_parent, r - 1);
}

NodeHandle Outline::parent(NodeHandle node) const
{
    return node == nullptr ? nullptr : node->m_parent;
}

NodeHandle Outline::firstChild(NodeHandle node) const
{
    if (node == nullptr || childCount(node) == 0)
        return nullptr;
    return childrenOf(static_cast<const OutlineNode *>(node)).front().get();
}

NodeHandle Outline::child(NodeHandle parent, int row) const
{
    const auto &children = childrenOf(parent);
    if (row < 0 || row >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<size_t>(row)].get();
}

int Outline::childCount(NodeHandle parent) const
{
    return static_cast<int>(childrenOf(parent).size());
}

QString Outline::title(NodeHandle node) const
{
    return fullTitle(node).left(kMaxTitleRead);
}

QString Outline::fullTitle(NodeHandle node) const
{
    if (node == nullptr)
        return QString();
    // The source is asked again at each read and nothing is stored; once it is forgotten, such a
    // title reads as empty.
    if (node->m_lazyTitle)
        return m_titleSource ? m_titleSource(static_cast<int>(node->m_value)) : QString();
    return node->m_title ? *node->m_title : QString();
}

void Outline::setTitle(NodeHandle node, const QString &title)
{
    // Setting the text that a title already reads as changes nothing, so a node that reads from
    // the source goes on doing so.
    if (node == nullptr || fullTitle(node) == title)
        return;
    node->m_title = std::make_unique<QString>(title);
    node->m_lazyTitle = false;
    notify([&](OutlineObserver &o) { o.nodeChanged(node); });
}

std::int64_t Outline::value(NodeHandle node) const
{
    return node == nullptr ? 0 : node->m_value;
}

void Outline::setValue(NodeHandle node, std::int64_t value)
{
    if (node == nullptr)
        return;
    // The value is the key to the source, so the title is stored before the key changes. Otherwise
    // item 7 given the value 40 would read the title of item 40. Observers are not told of a new
    // value.
    if (node->m_lazyTitle) {
        node->m_title = std::make_unique<QString>(fullTitle(node));
        node->m_lazyTitle = false;
    }
    node->m_value = value;
}

bool Outline::isBold(NodeHandle node) const
{
    return node != nullptr && node->m_bold;
}

void Outline::setBold(NodeHandle node, bool bold)
{
    if (node == nullptr || node->m_bold == bold)
        return;
    node->m_bold = bold;
    notify([&](OutlineObserver &o) { o.nodeChanged(node); });
}

bool Outline::isExpanded(NodeHandle node) const
{
    return node != nullptr && node->m_expanded;
}

void Outline::setExpanded(NodeHandle node, bool expanded)
{
    // Only topics open and close, and only those that have notes: a note or
    // an empty topic has nothing to show or hide.
    if (node == nullptr || node->m_parent != nullptr || node->m_expanded == expanded)
        return;
    // Only opening needs notes; closing is allowed without them, for a topic that lost its notes
    // while open.
    if (expanded && childCount(node) == 0)
        return;
    node->m_expanded = expanded;
    notify([&](OutlineObserver &o) { o.nodeExpandedChanged(node); });
}

void Outline::setAllExpanded(bool expanded)
{
    bool changed = false;
    for (const auto &topic : childrenOf(nullptr)) {
        // Opening all also closes a topic that is open but has no notes, and that counts as a
        // change.
        const bool open = expanded && childCount(topic.get()) != 0;
        changed = changed || topic->m_expanded != open;
        topic->m_expanded = open;
    }
    if (changed)
        notify([](OutlineObserver &o) { o.allExpandedChanged(); });
}

// The bounds of a batch change nothing themselves: the revision stays.
void Outline::beginChanges()
{
    // The depth is raised before the observers are told, so inChanges() is true inside
    // changesBegun; endChanges lowers it first, so it is false inside changesEnded.
    if (m_changesDepth++ != 0)
        return;
    const auto observers = m_observers;
    for (OutlineObserver *observer : observers)
        observer->changesBegun();
}

void Outline::endChanges()
{
    // An end without a begin is ignored, which keeps the depth from going below zero.
    if (m_changesDepth == 0 || --m_changesDepth != 0)
        return;
    const auto observers = m_observers;
    for (OutlineObserver *observer : observers)
        observer->changesEnded();
}

void Outline::editTitle(NodeHandle node)
{
    // Sent through notify like a change, so a request raises the revision too.
    if (node != nullptr)
        notify([&](OutlineObserver &o) { o.titleEditRequested(node); });
}

void Outline::scrollToTop(NodeHandle node)
{
    if (node != nullptr)
        notify([&](OutlineObserver &o) { o.scrollToTopRequested(node); });
}

// Compares addresses without reading node, so a removed node may be asked about. If a newer node
// has been given the same address, the answer is true.
bool Outline::contains(NodeHandle node) const
{
    if (node == nullptr)
        return false;
    const auto nodes = preOrder();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// Two nested loops reach all nodes because notes hold no notes. The handles are a snapshot that
// later edits do not update.
std::vector<NodeHandle> Outline::preOrder() const
{
    std::vector<NodeHandle> nodes;
    nodes.reserve(static_cast<size_t>(m_count));
    for (const auto &topic : childrenOf(nullptr)) {
        nodes.push_back(topic.get());
        for (const auto &note : childrenOf(static_cast<const OutlineNode *>(topic.get())))
            nodes.push_back(note.get());
    }
    return nodes;
}

} // namespace qv::core
