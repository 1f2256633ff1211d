// SPDX-License-Identifier: MIT
// An independent model of the outline a help document shows: topics at the
// root, each with its notes, item slots numbered as the document numbers
// them, which topics are open, the caret and a pending move. The window's outline tests run random
// command sequences on the real window and on this model side by side.
#pragma once

#include "core/helpfile.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv::app::test {

class OutlineRules final
{
public:
    struct Node
    {
        int item = 0;
        std::vector<int> notes; // item numbers, in order
    };
    // One node as shown, in display order.
    struct Shown
    {
        int item = 0;
        bool isNote = false; // shown under a topic
    };

    // The document as a file opens: a non-zero level goes under the last
    // topic before it; before the first topic it stays at the root and holds
    // no notes. Slots are the file positions; the first node is the caret.
    void load(const std::vector<core::HelpItem> &items)
    {
        m_items.assign(1, core::HelpItem{});
        m_roots.clear();
        std::optional<size_t> topic;
        for (const core::HelpItem &item : items) {
            m_items.push_back(item);
            const int slot = static_cast<int>(m_items.size()) - 1;
            if (item.level != 0 && topic) {
                m_roots[*topic].notes.push_back(slot);
                continue;
            }
            m_roots.push_back({slot, {}});
            if (item.level == 0)
                topic = m_roots.size() - 1;
        }
        m_itemCount = static_cast<int>(items.size());
        m_caret = m_roots.empty() ? 0 : m_roots.front().item;
        m_moveItem = 0;
        expandAll();
    }

    const core::HelpItem &item(int slot) const { return m_items.at(static_cast<size_t>(slot)); }
    core::HelpItem &item(int slot) { return m_items.at(static_cast<size_t>(slot)); }
    int itemCount() const { return m_itemCount; }
    int caret() const { return m_caret; }
    bool movePending() const { return m_moveItem != 0; }
    bool empty() const { return m_roots.empty(); }

    std::vector<Shown> shown() const
    {
        std::vector<Shown> out;
        for (const Node &root : m_roots) {
            out.push_back({root.item, false});
            for (const int note : root.notes)
                out.push_back({note, true});
        }
        return out;
    }
    // What a save writes: every shown item in display order.
    std::vector<core::HelpItem> saved() const
    {
        std::vector<core::HelpItem> out;
        for (const Shown &node : shown())
            out.push_back(item(node.item));
        return out;
    }

    bool isRoot(int slot) const { return rootIndex(slot).has_value(); }
    // The topic a note is shown under; 0 for a root node.
    int parentOf(int slot) const
    {
        for (const Node &root : m_roots) {
            if (std::find(root.notes.begin(), root.notes.end(), slot) != root.notes.end())
                return root.item;
        }
        return 0;
    }
    bool isFirstRoot(int slot) const { return !m_roots.empty() && m_roots.front().item == slot; }
    bool hasNotes(int slot) const
    {
        const auto at = rootIndex(slot);
        return at && !m_roots[*at].notes.empty();
    }

    // A note selected shows: its topic opens.
    void select(int slot)
    {
        m_caret = slot;
        if (parentOf(slot) != 0)
            m_open.insert(parentOf(slot));
    }

    // Whether a root node is open. A topic without notes may be marked
    // open (it was open when its last note went) without showing anything.
    bool isOpen(int slot) const { return m_open.count(slot) != 0; }
    // Expand all opens every root node that has notes and closes the others;
    // Collapse all closes them all, and a note selected gives way to its
    // topic.
    void expandAll()
    {
        m_open.clear();
        for (const Node &root : m_roots) {
            if (!root.notes.empty())
                m_open.insert(root.item);
        }
    }
    // A topic opened or closed by hand; closing the topic of the caret note
    // moves the caret to the topic.
    void setOpen(int slot, bool open)
    {
        if (open) {
            m_open.insert(slot);
            return;
        }
        m_open.erase(slot);
        if (parentOf(m_caret) == slot)
            m_caret = slot;
    }
    std::vector<int> rootsWithNotes() const
    {
        std::vector<int> out;
        for (const Node &root : m_roots) {
            if (!root.notes.empty())
                out.push_back(root.item);
        }
        return out;
    }
    void collapseAll()
    {
        m_open.clear();
        if (m_caret != 0 && parentOf(m_caret) != 0)
            m_caret = parentOf(m_caret);
    }

