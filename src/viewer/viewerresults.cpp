// SPDX-License-Identifier: MIT
#include "viewerresults.h"

#include "dialogguard.h"
#include "findtextdialog.h"
#include "viewercontent.h"
#include "viewertextbox.h"
#include "viewertopics.h"

#include "core/codepage.h"
#include "core/dialogs.h"
#include "core/displaytext.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace qv::viewer {

namespace {

// How long one slice of the search may run before the event loop gets its
// turn, in milliseconds, and how many items it tests between looks at the clock.
constexpr int kSliceMilliseconds = 8;
constexpr int kItemsPerLook = 64;
// How often the list takes the rows found since it last did, in milliseconds.
constexpr int kFlushMilliseconds = 100;

// How many bytes of the text a snippet shows before and after the first hit.
constexpr int kSnippetBefore = 40;
constexpr int kSnippetAfter = 80;

QString Translated(const char *text)
{
    return QCoreApplication::translate("qv::viewer::ViewerResults", text);
}

} // namespace

// --- the rows --------------------------------------------------------------

ResultsModel::ResultsModel(const ViewerContent &content, QObject *parent)
    : QAbstractTableModel(parent)
    , m_content(content)
{
}

void ResultsModel::reset(std::shared_ptr<const core::WordSearch> search)
{
    beginResetModel();
    m_search = std::move(search);
    m_rows.clear();
    endResetModel();
}

void ResultsModel::append(const std::vector<Row> &rows)
{
    if (rows.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    endInsertRows();
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Row &r = row(index.row());
    if (!m_content.holds(r.item))
        return {};
    if (index.column() == 0)
        return core::DisplayText(m_content.doc.title(r.item), *m_content.codePage);
    return snippet(r);
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? Translated("Title") : Translated("Text");
}

// The text around the first hit on one line; an ellipsis says where it was cut.
QString ResultsModel::snippet(const Row &row) const
{
    const std::string &text = m_content.doc.text(row.item);
    const int size = static_cast<int>(text.size());
    const int from = std::max(0, row.hit - kSnippetBefore);
    const int to = std::min(size, row.hit + kSnippetAfter);
    QString shown = m_content.codePage->toUnicode(
        std::string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    // A cut through a character of a multi-byte code page leaves a stray
    // replacement character at either end.
    if (from > 0 && shown.startsWith(QChar::ReplacementCharacter))
        shown.remove(0, 1);
    if (to < size && shown.endsWith(QChar::ReplacementCharacter))
        shown.chop(1);
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    shown = shown.simplified();
    if (from > 0)
        shown.prepend(QChar(0x2026));
    if (to < size)
        shown.append(QChar(0x2026));
    return shown;
}

// --- the window of the list ----------------------------------------------

ResultsPanel::ResultsPanel(ResultsModel &model)
    : QDialog(nullptr)
{
    setWindowTitle(tr("Search Results"));
    setModal(false);
    m_count = new QLabel(this);
    m_list = new QTreeView(this);
    m_list->setModel(&model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, 180);
    m_list->setAccessibleName(tr("Items found"));
    m_count->setBuddy(m_list);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(m_list);
    resize(560, 360);
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex &index) { emit rowOpened(index.row()); });
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex &index) { emit rowOpened(index.row()); });
}

void ResultsPanel::showBeside(const QWidget &viewer)
{
    if (!m_placed) {
        m_placed = true;
        const QRect frame = viewer.frameGeometry();
        const QScreen *screen = viewer.screen();
        const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
        QPoint at(frame.right() + 8, frame.top());
        if (room.isValid() && at.x() + width() > room.right())
            at.setX(std::max(room.left(), frame.left() - width() - 8));
        move(at);
    }
    show();
    raise();
    activateWindow();
}

void ResultsPanel::showCount(int count, bool searching)
{
    m_count->setText(searching ? tr("Items found: %1 (searching)").arg(count) : tr("Items found: %1").arg(count));
}

// --- the search and the walk over its hits ----------------------------------

ViewerResults::ViewerResults(const Services &services)
    : m_content(services.content)
    , m_topics(services.topics)
    , m_textBox(services.textBox)
    , m_dialogs(services.dialogs)
    , m_guard(services.guard)
    , m_window(services.window)
    , m_model(std::make_unique<ResultsModel>(services.content))
{
    m_slice.setInterval(0);
    QObject::connect(&m_slice, &QTimer::timeout, &m_window, [this] { runSlice(); });
}

ViewerResults::~ViewerResults()
{
    m_slice.stop();
    // The panel is a window of its own and goes with the viewer; its list
    // lets go of the model first.
    if (m_panel != nullptr) {
        m_panel->list()->setModel(nullptr);
        delete m_panel;
    }
}

void ViewerResults::SearchResults()
{
    core::PromptRequest request;
    request.caption = Translated("Words to Find");
    request.prompt = Translated("Enter words: ");
    request.optionText = Translated("Whole word");
    request.owner = &m_textBox;
    const DialogGuard::Scope scope(m_guard);
    const core::PromptAnswer answer = m_dialogs.prompt(request, RunFindTextDialog);
    if (m_guard.closePending() || !answer.accepted)
        return;
    start(answer.text, answer.option);
}

