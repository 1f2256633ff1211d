// SPDX-License-Identifier: MIT
#include "outlineaccessible.h"

#include "outlineview.h"

#include <QPointer>

namespace qv::widgets {

namespace {

// One visible row of the outline.
class OutlineItemAccessible final : public QAccessibleInterface
{
public:
    // The revision is taken together with the node. Every method that uses the node compares it
    // first, through isValid().
    OutlineItemAccessible(OutlineView *view, core::NodeHandle node)
        : m_view(view)
        , m_node(node)
        , m_revision(view->rowsRevision())
    {
    }

    // A row stands for its node only until the rows change: the node may be
    // gone by then.
    bool isValid() const override { return m_view != nullptr && m_view->rowsRevision() == m_revision; }
    // A row has no QObject of its own, so Qt can find its interface only by the id it is
    // registered under.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return isValid() ? m_view->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override
    {
        // Needs the view but not the node, so even an outdated row can still name its parent.
        return m_view != nullptr ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return m_view->outline().fullTitle(m_node);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_view->nodeRect(m_node);
        // nodeRect is used as viewport coordinates. Only the corner needs mapping to the screen,
        // as the size stays the same.
        return {m_view->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::TreeItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Must come before any use of m_node, which may point to a removed node by now.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const core::Outline &outline = m_view->outline();
        const QModelIndex index = m_view->outlineModel()->indexOf(m_node);
        s.selectable = true;
        s.focusable = true;
        s.selected = m_view->selectionModel()->isSelected(index);
        // The current row remains current when the view loses the keyboard focus, so both
        // conditions are needed.
        s.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        // Only a top-level node with children can be opened or closed. An empty one gets none of
        // the three states.
        if (outline.parent(m_node) == nullptr && outline.childCount(m_node) > 0) {
            s.expandable = true;
            s.expanded = outline.isExpanded(m_node);
            s.collapsed = !s.expanded;
        }
        // A row that is partly in view does not count as off the screen.
        if (!m_view->viewport()->rect().intersects(m_view->nodeRect(m_node)))
            s.offscreen = true;
        return s;
    }

private:
    QPointer<OutlineView> m_view;
    core::NodeHandle m_node;
    std::uint64_t m_revision;
};

// Goes by the object's type and not by the class name asked for, so a subclass of OutlineView is
// served too.
QAccessibleInterface *OutlineAccessibleFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<OutlineView *>(object))
        return new OutlineAccessible(view);
    return nullptr;
}

} // namespace

void InstallOutlineAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(OutlineAccessibleFactory);
        return true;
    }();
    (void)installed;
}

OutlineAccessible::OutlineAccessible(OutlineView *view)
    : QAccessibleWidget(view, QAccessible::Tree)
{
}

OutlineAccessible::~OutlineAccessible()
{
    // The rows are registered with Qt separately and would otherwise outlive the tree they belong
    // to.
    forgetItems();
}

OutlineView *OutlineAccessible::view() const
{
    return static_cast<OutlineView *>(widget());
}

void OutlineAccessible::forgetItems() const
{
    // This deletes the interface as well as its id, so pointers that child() returned earlier are
    // dangling afterwards.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
    m_items.clear();
}

int OutlineAccessible::childCount() const
{
    // The tree is told flat: rows under an open topic are children of the view itself, not of the
    // topic's item.
    return view()->visibleRowCount();
}

QAccessibleInterface *OutlineAccessible::child(int index) const
{
    OutlineView *v = view();
    // The items are kept by row number, and one row inserted or closed can shift all those below
    // it. Any new revision therefore discards the whole set.
    if (m_itemsRevision != v->rowsRevision()) {
        forgetItems();
        m_itemsRevision = v->rowsRevision();
    }
    // Asking twice for a row gives the same interface as long as the revision stands.
    if (const auto it = m_items.constFind(index); it != m_items.constEnd())
        return QAccessible::accessibleInterface(*it);
    const core::NodeHandle node = v->nodeAtRow(index);
    if (node == nullptr)
        return nullptr;
    auto *item = new OutlineItemAccessible(v, node);
    // Registering hands the item over to Qt's cache. It is freed through forgetItems(), never
    // deleted directly.
    m_items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int OutlineAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
        // Only pointers are compared, so child is never dereferenced. A row that was not asked for
        // through child() is not found, and an item of an older revision has no index.
        if (QAccessible::accessibleInterface(it.value()) == child)
            return m_itemsRevision == view()->rowsRevision() ? it.key() : -1;
    }
    return -1;
}

QAccessibleInterface *OutlineAccessible::childAt(int x, int y) const
{
    OutlineView *v = view();
    const QPoint at = v->viewport()->mapFromGlobal(QPoint(x, y));
    const int row = v->rowOfNode(v->nodeAt(at));
    // Where there is no row, such as below the last one, the base class looks for a child widget
    // at the point.
    return row < 0 ? QAccessibleWidget::childAt(x, y) : child(row);
}

QAccessibleInterface *OutlineAccessible::focusChild() const
{
    OutlineView *v = view();
    // Without the keyboard focus no row has it either, even though a current one exists.
    if (!v->hasFocus())
        return nullptr;
    const int row = v->rowOfNode(OutlineModel::nodeOf(v->currentIndex()));
    return row < 0 ? nullptr : child(row);
}

} // namespace qv::widgets
