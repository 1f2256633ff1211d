// SPDX-License-Identifier: MIT
#include "dialogunits.h"

#include <QFont>
#include <QFontMetrics>

namespace qv::app {

namespace {

// value * numerator / denominator, rounded to the nearest integer with
// halves away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    // Multiplied in 64 bits, because the product of two ints can exceed the range of int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Integer division cuts towards zero, so a negative product is negated first: 7 * 6 / 4 is (42
    // + 2) / 4 = 11, and -7 gives -11.
    const long long rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

} // namespace

DialogUnits::DialogUnits(int baseWidth, int baseHeight)
    : m_baseWidth(baseWidth)
    , m_baseHeight(baseHeight)
{
}

DialogUnits DialogUnits::OfFont(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int extent =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // An extent of 390 pixels gives 390 / 26 = 15 for two letters, and (15 + 1) / 2 = 8.
    return DialogUnits((extent / 26 + 1) / 2, metrics.ascent() + metrics.descent());
}

int DialogUnits::toPixelsX(int units) const
{
    return ScaleRounded(units, m_baseWidth, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return ScaleRounded(units, m_baseHeight, 8);
}

QRect DialogUnits::toPixels(const QRect &units) const
{
    // With a base width of 6, x = 1 and width = 1 each become 2, so the right edge lies at 4,
    // although toPixelsX(2) is 3.
    return {toPixelsX(units.x()), toPixelsY(units.y()), toPixelsX(units.width()), toPixelsY(units.height())};
}

QSize DialogUnits::toPixels(const QSize &units) const
{
    return {toPixelsX(units.width()), toPixelsY(units.height())};
}

} // namespace qv::app
