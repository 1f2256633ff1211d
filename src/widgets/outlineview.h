// SPDX-License-Identifier: MIT
// The view that shows a core::Outline through an OutlineModel and keeps the
// two in step: the outline's caret is the view's current item and the
// outline's expanded marks are the view's open topics, whichever side
// changes them.
//
// The outline has two levels, so the view lays it out as one list of the
// visible rows (every topic, then the notes of the open ones), all of one
// height: a row's place is worked out from the scroll position and the open
// topics, and a row added, removed or moved changes only what is painted,
// never a layout of every row.
#pragma once

#include "core/outline.h"
#include "outlinemodel.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv::widgets {

class OutlineView final : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit OutlineView(core::Outline &outline, QWidget *parent = nullptr);
    ~OutlineView() override;

    core::Outline &outline() const { return m_outline; }
    OutlineModel *outlineModel() const { return m_model; }

    // The node under a point in the viewport's coordinates, or nullptr.
    core::NodeHandle nodeAt(const QPoint &viewportPos) const;
    // The rectangle of a node's row in the viewport's coordinates.
    QRect nodeRect(core::NodeHandle node) const;

    // Whether a topic's notes are shown; opening or closing one is told
    // through expanded and collapsed as the user's own change.
    bool isExpanded(const QModelIndex &index) const;
    void setExpanded(const QModelIndex &index, bool expanded);
    void expand(const QModelIndex &index);
    void collapse(const QModelIndex &index);

    // The visible row below or above index, or an invalid index.
    QModelIndex indexBelow(const QModelIndex &index) const;
    QModelIndex indexAbove(const QModelIndex &index) const;

    // Topics are drawn at the left edge; with a decorated root they would
    // leave room for an expand mark, which this outline does not draw.
    bool rootIsDecorated() const { return m_rootDecorated; }
    void setRootIsDecorated(bool decorated);
    // Whether the user may open and close topics (keys, double-click).
    bool itemsExpandable() const { return m_itemsExpandable; }
    void setItemsExpandable(bool expandable) { m_itemsExpandable = expandable; }
    bool expandsOnDoubleClick() const { return m_expandsOnDoubleClick; }
    void setExpandsOnDoubleClick(bool expands) { m_expandsOnDoubleClick = expands; }
    // How far a note is drawn in from its topic.
    int indentation() const { return m_indentation; }

    // The width the titles need (the rows in view and those around them):
    // measuring shapes every title's text, so the answer is kept until a
    // title, the font, the rows or the visible part change.
    int sizeHintForColumn(int column) const override;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void keyboardSearch(const QString &search) override;

    // The visible rows, for the accessibility of the view.
    int visibleRowCount() const;
    core::NodeHandle nodeAtRow(int row) const;
    // The visible row of a node, or -1 when its topic is closed.
    int rowOfNode(core::NodeHandle node) const;
    // Counts the changes to the rows and their titles.
    std::uint64_t rowsRevision() const { return m_rowsRevision; }

signals:
    void expanded(const QModelIndex &index);
    void collapsed(const QModelIndex &index);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void reset() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

    // The right button does not move the caret: the owner's context-menu
    // handling decides what a right click selects.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Getting the focus selects nothing: a tree without a caret stays so.
    void focusInEvent(QFocusEvent *event) override;

private:
    int rowHeight() const;
    int measuredRowHeight() const;
    int contentWidth() const;
    // The width the delegate gives a node's title, measured once.
    int titleWidth(core::NodeHandle node, const QStyleOptionViewItem &option) const;
    // The measured widths of the rows first..last under parent (a topic's
    // with its notes') are measured again when next asked for.
    void forgetTitleWidths(const QModelIndex &parent, int first, int last);
    int rowIndent(core::NodeHandle node) const;
    QModelIndex indexOfRow(int row) const;
    // The first visible row of every root node, and after the last one the
    // number of visible rows, made again after a change to the rows.
    const std::vector<int> &rootStarts() const;
    int shownRowsOf(core::NodeHandle root) const;
    // Keep the rows of each root node in step with one change.
    void recount(core::NodeHandle root);
    void insertRoots(int first, int count);
    void removeRoots(int first, int count);
    // The rows of every root node after all topics opened or closed at once.
    void countAllExpanded();
    // What changed: every row, or rows already counted again.
    static constexpr int kAllRows = -1;
    static constexpr int kSomeRows = 0;
    static constexpr int kHiddenRows = 1; // notes under a closed topic
    void rowsChanged(int what);
    // Whether rows under parent are shown: the top level, or an open topic.
    bool shownUnder(const QModelIndex &parent) const;
    void openTopic(core::NodeHandle topic, bool open, bool told);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsMoved(const QModelIndex &from, int first, int last, const QModelIndex &to, int destination);

    void onCaretMoved(const QModelIndex &current);
    void onCurrentChanged(const QModelIndex &current);
    void onModelExpandedChanged(const QModelIndex &index, bool expanded);
    void onModelAllExpandedChanged();
    void onViewExpanded(const QModelIndex &index, bool expanded);
    void afterCollapse(core::NodeHandle topic);

    core::Outline &m_outline;
    OutlineModel *m_model = nullptr;
    bool m_syncing = false;       // a change made by this adapter is being passed on
    bool m_inBatch = false;       // the outline is making a batch of changes
    bool m_layoutPending = false; // the rows are laid out when the batch ends
    bool m_rootDecorated = true;
    bool m_itemsExpandable = true;
    bool m_expandsOnDoubleClick = true;
    int m_indentation = 20;

    // The letters typed for the search by title, and when the last came.
    QElapsedTimer m_typed;
    QString m_typedInput;

    // The rows each root node shows (itself and its open notes), and the
    // first row of each; the places from m_startsFrom on are summed again
    // when next asked for.
    mutable std::vector<int> m_rootCounts;
    mutable std::vector<int> m_rootNotes; // the notes of each root node, shown or not
    mutable std::vector<int> m_rootStarts;
    mutable bool m_countsValid = false;
    mutable int m_startsFrom = 0;

    // What the last measured width depended on, and the width.
    struct WidthKey
    {
        std::uint64_t rowsRevision = 0;
        int firstRow = 0;
        int viewportHeight = 0;
        QString font;
        friend bool operator==(const WidthKey &, const WidthKey &) = default;
    };
    std::uint64_t m_rowsRevision = 0; // counts changes to the rows and titles
    mutable std::optional<WidthKey> m_widthKey;
    // The row height, asked of the delegate once per change of the rows
    // (a change of font or style counts as one) or of the delegate (the geometry asks it all the
    // time, and the delegate measures a title to answer).
    struct HeightKey
    {
        std::uint64_t rowsRevision = 0;
        const QAbstractItemDelegate *delegate = nullptr;
        bool operator==(const HeightKey &) const = default;
    };
    mutable std::optional<HeightKey> m_heightKey;
    mutable int m_rowHeight = 1;
    mutable int m_width = -1;
    // Each measured title's width, by node.
    mutable std::unordered_map<core::NodeHandle, int> m_titleWidths;
    mutable QPointer<QAbstractItemDelegate> m_measuredBy; // the delegate that measured them
};

} // namespace qv::widgets
