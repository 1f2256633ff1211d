// SPDX-License-Identifier: MIT
// The viewer window as the composition root: its pane, its handlers, the
// connections between them and the one dispatch of its commands.
#include "viewerwindow.h"

#include "viewerfind.h"
#include "helpviewer.h"
#include "viewerhistory.h"
#include "viewerlinks.h"
#include "viewerkeys.h"
#include "viewermenus.h"
#include "viewerprint.h"
#include "viewerresults.h"
#include "viewertextbox.h"
#include "viewertopics.h"

#include "core/codepage.h"
#include "core/dialogs.h"
#include "widgets/accessibility.h"
#include "widgets/fonts.h"
#include "widgets/icon.h"
#include "widgets/outlineview.h"
#include "widgets/pane.h"
#include "widgets/splitterstrip.h"
#include "widgets/statusbar.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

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
    , m_outline(std::make_unique<core::Outline>())
    , m_content{{}, core::CodePage::System()}
    , m_dialogGuard([this] { deleteLater(); })
{
    // A window to screen readers, as the plain widget it is made of is not.
    widgets::SetAccessibleRole(staticMetaObject, QAccessible::Window);
    setWindowTitle(caption.isEmpty() ? QCoreApplication::translate("ViewerWindow", "Application Help") : caption);
    resize(640, 370);
    createControls();
    createHandlers();
    connectControls();
}

ViewerWindow::~ViewerWindow()
{
    // The handlers go first, last created first, and hear nothing from the
    // controls as these go; the tree's model observes the outline, so the
    // controls go before it.
    disconnect(m_text, nullptr, this, nullptr);
    m_links.reset();
    m_topics->setShownListener({});
    m_history.reset();
    m_results.reset();
    m_menus.reset();
    m_print.reset();
    m_find.reset();
    m_topics.reset();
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
}

void ViewerWindow::createHandlers()
{
    // The topics observe the outline after the tree's model.
    m_topics = std::make_unique<ViewerTopics>(ViewerTopics::Services{
        .outline = *m_outline,
        .content = m_content,
        .tree = *m_tree,
        .textBox = *m_text,
        .titleLabel = *m_label,
        .statusBar = *m_status,
    });
    m_find = std::make_unique<ViewerFind>(ViewerFind::Services{
        .outline = *m_outline,
        .content = m_content,
        .topics = *m_topics,
        .textBox = *m_text,
        .dialogs = m_dialogs,
        .guard = m_dialogGuard,
    });
    m_print = std::make_unique<ViewerPrint>(ViewerPrint::Services{
        .outline = *m_outline,
        .content = m_content,
        .topics = *m_topics,
        .dialogs = m_dialogs,
        .guard = m_dialogGuard,
        .owner = *this,
    });
    m_results = std::make_unique<ViewerResults>(ViewerResults::Services{
        .content = m_content,
        .topics = *m_topics,
        .textBox = *m_text,
        .dialogs = m_dialogs,
        .guard = m_dialogGuard,
        .window = *this,
    });
    m_history = std::make_unique<ViewerHistory>(*m_topics);
    m_topics->setShownListener([this](int item) { m_history->shown(item); });
    m_links = std::make_unique<ViewerLinks>(ViewerLinks::Services{
        .content = m_content,
        .topics = *m_topics,
        .textBox = *m_text,
        .statusBar = *m_status,
        .opener = ViewerLinkOpener(),
    });
}

void ViewerWindow::connectControls()
{
    connect(m_text, &ViewerTextBox::focusGained, this, [this] { m_topics->textFocusGained(); });
    connect(m_text, &ViewerTextBox::focusLost, this, [this] { m_topics->textFocusLost(); });
    connect(m_text, &ViewerTextBox::linkActivated, this, [this](int position) { m_links->follow(position); });
    connect(m_text, &ViewerTextBox::menuRequested, this, [this](const QPoint &globalPos) {
        if (m_menus)
            m_menus->TextContextMenu(globalPos);
    });
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    // The mouse's back and forward buttons, wherever in the window they are
    // pressed, before a control takes the press as a click.
    qApp->installEventFilter(this);
}

