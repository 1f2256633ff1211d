// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "app/aboutbox.h"
#include "app/accelerators.h"
#include "app/editoraids.h"
#include "app/filecommands.h"
#include "app/itemoperations.h"
#include "app/mainpane.h"
#include "app/menus.h"
#include "app/textbox.h"
#include "app/titleeditdelegate.h"
#include "core/files.h"
#include "widgets/icon.h"
#include "widgets/outlineview.h"
#include "widgets/pane.h"
#include "widgets/splitterstrip.h"
#include "widgets/statusbar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace qv::app {

MainWindow::MainWindow(core::Dialogs &dialogs, StartupInputs inputs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
    , m_folders(std::move(inputs.folders))
    , m_recentFiles(m_folders.settingsPath)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    // Resizable and minimisable, not maximisable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    initialise(inputs.argument);
}

MainWindow::~MainWindow()
{
    // A title edit still open goes with the window, unheard: its end would
    // reach handlers whose members are already gone.
    if (m_titleEdit != nullptr)
        m_titleEdit->forgetEditor();
    m_outline.removeObserver(this);
    // The controls go before the members: the tree's model observes the
    // outline, which is destroyed before QWidget would delete its children.
    // While they go they must not reach this window's handlers.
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
    m_tree->setContextMenuPolicy(Qt::DefaultContextMenu);

    // The client area is 640 x 400; the window adds the menu bar to it.
    m_pane->resize(kClientSize);
}

void MainWindow::centreOnScreen()
{
    const QScreen *screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect work = screen->availableGeometry();
    QSize outer = size();
    if (const QWindow *handle = windowHandle()) {
        const QMargins frame = handle->frameMargins();
        outer += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    const int x = outer.width() > work.width() ? 0 : (2 * work.left() + work.width() - outer.width()) / 2;
    const int y = outer.height() > work.height() ? 0 : (2 * work.top() + work.height() - outer.height()) / 2;
    move(x, y);
}

void MainWindow::initialise(const QString &argument)
{
    setWindowIcon(widgets::ProgramIcon());

    m_session = std::make_unique<document::DocumentSession>(m_outline, *this, m_dialogs, m_recentFiles);
    m_outline.addObserver(this);
    const QString startPath = document::ChooseStartupDocument(argument, m_recentFiles);

    auto *bar = new QMenuBar(this);
    setMenuBar(bar);
    m_menus = new Menus(this, bar, m_recentFiles.entries(), m_folders.appDataFolder);
    resize(kClientSize.width(), kClientSize.height() + bar->sizeHint().height());
    centreOnScreen();

    m_itemOperations = std::make_unique<ItemOperations>(*this);
    m_fileCommands = std::make_unique<FileCommands>(*this);
    m_editorAids = std::make_unique<EditorAids>(*this);
    m_aboutBox = std::make_unique<AboutBox>(*this);

    // A path that names no file loads nothing: the tree stays empty and the
    // status bar still shows the path.
    if (core::FileExists(startPath))
        m_session->LoadDocument(startPath);
    else
        document().documentPath = startPath;

    m_accelerators = new widgets::Accelerators(
        this, {.table = AcceleratorTable(),
               .reach = widgets::Accelerators::Reach::Window,
               .enabled = [this](int id) { return m_menus->isCommandEnabled(id); },
               .run = [this](int id) { Command(id, CommandOrigin::Shortcut); },
               .enter = [this] { Command(IDOK, CommandOrigin::Program); }});

    m_statusBar->setText(0, document().documentPath);

    connectControls();

    // The tree is filled once the window shows.
    QTimer::singleShot(0, this, [this] { m_session->FillTree(); });
}

void MainWindow::connectControls()
{
    connect(m_menus, &Menus::command, this, [this](int id, CommandOrigin origin) { Command(id, origin); });

    connect(m_textBox, &TextBox::focusGained, this, &MainWindow::TextBoxGotFocus);
    connect(m_textBox, &TextBox::focusLost, this, &MainWindow::TextBoxLostFocus);
    connect(m_textBox, &TextBox::userEdited, this, [this] { document().modified = document::TextPending; });
    connect(m_textBox, &TextBox::contextMenuRequested, this, &MainWindow::TextContextMenu);
    connect(m_textBox, &TextBox::leftButtonPressed, this, [this] { m_editorAids->TextBoxClicked(); });

    m_titleEdit = new TitleEditDelegate([this] { return BeginTitleEdit(); },
                                        [this](const std::optional<QString> &edited) { EndTitleEdit(edited); }, this);
    m_titleEdit->attach(m_tree);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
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
    // The frame is known only now; centre the whole window with it.
    if (const QWindow *handle = windowHandle(); handle != nullptr && !handle->frameMargins().isNull())
        centreOnScreen();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_fileCommands->CloseRequested())
        event->accept();
    else
        event->ignore();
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
    return m_textBox->storedText();
}

void MainWindow::clearTextModified()
{
    m_textBox->document()->setModified(false);
}

void MainWindow::showDocumentPath(const QString &path)
{
    m_statusBar->setText(0, path);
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
