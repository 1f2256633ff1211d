// SPDX-License-Identifier: MIT
#include "pdfdevice.h"

#include <QLocale>
#include <QPdfWriter>

namespace qv::print {

// Only the settings are stored here; the writer is made by openPrinter() or choosePrinter(), so
// target() gives nullptr before that and again after closePrinter().
PdfDevice::PdfDevice(QIODevice &output, const QPageSize &paper, int resolution)
    : m_output(output)
    , m_paper(paper)
    , m_resolution(resolution)
{
}

PdfDevice::~PdfDevice()
{
    // The job must end while m_writer still exists: this class's members are destroyed before the
    // base class and its painter.
    endPainting();
}

QPageSize PdfDevice::LocalePaper()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                              : QPageSize(QPageSize::A4);
}

std::optional<DeviceMode> PdfDevice::openPrinter(const QString &)
{
    // A running job paints on the old writer, so it ends before the assignment below destroys that
    // writer.
    endPainting();
    m_writer = std::make_unique<QPdfWriter>(&m_output);
    m_writer->setResolution(m_resolution);
    m_writer->setPageLayout(QPageLayout(m_paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_writer->setCreator(QStringLiteral("Quorvel"));
    resetFont();
    return DeviceMode{};
}

std::optional<PrinterSelection> PdfDevice::choosePrinter()
{
    openPrinter({});
    return PrinterSelection{QStringLiteral("PDF"), DeviceMode{}};
}

void PdfDevice::closePrinter()
{
    endPainting();
    m_writer.reset();
}

QPagedPaintDevice *PdfDevice::target() const
{
    return m_writer.get();
}

void PdfDevice::setJobName(const QString &jobName)
{
    // Needs an attached writer; a title given through setDocumentTitle() wins over the job's name.
    m_writer->setTitle(m_title.isEmpty() ? jobName : m_title);
}

} // namespace qv::print
