// SPDX-License-Identifier: MIT
// What screen readers read from widgets whose Qt classes say something else:
// a top-level window made of a plain QWidget reads as a filler, and a label
// that opens an address is no link to them.
#pragma once

#include <QAccessible>
#include <QLabel>

#include <functional>

namespace qv::widgets {

// Widgets of this class (its own meta object, not a subclass's) report role
// to assistive technologies. Call before the first such widget is shown.
void SetAccessibleRole(const QMetaObject &widgetClass, QAccessible::Role role);

// A label that opens something when it is activated: a left-button press
// (the press itself is the click; the second press of a double click opens
// nothing more), Enter or Space while it has the keyboard focus, or a screen
// reader's press. Tab reaches it; it shows a focus frame while focused. It
// reads as a link with a press action.
class LinkLabel final : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, std::function<void()> activate, QWidget *parent = nullptr);

    void activate() { m_activate(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_activate;
};

} // namespace qv::widgets
