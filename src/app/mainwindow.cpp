// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "app/aboutbox.h"
#include "app/accelerators.h"
#include "app/editoraids.h"
#include "app/encodingchoice.h"
#include "app/filecommands.h"
#include "app/filedrop.h"
#include "app/itemoperations.h"
#include "app/linkfollower.h"
#include "app/mainpane.h"
#include "app/menus.h"
#include "app/search.h"
#include "app/textbox.h"
#include "app/selection.h"
#include "app/spelling.h"
#include "app/titleediting.h"
#include "core/files.h"
#include "viewer/helpviewer.h"
#include "widgets/framecentring.h"
#include "widgets/icon.h"
#include "widgets/linkopener.h"
#include "widgets/outlineview.h"
#include "widgets/pane.h"
#include "widgets/splitterstrip.h"
#include "widgets/statusbar.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QUndoStack>

namespace qv::app {

MainWindow::MainWindow(core::Dialogs &dialogs, StartupInputs inputs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_links(inputs.links != nullptr ? *inputs.links : widgets::DesktopLinks())
    , m_printDevices(std::move(inputs.printDevices))
    , m_folders(std::move(inputs.folders))
    , m_recentFiles(m_folders.settingsPath)
    , m_spellingSetup(inputs.spelling ? std::move(*inputs.spelling) : spelling::SystemSpellingSetup())
{
    if (inputs.recoveryClock == nullptr)
        m_systemClock = std::make_unique<document::SystemRecoveryClock>();
    m_recoveryClock = inputs.recoveryClock != nullptr ? inputs.recoveryClock : m_systemClock.get();
    setWindowTitle(QCoreApplication::translate("MainWindow", kCaption));
    // Resizable and minimisable, not maximisable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    initialise(inputs.argument);
}

MainWindow::~MainWindow()
{
    // The copy being written is finished; nothing the controls do as they go
    // reaches the recovery.
    m_session->setChangeListener({});
    m_recovery.reset();
    // The handlers go first, last created first: while the controls go they
    // must not reach them, and a title edit still open goes unheard.
    m_spelling.reset();
    if (&viewer::ViewerLinkOpener() == &m_links)
        viewer::SetLinkOpener(nullptr);
    m_linkFollower.reset();
    m_aboutBox.reset();
    m_fileCommands.reset();
    m_itemOperations.reset();
    m_titleEditing.reset();
    m_editorAids.reset();
    m_search.reset();
    m_selection.reset();
    // The controls go before the members: the tree's model observes the
    // outline, which is destroyed before QWidget would delete its children.
    widgets::Pane *pane = m_pane;
    for (QObject *control : pane->findChildren<QObject *>()) {
        control->removeEventFilter(this);
        disconnect(control, nullptr, this, nullptr);
    }
    m_pane = nullptr;
    m_tree = nullptr;
    m_textBox = nullptr;
    delete pane;
}

QWidget *MainWindow::client() const
{
    return m_pane;
}

QWidget *MainWindow::splitter() const
{
    return m_pane->splitter();
}

void MainWindow::createControls()
{
    m_pane = new widgets::Pane(m_outline, MainPaneSetup(), this);
    setCentralWidget(m_pane);
    m_tree = m_pane->tree();
    m_titleLabel = m_pane->titleLabel();
    m_band = m_pane->band();
    m_textBox = static_cast<TextBox *>(m_pane->textBox());
    m_statusBar = m_pane->statusBar();

    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setFocusPolicy(Qt::ClickFocus);
    // The window opens with the keyboard in the outline.
    m_tree->setFocus(Qt::OtherFocusReason);
    m_tree->setContextMenuPolicy(Qt::DefaultContextMenu);

    // The client area is 640 x 400; the window adds the menu bar to it.
    m_pane->resize(kClientSize);
}

void MainWindow::centreOnScreen()
{
    // A window wider or taller than the work area goes to 0 along that side.
    widgets::CentreInWorkArea(*this, screen(), QPoint(0, 0));
}

void MainWindow::initialise(const QString &argument)
{
    setWindowIcon(widgets::ProgramIcon());

    m_session = std::make_unique<document::DocumentSession>(m_outline, *this, m_dialogs, m_recentFiles);
    m_recovery = std::make_unique<document::Recovery>(document::Recovery::Services{
        .session = *m_session,
        .dialogs = m_dialogs,
        .clock = *m_recoveryClock,
        .folder = m_folders.recoveryFolder,
    });
    m_session->setChangeListener(
        [this](document::DocumentSession::DocumentEvent event) { m_recovery->DocumentChanged(event); });
    const QString startPath = document::ChooseStartupDocument(argument, m_recentFiles);

    auto *bar = new QMenuBar(this);
    setMenuBar(bar);
    m_menus = new Menus(this, bar, m_recentFiles.entries(), m_folders.appDataFolder);
    resize(kClientSize.width(), kClientSize.height() + bar->sizeHint().height());
    centreOnScreen();

    createHandlers();

    // A path that names no file loads nothing: the tree stays empty and the
    // status bar still shows the path. A pipe or a device is refused with a
    // message, and the window starts without a document.
    if (core::FileExists(startPath) || core::IsSpecialFile(startPath))
        m_session->LoadDocument(startPath);
    else
        m_session->SetDocumentPath(startPath);
    // Work a window left unsaved when it stopped is offered back.
    m_recovery->OfferAtStart();

    std::vector<widgets::AcceleratorKey> keys = AcceleratorTable();
    keys.insert(keys.end(), HistoryKeys().begin(), HistoryKeys().end());
    m_accelerators = new widgets::Accelerators(
        this, {.table = std::move(keys),
               .reach = widgets::Accelerators::Reach::Window,
               .enabled = [this](int id) { return m_menus->isCommandEnabled(static_cast<CommandId>(id)); },
               .run = [this](int id) { Command(static_cast<CommandId>(id), CommandOrigin::Shortcut); },
               .enter = [this] { Command(CommandId::IDOK, CommandOrigin::Program); }});

    m_statusBar->setText(StatusPart::Path, m_session->document().documentPath);

    connectControls();

    // The tree is filled once the window shows; a document loaded above is
    // shown already, and is filled again only when something changed it
    // meanwhile.
    QTimer::singleShot(0, this, [this] { m_session->FillTreeUnlessShown(); });
}

void MainWindow::createHandlers()
{
    // The selection observes the outline before the item operations do: a
    // removed node is forgotten before a pending move hears of it.
    m_selection = std::make_unique<Selection>(Selection::Services{
        .outline = m_outline,
        .session = *m_session,
        .view = *this,
        .menus = *m_menus,
        .tree = *m_tree,
        .textBox = *m_textBox,
        .titleLabel = *m_titleLabel,
        .statusBar = *m_statusBar,
    });
    m_search = std::make_unique<Search>(Search::Services{
        .outline = m_outline,
        .session = *m_session,
        .selection = *m_selection,
        .menus = *m_menus,
        .tree = *m_tree,
        .textBox = *m_textBox,
        .dialogs = m_dialogs,
        .sendCommand = [this](CommandId id) { Command(id); },
    });
    m_editorAids = std::make_unique<EditorAids>(EditorAids::Services{
        .session = *m_session,
        .selection = *m_selection,
        .textBox = *m_textBox,
        .search = *m_search,
    });
    m_encoding = std::make_unique<EncodingChoice>(EncodingChoice::Services{
        .session = *m_session,
        .dialogs = m_dialogs,
        .menus = *m_menus,
        .window = *this,
    });
    m_titleEditing = std::make_unique<TitleEditing>(TitleEditing::Services{
        .outline = m_outline,
        .session = *m_session,
        .view = *this,
        .selection = *m_selection,
        .menus = *m_menus,
        .tree = *m_tree,
        .textBox = *m_textBox,
        .statusBar = *m_statusBar,
        .search = *m_search,
        .encoding = *m_encoding,
    });
    m_itemOperations = std::make_unique<ItemOperations>(ItemOperations::Services{
        .outline = m_outline,
        .session = *m_session,
        .view = *this,
        .selection = *m_selection,
        .titleEditing = *m_titleEditing,
        .menus = *m_menus,
        .search = *m_search,
        .dialogs = m_dialogs,
        .window = *this,
        .printDevices = m_printDevices,
    });
    m_fileCommands = std::make_unique<FileCommands>(FileCommands::Services{
        .session = *m_session,
        .view = *this,
        .itemOperations = *m_itemOperations,
        .titleEditing = *m_titleEditing,
        .search = *m_search,
        .dialogs = m_dialogs,
        .encoding = *m_encoding,
        .folders = m_folders,
        .window = *this,
        .recovery = *m_recovery,
    });
    m_aboutBox = std::make_unique<AboutBox>(this, m_links);
    m_linkFollower = std::make_unique<LinkFollower>(LinkFollower::Services{
        .outline = m_outline,
        .textBox = *m_textBox,
        .tree = *m_tree,
        .statusBar = *m_statusBar,
        .opener = m_links,
    });
    // The F5 and F1 viewers open their addresses as this window does.
    viewer::SetLinkOpener(&m_links);
    m_spelling = std::make_unique<Spelling>(
        Spelling::Services{.textBox = *m_textBox, .dialogs = m_dialogs, .window = *this}, m_spellingSetup);
}

void MainWindow::connectControls()
{
    connect(m_menus, &Menus::command, this, [this](CommandId id, CommandOrigin origin) { Command(id, origin); });
    // Undo and Redo name the steps the history holds now.
    const QUndoStack &history = m_session->history();
    const auto showSteps = [this] {
        const QUndoStack &steps = m_session->history();
        m_menus->setHistorySteps(m_session->CanUndo() ? steps.undoText() : QString(),
                                 m_session->CanRedo() ? steps.redoText() : QString());
    };
    connect(&history, &QUndoStack::indexChanged, this, showSteps);
    connect(&history, &QUndoStack::undoTextChanged, this, showSteps);
    connect(&history, &QUndoStack::redoTextChanged, this, showSteps);
    showSteps();

    connect(m_textBox, &TextBox::focusGained, this, [this] {
        m_selection->TextBoxGotFocus();
        m_search->TextBoxGotFocus();
    });
    connect(m_textBox, &TextBox::focusLost, this, [this] { m_selection->TextBoxLostFocus(); });
    connect(m_textBox, &TextBox::userEdited, this, [this] { m_session->TextEdited(); });
    // Asked once the edit is done, never inside the box's own change; about
    // the item the characters went into.
    connect(m_textBox, &TextBox::userInserted, this, [this](const QString &text) {
        const int item = m_session->document().currentItem;
        QTimer::singleShot(0, this, [this, item, text] { m_encoding->CharactersEntered(item, text); });
    });
    connect(m_textBox, &TextBox::contextMenuRequested, this, &MainWindow::TextContextMenu);
    connect(m_textBox, &TextBox::leftButtonPressed, this, [this] { m_search->TextBoxClicked(); });
    connect(m_textBox, &TextBox::linkClicked, this,
            [this](const core::TextLink &link) { m_linkFollower->follow(link); });

    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);

    // A help file dropped from the file manager opens as Open would.
    new FileDrop(*this, [this](const QString &path) { m_fileCommands->OpenFile(path); });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree || (m_tree != nullptr && watched == m_tree->viewport()))
        return handleTreeEvent(event);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The frame, which the first centring could not count, is known now or
    // once the window manager has taken the window: centre the whole window
    // with it then.
    new widgets::FrameCentring(*this, [this] { centreOnScreen(); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_fileCommands->CloseRequested()) {
        event->ignore();
        return;
    }
    // The user has said what becomes of the work: it needs no recovery.
    m_recovery->Discard();
    event->accept();
}

void MainWindow::KeepUnsavedWork()
{
    m_recovery->WriteNow();
}

void MainWindow::showTitleLabel(const QString &text)
{
    m_titleLabel->setText(text);
}

void MainWindow::showText(const QString &text)
{
    m_textBox->showStoredText(text);
}

QString MainWindow::text() const
{
    return m_textBox->content();
}

std::optional<document::DocumentView::TextEdit> MainWindow::textEdit() const
{
    const std::optional<TextBox::Kept> kept = m_textBox->keptSinceShown();
    if (!kept)
        return std::nullopt;
    const qsizetype length = m_textBox->document()->characterCount() - 1;
    return TextEdit{kept->start, kept->end, m_textBox->contentBetween(kept->start, length - kept->end)};
}

void MainWindow::textStored(bool shownAsStored)
{
    m_textBox->takeContentAsShown(shownAsStored);
}

bool MainWindow::isTextModified() const
{
    return m_textBox->document()->isModified();
}

void MainWindow::clearTextModified()
{
    m_textBox->document()->setModified(false);
}

void MainWindow::showDocumentPath(const QString &path)
{
    m_statusBar->setText(StatusPart::Path, path);
    // A document shown afresh: the File menu shows its code page.
    if (m_encoding)
        m_encoding->Refresh();
}

void MainWindow::activateItemMenu()
{
    m_menus->setItemMenuEnabled(true);
    m_menus->setEditMenuEnabled(false);
}

void MainWindow::recentFilesChanged()
{
    m_menus->setRecentFiles(m_recentFiles.entries(), m_folders.appDataFolder);
}

} // namespace qv::app
