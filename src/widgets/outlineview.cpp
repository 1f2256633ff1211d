// SPDX-License-Identifier: MIT
#include "outlineview.h"

#include "outlineaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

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

// How many rows beyond those in view the width of the titles takes in, on
// each side, so the sideways range does not change at every step.
constexpr int kMeasuredRowsAround = 100;

// How many measured titles the view keeps at most; scrolled through a very
// long outline, it starts afresh rather than grow without end.
constexpr size_t kKeptTitleWidths = 100000;

} // namespace

OutlineView::OutlineView(core::Outline &outline, QWidget *parent)
    : QAbstractItemView(parent)
    , m_outline(outline)
    , m_model(new OutlineModel(outline, this))
{
    InstallOutlineAccessibility();
    m_indentation = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
    // The row places follow a change before the item view's own answer to
    // it, which may ask where rows are.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { rowsChanged(kAllRows); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { rowsChanged(kAllRows); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &OutlineView::onRowsRemoved);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &OutlineView::onRowsMoved);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAttribute(Qt::WA_Hover);

    connect(m_model, &OutlineModel::caretMoved, this, &OutlineView::onCaretMoved);
    // A batch of changes is laid out once, after its last change.
    connect(m_model, &OutlineModel::changeBatchStarted, this, [this] { m_inBatch = true; });
    connect(m_model, &OutlineModel::changeBatchEnded, this, [this] {
        m_inBatch = false;
        if (std::exchange(m_layoutPending, false)) {
            updateGeometries();
            viewport()->update();
        }
    });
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
    connect(this, &OutlineView::expanded, this, [this](const QModelIndex &index) { onViewExpanded(index, true); });
    connect(this, &OutlineView::collapsed, this, [this](const QModelIndex &index) { onViewExpanded(index, false); });
}

OutlineView::~OutlineView() = default;

// Row places ---------------------------------------------------------------

int OutlineView::shownRowsOf(core::NodeHandle root) const
{
    return 1 + (m_outline.isExpanded(root) ? m_outline.childCount(root) : 0);
}

const std::vector<int> &OutlineView::rootStarts() const
{
    const int roots = m_outline.childCount(nullptr);
    if (!m_countsValid || m_rootCounts.size() != static_cast<size_t>(roots)) {
        m_rootCounts.resize(static_cast<size_t>(roots));
        m_rootNotes.resize(static_cast<size_t>(roots));
        for (int i = 0; i < roots; ++i) {
            const core::NodeHandle root = m_outline.child(nullptr, i);
            m_rootNotes[static_cast<size_t>(i)] = m_outline.childCount(root);
            m_rootCounts[static_cast<size_t>(i)] = shownRowsOf(root);
        }
        m_countsValid = true;
        m_startsFrom = 0;
    }
    // Only the places after the first changed root are summed again.
    if (m_startsFrom <= roots) {
        m_rootStarts.resize(static_cast<size_t>(roots) + 1);
        const auto from = static_cast<size_t>(m_startsFrom);
        int row = from == 0 ? 0 : m_rootStarts[from - 1] + m_rootCounts[from - 1];
        for (size_t i = from; i < static_cast<size_t>(roots); ++i) {
            m_rootStarts[i] = row;
            row += m_rootCounts[i];
        }
        m_rootStarts[static_cast<size_t>(roots)] = row;
        m_startsFrom = std::numeric_limits<int>::max();
    }
    return m_rootStarts;
}

void OutlineView::recount(core::NodeHandle root)
{
    if (!m_countsValid || root == nullptr || m_outline.parent(root) != nullptr)
        return;
    const int row = m_outline.row(root);
    if (static_cast<size_t>(row) >= m_rootCounts.size()) {
        m_countsValid = false;
        return;
    }
    m_rootNotes[static_cast<size_t>(row)] = m_outline.childCount(root);
    m_rootCounts[static_cast<size_t>(row)] = shownRowsOf(root);
    m_startsFrom = std::min(m_startsFrom, row);
}

