// SPDX-License-Identifier: MIT
// Building the viewer window on its pane, filling the tree and showing the
// selected item.
#include "viewerwindow.h"

#include "viewerkeys.h"
#include "viewertextbox.h"

#include "core/codepage.h"
#include "core/dialogs.h"
#include "core/outlinefill.h"
#include "widgets/accessibility.h"
#include "widgets/fonts.h"
#include "widgets/icon.h"
#include "widgets/outlineview.h"
#include "widgets/pane.h"
#include "widgets/splitterstrip.h"
#include "widgets/statusbar.h"

#include <QLabel>
#include <QMenu>
#include <QCloseEvent>
#include <QDialog>
#include <QResizeEvent>

#include <cmath>

namespace qv::viewer {

namespace {

QFont ViewerFont(int points)
{
    return widgets::UiFont(QStringLiteral("MS Sans Serif"), points);
}

const QColor kLabelGrey(211, 211, 211);
const QColor kLemon(255, 250, 205);

widgets::PaneSetup ViewerPaneSetup()
{
    widgets::PaneSetup setup;
    widgets::PaneGeometry &geometry = setup.geometry;
    geometry.tree = {10, 5, 235, 325};
    geometry.titleLabel = {250, 5, 370, 23};
    geometry.band = {250, 28, 370, 12};
    geometry.textBox = {250, 40, 370, 290};
    geometry.splitter = {245, 5, 5, 325};
    geometry.labelShortOfText = 17;
    geometry.sizesStopAtZero = false;
    geometry.dragWithinPane = true;

    setup.makeTextBox = [](QWidget *parent) {
        auto *box = new ViewerTextBox(parent);
        box->setSideMargins(12);
        return box;
    };
    setup.treeFont = ViewerFont(10);
    setup.textFont = setup.treeFont;
    setup.titleFont = ViewerFont(12);
    setup.titleColours = {Qt::black, kLabelGrey};
    // The band shows no text; what the style may draw on it is dark.
    setup.bandColours = {Qt::black, kLemon};
    setup.textColours = widgets::Colours{Qt::black, kLemon};
    // The hint takes 65 % of the width, the item's path the rest.
    setup.statusShares = {0.65f};
    setup.statusStyle = {-1, 1};
    return setup;
}

} // namespace

ViewerWindow::ViewerWindow(core::Dialogs &dialogs, const QString &caption)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_codePage(core::CodePage::System())
    , m_outline(std::make_unique<core::Outline>())
{
    // A window to screen readers, as the plain widget it is made of is not.
    widgets::SetAccessibleRole(staticMetaObject, QAccessible::Window);
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Application Help") : caption);
    resize(640, 370);
    createControls();
    m_outline->addObserver(this);
}

ViewerWindow::~ViewerWindow()
{
    m_outline->removeObserver(this);
    // The tree's model observes the outline: the controls go first.
    delete m_pane;
    m_pane = nullptr;
    m_tree = nullptr;
}

void ViewerWindow::createControls()
{
    m_pane = new widgets::Pane(*m_outline, ViewerPaneSetup(), this);
    m_pane->setGeometry(rect());
    m_tree = m_pane->tree();
    m_label = m_pane->titleLabel();
    m_band = m_pane->band();
    m_text = static_cast<ViewerTextBox *>(m_pane->textBox());
    m_splitter = m_pane->splitter();
    m_status = m_pane->statusBar();

    m_tree->setItemsExpandable(true);
    m_tree->setExpandsOnDoubleClick(true);
    // A label can be opened for editing by clicking the selected item, but
    // the viewer never takes the edit: every label keeps its text.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    // The text box shows its selection only while it has the focus.
    m_text->showSelection(false);
    setTabOrder(m_tree, m_text);

    connect(m_text, &ViewerTextBox::focusGained, this, &ViewerWindow::onTextFocusGained);
    connect(m_text, &ViewerTextBox::focusLost, this, &ViewerWindow::onTextFocusLost);
    connect(m_text, &ViewerTextBox::menuRequested, this,
            [this](const QPoint &globalPos) { m_textMenu->popup(globalPos); });
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
}

bool ViewerWindow::initialise(const QString &path)
{
    setSmallIcon();

    // A fresh window starts with no state from an earlier one.
    m_search = core::SearchState{};
    m_lastMatchNode = m_selectedNode = m_boldNode = nullptr;
    m_shownItem = 0;
    m_textHasFocus = false;

    std::optional<ViewerDocument> doc = ReadViewerFile(path);
    if (!doc) {
        m_dialogs.message({QStringLiteral("No help content"), QStringLiteral("Help File"), core::MessageButtons::Ok,
                           core::MessageIcon::Information, nullptr});
        return false;
    }
    m_doc = std::move(*doc);

    fillViewerTree();
    m_outline->setAllExpanded(true);

    createMenus();
    widgets::Accelerators::Setup keys;
    keys.table = ViewerKeyTable();
    keys.reach = widgets::Accelerators::Reach::WindowFirst;
    keys.run = [this](int id) { runCommand(static_cast<ViewerCommand>(id)); };
    m_keys = new widgets::Accelerators(this, std::move(keys));

    m_pane->setGeometry(rect());
    m_pane->arrange();
    m_status->setText(ViewerStatusPart::Hint, QString::fromLatin1(kStatusHint));

    m_outline->select(m_outline->root());
    m_tree->setFocus();
    return true;
}

void ViewerWindow::createMenus()
{
    using enum ViewerCommand;
    auto add = [](QMenu *menu, const char *text, ViewerCommand command) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setData(static_cast<int>(command));
    };
    // Both menus open with the find commands.
    auto findEntries = [&](QMenu *menu) {
        add(menu, "Find text\tCTRL+F", IDV_FIND);
        add(menu, "Next\tF3", IDV_NEXT);
        add(menu, "Prev\tSHFT+F3", IDV_PREV);
        add(menu, "Find cancel\tEscape", IDV_FINDCANCEL);
        menu->addSeparator();
    };
    m_treeMenu = new QMenu(this);
    findEntries(m_treeMenu);
    add(m_treeMenu, "Expand topics", IDV_EXPAND);
    add(m_treeMenu, "Collapse topics", IDV_COLLAPSE);
    m_treeMenu->addSeparator();
    add(m_treeMenu, "Print text\tCTRL+P", IDV_PRINT);

