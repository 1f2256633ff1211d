// SPDX-License-Identifier: MIT
// Search results: asks for words once and lists every item whose text holds
// all of them, in outline order, each row with the item's title and a
// snippet around its first hit. The list fills while the search goes on in
// slices on the event loop, so a large file shows its first rows at once and
// the window stays responsive. A row opened with Enter or a click shows its
// item with every hit marked and the first selected; Next and Prev then walk
// the hits, item after item of the list.
#pragma once

#include "core/textsearch.h"
#include "core/wordsearch.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTreeView;

namespace qv::core {
class Dialogs;
}

namespace qv::viewer {

class DialogGuard;
class ViewerTextBox;
class ViewerTopics;
struct ViewerContent;

// The rows found so far: an item number and the byte offset of its first hit.
class ResultsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        int item = 0;
        int hit = 0;
    };

    explicit ResultsModel(const ViewerContent &content, QObject *parent = nullptr);

    void reset(std::shared_ptr<const core::WordSearch> search);
    void append(const std::vector<Row> &rows);
    const Row &row(int r) const { return m_rows[static_cast<size_t>(r)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString snippet(const Row &row) const;

    const ViewerContent &m_content;
    std::shared_ptr<const core::WordSearch> m_search;
    std::vector<Row> m_rows;
};

// The list's own window: the count above the list. It is a window of its
// own beside the viewer, not one kept above it, so that the viewer comes to
// the front with the item a row opens.
class ResultsPanel final : public QDialog
{
    Q_OBJECT

public:
    explicit ResultsPanel(ResultsModel &model);

    // Shows the window, the first time beside viewer where the screen has
    // room for it.
    void showBeside(const QWidget &viewer);

    QTreeView *list() const { return m_list; }
    QLabel *countLabel() const { return m_count; }
    void showCount(int count, bool searching);

signals:
    void rowOpened(int row);

private:
    QLabel *m_count = nullptr;
    QTreeView *m_list = nullptr;
    bool m_placed = false;
};

class ViewerResults final
{
public:
    struct Services
    {
        const ViewerContent &content;
        ViewerTopics &topics;
        // Owns the word dialog.
        ViewerTextBox &textBox;
        core::Dialogs &dialogs;
        DialogGuard &guard;
        // The results' window goes with it; it is brought back to the front
        // when a row is opened.
        QWidget &window;
    };

    explicit ViewerResults(const Services &services);
    ~ViewerResults();
    ViewerResults(const ViewerResults &) = delete;
    ViewerResults &operator=(const ViewerResults &) = delete;

    // Asks for the words and starts the search; an empty answer does nothing.
    void SearchResults();
    // Starts a search for words without asking (a host, the benchmarks).
    void start(const QString &words, bool wholeWord);
    bool searching() const { return m_slice.isActive(); }

    // Shows the item of row r, its hits marked, the first selected.
    void openRow(int r);
    // After a row was opened, Next and Prev walk its hits.
    bool walking() const { return m_walk.has_value(); }
    void step(core::SearchDirection direction);
    // Ends the walk and takes the marks and the selection off.
    void endWalk();

    ResultsPanel *panel() const { return m_panel; }
    const ResultsModel &model() const { return *m_model; }

private:
    struct Walk
    {
        int row = 0;
        int hit = 0;
        std::vector<core::WordHit> hits;
    };

    void runSlice();
    std::vector<core::WordHit> showableHits(int item) const;
    void showHit(bool takeFocus);
    bool openRowAt(int r, bool last);

    const ViewerContent &m_content;
    ViewerTopics &m_topics;
    ViewerTextBox &m_textBox;
    core::Dialogs &m_dialogs;
    DialogGuard &m_guard;
    QWidget &m_window;

    std::unique_ptr<ResultsModel> m_model;
    ResultsPanel *m_panel = nullptr;
    std::shared_ptr<const core::WordSearch> m_search;
    QTimer m_slice;
    int m_nextItem = 1;
    // Rows found but not yet in the list: after the first rows the list
    // takes them in batches, as each insertion lays the whole view out again.
    std::vector<ResultsModel::Row> m_pending;
    QElapsedTimer m_sinceFlush;
    std::optional<Walk> m_walk;
};

} // namespace qv::viewer