void OutlineView::insertRoots(int first, int count)
{
    if (!m_countsValid || static_cast<size_t>(first) > m_rootCounts.size()) {
        m_countsValid = false;
        return;
    }
    std::vector<int> counts(static_cast<size_t>(count));
    std::vector<int> notes(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const core::NodeHandle root = m_outline.child(nullptr, first + i);
        notes[static_cast<size_t>(i)] = m_outline.childCount(root);
        counts[static_cast<size_t>(i)] = shownRowsOf(root);
    }
    m_rootCounts.insert(m_rootCounts.begin() + first, counts.begin(), counts.end());
    m_rootNotes.insert(m_rootNotes.begin() + first, notes.begin(), notes.end());
    m_startsFrom = std::min(m_startsFrom, first);
}

void OutlineView::removeRoots(int first, int count)
{
    if (!m_countsValid || static_cast<size_t>(first + count) > m_rootCounts.size()) {
        m_countsValid = false;
        return;
    }
    m_rootCounts.erase(m_rootCounts.begin() + first, m_rootCounts.begin() + first + count);
    m_rootNotes.erase(m_rootNotes.begin() + first, m_rootNotes.begin() + first + count);
    m_startsFrom = std::min(m_startsFrom, first);
}

void OutlineView::countAllExpanded()
{
    const auto roots = static_cast<size_t>(m_outline.childCount(nullptr));
    if (!m_countsValid || m_rootCounts.size() != roots || m_rootNotes.size() != roots) {
        m_countsValid = false;
        return;
    }
    // Every topic with notes is open now, or every one closed: one of them
    // tells which, and the rows follow from the notes counted already,
    // without a visit to every topic.
    const auto withNotes = std::find_if(m_rootNotes.begin(), m_rootNotes.end(), [](int notes) { return notes > 0; });
    const bool open = withNotes != m_rootNotes.end() &&
                      m_outline.isExpanded(m_outline.child(nullptr, static_cast<int>(withNotes - m_rootNotes.begin())));
    for (size_t i = 0; i < roots; ++i)
        m_rootCounts[i] = 1 + (open ? m_rootNotes[i] : 0);
    m_startsFrom = 0;
}

bool OutlineView::shownUnder(const QModelIndex &parent) const
{
    return !parent.isValid() || m_outline.isExpanded(OutlineModel::nodeOf(parent));
}

int OutlineView::visibleRowCount() const
{
    return rootStarts().back();
}

core::NodeHandle OutlineView::nodeAtRow(int row) const
{
    const std::vector<int> &starts = rootStarts();
    if (row < 0 || row >= starts.back())
        return nullptr;
    // The last root whose first row is at or before row.
    const auto it = std::upper_bound(starts.begin(), starts.end() - 1, row) - 1;
    const int rootRow = static_cast<int>(it - starts.begin());
    const core::NodeHandle topic = m_outline.child(nullptr, rootRow);
    const int offset = row - *it;
    return offset == 0 ? topic : m_outline.child(topic, offset - 1);
}

int OutlineView::rowOfNode(core::NodeHandle node) const
{
    if (node == nullptr)
        return -1;
    const std::vector<int> &starts = rootStarts();
    const core::NodeHandle topic = m_outline.parent(node);
    if (topic == nullptr)
        return starts[static_cast<size_t>(m_outline.row(node))];
    if (!m_outline.isExpanded(topic))
        return -1;
    return starts[static_cast<size_t>(m_outline.row(topic))] + 1 + m_outline.row(node);
}

QModelIndex OutlineView::indexOfRow(int row) const
{
    return m_model->indexOf(nodeAtRow(row));
}

