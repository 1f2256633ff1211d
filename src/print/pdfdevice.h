// SPDX-License-Identifier: MIT
// A print device that writes a PDF file: the whole paper is printable, and
// the one "printer" is the file itself, so no dialog is shown.
#pragma once

#include "painterdevice.h"

#include <QPageSize>

#include <memory>

class QIODevice;
class QPdfWriter;

namespace qv::print {

class PdfDevice final : public PainterDevice
{
public:
    // Writes into output, which must be open for writing and outlive the device.
    PdfDevice(QIODevice &output, const QPageSize &paper, int resolution = 1200);
    ~PdfDevice() override;

    QString defaultPrinterString() override { return QStringLiteral("PDF"); }
    std::optional<DeviceMode> openPrinter(const QString &name) override;
    std::optional<PrinterSelection> choosePrinter() override;
    void resetDeviceMode(const DeviceMode &) override {}
    void closePrinter() override;

    // The locale's usual paper: Letter where Qt's locale data gives US
    // measures (QLocale::measurementSystem), A4 elsewhere.
    static QPageSize LocalePaper();

    // The title the PDF's metadata gives; without one, the print job's name.
    void setDocumentTitle(const QString &title) { m_title = title; }

protected:
    QPagedPaintDevice *target() const override;
    void setJobName(const QString &jobName) override;

private:
    QIODevice &m_output;
    QPageSize m_paper;
    int m_resolution;
    QString m_title;
    std::unique_ptr<QPdfWriter> m_writer;
};

} // namespace qv::print
