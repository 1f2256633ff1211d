// SPDX-License-Identifier: MIT
#include "printerdevice.h"

#include "core/dialogs.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qv::print {

namespace {

// The printer's settings record: a duplex setting exists when the printer
// can print on both sides.
DeviceMode ModeOf(const QPrinter &printer)
{
    DeviceMode mode;
    // Only a native printer is asked what it supports; with PDF output hasDuplex keeps its
    // default.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        const QList<QPrinter::DuplexMode> modes = QPrinterInfo(printer).supportedDuplexModes();
        mode.hasDuplex = modes.contains(QPrinter::DuplexLongSide) || modes.contains(QPrinter::DuplexShortSide);
    }
    // The codes 1, 2 and 3 are the ones resetDeviceMode turns back into Qt values, so the two
    // mappings must change together. Any other Qt mode, DuplexAuto included, reads as 1.
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: mode.duplex = 2; break;
    case QPrinter::DuplexShortSide: mode.duplex = 3; break;
    default: mode.duplex = 1; break;
    }
    return mode;
}

// The name a chosen printer goes by: a PDF file is named by its path.
QString NameOf(const QPrinter &printer)
{
    // The result can still be empty, when there is neither a printer name nor an output file;
    // choosePrinter takes that as no choice.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return printer.outputFileName();
    return printer.printerName();
}

} // namespace

PrinterDevice::PrinterDevice(core::Dialogs &dialogs, QWidget *owner)
    : m_dialogs(dialogs)
    , m_owner(owner)
{
}

PrinterDevice::~PrinterDevice()
{
    // Runs while m_printer still exists: members are destroyed after this body, and the base class
    // after them.
    endPainting();
}

QString PrinterDevice::defaultPrinterString()
{
    return QPrinterInfo::defaultPrinterName();
}

void PrinterDevice::attach(std::unique_ptr<QPrinter> printer)
{
    // Painting has to stop before the assignment below destroys the printer it may be drawing on.
    endPainting();
    m_printer = std::move(printer);
    resetFont();
}

std::optional<DeviceMode> PrinterDevice::openPrinter(const QString &name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // An empty name doesn't fall back to the default printer. A failed open also drops the printer
    // attached before, unlike a cancelled choosePrinter.
    if (name.isEmpty() || info.isNull()) {
        closePrinter();
        return std::nullopt;
    }
    attach(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
    return ModeOf(*m_printer);
}

std::optional<PrinterSelection> PrinterDevice::choosePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Set only when the callback runs. It separates a real dialog, which has already written its
    // settings into printer, from an answer given without one.
    bool shown = false;
    const std::optional<core::PrinterChoice> choice = m_dialogs.choosePrinter(
        {m_owner}, [&](const core::PrintDialogRequest &request) -> std::optional<core::PrinterChoice> {
            shown = true;
            QPrintDialog dialog(printer.get(), request.owner);
            // One item at a time: no page ranges, no selection.
            dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
            dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return core::PrinterChoice{printer->printerName(), printer->outputFileName(), printer->copyCount()};
        });
    // Nothing has been attached yet, so a cancel leaves the current printer as it was.
    if (!choice)
        return std::nullopt;
    if (!shown) {
        // A scripted answer: set the printer up as the dialog would have.
        if (!choice->outputFile.isEmpty()) {
            // The format is set explicitly, so the output is PDF whatever suffix the file name
            // has.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(choice->outputFile);
        } else {
            const QString name =
                choice->printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : choice->printerName;
            const QPrinterInfo info = QPrinterInfo::printerInfo(name);
            if (info.isNull())
                return std::nullopt;
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        // Comes after the branches because the named-printer branch replaces the QPrinter, and a
        // count set earlier would be lost with it.
        printer->setCopyCount(choice->copies);
    }
    // Taken before the move below, which leaves the local pointer empty.
    const QString name = NameOf(*printer);
    if (name.isEmpty())
        return std::nullopt;
    attach(std::move(printer));
    return PrinterSelection{name, ModeOf(*m_printer)};
}

void PrinterDevice::resetDeviceMode(const DeviceMode &mode)
{
    if (m_printer == nullptr)
        return;
    // Any value other than 2 or 3 selects single-sided printing.
    m_printer->setDuplex(mode.duplex == 2   ? QPrinter::DuplexLongSide
                         : mode.duplex == 3 ? QPrinter::DuplexShortSide
                                            : QPrinter::DuplexNone);
}

void PrinterDevice::closePrinter()
{
    endPainting();
    m_printer.reset();
}

QPagedPaintDevice *PrinterDevice::target() const
{
    // The pointer stays owned by m_printer and is valid until the next attach or closePrinter.
    return m_printer.get();
}

void PrinterDevice::setJobName(const QString &jobName)
{
    // Precondition: a printer is attached.
    m_printer->setDocName(jobName);
}

std::unique_ptr<PrintDevice> MakePrinterDevice(core::Dialogs &dialogs, QWidget *owner)
{
    return std::make_unique<PrinterDevice>(dialogs, owner);
}

} // namespace qv::print
