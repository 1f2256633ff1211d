// SPDX-License-Identifier: MIT
// The viewer's small controls: the read-only text box, the invisible
// splitter strip and the two-part status bar.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>
#include <QWidget>

class QLabel;

namespace qv::viewer {

// The read-only text box. It reports focus changes made inside the window
// (not those of window activation or a popup menu) and its context-menu
// requests instead of showing a menu of its own.
class ViewerTextBox final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ViewerTextBox(QWidget *parent = nullptr);

    // Blank space left and right of the text, in pixels.
    void setSideMargins(int pixels);
    // Draws the selection, or hides it in the text's own colours; the text
    // box shows it only while it has the focus.
    void showSelection(bool shown);

signals:
    void focusGained();
    void focusLost();
    // globalPos: the pointer, or for a request from the keyboard the point
    // 65535, 65535 (moved onto the screen by the menu).
    void menuRequested(const QPoint &globalPos);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QColor m_highlight;
    QColor m_highlightedText;
};

// The 5-pixel strip between the tree and the text side; it shows the
// sizing cursor and reports a drag in the window's client coordinates.
class SplitterStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit SplitterStrip(QWidget *parent = nullptr);

signals:
    void dragStarted();
    void dragMoved(const QPoint &clientPos);
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};

// A status bar of two parts; the first part ends at firstRight (the last
// pixel it covers), the second fills the rest of the width.
class ViewerStatusBar final : public QWidget
{
    Q_OBJECT

public:
    explicit ViewerStatusBar(QWidget *parent = nullptr);

    void setParts(int firstRight);
    int firstPartRight() const { return m_firstRight; }
    void setPartText(int part, const QString &text);
    QString partText(int part) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    QLabel *m_parts[2] = {nullptr, nullptr};
    int m_firstRight = -1;
};

} // namespace qv::viewer