    m_textMenu = new QMenu(this);
    findEntries(m_textMenu);
    add(m_textMenu, "Print item\tCTRL+P", IDV_PRINT);

    // The chosen command runs once the menu has closed.
    for (QMenu *menu : {m_treeMenu, m_textMenu}) {
        connect(
            menu, &QMenu::triggered, this,
            [this](QAction *action) { runCommand(static_cast<ViewerCommand>(action->data().toInt())); },
            Qt::QueuedConnection);
    }
}

void ViewerWindow::setSmallIcon()
{
    // The program's icon; without one the window keeps the default icon.
    const QIcon icon = widgets::ProgramIcon();
    if (!icon.isNull())
        setWindowIcon(icon);
}

void ViewerWindow::fillViewerTree()
{
    m_outline->clear();
    m_viewerNodes = core::AppendItems(
        *m_outline, m_doc.count(), [this](int i) { return m_doc.level(i); },
        // A title is made when it is read, as the tree draws its row.
        [this](int i) {
            return i >= 1 && i <= m_doc.count() ? core::DisplayText(m_doc.title(i), *m_codePage) : QString();
        });
}

void ViewerWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_dialogDepth == 0) {
        deleteLater();
        return;
    }
    m_closePending = true;
    // The window's own dialog goes with it, as cancelled; the code waiting
    // for its answer then finds the close pending.
    for (QDialog *dialog : findChildren<QDialog *>())
        dialog->reject();
}

void ViewerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pane->setGeometry(rect());
}

void ViewerWindow::caretChanged(core::NodeHandle, core::NodeHandle)
{
    showSelectedItem();
}

void ViewerWindow::showSelectedItem()
{
    setNodeBold(m_boldNode, false);
    m_selectedNode = m_outline->caret();
    m_boldNode = m_selectedNode;
    if (m_selectedNode == nullptr)
        return;
    m_shownItem = static_cast<int>(m_outline->value(m_selectedNode));
    showText(m_shownItem);
    const QString title = m_outline->title(m_selectedNode);
    m_label->setText(widgets::TitleLabelText(title));
    m_status->setText(ViewerStatusPart::Item, widgets::ItemPathText(*m_outline, m_selectedNode, title));
}

void ViewerWindow::showText(int item)
{
    if (item < 1 || item > m_doc.count())
        return;
    m_positions = core::TextPositions(m_doc.text(item), *m_codePage);
    m_text->setPlainText(m_positions.display());
}

core::ByteSelection ViewerWindow::textSelection() const
{
    const QTextCursor cursor = m_text->textCursor();
    return {m_positions.toBytes(cursor.selectionStart()), m_positions.toBytes(cursor.selectionEnd())};
}

} // namespace qv::viewer
