// SPDX-License-Identifier: MIT
#include "painterdevice.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace qv::print {

// Measures and draws text through Qt on whatever paged device target() returns, in that device's
// pixels. Font and page measurements need only a target, so they work before a job starts, while
// drawing and page changes need the painter that startDocument makes active. The chosen font is
// kept in m_font, which both the measuring and the painter use, so that measured widths match what
// is drawn. A job runs startDocument, startPage for each page, textOut, then endDocument.
PainterDevice::~PainterDevice() = default;

// Offsets run from the paper's edge to the printable area's, so a caller can turn a position on
// the paper into one inside that area by subtracting them.
DeviceMetrics PainterDevice::metrics() const
{
    QPagedPaintDevice *device = target();
    if (device == nullptr)
        return {};
    DeviceMetrics m;
    m.dpiX = device->logicalDpiX();
    m.dpiY = device->logicalDpiY();
    const QPageLayout layout = device->pageLayout();
    const QRect paper = layout.fullRectPixels(m.dpiX);
    const QRect printable = layout.paintRectPixels(m.dpiX);
    m.physW = paper.width();
    m.physH = paper.height();
    m.offX = printable.left() - paper.left();
    m.offY = printable.top() - paper.top();
    m.vertRes = printable.height();
    return m;
}

// A height of -100 gives 100 pixels; a cell height of 12 gives (60 + 3) / 6 = 10, the 3 rounding
// to nearest. A height of 0 leaves Qt's default size.
QFont PainterDevice::QtFont(const DeviceFont &font)
{
    QFont qt(font.face);
    // A negative height is the character height, which is Qt's pixel size;
    // a cell height holds the internal leading too, about a fifth of it.
    const int pixels = font.height < 0 ? -font.height : (font.height * 5 + 3) / 6;
    if (pixels > 0)
        qt.setPixelSize(pixels);
    qt.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setKerning(false);
    qt.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    return qt;
}

void PainterDevice::selectFont(const DeviceFont &font)
{
    m_font = QtFont(font);
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

// Ten points at 72 to the inch: 600 dpi gives 83 pixels.
void PainterDevice::resetFont()
{
    m_font = QFont();
    if (QPagedPaintDevice *device = target())
        m_font.setPixelSize(device->logicalDpiY() * 10 / 72);
}

FontMetrics PainterDevice::fontMetrics() const
{
    QPagedPaintDevice *device = target();
    if (device == nullptr)
        return {};
    const QFontMetrics fm(m_font, device);
    return {fm.ascent() + fm.descent(), fm.leading(), fm.averageCharWidth()};
}

int PainterDevice::textExtent(const QString &text) const
{
    QPagedPaintDevice *device = target();
    return device != nullptr ? QFontMetrics(m_font, device).horizontalAdvance(text) : 0;
}

int PainterDevice::fitCount(const QString &text, int maxExtent) const
{
    QPagedPaintDevice *device = target();
    if (device == nullptr || maxExtent < 0)
        return 0;
    const QFontMetrics fm(m_font, device);
    // The widths of the heads grow with their length: the longest that fits
    // is found by halving.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        // Rounded up so that the range shrinks each time: with low 3 and high 4, rounding down
        // would try 3 again without end.
        const qsizetype middle = (low + high + 1) / 2;
        if (fm.horizontalAdvance(text.left(middle)) <= maxExtent)
            low = middle;
        else
            high = middle - 1;
    }
    // Never half a surrogate pair.
    if (low > 0 && low < text.size() && text.at(low - 1).isHighSurrogate())
        --low;
    return static_cast<int>(low);
}

void PainterDevice::textOut(int x, int y, const QString &text)
{
    if (!m_painter.isActive())
        return;
    // Positions name the top of the line; QPainter writes on the baseline.
    const QFontMetrics fm(m_font, target());
    m_painter.drawText(QPoint(x, y + fm.ascent()), text);
}

bool PainterDevice::startDocument(const QString &jobName)
{
    QPagedPaintDevice *device = target();
    if (device == nullptr || m_painter.isActive())
        return false;
    setJobName(jobName);
    m_pagesStarted = 0;
    if (!m_painter.begin(device))
        return false;
    m_painter.setPen(Qt::black);
    // A font selected before the job was only stored, as the painter was not yet active.
    m_painter.setFont(m_font);
    return true;
}

bool PainterDevice::startPage()
{
    if (!m_painter.isActive())
        return false;
    // The job opens its first page itself.
    if (m_pagesStarted++ == 0)
        return true;
    return target()->newPage();
}

void PainterDevice::endPage() {}

// Without an active job this gives false, whereas endPainting counts nothing to end as success.
bool PainterDevice::endDocument()
{
    return m_painter.isActive() && endPainting();
}

bool PainterDevice::endPainting()
{
    return !m_painter.isActive() || m_painter.end();
}

} // namespace qv::print
