// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include <QLabel>

#include <cmath>

namespace qv::widgets {

namespace {

// The bar's border above the parts, and the gap between two parts.
constexpr int kPartGap = 2;

} // namespace

std::vector<int> StatusBar::PartRights(int width, const std::vector<float> &shares)
{
    std::vector<int> rights;
    rights.reserve(shares.size() + 1);
    int sum = 0;
    for (const float share : shares) {
        // The single-precision factor times the width, rounded as an exact
        // product: 0.65 x 30 is 19.4999993 and gives 19, not 20.
        sum += static_cast<int>(std::lround(static_cast<double>(share) * width));
        rights.push_back(sum - 1);
    }
    rights.push_back(sum + kLastPartWidth - 1);
    return rights;
}

StatusBar::StatusBar(std::vector<float> shares, PartStyle style, QWidget *parent)
    : QWidget(parent)
    , m_shares(std::move(shares))
{
    m_parts.resize(m_shares.size() + 1);
    for (QLabel *&part : m_parts) {
        part = new QLabel(this);
        part->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        part->setTextFormat(Qt::PlainText);
        part->setIndent(style.indent);
        part->setMargin(style.margin);
        // A long path is cut at the part's edge, it never widens the part.
        part->setMinimumWidth(0);
        part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    setParts(0);
}

void StatusBar::setParts(int width)
{
    m_rights = PartRights(width, m_shares);
    placeParts();
}

void StatusBar::setText(int part, const QString &text)
{
    m_parts.at(static_cast<size_t>(part))->setText(text);
}

QString StatusBar::text(int part) const
{
    return m_parts.at(static_cast<size_t>(part))->text();
}

QSize StatusBar::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

void StatusBar::placeParts()
{
    // A part covers up to its right edge; the bar cuts what lies beyond its
    // own width.
    int left = 0;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const int right = std::min(m_rights[i], width() - 1);
        const int partWidth = std::max(0, right - left + 1);
        m_parts[i]->setGeometry(left, kPartGap, partWidth, std::max(0, height() - kPartGap));
        m_parts[i]->setVisible(partWidth > 0);
        left = m_rights[i] + 1 + kPartGap;
    }
}

} // namespace qv::widgets
