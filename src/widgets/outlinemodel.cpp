// SPDX-License-Identifier: MIT
#include "outlinemodel.h"

#include <QFont>

namespace qv::widgets {

// Shows the outline to Qt's views without a copy: each question is put to the outline, and the
// node handle travels inside the index. Changes to the rows come in as pairs of observer calls,
// one before and one after, and both halves must reach Qt so that its stored indexes stay right.
// The remaining observer calls become a signal or a dataChanged. Edits run the other way and only
// as a request: setData emits titleEdited, and the views see a new title once the outline reports
// the node as changed.
OutlineModel::OutlineModel(core::Outline &outline, QObject *parent)
    : QAbstractItemModel(parent)
    , m_outline(outline)
{
    m_outline.addObserver(this);
}

OutlineModel::~OutlineModel()
{
    // Uses the outline, which must therefore outlive the model. Without this call the outline
    // would go on notifying a destroyed observer.
    m_outline.removeObserver(this);
}

QModelIndex OutlineModel::indexOf(core::NodeHandle node) const
{
    // No node becomes the invalid index, which Qt takes for the root. Callers rely on this for the
    // parent of a top-level node.
    if (node == nullptr)
        return {};
    // The row is the one the node has now, so an index kept by a caller is out of date after the
    // rows change.
    return createIndex(m_outline.row(node), 0, node);
}

core::NodeHandle OutlineModel::nodeOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<core::NodeHandle>(index.internalPointer()) : nullptr;
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    // An invalid parent gives a null handle, which asks the outline for its top-level nodes.
    core::NodeHandle node = m_outline.child(nodeOf(parent), row);
    return node == nullptr ? QModelIndex() : createIndex(row, 0, node);
}

QModelIndex OutlineModel::parent(const QModelIndex &child) const
{
    return indexOf(m_outline.parent(nodeOf(child)));
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children. The root passes this test, as the column of
    // an invalid index is -1.
    if (parent.column() > 0)
        return 0;
    return m_outline.childCount(nodeOf(parent));
}

int OutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool OutlineModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    core::NodeHandle node = nodeOf(index);
    if (node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return m_outline.fullTitle(node);
    case Qt::FontRole:
        if (m_outline.isBold(node)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        // An empty value leaves the view's own font in use.
        return {};
    default: return {};
    }
}

bool OutlineModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    emit titleEdited(index, value.toString());
    // True means that the edit was passed on, not that the title has changed.
    return true;
}

Qt::ItemFlags OutlineModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // The outline is two levels deep here: a node with a parent is a leaf, and the flag spares the
    // views from asking for its children.
    if (m_outline.parent(nodeOf(index)) != nullptr)
        f |= Qt::ItemNeverHasChildren;
    return f;
}

void OutlineModel::nodeAboutToBeInserted(core::NodeHandle parent, int row)
{
    beginInsertRows(indexOf(parent), row, row);
}

void OutlineModel::nodeInserted(core::NodeHandle)
{
    endInsertRows();
}

void OutlineModel::nodeAboutToBeRemoved(core::NodeHandle node)
{
    // The node is still in its place at this point, so its row and parent can be read. Afterwards
    // they could not be, and nodeRemoved just closes the change.
    const int row = m_outline.row(node);
    beginRemoveRows(indexOf(m_outline.parent(node)), row, row);
}

void OutlineModel::nodeRemoved(core::NodeHandle, int)
{
    endRemoveRows();
}

// A block of rows moved is one change to the views, not a removal and an
// insertion per row.
void OutlineModel::nodesAboutToBeMoved(core::NodeHandle fromParent, int first, int last, core::NodeHandle toParent,
                                       int toRow)
{
    // Qt counts the destination row before the rows leave.
    const int destination = fromParent == toParent && toRow > first ? toRow + (last - first + 1) : toRow;
    // With rows 1 and 2 moved to row 3 of the same parent, destination is 3 + 2 = 5: the block
    // lands before the old row 5, which is row 3 once the two have left. Upwards, or to another
    // parent, toRow already fits.
    beginMoveRows(indexOf(fromParent), first, last, indexOf(toParent), destination);
}

void OutlineModel::nodesMoved(core::NodeHandle, int, int, core::NodeHandle, int)
{
    endMoveRows();
}

void OutlineModel::outlineAboutToBeCleared()
{
    // A reset makes the views drop their indexes and their selection, so nothing of the old nodes
    // is kept by them.
    beginResetModel();
}

void OutlineModel::outlineCleared()
{
    endResetModel();
}

// Many rows at once are one reset, not a notification per row.
void OutlineModel::nodesAboutToBeAppended()
{
    beginResetModel();
}

void OutlineModel::nodesAppended()
{
    endResetModel();
}

void OutlineModel::allExpandedChanged()
{
    emit allTopicsExpandedChanged();
}

void OutlineModel::nodeChanged(core::NodeHandle node)
{
    // One row with one column, so the same index is both corners of the changed range.
    const QModelIndex i = indexOf(node);
    emit dataChanged(i, i);
}

void OutlineModel::nodeExpandedChanged(core::NodeHandle node)
{
    emit expandedChanged(indexOf(node), m_outline.isExpanded(node));
}

void OutlineModel::caretChanged(core::NodeHandle, core::NodeHandle current)
{
    // When the caret is on no node, the index sent is invalid, and receivers must expect that.
    emit caretMoved(indexOf(current));
}

void OutlineModel::changesBegun()
{
    emit changeBatchStarted();
}

void OutlineModel::changesEnded()
{
    emit changeBatchEnded();
}

void OutlineModel::titleEditRequested(core::NodeHandle node)
{
    emit editRequested(indexOf(node));
}

void OutlineModel::scrollToTopRequested(core::NodeHandle node)
{
    emit scrollRequested(indexOf(node));
}

} // namespace qv::widgets
