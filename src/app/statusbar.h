// SPDX-License-Identifier: MIT
// The three-part status bar along the bottom of the main window: the
// document path, the item's title and the text size.
#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QLabel;

namespace qv::app {

class StatusBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kParts = 3;

    explicit StatusBar(QWidget *parent = nullptr);

    // Shares width between the parts: 56 % and 32 % of width, the rest to
    // the third part.
    void setParts(int width);
    // The right edge of part (0-based), in the bar's coordinates.
    int partRight(int part) const { return m_rights.at(static_cast<size_t>(part)); }

    void setText(int part, const QString &text);
    QString text(int part) const;

    // Keeps to the bottom edge of its parent, with the height its font needs.
    void followParent();

    // The part right edges for a width: each part's width rounded from a
    // single-precision share, edges the running sum less one.
    static std::array<int, kParts> PartRights(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    std::array<QLabel *, kParts> m_parts{};
    std::array<int, kParts> m_rights{};
};

} // namespace qv::app