    // Undo or Redo of a step that took the model from other to target: the
    // outline becomes target's; the topics the step opened or closed (and
    // those it made or removed) are as target has them, the others stay as
    // they are now. A topic left without notes does not open. The caret
    // goes where target has it, opening its topic.
    void stepTo(const OutlineRules &target, const OutlineRules &other)
    {
        std::set<int> open;
        for (const Node &root : target.m_roots) {
            const int x = root.item;
            const bool now = isRoot(x) && isOpen(x);
            const bool changed = !other.isRoot(x) || target.isOpen(x) != other.isOpen(x);
            bool want = changed ? target.isOpen(x) : now;
            if (changed && want && root.notes.empty())
                want = now;
            if (want)
                open.insert(x);
        }
        *this = target;
        m_open = std::move(open);
        select(m_caret);
    }

    // Add Topic or Add Note with the title the edit ended with.
    int add(bool topic, const std::string &title)
    {
        const int slot = ++m_itemCount;
        if (static_cast<size_t>(slot) >= m_items.size())
            m_items.resize(static_cast<size_t>(slot) + 1);
        item(slot) = core::HelpItem{title.empty() ? (topic ? "Add Topic" : "Add Note") : title, "", topic ? 0 : 1,
                                    core::ItemFormat{8, 1}};
        const int c = m_caret;
        m_open.erase(slot);
        if (c == 0) {
            m_roots.push_back({slot, {}});
        } else if (topic) {
            const int after = parentOf(c) != 0 ? parentOf(c) : c;
            m_roots.insert(m_roots.begin() + static_cast<long>(*rootIndex(after)) + 1, Node{slot, {}});
        } else if (const auto at = rootIndex(c)) {
            m_roots[*at].notes.insert(m_roots[*at].notes.begin(), slot);
        } else {
            insertNoteAfter(c, slot);
        }
        select(slot);
        return slot;
    }

    void rename(const std::string &title) { item(m_caret).title = title; }

    // Whether Change Level asks its question: never for the first root node.
    bool changeLevelAsks() const { return m_caret != 0 && !isFirstRoot(m_caret); }
    void changeLevel()
    {
        const int c = m_caret;
        if (item(c).level == 0) {
            // A topic and its notes become the last notes of the topic before.
            const size_t at = *rootIndex(c);
            Node moved = m_roots[at];
            noteRemoval(c);
            for (const int note : moved.notes)
                noteRemoval(note);
            m_roots.erase(m_roots.begin() + static_cast<long>(at));
            Node &before = m_roots[at - 1];
            before.notes.push_back(c);
            before.notes.insert(before.notes.end(), moved.notes.begin(), moved.notes.end());
            item(c).level = 1;
            // A note is never open; the caret, now a note, shows.
            m_open.erase(c);
            select(c);
        } else {
            // A note becomes a topic right after its topic, without notes.
            const int topic = parentOf(c);
            noteRemoval(c);
            eraseNote(c);
            m_roots.insert(m_roots.begin() + static_cast<long>(*rootIndex(topic)) + 1, Node{c, {}});
            item(c).level = 0;
        }
    }

