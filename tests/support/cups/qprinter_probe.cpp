// SPDX-License-Identifier: MIT
// Prints two pages on the default printer through QPrinter and QPainter, to
// show that Qt's print support reaches the private CUPS server of with_cups.py.

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextStream>

namespace {

int fail(const QString &message)
{
    QTextStream(stderr) << "qprinter_probe: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // Without it the pages would go to whatever printer this machine has.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        return fail(QStringLiteral("CUPS_SERVER is not set; run me under with_cups.py"));
    }
    QApplication app(argc, argv);

    const QString expected = QStringLiteral("QuorvelPDF");
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.printerName() != expected) {
        return fail(
            QStringLiteral("the default printer is \"%1\", not %2 (printers: %3)")
                .arg(info.printerName(), expected, QPrinterInfo::availablePrinterNames().join(QStringLiteral(", "))));
    }

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("qprinter-probe"));
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != expected) {
        return fail(QStringLiteral("QPrinter does not print natively on %1").arg(expected));
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        return fail(QStringLiteral("cannot start a print job on %1").arg(expected));
    }
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 24));
    const int inch = printer.resolution();
    for (int page = 1; page <= 2; ++page) {
        if (page > 1 && !printer.newPage()) {
            return fail(QStringLiteral("cannot start page %1").arg(page));
        }
        painter.drawText(inch, inch, QStringLiteral("Page %1").arg(page));
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return fail(QStringLiteral("the job did not reach %1").arg(expected));
    }
    return 0;
}