void ViewerResults::start(const QString &words, bool wholeWord)
{
    auto search = std::make_shared<core::WordSearch>(words, wholeWord, *m_content.codePage);
    if (search->empty())
        return;
    endWalk();
    m_search = std::move(search);
    m_model->reset(m_search);
    m_nextItem = 1;
    m_pending.clear();
    m_sinceFlush.start();
    if (m_panel == nullptr) {
        m_panel = new ResultsPanel(*m_model);
        QObject::connect(m_panel, &ResultsPanel::rowOpened, &m_window, [this](int r) { openRow(r); });
    }
    m_panel->showCount(0, true);
    m_panel->showBeside(m_window);
    m_panel->list()->setFocus();
    m_slice.start();
}

void ViewerResults::runSlice()
{
    QElapsedTimer clock;
    clock.start();
    const ViewerDocument &doc = m_content.doc;
    const int count = doc.count();
    std::string buffer;
    // The tree is filled in file order and never reordered: item p is at
    // display position p, so the rows come in outline order.
    while (m_nextItem <= count) {
        const int item = m_nextItem++;
        const int hit = m_search->firstHit(doc.text(item), buffer);
        if (hit >= 0)
            m_pending.push_back({item, hit});
        if (item % kItemsPerLook == 0 && clock.elapsed() >= kSliceMilliseconds)
            break;
    }
    const bool done = m_nextItem > count;
    if (done)
        m_slice.stop();
    const bool first = m_model->rowCount() == 0;
    if (!done && !(first && !m_pending.empty()) && m_sinceFlush.elapsed() < kFlushMilliseconds)
        return;
    m_model->append(m_pending);
    m_pending.clear();
    m_sinceFlush.restart();
    if (m_panel == nullptr)
        return;
    if (first && m_model->rowCount() > 0)
        m_panel->list()->setCurrentIndex(m_model->index(0, 0));
    m_panel->showCount(m_model->rowCount(), !done);
}

std::vector<core::WordHit> ViewerResults::showableHits(int item) const
{
    const std::string &text = m_content.doc.text(item);
    std::vector<core::WordHit> hits = m_search->hits(text);
    // The text box ends a text at its first zero byte and cannot select part
    // of a character: such hits are not shown.
    std::erase_if(hits, [&](const core::WordHit &hit) {
        return !core::SelectsExactly(text, *m_content.codePage, core::ZeroByte::EndsText, hit.start, hit.end);
    });
    return hits;
}

void ViewerResults::openRow(int r)
{
    if (!openRowAt(r, false))
        return;
    m_window.raise();
    m_window.activateWindow();
}

// Shows row r at its first hit (its last when last is set); false when
// there is no such row.
bool ViewerResults::openRowAt(int r, bool last)
{
    if (m_search == nullptr || r < 0 || r >= m_model->rowCount())
        return false;
    const int item = m_model->row(r).item;
    std::vector<core::WordHit> hits = showableHits(item);
    if (hits.empty()) {
        m_walk.reset();
        m_topics.showItem(item);
        return true;
    }
    const int hit = last ? static_cast<int>(hits.size()) - 1 : 0;
    m_walk = Walk{r, hit, std::move(hits)};
    if (m_panel != nullptr)
        m_panel->list()->setCurrentIndex(m_model->index(r, 0));
    showHit(true);
    return true;
}

void ViewerResults::showHit(bool takeFocus)
{
    const int item = m_model->row(m_walk->row).item;
    const core::WordHit &hit = m_walk->hits[static_cast<size_t>(m_walk->hit)];
    m_topics.showMatch(m_topics.nodeAt(item), hit.start, hit.end, takeFocus);
    m_topics.setHitMarks(m_walk->hits);
}

void ViewerResults::step(core::SearchDirection direction)
{
    if (!m_walk)
        return;
    const bool forward = direction == core::SearchDirection::Forward;
    const int next = m_walk->hit + (forward ? 1 : -1);
    if (next >= 0 && next < static_cast<int>(m_walk->hits.size())) {
        m_walk->hit = next;
        showHit(true);
        return;
    }
    // On to the next row that has a hit to show, as the search walks the items.
    for (int r = m_walk->row + (forward ? 1 : -1); r >= 0 && r < m_model->rowCount(); r += forward ? 1 : -1) {
        if (!showableHits(m_model->row(r).item).empty()) {
            openRowAt(r, !forward);
            return;
        }
    }
    {
        const DialogGuard::Scope scope(m_guard);
        m_dialogs.message({QStringLiteral("No more found"), m_search->shownText(), core::MessageButtons::Ok,
                           core::MessageIcon::None, nullptr});
        if (m_guard.closePending())
            return;
    }
    // The last hit is shown again; the focus stays where it is.
    showHit(false);
}

void ViewerResults::endWalk()
{
    if (!m_walk)
        return;
    m_walk.reset();
    m_topics.setHitMarks({});
    m_topics.removeTextSelection();
}

} // namespace qv::viewer
