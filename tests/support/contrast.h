// SPDX-License-Identifier: MIT
// How readable a text colour is on a background: the contrast ratio of the
// two colours' relative luminances (1 for equal colours, 21 for black on
// white), and the same measured on painted pixels.
#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv::test {

inline double RelativeLuminance(const QColor &colour)
{
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

inline double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a painted area shows: its most frequent colour, taken as the
// background, and the highest contrast any pixel has with it, that of the
// text's strokes where the text is drawn whole.
struct PaintedContrast
{
    QColor background;
    double strongest = 1.0;
};

inline PaintedContrast MeasurePainted(const QImage &image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    PaintedContrast painted;
    if (counts.empty())
        return painted;
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    painted.background = QColor::fromRgb(most->first);
    for (const auto &[rgb, count] : counts)
        painted.strongest = std::max(painted.strongest, ContrastRatio(QColor::fromRgb(rgb), painted.background));
    return painted;
}

} // namespace qv::test
