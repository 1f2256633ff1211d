// SPDX-License-Identifier: MIT
#include "titleediting.h"

#include "app/encodingchoice.h"

#include "app/search.h"
#include "app/mainpane.h"
#include "app/menus.h"
#include "app/selection.h"
#include "widgets/pane.h"
#include "widgets/statusbar.h"
#include "app/titleeditdelegate.h"
#include "document/documentsession.h"
#include "widgets/outlineview.h"

#include <QApplication>
#include <QTimer>
#include <QLineEdit>

namespace qv::app {

TitleEditing::TitleEditing(const Services &services)
    : m_outline(services.outline)
    , m_session(services.session)
    , m_view(services.view)
    , m_selection(services.selection)
    , m_menus(services.menus)
    , m_tree(services.tree)
    , m_textBox(services.textBox)
    , m_statusBar(services.statusBar)
    , m_search(services.search)
    , m_encoding(services.encoding)
    , m_delegate(std::make_unique<TitleEditDelegate>([this] { return Begin(); },
                                                     [this](const std::optional<QString> &edited) { End(edited); }))
{
    m_delegate->attach(&m_tree);
}

TitleEditing::~TitleEditing()
{
    // The view keeps no dangling delegate, and an edit still open ends
    // unheard.
    m_delegate->forgetEditor();
    if (m_tree.itemDelegate() == m_delegate.get())
        m_tree.setItemDelegate(nullptr);
}

bool TitleEditing::Begin()
{
    m_selection.setCurrentNode(m_outline.caret());
    // Only Rename and the adding of an item edit a title; a click on the
    // selected title never starts an edit by itself.
    return m_labelEditMode != LabelEditMode::None;
}

void TitleEditing::End(const std::optional<QString> &edited)
{
    // The tree takes the focus back from the editor, unless the edit ends
    // because the user clicked into the text box: the caret stays there, so
    // that what is typed next goes into the item's text.
    const bool intoTextBox = QApplication::focusWidget() == &m_textBox;
    if (!intoTextBox)
        m_tree.setFocus(Qt::OtherFocusReason);

    const document::HelpDocument &d = m_session.document();
    const bool isItem = d.isItem(d.currentItem);
    const QString old = isItem ? m_session.toUnicode(d.titles[static_cast<size_t>(d.currentItem)]) : QString();
    QString title = edited.value_or(QString());
    // An empty title is never taken; a cancelled edit keeps the stored one.
    if (title.isEmpty())
        title = old;

    const core::NodeHandle node = m_selection.currentNode();
    if (node != nullptr)
        m_outline.select(node);
    m_view.showTitleLabel(widgets::TitleLabelText(title));
    // The node shows the title and the item stores it (a title ended as it
    // was shown keeps its bytes).
    m_session.SetEditedTitle(node, title);

    // The text box keeps the Item menu disabled while it has the focus.
    if (!intoTextBox)
        m_menus.setItemMenuEnabled(true);
    m_statusBar.setText(StatusPart::Item, title);
    m_labelEditMode = LabelEditMode::None;
    m_session.MarkChanged();

    // A character the document's page cannot hold is told about once the
    // edit has ended; switched to UTF-8, the title is stored again whole
    // from what was typed.
    if (isItem && title != old && !m_session.codePage().canEncode(title)) {
        const int item = d.currentItem;
        QTimer::singleShot(0, &m_tree, [this, item, title] {
            if (m_encoding.CharactersEntered(item, title) && m_session.document().currentItem == item)
                m_session.SetCurrentTitle(title);
        });
    }
}

QLineEdit *TitleEditing::editor() const
{
    return m_delegate->editor();
}

bool TitleEditing::isFocused() const
{
    const QWidget *open = m_delegate->editor();
    return open != nullptr && QApplication::focusWidget() == open;
}

void TitleEditing::EndNow()
{
    m_delegate->endEditNow(false);
}

void TitleEditing::ForgetEditor()
{
    m_delegate->forgetEditor();
}

void TitleEditing::Ok(CommandOrigin origin)
{
    if (origin != CommandOrigin::Shortcut && isFocused())
        m_delegate->endEditNow(false);
}

void TitleEditing::Cancel(CommandOrigin origin)
{
    if (origin == CommandOrigin::Shortcut || !isFocused()) {
        m_search.CancelSearchResult();
        return;
    }
    const core::NodeHandle node = m_selection.currentNode();
    if (m_labelEditMode == LabelEditMode::AddedItem && node != nullptr) {
        // The item being added goes again, and its edit with it; the node
        // next to it becomes current.
        m_delegate->forgetEditor();
        m_session.RemoveNode(node);
        m_labelEditMode = LabelEditMode::None;
        m_tree.setFocus(Qt::OtherFocusReason);
        m_menus.setItemMenuEnabled(true);
    } else if (m_labelEditMode != LabelEditMode::None) {
        m_delegate->endEditNow(true);
    }
}

} // namespace qv::app
