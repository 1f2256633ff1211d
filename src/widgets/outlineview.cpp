// SPDX-License-Identifier: MIT
#include "outlineview.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace qv::widgets {

namespace {

// Sets a flag for one scope, so the adapter does not answer its own changes.
class SyncGuard final
{
public:
    explicit SyncGuard(bool &flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~SyncGuard() { m_flag = m_old; }
    SyncGuard(const SyncGuard &) = delete;
    SyncGuard &operator=(const SyncGuard &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

} // namespace

OutlineView::OutlineView(core::Outline &outline, QWidget *parent)
    : QTreeView(parent)
    , m_outline(outline)
    , m_model(new OutlineModel(outline, this))
{
    // Any change to the rows or to what they show makes the column be
    // measured again. Connected before the view and its header take the
    // model, so the header's own answer to a change already measures anew.
    const auto rowsChanged = [this] { ++m_rowsRevision; };
    connect(m_model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(m_model, &QAbstractItemModel::dataChanged, this, rowsChanged);
    connect(m_model, &OutlineModel::allTopicsExpandedChanged, this, rowsChanged);
    connect(this, &QTreeView::expanded, this, rowsChanged);
    connect(this, &QTreeView::collapsed, this, rowsChanged);
    setModel(m_model);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);

    connect(m_model, &OutlineModel::caretMoved, this, &OutlineView::onCaretMoved);
    connect(m_model, &OutlineModel::expandedChanged, this, &OutlineView::onModelExpandedChanged);
    connect(m_model, &OutlineModel::allTopicsExpandedChanged, this, &OutlineView::onModelAllExpandedChanged);
    connect(m_model, &OutlineModel::editRequested, this, [this](const QModelIndex &index) {
        if (index.isValid()) {
            scrollTo(index);
            edit(index);
        }
    });
    connect(m_model, &OutlineModel::scrollRequested, this, [this](const QModelIndex &index) {
        if (index.isValid())
            scrollTo(index, QAbstractItemView::PositionAtTop);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { onCurrentChanged(current); });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) { onViewExpanded(index, true); });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) { onViewExpanded(index, false); });
    // A model reset (the outline was cleared) forgets the open topics; the
    // new nodes start closed in the outline as well.
}

OutlineView::~OutlineView() = default;

int OutlineView::sizeHintForColumn(int column) const
{
    // The rows are laid out first, as the measuring does, so the key tells
    // which rows are measured.
    const_cast<OutlineView *>(this)->executeDelayedItemsLayout();
    const WidthKey key{m_rowsRevision,
                       column,
                       verticalScrollBar()->value(),
                       verticalScrollBar()->maximum(),
                       viewport()->height(),
                       header()->resizeContentsPrecision(),
                       indentation(),
                       rootIsDecorated(),
                       font().key()};
    if (m_widthKey == key)
        return m_width;
    const int width = QTreeView::sizeHintForColumn(column);
    // No rows laid out (yet): nothing worth keeping.
    if (width < 0)
        return width;
    m_width = width;
    m_widthKey = key;
    return m_width;
}

core::NodeHandle OutlineView::nodeAt(const QPoint &viewportPos) const
{
    return OutlineModel::nodeOf(indexAt(viewportPos));
}

QRect OutlineView::nodeRect(core::NodeHandle node) const
{
    return visualRect(m_model->indexOf(node));
}

void OutlineView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // A click on empty space takes the focus and keeps the selection: the
    // caret stays where it is (the item view would clear the selection).
    if (!indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
    // The item view selects the clicked row after it has told of the new
    // current item; when an observer moved the caret on meanwhile, the
    // selection follows the caret.
    const core::NodeHandle caret = m_outline.caret();
    if (caret != nullptr && !selectionModel()->isSelected(m_model->indexOf(caret))) {
        const SyncGuard guard(m_syncing);
        selectionModel()->setCurrentIndex(m_model->indexOf(caret),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void OutlineView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void OutlineView::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    {
        // The view puts its current item on the first row when it has none.
        const SyncGuard guard(m_syncing);
        QTreeView::focusInEvent(event);
        if (!hadCurrent && m_outline.caret() == nullptr && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    }
}

void OutlineView::onCaretMoved(const QModelIndex &current)
{
    if (m_syncing)
        return;
    const SyncGuard guard(m_syncing);
    if (!current.isValid()) {
        selectionModel()->clear();
        return;
    }
    // Selecting a note under a closed topic opens the topic, so the caret
    // is always on a visible row.
    const core::NodeHandle node = OutlineModel::nodeOf(current);
    const core::NodeHandle topic = m_outline.parent(node);
    if (topic != nullptr && !m_outline.isExpanded(topic)) {
        m_outline.setExpanded(topic, true);
        setExpanded(m_model->indexOf(topic), true);
    }
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(current);
}

void OutlineView::onCurrentChanged(const QModelIndex &current)
{
    if (m_syncing)
        return;
    {
        const SyncGuard guard(m_syncing);
        m_outline.select(OutlineModel::nodeOf(current));
    }
    // An observer may have moved the caret again while it was told; the
    // view follows where the caret ended up.
    if (m_outline.caret() != OutlineModel::nodeOf(currentIndex()))
        onCaretMoved(m_model->indexOf(m_outline.caret()));
}

void OutlineView::onModelExpandedChanged(const QModelIndex &index, bool expanded)
{
    if (m_syncing)
        return;
    {
        const SyncGuard guard(m_syncing);
        setExpanded(index, expanded);
    }
    if (!expanded)
        afterCollapse(OutlineModel::nodeOf(index));
}

void OutlineView::onModelAllExpandedChanged()
{
    if (m_syncing)
        return;
    {
        const SyncGuard guard(m_syncing);
        bool anyOpen = false;
        for (int row = 0, rows = m_outline.childCount(nullptr); row < rows && !anyOpen; ++row)
            anyOpen = m_outline.isExpanded(m_outline.child(nullptr, row));
        if (!anyOpen) {
            collapseAll();
        } else {
            // With a layout pending, the view only notes each open topic and
            // lays the rows out once, instead of once per topic.
            scheduleDelayedItemsLayout();
            for (int row = 0, rows = m_outline.childCount(nullptr); row < rows; ++row) {
                const core::NodeHandle topic = m_outline.child(nullptr, row);
                if (m_outline.isExpanded(topic))
                    expand(m_model->indexOf(topic));
            }
        }
    }
    const core::NodeHandle topic = m_outline.parent(m_outline.caret());
    if (topic != nullptr && !m_outline.isExpanded(topic))
        afterCollapse(topic);
}

void OutlineView::onViewExpanded(const QModelIndex &index, bool expanded)
{
    if (m_syncing)
        return;
    const core::NodeHandle node = OutlineModel::nodeOf(index);
    {
        const SyncGuard guard(m_syncing);
        m_outline.setExpanded(node, expanded);
        // The outline refuses what it cannot hold (a topic without notes
        // stays closed); the view follows it.
        if (m_outline.isExpanded(node) != expanded)
            setExpanded(index, m_outline.isExpanded(node));
    }
    if (!expanded)
        afterCollapse(node);
}

void OutlineView::afterCollapse(core::NodeHandle topic)
{
    // Closing the topic of the caret note moves the caret to the topic,
    // which stays visible.
    const core::NodeHandle caret = m_outline.caret();
    if (caret != nullptr && topic != nullptr && m_outline.parent(caret) == topic)
        m_outline.select(topic);
}

} // namespace qv::widgets
