// SPDX-License-Identifier: MIT
// Dialog units: sizes that follow a dialog's font. A horizontal unit is a
// quarter of the font's average character width, a vertical unit an eighth
// of its character height.
#pragma once

#include <QRect>
#include <QSize>

class QFont;

namespace qv::app {

class DialogUnits final
{
public:
    // The base units in pixels: the average character width and the
    // character height.
    DialogUnits(int baseWidth, int baseHeight);
    // The base units of font on the screen. The average width is that of
    // the 52 letters A-Z and a-z, halved and rounded up from the width of
    // two letters ((extent / 26 + 1) / 2, in whole pixels); the height is
    // the font's ascent plus descent.
    static DialogUnits OfFont(const QFont &font);

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }

    // Each figure is converted on its own and rounded to the nearest pixel
    // (halves away from zero): x and width by baseWidth / 4, y and height by
    // baseHeight / 8.
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const QRect &units) const;
    QSize toPixels(const QSize &units) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};

} // namespace qv::app
