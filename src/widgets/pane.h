// SPDX-License-Identifier: MIT
// The furniture both windows are built of: the outline tree on the left; on
// the right, above each other, the title label, a band and the text box; a
// splitter strip between the two halves and a status bar at the bottom. The
// pane places the controls, lays them out on every resize and follows the
// strip when it is dragged; each window brings its figures, colours, fonts,
// status parts and its own text box.
#pragma once

#include "core/outline.h"
#include "widgets/colours.h"
#include "widgets/statusbar.h"

#include <QFont>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace qv::widgets {

class OutlineView;
class SplitterStrip;

// Where the controls sit and how they follow a resize and a drag.
struct PaneGeometry
{
    // Creation places, in the pane's coordinates.
    QRect tree;
    QRect titleLabel;
    QRect band;
    QRect textBox;
    QRect splitter;
    // The title label and the band end this many pixels before the text
    // box's right edge.
    int labelShortOfText = 16;
    // A size the rules work out below zero becomes zero; otherwise it is
    // kept, and a later drag measures from it.
    bool sizesStopAtZero = true;
    // The drag follows the pointer only while it is over the pane, so the
    // strip cannot be pulled to where it could not be reached again.
    bool dragWithinPane = false;
    // The title label and the band let the mouse through to the splitter
    // strip, which lies beneath the other controls.
    bool labelsPassMouse = false;
};

struct PaneSetup
{
    PaneGeometry geometry;
    // Makes the window's own text box, a child of parent.
    std::function<QPlainTextEdit *(QWidget *parent)> makeTextBox;
    // The pane's own font (the status bar shows it); none: the parent's.
    std::optional<QFont> font;
    QFont treeFont;
    QFont titleFont;
    QFont textFont;
    Colours titleColours;
    Colours bandColours;
    // none: the text box keeps the system's colours.
    std::optional<Colours> textColours;
    // The tree's selected row while the tree has no focus; none: the
    // style's.
    std::optional<Colours> inactiveSelection;
    bool titleWraps = false;
    // The status bar's parts (see StatusBar).
    std::vector<float> statusShares;
    StatusBar::PartStyle statusStyle;
};

// What the title label shows for an item's title: the title set in by five
// blanks.
QString TitleLabelText(const QString &title);
// What the status bar shows for the item at node: "Topic : Note" for a note,
// the title alone for a topic. title is the node's own title as shown.
QString ItemPathText(const core::Outline &outline, core::NodeHandle node, const QString &title);

class Pane final : public QWidget
{
    Q_OBJECT

public:
    Pane(core::Outline &outline, const PaneSetup &setup, QWidget *parent = nullptr);
    ~Pane() override;

    OutlineView *tree() const { return m_tree; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *band() const { return m_band; }
    QPlainTextEdit *textBox() const { return m_textBox; }
    SplitterStrip *splitter() const { return m_splitter; }
    StatusBar *statusBar() const { return m_statusBar; }

    // Lays the controls out for the pane's size, as every resize does:
    // sizes change, positions never do.
    void arrange();
    bool splitterDragging() const { return m_dragging; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUpTree(const PaneSetup &setup);
    void placeAtCreation(const PaneGeometry &geometry);
    void placeStatusBar();
    void setSize(QWidget *widget, int width, int height) const;
    void place(QWidget *widget, int x, int y, int width, int height) const;
    void beginDrag();
    // pos: the pointer in the pane's coordinates.
    void dragTo(const QPoint &pos);

    PaneGeometry m_geometry;
    OutlineView *m_tree = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_band = nullptr;
    QPlainTextEdit *m_textBox = nullptr;
    SplitterStrip *m_splitter = nullptr;
    StatusBar *m_statusBar = nullptr;

    bool m_dragging = false;
    QRect m_dragTree;
    QRect m_dragTextBox;
    int m_dragSplitterX = 0;
};

} // namespace qv::widgets
