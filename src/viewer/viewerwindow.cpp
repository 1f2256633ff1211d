// SPDX-License-Identifier: MIT
// Building the viewer window, filling the tree, the layout rule and the
// showing of the selected item.
#include "viewerwindow.h"

#include "viewerkeys.h"
#include "viewerwidgets.h"

#include "core/codepage.h"
#include "core/dialogs.h"
#include "widgets/fonts.h"
#include "widgets/icon.h"
#include "widgets/outlineview.h"

#include <QHeaderView>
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

void SetColours(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Base, background);
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

const QColor kLabelGrey(211, 211, 211);
const QColor kLemon(255, 250, 205);

} // namespace

ViewerWindow::ViewerWindow(core::Dialogs &dialogs, const QString &caption)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_dialogs(dialogs)
    , m_codePage(core::CodePage::System())
    , m_outline(std::make_unique<core::Outline>())
{
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Application Help") : caption);
    resize(640, 370);
    createControls();
    m_outline->addObserver(this);
}

ViewerWindow::~ViewerWindow()
{
    m_outline->removeObserver(this);
    // The tree's model observes the outline: it goes first.
    delete m_tree;
    m_tree = nullptr;
}

void ViewerWindow::createControls()
{
    m_tree = new widgets::OutlineView(*m_outline, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    m_tree->setGeometry(10, 5, 235, 325);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(true);
    m_tree->setExpandsOnDoubleClick(true);
    // A label can be opened for editing by clicking the selected item, but
    // the viewer never takes the edit: every label keeps its text.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    // Every label is drawn whole, however long: the column is as wide as the
    // widest label, at least as wide as the tree, and the tree scrolls
    // sideways when a label is wider than it.
    m_tree->setTextElideMode(Qt::ElideNone);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("titleLabel"));
    m_label->setGeometry(250, 5, 370, 23);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetColours(m_label, Qt::black, kLabelGrey);

    m_band = new QLabel(this);
    m_band->setObjectName(QStringLiteral("band"));
    m_band->setGeometry(250, 28, 370, 12);
    SetColours(m_band, kLemon, kLemon);

    m_text = new ViewerTextBox(this);
    m_text->setObjectName(QStringLiteral("textBox"));
    m_text->setGeometry(250, 40, 370, 290);
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setTabChangesFocus(true);
    m_text->setFocusPolicy(Qt::StrongFocus);
    SetColours(m_text, Qt::black, kLemon);
    m_text->showSelection(false);

    m_splitter = new SplitterStrip(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setGeometry(245, 5, 5, 325);

    m_status = new ViewerStatusBar(this);
    m_status->setObjectName(QStringLiteral("statusBar"));
    m_status->setGeometry(0, height() - m_status->sizeHint().height(), width(), m_status->sizeHint().height());

    setTabOrder(m_tree, m_text);

    connect(m_text, &ViewerTextBox::focusGained, this, &ViewerWindow::onTextFocusGained);
    connect(m_text, &ViewerTextBox::focusLost, this, &ViewerWindow::onTextFocusLost);
    connect(m_text, &ViewerTextBox::menuRequested, this, [this](const QPoint &globalPos) { m_textMenu->popup(globalPos); });
    connect(m_splitter, &SplitterStrip::dragStarted, this, &ViewerWindow::onDragStarted);
    connect(m_splitter, &SplitterStrip::dragMoved, this, &ViewerWindow::onDragMoved);
    connect(m_splitter, &SplitterStrip::dragEnded, this, [this] { m_dragging = false; });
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
    for (const core::NodeHandle node : m_viewerNodes)
        m_outline->setExpanded(node, true);

    m_label->setFont(ViewerFont(12));
    const QFont tenPoint = ViewerFont(10);
    m_text->setFont(tenPoint);
    m_tree->setFont(tenPoint);
    m_text->setSideMargins(12);

    createMenus();
    m_keys = new ViewerKeys(this, [this](int id) { runCommand(id); });

    applyLayout(width(), height());
    m_status->setPartText(0, QString::fromLatin1(kStatusHint));

    m_outline->select(m_outline->root());
    m_tree->setFocus();
    return true;
}

void ViewerWindow::createMenus()
{
    auto add = [](QMenu *menu, const char *text, int id) {
        QAction *action = menu->addAction(QString::fromLatin1(text));
        action->setData(id);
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
        connect(menu, &QMenu::triggered, this, [this](QAction *action) { runCommand(action->data().toInt()); },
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
    m_viewerNodes.assign(static_cast<size_t>(m_doc.count()), nullptr);
    core::NodeHandle lastTopic = nullptr;
    for (int i = 1; i <= m_doc.count(); ++i) {
        const QString title = core::DisplayText(m_doc.title(i), *m_codePage);
        core::NodeHandle node = nullptr;
        // Every note hangs under the nearest topic before it; notes before
        // the first topic stand at the root.
        if (m_doc.level(i) == 0) {
            node = m_outline->insert(nullptr, core::Outline::Place::Last, title, i);
            lastTopic = node;
        } else {
            node = m_outline->insert(lastTopic, core::Outline::Place::Last, title, i);
        }
        m_viewerNodes[static_cast<size_t>(i - 1)] = node;
    }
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
    applyLayout(event->size().width(), event->size().height());
}

void ViewerWindow::applyLayout(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    const QPoint s = m_splitter->pos();
    const int treeWidth = m_tree->width();
    m_label->resize(width - s.x() - 37, s.y() + 18);
    m_band->resize(width - s.x() - 37, s.y() + 12);
    m_text->resize(width - s.x() - 20, height - 65);
    m_tree->resize(treeWidth, height - 40);
    m_splitter->resize(5, height - 40);

    const int barHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, height - barHeight, width, barHeight);
    // The first part is 65 % of the width (0.65 as a single-precision
    // number), the second reaches beyond any width.
    const long firstWidth = std::lround(static_cast<double>(0.65f) * width);
    m_status->setParts(static_cast<int>(firstWidth) - 1);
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
    m_label->setText(QStringLiteral("     ") + title);
    const core::NodeHandle parent = m_outline->parent(m_selectedNode);
    const QString path = parent != nullptr ? m_outline->title(parent) + QStringLiteral(" : ") + title : title;
    m_status->setPartText(1, path);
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
