// SPDX-License-Identifier: MIT
// What a screen reader is told of an OutlineView: a tree whose items are the
// visible rows, each a tree item with its title, whether it is selected or
// has the focus, and whether a topic is open or closed.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

#include <cstdint>

namespace qv::widgets {

class OutlineView;

// Makes Qt's accessibility ask for these interfaces for every OutlineView.
// Safe to call more than once.
void InstallOutlineAccessibility();

class OutlineAccessible final : public QAccessibleWidget
{
public:
    explicit OutlineAccessible(OutlineView *view);
    ~OutlineAccessible() override;
    OutlineAccessible(const OutlineAccessible &) = delete;
    OutlineAccessible &operator=(const OutlineAccessible &) = delete;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    OutlineView *view() const;
    // The interfaces handed out for rows, kept until the rows change, as
    // the screen reader holds on to them by their ids.
    void forgetItems() const;

    mutable QHash<int, QAccessible::Id> m_items;
    mutable std::uint64_t m_itemsRevision = 0;
};

} // namespace qv::widgets
