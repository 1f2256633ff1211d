// SPDX-License-Identifier: MIT
// The viewer's text box: read-only, wrapping, with the selection shown only
// while it has the focus.
#pragma once

#include <QPlainTextEdit>
#include <QPoint>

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

} // namespace qv::viewer