bool ViewerWindow::initialise(const QString &path)
{
    setSmallIcon();

    QString refusal;
    std::optional<ViewerDocument> doc = ReadViewerFile(path, &refusal);
    if (!doc) {
        // A file that names a code page this program cannot open says so;
        // any other has no help content to show.
        m_dialogs.message({refusal.isEmpty() ? QCoreApplication::translate("ViewerWindow", "No help content") : refusal,
                           QCoreApplication::translate("ViewerWindow", "Help File"), core::MessageButtons::Ok,
                           core::MessageIcon::Information, nullptr});
        return false;
    }
    // A fresh window starts with no state from an earlier one.
    m_find->reset();
    m_content.codePage = doc->codePage ? doc->codePage : core::CodePage::System();
    m_content.doc = std::move(*doc);
    m_topics->FillTree();

    m_menus = std::make_unique<ViewerMenus>(ViewerMenus::Services{
        .window = *this,
        .tree = *m_tree,
        .textBox = *m_text,
        .topics = *m_topics,
        .run = [this](ViewerCommand command) { runCommand(command); },
    });
    widgets::Accelerators::Setup keys;
    keys.table = ViewerKeyTable();
    keys.reach = widgets::Accelerators::Reach::WindowFirst;
    keys.run = [this](int id) { runCommand(static_cast<ViewerCommand>(id)); };
    m_keys = new widgets::Accelerators(this, std::move(keys));

    m_pane->setGeometry(rect());
    m_pane->arrange();
    m_status->setText(ViewerStatusPart::Hint, QCoreApplication::translate("ViewerWindow", kStatusHint));

    m_outline->select(m_outline->root());
    m_tree->setFocus();
    return true;
}

void ViewerWindow::setSmallIcon()
{
    // The program's icon; without one the window keeps the default icon.
    const QIcon icon = widgets::ProgramIcon();
    if (!icon.isNull())
        setWindowIcon(icon);
}

void ViewerWindow::runCommand(ViewerCommand command)
{
    using enum ViewerCommand;
    switch (command) {
    // Next and Prev walk the hits of an opened search result until a Find
    // text or Escape ends that walk.
    case IDV_FIND:
        m_results->endWalk();
        m_find->FindText();
        break;
    case IDV_NEXT:
        if (m_results->walking())
            m_results->step(core::SearchDirection::Forward);
        else
            m_find->search(core::SearchDirection::Forward);
        break;
    case IDV_PREV:
        if (m_results->walking())
            m_results->step(core::SearchDirection::Backward);
        else
            m_find->search(core::SearchDirection::Backward);
        break;
    case IDV_PRINT: m_print->PrintShownItem(); break;
    case IDV_EXPAND: m_topics->expandAll(true); break;
    case IDV_COLLAPSE: m_topics->expandAll(false); break;
    case IDV_MENUKEY: m_menus->ShowMenuFromKey(); break;
    case IDV_SWITCHFOCUS: m_topics->SwitchFocus(); break;
    // Escape ends a search, or else closes the window.
    case IDV_FINDCANCEL:
        if (m_results->walking())
            m_results->endWalk();
        else if (!m_find->FindCancel())
            close();
        break;
    case IDV_RESULTS: m_results->SearchResults(); break;
    case IDV_BACK: m_history->back(); break;
    case IDV_FORWARD: m_history->forward(); break;
    case IDV_ZOOMIN: m_text->zoom(+1); break;
    case IDV_ZOOMOUT: m_text->zoom(-1); break;
    case IDV_ZOOMRESET: m_text->zoom(0); break;
    }
}

void ViewerWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_dialogGuard.dialogOpen()) {
        deleteLater();
        return;
    }
    m_dialogGuard.requestClose();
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

bool ViewerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        auto *widget = qobject_cast<QWidget *>(watched);
        if ((button == Qt::BackButton || button == Qt::ForwardButton) && widget != nullptr &&
            widget->window() == this) {
            if (event->type() == QEvent::MouseButtonPress)
                runCommand(button == Qt::BackButton ? ViewerCommand::IDV_BACK : ViewerCommand::IDV_FORWARD);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu && (watched == m_tree || watched == m_tree->viewport())) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // A request from the keyboard points at no item and shows nothing.
        if (menuEvent->reason() == QContextMenuEvent::Mouse && m_menus)
            m_menus->TreeContextMenu(m_tree->viewport()->mapFromGlobal(menuEvent->globalPos()), menuEvent->globalPos());
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::showTopic(const HelpTopic &topic)
{
    m_topics->showTopic(topic);
}

HelpTopic ViewerWindow::shownTopic() const
{
    return m_topics->shownTopic();
}

QMenu *ViewerWindow::treeMenu() const
{
    return m_menus ? m_menus->treeMenu() : nullptr;
}

QMenu *ViewerWindow::textMenu() const
{
    return m_menus ? m_menus->textMenu() : nullptr;
}

const core::SearchState &ViewerWindow::searchState() const
{
    return m_find->state();
}

int ViewerWindow::shownItem() const
{
    return m_topics->shownItem();
}

bool ViewerWindow::textHasFocus() const
{
    return m_topics->textHasFocus();
}

core::NodeHandle ViewerWindow::selectedNode() const
{
    return m_topics->selectedNode();
}

core::NodeHandle ViewerWindow::boldNode() const
{
    return m_topics->boldNode();
}

core::ByteSelection ViewerWindow::textSelection() const
{
    return m_topics->textSelection();
}

} // namespace qv::viewer