    void move()
    {
        if (m_moveItem != 0) {
            m_moveItem = 0; // Cancel move
            return;
        }
        m_moveItem = m_caret;
        m_moveTopic = item(m_caret).level == 0;
    }
    void moveTo(bool yes)
    {
        const int moving = m_moveItem;
        m_moveItem = 0;
        if (!yes) {
            select(moving);
            return;
        }
        // The moved node shows closed, also where it stays in its place.
        m_open.erase(moving);
        int t = m_caret;
        int p = parentOf(t);
        if (p == moving) { // onto one of its own notes: onto itself
            t = moving;
            p = parentOf(moving);
        }
        std::vector<int> notes;
        if (const auto at = rootIndex(moving))
            notes = m_roots[*at].notes;
        // Where the moving node goes: 0 for the root, else its new topic.
        int placedUnder = 0;
        const int placeholder = -1;
        if (p == 0 && !m_moveTopic && t != moving) {
            m_roots[*rootIndex(t)].notes.insert(m_roots[*rootIndex(t)].notes.begin(), placeholder);
            placedUnder = t;
        } else if (p != 0 && m_moveTopic) {
            m_roots.insert(m_roots.begin() + static_cast<long>(*rootIndex(p)) + 1, Node{placeholder, {}});
        } else if (p == 0) {
            m_roots.insert(m_roots.begin() + static_cast<long>(*rootIndex(t)) + 1, Node{placeholder, {}});
        } else {
            insertNoteAfter(t, placeholder);
            placedUnder = p;
        }
        // The old node goes, then the new one takes its item; its notes
        // follow it: under it at the root, after it as notes otherwise.
        if (const auto at = rootIndex(moving))
            m_roots.erase(m_roots.begin() + static_cast<long>(*at));
        else
            eraseNote(moving);
        if (placedUnder == 0) {
            Node &node = m_roots[*rootIndex(placeholder)];
            node.item = moving;
            node.notes = notes;
        } else {
            auto &siblings = m_roots[*rootIndex(placedUnder)].notes;
            auto it = std::find(siblings.begin(), siblings.end(), placeholder);
            *it = moving;
            siblings.insert(it + 1, notes.begin(), notes.end());
        }
        select(moving);
    }

    // Delete item answered Yes.
    void remove()
    {
        const int c = m_caret;
        int next = 0;
        const std::vector<int> &siblings = siblingsOf(c);
        const auto at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), c) - siblings.begin());
        if (at + 1 < siblings.size())
            next = siblings[at + 1];
        else if (at > 0)
            next = siblings[at - 1];
        else
            next = parentOf(c);
        if (const auto root = rootIndex(c)) {
            for (const int note : m_roots[*root].notes)
                noteRemoval(note);
            noteRemoval(c);
            m_roots.erase(m_roots.begin() + static_cast<long>(*root));
        } else {
            noteRemoval(c);
            eraseNote(c);
        }
        m_open.erase(c);
        select(next);
        if (m_roots.empty())
            m_itemCount = 0;
    }

private:
    std::optional<size_t> rootIndex(int slot) const
    {
        for (size_t i = 0; i < m_roots.size(); ++i) {
            if (m_roots[i].item == slot)
                return i;
        }
        return std::nullopt;
    }
    std::vector<int> rootItems() const
    {
        std::vector<int> out;
        for (const Node &root : m_roots)
            out.push_back(root.item);
        return out;
    }
    const std::vector<int> &siblingsOf(int slot)
    {
        const int topic = parentOf(slot);
        if (topic != 0)
            return m_roots[*rootIndex(topic)].notes;
        m_rootItems = rootItems();
        return m_rootItems;
    }
    void insertNoteAfter(int sibling, int slot)
    {
        auto &notes = m_roots[*rootIndex(parentOf(sibling))].notes;
        notes.insert(std::find(notes.begin(), notes.end(), sibling) + 1, slot);
    }
    void eraseNote(int slot)
    {
        auto &notes = m_roots[*rootIndex(parentOf(slot))].notes;
        notes.erase(std::find(notes.begin(), notes.end(), slot));
    }
    // A pending move names live nodes: it ends when its node, the node's
    // topic or one of its notes goes away.
    void noteRemoval(int slot)
    {
        if (m_moveItem == 0)
            return;
        if (slot == m_moveItem || slot == parentOf(m_moveItem) || parentOf(slot) == m_moveItem)
            m_moveItem = 0;
    }

    std::vector<core::HelpItem> m_items{1}; // slot 0 unused
    std::vector<Node> m_roots;
    std::set<int> m_open; // root nodes marked open
    std::vector<int> m_rootItems;
    int m_itemCount = 0;
    int m_caret = 0;
    int m_moveItem = 0;
    bool m_moveTopic = false;
};

} // namespace qv::app::test
