// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include <QLabel>

#include <cmath>

namespace qv::app {

namespace {

// Wide enough to reach past the bar's right end; placeParts() cuts it to the real width.
constexpr int kLastPartWidth = 9999;
constexpr int kPartGap = 2;

} // namespace

// For width 1000 the first two parts are 560 and 320 wide, so the edges are 559, 879 and 10878.
// Edges are inclusive, hence the less one.
std::array<int, StatusBar::kParts> StatusBar::PartRights(int width)
{
    const float w = static_cast<float>(width);
    const int first = static_cast<int>(std::lround(w * 0.56f));
    const int second = static_cast<int>(std::lround(w * 0.32f));
    return {first - 1, first + second - 1, first + second + kLastPartWidth - 1};
}

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    for (QLabel *&part : m_parts) {
        part = new QLabel(this);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Titles and paths may contain "<" or "&"; plain text shows them literally.
        part->setTextFormat(Qt::PlainText);
        part->setIndent(2);
        // A long path is cut at the part's edge, it never widens the part.
        part->setMinimumWidth(0);
        part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // Gives edges -1, -1 and 9998, so the first two parts are empty until a real width is set.
    setParts(0);
}

void StatusBar::setParts(int width)
{
    m_rights = PartRights(width);
    placeParts();
}

void StatusBar::setText(int part, const QString &text)
{
    // at() throws for a part outside 0 to 2; a negative number becomes a huge index and throws
    // too.
    m_parts.at(static_cast<size_t>(part))->setText(text);
}

QString StatusBar::text(int part) const
{
    return m_parts.at(static_cast<size_t>(part))->text();
}

void StatusBar::followParent()
{
    if (parentWidget() == nullptr)
        return;
    const int height = fontMetrics().height() + 8;
    const QSize area = parentWidget()->size();
    // Moves and sizes the bar only; the shares change only through setParts().
    setGeometry(0, area.height() - height, area.width(), height);
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void StatusBar::placeParts()
{
    int left = 0;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        // With the edges above and a bar 800 wide, the second part runs from 562 to 799, 238
        // pixels. The third would start at 882, past the end, and gets width 0.
        const int right = std::min(m_rights[i], width() - 1);
        m_parts[i]->setGeometry(left, kPartGap, std::max(0, right - left + 1), std::max(0, height() - kPartGap));
        // Uses the uncut edge, so narrowing the bar hides parts from the right without moving the
        // others.
        left = m_rights[i] + 1 + kPartGap;
    }
}

} // namespace qv::app
