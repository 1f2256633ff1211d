// SPDX-License-Identifier: MIT
// Where the main window's controls sit: their creation geometry, the sizes
// set on every resize, and the splitter strip dragged to share the width
// between the tree and the right half.
#pragma once

#include <QRect>
#include <QWidget>

namespace qv::app {

class StatusBar;

// The thin strip between the tree and the right half. It shows the west-east
// sizing cursor and reports the left button and the mouse to the layout.
class SplitterStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterStrip(QWidget *parent = nullptr);

signals:
    void pressed();
    // pos is the cursor in the coordinates of the strip's parent.
    void moved(const QPoint &pos);
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class WindowLayout final : public QObject
{
    Q_OBJECT

public:
    struct Controls
    {
        QWidget *tree = nullptr;
        QWidget *titleLabel = nullptr;
        QWidget *band = nullptr;
        QWidget *textBox = nullptr;
        SplitterStrip *splitter = nullptr;
        StatusBar *statusBar = nullptr;
    };

    // Creation geometry, in client coordinates.
    static constexpr QRect kTree{10, 5, 235, 330};
    static constexpr QRect kTitleLabel{250, 5, 370, 23};
    static constexpr QRect kBand{250, 28, 370, 12};
    static constexpr QRect kTextBox{250, 40, 370, 290};
    static constexpr QRect kSplitter{246, 5, 3, 325};
    static constexpr QSize kClientSize{640, 400};

    explicit WindowLayout(const Controls &controls, QObject *parent = nullptr);

    // Puts every control at its creation place and size.
    void placeAtCreation();
    // The resize layout for a client area of width x height: sizes change,
    // positions never do.
    void layout(int width, int height);

    bool splitterDragging() const { return m_dragging; }
    void beginDrag();
    // clientPos: the cursor in client coordinates.
    void dragTo(const QPoint &clientPos);
    void endDrag();

private:
    static void setSize(QWidget *widget, int width, int height);

    Controls m_controls;
    bool m_dragging = false;
    QRect m_dragTree;
    QRect m_dragTextBox;
    int m_dragSplitterX = 0;
};

} // namespace qv::app
