// SPDX-License-Identifier: MIT
// The print device of the windows: Qt's printing (QPrinter at the printer's
// own resolution, through CUPS), with the print dialog asked through the
// program's dialogs so that tests can answer it.
#pragma once

#include "painterdevice.h"

#include <memory>

class QFile;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace qv::core {
class Dialogs;
}

namespace qv::print {

class PrinterDevice final : public PainterDevice
{
public:
    // The print dialog goes through dialogs, owned by owner (nullptr: none).
    explicit PrinterDevice(core::Dialogs &dialogs, QWidget *owner = nullptr);
    ~PrinterDevice() override;

    QString defaultPrinterString() override;
    std::optional<DeviceMode> openPrinter(const QString &name) override;
    std::optional<PrinterSelection> choosePrinter() override;
    void resetDeviceMode(const DeviceMode &mode) override;
    void closePrinter() override;

    // A queue that no longer exists or takes no jobs refuses the start; a
    // PDF file is written through a file of our own, so that a write that
    // fails (a full disk) is seen.
    bool startDocument(const QString &jobName) override;
    // False when the spooler did not take the job or the file could not be
    // written.
    bool endDocument() override;

    // The attached printer, for tests; nullptr without one.
    QPrinter *printer() const { return m_printer.get(); }

protected:
    QPagedPaintDevice *target() const override;
    void setJobName(const QString &jobName) override;

private:
    void attach(std::unique_ptr<QPrinter> printer);

    core::Dialogs &m_dialogs;
    QWidget *m_owner;
    std::unique_ptr<QPrinter> m_printer;
    // While a job prints into a PDF file: the file and the writer on it.
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QPdfWriter> m_fileWriter;
};

// The factory of the windows' print commands when nothing else is given.
std::unique_ptr<PrintDevice> MakePrinterDevice(core::Dialogs &dialogs, QWidget *owner);

} // namespace qv::print