void OutlineView::rowsChanged(int what)
{
    if (what == kAllRows)
        m_countsValid = false;
    const std::uint64_t before = m_rowsRevision++;
    if (what == kHiddenRows) {
        // Notes came or went under a closed topic: the rows shown, their
        // places and the width they were measured at stay; only the topic's
        // branch mark is drawn again.
        if (m_widthKey && m_widthKey->rowsRevision == before)
            m_widthKey->rowsRevision = m_rowsRevision;
        viewport()->update();
        return;
    }
    m_widthKey.reset();
    // The scroll bars follow once the change is done, or the batch it is
    // part of; a scroll asked for meanwhile brings them up to date itself.
    if (m_inBatch) {
        m_layoutPending = true;
        return;
    }
    updateGeometries();
    viewport()->update();
}

void OutlineView::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        recount(OutlineModel::nodeOf(parent));
    else
        removeRoots(first, last - first + 1);
    rowsChanged(shownUnder(parent) ? kSomeRows : kHiddenRows);
}

void OutlineView::onRowsMoved(const QModelIndex &from, int first, int last, const QModelIndex &to, int destination)
{
    const int count = last - first + 1;
    if (!from.isValid())
        removeRoots(first, count);
    if (!to.isValid()) {
        // The destination is counted before the rows left.
        const int at = !from.isValid() && destination > first ? destination - count : destination;
        insertRoots(at, count);
    }
    // A topic that gave or took notes: its notes' rows are counted again
    // where it stands now.
    if (from.isValid())
        recount(OutlineModel::nodeOf(from));
    if (to.isValid())
        recount(OutlineModel::nodeOf(to));
    rowsChanged(kSomeRows);
    // The editor sits over its row wherever the row went.
    updateEditorGeometries();
}

int OutlineView::rowHeight() const
{
    const HeightKey key{m_rowsRevision, itemDelegate()};
    if (m_heightKey == key)
        return m_rowHeight;
    m_rowHeight = measuredRowHeight();
    m_heightKey = key;
    return m_rowHeight;
}

int OutlineView::measuredRowHeight() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const core::NodeHandle first = m_outline.child(nullptr, 0);
    const int hinted = first != nullptr && itemDelegate() != nullptr
                           ? itemDelegate()->sizeHint(option, m_model->indexOf(first)).height()
                           : 0;
    return std::max({hinted, fontMetrics().height(), 1});
}

int OutlineView::rowIndent(core::NodeHandle node) const
{
    const int depth = m_outline.parent(node) != nullptr ? 1 : 0;
    return m_indentation * (depth + (m_rootDecorated ? 1 : 0));
}

int OutlineView::sizeHintForColumn(int column) const
{
    if (column != 0)
        return -1;
    const int h = rowHeight();
    const int rows = visibleRowCount();
    const int firstShown = verticalScrollBar()->value() / h;
    const WidthKey key{m_rowsRevision, firstShown, viewport()->height(), font().key()};
    if (m_widthKey == key)
        return m_width;
    if (rows == 0)
        return -1;
    const int first = std::max(0, firstShown - kMeasuredRowsAround);
    const int last = std::min(rows - 1, firstShown + viewport()->height() / h + kMeasuredRowsAround);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (int row = first; row <= last; ++row) {
        const core::NodeHandle node = nodeAtRow(row);
        width = std::max(width, rowIndent(node) + titleWidth(node, option));
    }
    m_width = width;
    m_widthKey = key;
    return m_width;
}

int OutlineView::titleWidth(core::NodeHandle node, const QStyleOptionViewItem &option) const
{
    // Shaping a title's text is what measuring costs; a title keeps its
    // width until it, its bold mark or the font changes, so the rows that
    // come into view after a scroll or an expand are mostly known already.
    // Another delegate may draw the titles otherwise.
    if (m_measuredBy != itemDelegate()) {
        m_titleWidths.clear();
        m_measuredBy = itemDelegate();
    }
    if (const auto kept = m_titleWidths.find(node); kept != m_titleWidths.end())
        return kept->second;
    if (m_titleWidths.size() >= kKeptTitleWidths)
        m_titleWidths.clear();
    const int width = itemDelegate()->sizeHint(option, m_model->indexOf(node)).width();
    m_titleWidths.emplace(node, width);
    return width;
}

