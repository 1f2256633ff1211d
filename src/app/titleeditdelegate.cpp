// SPDX-License-Identifier: MIT
#include "titleeditdelegate.h"

#include <QLineEdit>

namespace qv::app {

TitleEditDelegate::TitleEditDelegate(std::function<bool()> mayBegin, std::function<void(std::optional<QString>)> ended,
                                     QObject *parent)
    : QStyledItemDelegate(parent)
    , m_mayBegin(std::move(mayBegin))
    , m_ended(std::move(ended))
{
}

void TitleEditDelegate::attach(QAbstractItemView *view)
{
    view->setItemDelegate(this);
    // Connected after the view's own handling, so the editor is released
    // when the window hears of the end.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *editor) { onCloseEditor(editor); });
}

QLineEdit *TitleEditDelegate::editor() const
{
    return m_editor.data();
}

QWidget *TitleEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (m_editor != nullptr || !m_mayBegin())
        return nullptr;
    auto *editor = qobject_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    m_editor = editor;
    m_kept.reset();
    return editor;
}

void TitleEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const
{
    // The outline is not touched here: the window takes the text when the
    // edit ends and decides what the title becomes.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line != nullptr && line == m_editor)
        m_kept = line->text();
}

void TitleEditDelegate::endEditNow(bool cancel)
{
    QLineEdit *editor = m_editor.data();
    if (editor == nullptr)
        return;
    if (!cancel)
        emit commitData(editor);
    emit closeEditor(editor,
                     cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::SubmitModelCache);
}

void TitleEditDelegate::forgetEditor()
{
    m_editor = nullptr;
    m_kept.reset();
}

void TitleEditDelegate::onCloseEditor(QWidget *editor)
{
    if (editor == nullptr || editor != m_editor)
        return;
    std::optional<QString> kept = std::move(m_kept);
    forgetEditor();
    m_ended(std::move(kept));
}

} // namespace qv::app
