// SPDX-License-Identifier: MIT
#include "ctprint.h"

#include "core/dialogs.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace qv::print {

namespace {

// Prints single lines of text at positions given in inches, which it turns into device units for a
// PrintDevice. The flag m_printerDc tells whether a printer is attached; the measuring, font and
// printing calls attach the default printer when it is false, while StartPage reports an error
// instead. Attaching a printer or setting a font ends in recomputeLineHeight, whose result moves
// PrintText down a line and gives LinesPerPage its count. A job runs StartDocument, then
// StartPage, PrintText and EndPage for its pages, then EndDocument, which lets go of the printer.
int Round(double value)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}

// The text's characters as the user sees them: a letter with its
// combining marks, a surrogate pair, an emoji sequence, each one piece.
QStringList GraphemeClusters(const QString &text)
{
    QStringList clusters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        clusters << text.mid(start, end - start);
        start = end;
    }
    return clusters;
}

// The pieces in reverse order, each kept as it is, so that no mark leaves
// its letter and no surrogate pair is turned round.
QString Reversed(const QString &text)
{
    QStringList clusters = GraphemeClusters(text);
    std::reverse(clusters.begin(), clusters.end());
    return clusters.join(QString());
}

// A head of count UTF-16 units, shortened to end between two pieces.
qsizetype WholeClusters(const QString &text, qsizetype count)
{
    if (count <= 0 || count >= text.size())
        return std::max<qsizetype>(count, 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(count);
    if (finder.isAtBoundary())
        return count;
    return std::max<qsizetype>(finder.toPreviousBoundary(), 0);
}

} // namespace

cTPrint::cTPrint(PrintDevice &device, core::Dialogs &dialogs)
    : m_device(device)
    , m_dialogs(dialogs)
{
}

QString cTPrint::UseDefaultPrinter()
{
    // The name is the device string's first comma-separated field.
    const QString device = m_device.defaultPrinterString().left(126);
    // The name is kept and returned even when openPrinter finds no such printer; m_printerDc is
    // then false, and text widths and the line height come out as 0.
    m_printerName = core::TrimBlanks(device.section(QLatin1Char(','), 0, 0));
    m_deviceMode = m_device.openPrinter(m_printerName);
    // A newly attached printer starts with its own default font.
    m_printerDc = m_deviceMode.has_value();
    recomputeLineHeight();
    return m_printerName;
}

QString cTPrint::ChoosePrinter()
{
    // After a cancel CanDuplex gives 0 and SetDuplex does nothing until a printer is attached
    // anew.
    const std::optional<PrinterSelection> chosen = m_device.choosePrinter();
    if (chosen) {
        m_printerName = chosen->name;
        m_printerDc = true;
        m_deviceMode = chosen->mode;
    } else {
        // A cancel keeps the printer but not its settings record.
        m_deviceMode.reset();
    }
    recomputeLineHeight();
    return m_printerName;
}

void cTPrint::attachIfNeeded()
{
    if (!m_printerDc)
        UseDefaultPrinter();
}

void cTPrint::SetFont(const QString &face, int points, const QString &style)
{
    // Attaching comes first: the height below needs the printer's dpi, and an attach after
    // selectFont would bring back the default font.
    attachIfNeeded();
    DeviceFont font;
    font.face = face;
    font.weight = style.contains(QLatin1Char('b')) ? 700 : 400;
    font.italic = style.contains(QLatin1Char('i'));
    font.underline = style.contains(QLatin1Char('u'));
    // A point is 1/72 inch: 10 points at 1200 dpi give 12000 / 72 = 166 in whole units. The minus
    // sign asks for the character height, not the cell height.
    font.height = -((m_device.metrics().dpiY * points) / 72);
    if (m_printerDc)
        m_device.selectFont(font);
    recomputeLineHeight();
}

void cTPrint::recomputeLineHeight()
{
    const DeviceMetrics metrics = m_device.metrics();
    // A line height of 0 marks "nothing to measure", which LinesPerPage tests before it divides.
    if (!m_printerDc || metrics.dpiY <= 0) {
        m_lineHeight = 0;
        return;
    }
    const FontMetrics font = m_device.fontMetrics();
    // A font 110 units high with 10 units of leading gives 120 / 600 = 0.2 inch at 600 dpi.
    m_lineHeight = static_cast<double>(font.height + font.externalLeading) / metrics.dpiY;
}

int cTPrint::extent(const QString &text) const
{
    return m_printerDc ? m_device.textExtent(text) : 0;
}

double cTPrint::TextWidth(const QString &text)
{
    attachIfNeeded();
    const int dpiX = m_device.metrics().dpiX;
    return dpiX > 0 ? static_cast<double>(extent(text)) / dpiX : 0.0;
}

QString cTPrint::FitText(const QString &text, double width)
{
    attachIfNeeded();
    if (!m_printerDc)
        return {};
    // What fits ends between two characters as the user sees them: a line
    // never ends inside a letter with its marks or inside an emoji.
    const double w = width * m_device.metrics().dpiX;
    if (w > 0)
        return text.left(WholeClusters(text, m_device.fitCount(text, Round(w))));
    if (w < 0) {
        const QString reversed = Reversed(text);
        return Reversed(reversed.left(WholeClusters(reversed, m_device.fitCount(reversed, Round(-w)))));
    }
    return {};
}

void cTPrint::SetMargins(double left, double right, double top, double bottom)
{
    m_marginLeft = left;
    m_marginRight = right;
    m_marginTop = top;
    m_marginBottom = bottom;
}