void OutlineView::forgetTitleWidths(const QModelIndex &parent, int first, int last)
{
    const core::NodeHandle under = OutlineModel::nodeOf(parent);
    for (int row = first; row <= last; ++row) {
        const core::NodeHandle node = m_outline.child(under, row);
        if (node == nullptr)
            continue;
        m_titleWidths.erase(node);
        // A topic going takes its notes with it.
        if (under == nullptr) {
            const int notes = m_outline.childCount(node);
            for (int note = 0; note < notes; ++note)
                m_titleWidths.erase(m_outline.child(node, note));
        }
    }
}

int OutlineView::contentWidth() const
{
    // Every row spans the tree at least, so a click right of a short title
    // still reaches its item.
    return std::max(viewport()->width(), sizeHintForColumn(0));
}

// Geometry -----------------------------------------------------------------

QRect OutlineView::visualRect(const QModelIndex &index) const
{
    const core::NodeHandle node = OutlineModel::nodeOf(index);
    const int row = rowOfNode(node);
    if (row < 0)
        return {};
    const int h = rowHeight();
    const int indent = rowIndent(node);
    return {indent - horizontalOffset(), row * h - verticalOffset(), contentWidth() - indent, h};
}

void OutlineView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int row = rowOfNode(OutlineModel::nodeOf(index));
    if (row < 0)
        return;
    updateGeometries();
    const int h = rowHeight();
    const int top = row * h;
    const int shown = viewport()->height();
    // The titles start at the left edge: a row is shown from its start,
    // centred sideways when asked to be centred.
    QScrollBar *sideways = horizontalScrollBar();
    if (hint == PositionAtCenter)
        sideways->setValue((contentWidth() - viewport()->width()) / 2);
    else
        sideways->setValue(0);
    QScrollBar *bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop: bar->setValue(top); break;
    case PositionAtBottom: bar->setValue(top + h - shown); break;
    case PositionAtCenter: bar->setValue(top - (shown - h) / 2); break;
    case EnsureVisible:
        if (top < bar->value())
            bar->setValue(top);
        else if (top + h > bar->value() + shown)
            bar->setValue(std::min(top, top + h - shown));
        break;
    }
}

QModelIndex OutlineView::indexAt(const QPoint &point) const
{
    if (point.x() + horizontalOffset() >= contentWidth() || point.y() < 0)
        return {};
    const int row = (point.y() + verticalOffset()) / rowHeight();
    const core::NodeHandle node = nodeAtRow(row);
    // The whole row, the indentation in front of a note included.
    return m_model->indexOf(node);
}

core::NodeHandle OutlineView::nodeAt(const QPoint &viewportPos) const
{
    return OutlineModel::nodeOf(indexAt(viewportPos));
}

QRect OutlineView::nodeRect(core::NodeHandle node) const
{
    return visualRect(m_model->indexOf(node));
}

int OutlineView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int OutlineView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool OutlineView::isIndexHidden(const QModelIndex &index) const
{
    return rowOfNode(OutlineModel::nodeOf(index)) < 0;
}

void OutlineView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int h = rowHeight();
    const QRect r = rect.normalized();
    const int first = std::max(0, (r.top() + verticalOffset()) / h);
    const int last = std::min(visibleRowCount() - 1, (r.bottom() + verticalOffset()) / h);
    QItemSelection selection;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        selection.select(index, index);
    }
    selectionModel()->select(selection, command);
}

QRegion OutlineView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const QRect r = visualRect(m_model->index(row, 0, range.parent()));
            // The whole row is highlighted, indentation included.
            if (r.isValid())
                region += QRect(-horizontalOffset(), r.top(), contentWidth(), r.height());
        }
    }
    return region;
}

