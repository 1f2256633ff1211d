// SPDX-License-Identifier: MIT
// A Qt item model that shows a core::Outline. The outline owns the nodes and their
// order; the model only mirrors it, with node handles as internal pointers.
#pragma once

#include "core/outline.h"

#include <QAbstractItemModel>

namespace qv::widgets {

class OutlineModel final : public QAbstractItemModel, private core::OutlineObserver
{
    Q_OBJECT

public:
    explicit OutlineModel(core::Outline &outline, QObject *parent = nullptr);
    ~OutlineModel() override;

    core::Outline &outline() const { return m_outline; }

    QModelIndex indexOf(core::NodeHandle node) const;
    static core::NodeHandle nodeOf(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

signals:
    // Relayed from the outline, for the view adapter.
    void expandedChanged(const QModelIndex &index, bool expanded);
    // Every topic opened or closed at once.
    void allTopicsExpandedChanged();
    void caretMoved(const QModelIndex &current);
    // The outline's changes between these two belong together: a view may
    // lay its rows out once, after the last of them.
    void changeBatchStarted();
    void changeBatchEnded();
    void editRequested(const QModelIndex &index);
    void scrollRequested(const QModelIndex &index);
    // A title edited in the view; the outline is not changed by the model,
    // the owner decides (a rejected edit keeps the old title).
    void titleEdited(const QModelIndex &index, const QString &text);

private:
    void nodeAboutToBeInserted(core::NodeHandle parent, int row) override;
    void nodeInserted(core::NodeHandle node) override;
    void nodeAboutToBeRemoved(core::NodeHandle node) override;
    void nodeRemoved(core::NodeHandle parent, int row) override;
    void nodesAboutToBeMoved(core::NodeHandle fromParent, int first, int last, core::NodeHandle toParent,
                             int toRow) override;
    void nodesMoved(core::NodeHandle fromParent, int first, int last, core::NodeHandle toParent, int toRow) override;
    void outlineAboutToBeCleared() override;
    void outlineCleared() override;
    void nodesAboutToBeAppended() override;
    void nodesAppended() override;
    void allExpandedChanged() override;
    void nodeChanged(core::NodeHandle node) override;
    void nodeExpandedChanged(core::NodeHandle node) override;
    void caretChanged(core::NodeHandle previous, core::NodeHandle current) override;
    void changesBegun() override;
    void changesEnded() override;
    void titleEditRequested(core::NodeHandle node) override;
    void scrollToTopRequested(core::NodeHandle node) override;

    core::Outline &m_outline;
};

} // namespace qv::widgets
