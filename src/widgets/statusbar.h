// SPDX-License-Identifier: MIT
// The status bar along the bottom of a window: a row of sunken parts, each
// but the last a share of the window's width.
#pragma once

#include <QString>
#include <QWidget>

#include <type_traits>
#include <vector>

class QLabel;

namespace qv::widgets {

class StatusBar final : public QWidget
{
    Q_OBJECT

public:
    // The last part is this wide; it reaches beyond any window's edge and
    // the bar cuts it there.
    static constexpr int kLastPartWidth = 9999;

    // How a part shows its text: the label's indent (-1: half an "x" beside
    // the frame) and margin, in pixels.
    struct PartStyle
    {
        int indent = -1;
        int margin = 0;
    };

    // shares: the width share of every part but the last, as single-precision
    // factors; the bar has one part more than shares.
    StatusBar(std::vector<float> shares, PartStyle style, QWidget *parent = nullptr);

    int partCount() const { return static_cast<int>(m_parts.size()); }
    // Sets the parts for a window width (see PartRights).
    void setParts(int width);
    // The right edge of part (0-based), in the bar's coordinates.
    int partRight(int part) const { return m_rights.at(static_cast<size_t>(part)); }

    void setText(int part, const QString &text);
    QString text(int part) const;
    // The same by a window's own names for its parts (an enum whose values
    // are the parts' numbers).
    template<typename Part, std::enable_if_t<std::is_enum_v<Part>, int> = 0>
    void setText(Part part, const QString &text)
    {
        setText(static_cast<int>(part), text);
    }
    template<typename Part, std::enable_if_t<std::is_enum_v<Part>, int> = 0> QString text(Part part) const
    {
        return text(static_cast<int>(part));
    }

    // The height the bar needs for its font.
    QSize sizeHint() const override;

    // The right edge of every part for a width: each part's width is its
    // share of width rounded to the nearest integer, the last part's is
    // kLastPartWidth, and each edge is the running sum less one.
    static std::vector<int> PartRights(int width, const std::vector<float> &shares);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    std::vector<float> m_shares;
    std::vector<QLabel *> m_parts;
    std::vector<int> m_rights;
};

} // namespace qv::widgets
