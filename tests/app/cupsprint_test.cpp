// SPDX-License-Identifier: MIT
// Print item on a real print spooler: run under a private CUPS daemon whose
// default printer is a PDF queue (QV_CUPS_TEST=1), the main window prints a
// two-page item on Qt's printing, the print dialog answered with the
// default printer. The daemon's wrapper checks the job's PDF.
#include "itemtesting.h"

#include <QPrinterInfo>

using namespace qv;
using namespace qv::app;
using namespace qv::app::test;

class CupsPrintTest final : public QObject
{
    Q_OBJECT

private slots:
    void printItemOnTheDefaultPrinter()
    {
        if (qEnvironmentVariable("QV_CUPS_TEST") != QLatin1String("1"))
            QSKIP("runs only under the private CUPS daemon (QV_CUPS_TEST=1)");
        const QString printer = QPrinterInfo::defaultPrinterName();
        QVERIFY2(!printer.isEmpty(), "CUPS names no default printer");

        // 100 lines: two pages on Letter or A4 at the main window's 9 pt.
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QStringLiteral("Spooled line %1").arg(i);
        const std::string text = lines.join(QStringLiteral("\r\n")).toStdString();
        WindowFixture f;
        f.open(f.writeDocument(QStringLiteral("spool.qvl"),
                               {Item("Short", "one line"), Item("Two pages", text.c_str(), 1)}));
        f.clickNode(Find(f, QStringLiteral("Two pages")));
        f.dialogs().answerPrinter(core::PrinterChoice{});
        f.window().Command(IDM_PRINTITEM);
        QVERIFY(f.dialogs().scriptUsed());
        QVERIFY2(f.dialogs().messages().empty(),
                 f.dialogs().messages().empty() ? "" : qPrintable(f.dialogs().messages().front().text));
    }
};

QTEST_MAIN(CupsPrintTest)
#include "cupsprint_test.moc"
