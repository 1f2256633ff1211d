// SPDX-License-Identifier: MIT
// A tree view that shows an core::Outline through an OutlineModel and keeps the
// two in step: the outline's caret is the view's current item and the
// outline's expanded marks are the view's open topics, whichever side
// changes them.
#pragma once

#include "core/outline.h"
#include "outlinemodel.h"

#include <QTreeView>

#include <cstdint>
#include <optional>

namespace qv::widgets {

class OutlineView final : public QTreeView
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

    // The width the column needs for the titles the view measures (the
    // visible rows and those around them, as far as the header's precision
    // reaches). Measuring shapes every title's text, and the header asks on
    // every change of the current row: the answer is kept until a title, a
    // font, the rows or the visible part change.
    int sizeHintForColumn(int column) const override;

protected:
    // The right button does not move the caret: the owner's context-menu
    // handling decides what a right click selects.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Getting the focus selects nothing: a tree without a caret stays so.
    void focusInEvent(QFocusEvent *event) override;

private:
    void onCaretMoved(const QModelIndex &current);
    void onCurrentChanged(const QModelIndex &current);
    void onModelExpandedChanged(const QModelIndex &index, bool expanded);
    void onModelAllExpandedChanged();
    void onViewExpanded(const QModelIndex &index, bool expanded);
    void afterCollapse(core::NodeHandle topic);

    core::Outline &m_outline;
    OutlineModel *m_model = nullptr;
    bool m_syncing = false; // a change made by this adapter is being passed on

    // What the last measured width depended on, and the width.
    struct WidthKey
    {
        std::uint64_t rowsRevision = 0;
        int column = 0;
        int scrollValue = 0;
        int scrollMaximum = 0;
        int viewportHeight = 0;
        int precision = 0;
        int indentation = 0;
        bool rootDecorated = false;
        QString font;
        friend bool operator==(const WidthKey &, const WidthKey &) = default;
    };
    std::uint64_t m_rowsRevision = 0; // counts changes to the rows and titles
    mutable std::optional<WidthKey> m_widthKey;
    mutable int m_width = -1;
};

} // namespace qv::widgets