void OutlineView::updateGeometries()
{
    const int h = rowHeight();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setSingleStep(h);
    vertical->setPageStep(viewport()->height());
    vertical->setRange(0, std::max(0, visibleRowCount() * h - viewport()->height()));
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, fontMetrics().averageCharWidth() * 2));
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(0, contentWidth() - viewport()->width()));
    QAbstractItemView::updateGeometries();
}

void OutlineView::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(dx, dy);
    // Other rows came into view: their titles may need more room sideways.
    if (dy != 0) {
        const int before = m_width;
        if (sizeHintForColumn(0) != before)
            QTimer::singleShot(0, this, [this] { updateGeometries(); });
    }
}

void OutlineView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    updateGeometries();
}

void OutlineView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_titleWidths.clear();
        m_indentation = style()->pixelMetric(QStyle::PM_TreeViewIndentation, nullptr, this);
        rowsChanged(kSomeRows);
    }
    QAbstractItemView::changeEvent(event);
}

void OutlineView::setRootIsDecorated(bool decorated)
{
    if (decorated == m_rootDecorated)
        return;
    m_rootDecorated = decorated;
    rowsChanged(kSomeRows);
}

// Painting -----------------------------------------------------------------

void OutlineView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int rows = visibleRowCount();
    if (rows == 0)
        return;
    const int h = rowHeight();
    const QRect area = event->rect();
    const int first = std::max(0, (area.top() + verticalOffset()) / h);
    const int last = std::min(rows - 1, (area.bottom() + verticalOffset()) / h);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    const int width = contentWidth();
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    for (int row = first; row <= last; ++row) {
        const core::NodeHandle node = nodeAtRow(row);
        const QModelIndex index = m_model->indexOf(node);
        QStyleOptionViewItem option = base;
        const int indent = rowIndent(node);
        const int y = row * h - verticalOffset();
        option.rect = QRect(indent - horizontalOffset(), y, width - indent, h);
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        if (m_outline.parent(node) == nullptr && m_outline.childCount(node) > 0) {
            option.state |= QStyle::State_Children;
            if (m_outline.isExpanded(node))
                option.state |= QStyle::State_Open;
        }
        option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        // The row behind the item, its indentation included, carries the
        // selection as the item does.
        QStyleOptionViewItem rowOption = option;
        rowOption.rect = QRect(-horizontalOffset(), y, width, h);
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &rowOption, &painter, this);
        if (indent > 0 && (option.state & QStyle::State_Selected)) {
            QStyleOptionViewItem branch = option;
            branch.rect = QRect(-horizontalOffset(), y, indent, h);
            branch.state &= ~QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &branch, &painter, this);
        }
        itemDelegate()->paint(&painter, option, index);
    }
}

// Model changes ------------------------------------------------------------

void OutlineView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    if (parent.isValid())
        recount(OutlineModel::nodeOf(parent));
    else
        insertRoots(start, end - start + 1);
    QAbstractItemView::rowsInserted(parent, start, end);
    rowsChanged(shownUnder(parent) ? kSomeRows : kHiddenRows);
}

void OutlineView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // A title or a bold mark: the titles are measured again.
    if (topLeft.isValid() && bottomRight.isValid())
        forgetTitleWidths(topLeft.parent(), topLeft.row(), bottomRight.row());
    ++m_rowsRevision;
    m_widthKey.reset();
    if (m_inBatch) {
        m_layoutPending = true;
        return;
    }
    updateGeometries();
    viewport()->update();
}

void OutlineView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The base class may move the current row off the doomed ones, and the
    // geometry that follows may measure them once more: they are forgotten
    // after it, since a node's place in memory may be taken by a new one
    // with another title.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    forgetTitleWidths(parent, start, end);
}

void OutlineView::reset()
{
    m_titleWidths.clear();
    QAbstractItemView::reset();
    rowsChanged(kAllRows);
}

