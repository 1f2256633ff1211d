// SPDX-License-Identifier: MIT
// The viewer's text box: read-only, wrapping, with the selection shown only
// while it has the focus.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>

#include <map>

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

    // Marks drawn over the text, in sets that are kept apart: setting one
    // set leaves the others as they are.
    enum class MarkSet { SearchHits };
    void setMarks(MarkSet set, const QList<QTextEdit::ExtraSelection> &marks);
    const QList<QTextEdit::ExtraSelection> &marks(MarkSet set) const;

    // The text's font size in steps: +1 larger, -1 smaller, 0 back to the
    // size the text box started with. The size is kept while the window lives.
    void zoom(int step);

signals:
    void focusGained();
    void focusLost();
    // globalPos: the pointer, or for a request from the keyboard the point
    // 65535, 65535 (moved onto the screen by the menu).
    void menuRequested(const QPoint &globalPos);
    // A click on a link, or Enter with the caret in one: the position of
    // the text it was at.
    void linkActivated(int position);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Ctrl and the wheel zoom in the same steps as the keys.
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The position of the character under point of the viewport, or -1.
    int characterAt(const QPoint &point) const;
    bool linkAt(int position) const;

    QColor m_highlight;
    QPoint m_pressedAt{-1, -1};
    QColor m_highlightedText;
    std::map<MarkSet, QList<QTextEdit::ExtraSelection>> m_marks;
    int m_startPoints = 0; // the size zoom(0) returns to; 0 until the first zoom
    int m_wheelAngle = 0;  // wheel turns not yet a whole step
};

} // namespace qv::viewer