void cTPrint::PageSize(double &width, double &height)
{
    attachIfNeeded();
    const DeviceMetrics m = m_device.metrics();
    width = m.dpiX > 0 ? static_cast<double>(m.physW) / m.dpiX : 0.0;
    height = m.dpiY > 0 ? static_cast<double>(m.physH) / m.dpiY : 0.0;
}

void cTPrint::CharSize(double &averageWidth, double &height)
{
    attachIfNeeded();
    const DeviceMetrics m = m_device.metrics();
    averageWidth = m_printerDc && m.dpiX > 0 ? static_cast<double>(m_device.fontMetrics().aveCharWidth) / m.dpiX : 0.0;
    height = m_lineHeight;
}

int cTPrint::LinesPerPage(double y)
{
    attachIfNeeded();
    const DeviceMetrics m = m_device.metrics();
    if (m.dpiY <= 0 || m_lineHeight <= 0)
        return 0;
    // The unprintable top edge counts in whole inches only.
    const double top = std::max({y, m_marginTop, static_cast<double>(m.offY / m.dpiY)});
    // What is left of the paper below the printable area. At 600 dpi with physH 6600, offY 100 and
    // vertRes 6400 it is 100 / 600, about 0.17 inch, so a bottom margin of 0.5 wins. With y = 1
    // that leaves 11 - 0.5 - 1 = 9.5 inches, or 47 lines of 0.2 inch.
    const double bottomEdge = static_cast<double>(m.physH - m.offY - m.vertRes) / m.dpiY;
    const double bottomReserve = std::max(m_marginBottom, bottomEdge);
    const double usable = static_cast<double>(m.physH) / m.dpiY - bottomReserve - top;
    return static_cast<int>(std::floor(usable / m_lineHeight));
}

int cTPrint::CanDuplex()
{
    return m_deviceMode && m_deviceMode->hasDuplex ? 1 : 0;
}

void cTPrint::SetDuplex(int value)
{
    if (!m_deviceMode || value == 0 || !m_deviceMode->hasDuplex)
        return;
    m_deviceMode->duplex = value;
    // The device keeps its selected font through this call, so the line height stays valid.
    if (m_printerDc)
        m_device.resetDeviceMode(*m_deviceMode);
}

void cTPrint::SetPosition(double x, double y)
{
    m_currentX = x;
    m_currentY = y;
}

void cTPrint::PrintText(const QString &text, double x, double y)
{
    attachIfNeeded();
    if (x != 0)
        m_currentX = x;
    else
        x = m_currentX;
    if (y != 0) {
        m_currentY = y;
    } else {
        // The new position is stored before the margin checks, so a line that is not printed still
        // moves it: after y = 1 with lines of 0.2 inch, the next two calls with y = 0 land at 1.2
        // and 1.4.
        y = m_currentY + m_lineHeight;
        m_currentY = y;
    }
    if (!m_printerDc)
        return;

    const DeviceMetrics m = m_device.metrics();
    const int textWidth = extent(text);
    // The limits count from the printable area, hence the offsets: physW 5100, offX 100 and a
    // right margin of 0.5 inch at 600 dpi give 5100 - 100 - 300 = 4700.
    const int rightLimit = Round(m.physW - m.offX - m_marginRight * m.dpiX);
    const int bottomLimit = Round(m.physH - m.offY - m_marginBottom * m.dpiY);
    const int leftLimit = std::max(Round(m_marginLeft * m.dpiX - m.offX), 0);
    int px = std::max(Round(x * m.dpiX - m.offX), 0);
    const int py = std::max(Round(y * m.dpiY - m.offY), 0);

    QString shown = text;
    if (m_marginLeft > x) {
        // The negative width keeps the tail, the part right of the margin: text 2 inches wide at x
        // = 0.5 with a margin of 1 keeps its last 1.5 inches.
        shown = FitText(shown, -(x + TextWidth(shown) - m_marginLeft));
        px = leftLimit;
    }
    if (textWidth + px > rightLimit)
        shown = FitText(shown, static_cast<double>(rightLimit - px) / m.dpiX);
    if (m_marginTop > y || Round(m_lineHeight * m.dpiY) + py > bottomLimit)
        return;
    m_device.textOut(px, py, shown);
}

void cTPrint::StartDocument(const QString &jobName)
{
    attachIfNeeded();
    m_documentStarted = m_printerDc && m_device.startDocument(jobName.left(63));
    if (!m_documentStarted)
        ReportError(PrinterError::Document);
}

void cTPrint::StartPage()
{
    if (!m_printerDc || !m_device.startPage())
        ReportError(PrinterError::Page);
}

void cTPrint::EndPage()
{
    if (m_printerDc)
        m_device.endPage();
}

void cTPrint::EndDocument()
{
    if (m_printerDc) {
        // A job the spooler refused, or output that could not be written,
        // is only seen at its end: it is reported as a failed document
        // rather than lost without a word.
        const bool ended = m_device.endDocument();
        m_device.closePrinter();
        if (m_documentStarted && !ended)
            ReportError(PrinterError::Document);
    }
    m_documentStarted = false;
    m_printerDc = false;
    m_deviceMode.reset();
}

void cTPrint::ReportError(PrinterError error)
{
    const QString text = error == PrinterError::Document
                             ? QCoreApplication::translate("Printing", "Document printing error")
                             : QCoreApplication::translate("Printing", "Page printing error");
    m_dialogs.message({text, QCoreApplication::translate("Printing", "Printer Error"), core::MessageButtons::Ok,
                       core::MessageIcon::Error, nullptr});
}

} // namespace qv::print