void OutlineView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // Only the two rows change, each across the whole width (the
    // highlight and the focus frame take the full row).
    for (const QModelIndex &index : {previous, current}) {
        const QRect r = visualRect(index);
        if (r.isValid())
            viewport()->update(QRect(0, r.top(), viewport()->width(), r.height()));
    }
    // A screen reader reads the row that has the focus now.
    if (QAccessible::isActive() && hasFocus()) {
        const int row = rowOfNode(OutlineModel::nodeOf(current));
        if (row >= 0) {
            QAccessibleEvent event(this, QAccessible::Focus);
            event.setChild(row);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void OutlineView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The base class repaints the rows of both, across the whole row.
    QAbstractItemView::selectionChanged(selected, deselected);
}

// Open and closed topics ---------------------------------------------------

bool OutlineView::isExpanded(const QModelIndex &index) const
{
    const core::NodeHandle node = OutlineModel::nodeOf(index);
    return node != nullptr && m_outline.isExpanded(node);
}

void OutlineView::openTopic(core::NodeHandle topic, bool open, bool told)
{
    if (topic == nullptr || m_outline.parent(topic) != nullptr || m_outline.isExpanded(topic) == open)
        return;
    if (open && m_outline.childCount(topic) == 0)
        return;
    const QModelIndex index = m_model->indexOf(topic);
    if (told) {
        // The user's change: the outline hears it through expanded/collapsed.
        if (open)
            emit expanded(index);
        else
            emit collapsed(index);
    } else {
        const SyncGuard guard(m_syncing);
        m_outline.setExpanded(topic, open);
    }
}

void OutlineView::setExpanded(const QModelIndex &index, bool expanded)
{
    openTopic(OutlineModel::nodeOf(index), expanded, true);
}

void OutlineView::expand(const QModelIndex &index)
{
    setExpanded(index, true);
}

void OutlineView::collapse(const QModelIndex &index)
{
    setExpanded(index, false);
}

QModelIndex OutlineView::indexBelow(const QModelIndex &index) const
{
    const int row = rowOfNode(OutlineModel::nodeOf(index));
    return row < 0 ? QModelIndex() : indexOfRow(row + 1);
}

QModelIndex OutlineView::indexAbove(const QModelIndex &index) const
{
    const int row = rowOfNode(OutlineModel::nodeOf(index));
    return row <= 0 ? QModelIndex() : indexOfRow(row - 1);
}

// Keys and mouse -----------------------------------------------------------

QModelIndex OutlineView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = visibleRowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    const core::NodeHandle node = OutlineModel::nodeOf(current);
    const int row = rowOfNode(node);
    if (row < 0)
        return indexOfRow(0);
    const int h = rowHeight();
    const int page = std::max(1, viewport()->height() / h);
    const bool descend = style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this) != 0;
    const bool left = (cursorAction == MoveLeft) != isRightToLeft();
    QScrollBar *sideways = horizontalScrollBar();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious: return indexOfRow(std::max(0, row - 1));
    case MoveDown:
    case MoveNext: return indexOfRow(std::min(rows - 1, row + 1));
    case MoveHome: return indexOfRow(0);
    case MoveEnd: return indexOfRow(rows - 1);
    case MovePageUp: return indexOfRow(std::max(0, row - page));
    case MovePageDown: return indexOfRow(std::min(rows - 1, row + page));
    case MoveLeft:
    case MoveRight:
        if (left) {
            // An open topic closes; a note goes to its topic.
            if (m_itemsExpandable && m_outline.isExpanded(node) && m_outline.childCount(node) > 0) {
                openTopic(node, false, true);
                return currentIndex();
            }
            if (descend && m_outline.parent(node) != nullptr)
                return m_model->indexOf(m_outline.parent(node));
            sideways->setValue(sideways->value() - sideways->singleStep());
            return current;
        }
        // A closed topic opens; an open one goes to its first note.
        if (m_itemsExpandable && m_outline.parent(node) == nullptr && !m_outline.isExpanded(node) &&
            m_outline.childCount(node) > 0) {
            openTopic(node, true, true);
            return currentIndex();
        }
        if (descend && m_outline.parent(node) == nullptr && m_outline.isExpanded(node) &&
            m_outline.childCount(node) > 0)
            return m_model->indexOf(m_outline.firstChild(node));
        sideways->setValue(sideways->value() + sideways->singleStep());
        return current;
    }
    return current;
}

