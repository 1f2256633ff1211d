// SPDX-License-Identifier: MIT
#include "printerdevice.h"

#include "core/dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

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

// The print dialog of one help item: the printer, its copies and its
// properties. Qt's dialog offers a page range, odd or even pages and the
// reverse order too (on CUPS even when told not to, and again each time it
// is shown), which make no sense for one item: they are hidden once it shows.
class ItemPrintDialog final : public QPrintDialog
{
public:
    ItemPrintDialog(QPrinter *printer, QWidget *owner)
        : QPrintDialog(printer, owner)
    {
        setOption(QAbstractPrintDialog::PrintSelection, false);
        setOption(QAbstractPrintDialog::PrintPageRange, false);
        setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        setOption(QAbstractPrintDialog::PrintToFile, true);
        if (auto *printers = findChild<QComboBox *>(QStringLiteral("printers"))) {
            connect(printers, &QComboBox::currentIndexChanged, this, [this] { hidePageChoices(); });
        }
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (visible)
            hidePageChoices();
    }

private:
    void hidePageChoices()
    {
        // The whole range group (all, from-to, a page list, current page,
        // selection, odd or even pages) and the reverse order; the job
        // prints every page, first page first.
        for (const char *name : {"gbPrintRange", "reverse"}) {
            if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
                widget->hide();
        }
    }
};

// Whether the spooler has the queue and it takes jobs. It also leaves this
// thread's last spooler status at success, so that the status after a job
// is that job's own.
bool QueueTakesJobs(const QString &printerName)
{
    // A name "queue/instance" names an instance of the queue.
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t *dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (dest == nullptr)
        return false;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool takes = accepting == nullptr || qstrcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return takes;
}

// Whether the spooler took the job that Qt's printing just handed it. Qt
// sends it through the same spooler library on this thread when the
// painter ends, and keeps the result to itself; the thread's last status
// is that of the job.
bool SpoolerTookTheJob()
{
    return cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST;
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
    bool shown = false;
    const std::optional<core::PrinterChoice> choice = m_dialogs.choosePrinter(
        {m_owner}, [&](const core::PrintDialogRequest &request) -> std::optional<core::PrinterChoice> {
            shown = true;
            ItemPrintDialog dialog(printer.get(), request.owner);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
            return core::PrinterChoice{printer->printerName(), printer->outputFileName(), printer->copyCount()};
        });
    if (!choice)
        return std::nullopt;
    if (!shown) {
        // A scripted answer: set the printer up as the dialog would have.
        if (!choice->outputFile.isEmpty()) {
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
        printer->setCopyCount(choice->copies);
    }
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
    m_fileWriter.reset();
    m_file.reset();
    m_printer.reset();
}

bool PrinterDevice::startDocument(const QString &jobName)
{
    if (m_printer == nullptr)
        return false;
    if (m_printer->outputFormat() == QPrinter::NativeFormat) {
        if (!QueueTakesJobs(m_printer->printerName()))
            return false;
    } else if (!m_printer->outputFileName().isEmpty()) {
        // The same paper, resolution and printable area as the printer's,
        // so that everything measured before the start stays true.
        auto file = std::make_unique<QFile>(m_printer->outputFileName());
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        m_file = std::move(file);
        m_fileWriter = std::make_unique<QPdfWriter>(m_file.get());
        m_fileWriter->setResolution(m_printer->resolution());
        m_fileWriter->setPageLayout(m_printer->pageLayout());
        m_fileWriter->setCreator(m_printer->creator());
    }
    if (PainterDevice::startDocument(jobName))
        return true;
    m_fileWriter.reset();
    m_file.reset();
    return false;
}

bool PrinterDevice::endDocument()
{
    bool ended = PainterDevice::endDocument();
    if (m_fileWriter != nullptr) {
        m_fileWriter.reset();
        ended = m_file->flush() && ended;
        m_file->close();
        ended = ended && m_file->error() == QFileDevice::NoError;
        m_file.reset();
    } else if (m_printer != nullptr && m_printer->outputFormat() == QPrinter::NativeFormat) {
        ended = ended && m_printer->printerState() != QPrinter::Error && SpoolerTookTheJob();
    }
    return ended;
}

QPagedPaintDevice *PrinterDevice::target() const
{
    if (m_fileWriter != nullptr)
        return m_fileWriter.get();
    return m_printer.get();
}

void PrinterDevice::setJobName(const QString &jobName)
{
    m_printer->setDocName(jobName);
    if (m_fileWriter != nullptr)
        m_fileWriter->setTitle(jobName);
}

std::unique_ptr<PrintDevice> MakePrinterDevice(core::Dialogs &dialogs, QWidget *owner)
{
    return std::make_unique<PrinterDevice>(dialogs, owner);
}

} // namespace qv::print
