// SPDX-License-Identifier: MIT
// The tree's in-place title editor. The window decides whether an edit may
// start, and hears how every edit ends: with the typed text, or cancelled.
#pragma once

#include <QAbstractItemView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class QLineEdit;

namespace qv::app {

class TitleEditDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // mayBegin runs when an edit is about to start; false refuses it.
    // ended runs once the editor is gone: the text when the edit was kept,
    // nothing when it was cancelled.
    TitleEditDelegate(std::function<bool()> mayBegin, std::function<void(std::optional<QString>)> ended,
                      QObject *parent = nullptr);

    // Becomes view's delegate. The window hears of an end after the view has
    // released the editor.
    void attach(QAbstractItemView *view);

    // The open editor, or nullptr.
    QLineEdit *editor() const;
    // Ends the open edit now, keeping the text or cancelling it.
    void endEditNow(bool cancel);
    // The open editor disappears without an end (its item was removed).
    void forgetEditor();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    void onCloseEditor(QWidget *editor);

    std::function<bool()> m_mayBegin;
    std::function<void(std::optional<QString>)> m_ended;
    mutable QPointer<QLineEdit> m_editor;
    mutable std::optional<QString> m_kept;
};

} // namespace qv::app