void OutlineView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && m_itemsExpandable && state() != EditingState) {
        switch (event->key()) {
        case Qt::Key_Asterisk:
        case Qt::Key_Plus: openTopic(OutlineModel::nodeOf(current), true, true); return;
        case Qt::Key_Minus: openTopic(OutlineModel::nodeOf(current), false, true); return;
        default: break;
        }
    }
    QAbstractItemView::keyPressEvent(event);
}

void OutlineView::keyboardSearch(const QString &search)
{
    const int rows = visibleRowCount();
    if (rows == 0 || search.isEmpty())
        return;
    // Letters typed quickly one after another make one search; a letter
    // typed again and again steps through the titles it starts.
    const bool continued = m_typed.isValid() && m_typed.elapsed() <= QApplication::keyboardInputInterval();
    m_typed.start();
    bool skipRow = false;
    if (!continued) {
        m_typedInput = search;
        skipRow = currentIndex().isValid();
    } else {
        m_typedInput += search;
    }
    const bool sameKey = m_typedInput.size() > 1 && m_typedInput.count(m_typedInput.back()) == m_typedInput.size();
    if (sameKey)
        skipRow = true;
    const QString wanted = sameKey ? QString(m_typedInput.front()) : m_typedInput;
    int start = std::max(0, rowOfNode(OutlineModel::nodeOf(currentIndex())));
    if (skipRow)
        start = (start + 1) % rows;
    for (int step = 0; step < rows; ++step) {
        const int row = (start + step) % rows;
        const core::NodeHandle node = nodeAtRow(row);
        if (m_outline.fullTitle(node).startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentIndex(m_model->indexOf(node));
            return;
        }
    }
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
    QAbstractItemView::mousePressEvent(event);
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
    QAbstractItemView::mouseReleaseEvent(event);
}

void OutlineView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    const QPersistentModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    if (index != currentIndex()) {
        mousePressEvent(event);
        return;
    }
    emit doubleClicked(index);
    if (!index.isValid() || edit(index, DoubleClicked, event))
        return;
    if (!style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, this))
        emit activated(index);
    const core::NodeHandle node = OutlineModel::nodeOf(index);
    if (index.isValid() && m_itemsExpandable && m_expandsOnDoubleClick && m_outline.parent(node) == nullptr &&
        m_outline.childCount(node) > 0)
        openTopic(node, !m_outline.isExpanded(node), true);
}

void OutlineView::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    {
        // The view puts its current item on the first row when it has none.
        const SyncGuard guard(m_syncing);
        QAbstractItemView::focusInEvent(event);
        if (!hadCurrent && m_outline.caret() == nullptr && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    }
    viewport()->update();
}

// Keeping the outline and the view in step ---------------------------------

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
    recount(OutlineModel::nodeOf(index));
    rowsChanged(kSomeRows);
    // A screen reader hears that the topic opened or closed.
    if (QAccessible::isActive()) {
        const int row = rowOfNode(OutlineModel::nodeOf(index));
        if (row >= 0) {
            QAccessible::State changes;
            changes.expanded = true;
            changes.collapsed = true;
            QAccessibleStateChangeEvent event(this, changes);
            event.setChild(row);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (m_syncing)
        return;
    if (!expanded)
        afterCollapse(OutlineModel::nodeOf(index));
}

void OutlineView::onModelAllExpandedChanged()
{
    countAllExpanded();
    rowsChanged(kSomeRows);
    if (m_syncing)
        return;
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
