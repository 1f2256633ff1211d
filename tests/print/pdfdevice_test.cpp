// SPDX-License-Identifier: MIT
// The PDF device: its metrics, the font "Courier New" becomes, and a page
// foot where the written line count would lose a line, read back from the
// PDF with pdftotext -bbox.
#include "print/pdfdevice.h"
#include "viewer/printlayout.h"

#include "testing/scripteddialogs.h"
#include "support/pdfwords.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;

class PdfDeviceTest final : public QObject
{
    Q_OBJECT

private slots:
    void metricsOfTheWholePaper()
    {
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        print::PdfDevice device(output, QPageSize(QPageSize::Letter));
        QVERIFY(device.openPrinter(QStringLiteral("PDF")).has_value());
        const print::DeviceMetrics m = device.metrics();
        QCOMPARE(m.dpiX, 1200);
        QCOMPARE(m.dpiY, 1200);
        QCOMPARE(m.physW, 10200);
        QCOMPARE(m.physH, 13200);
        QCOMPARE(m.offX, 0);
        QCOMPARE(m.offY, 0);
        QCOMPARE(m.vertRes, 13200);
        // Courier New is Liberation Mono here, a metric twin: 0.6 em a character.
        const print::DeviceFont courier{QStringLiteral("Courier New"), -166, 400, false, false};
        QCOMPARE(QFontInfo(print::PainterDevice::QtFont(courier)).family(), QStringLiteral("Liberation Mono"));
        device.selectFont(courier);
        QCOMPARE(device.textExtent(QStringLiteral("0123456789")), 996);
        QCOMPARE(device.fitCount(QStringLiteral("0123456789"), 995), 9);
        QCOMPARE(device.fitCount(QStringLiteral("0123456789"), 996), 10);
        QCOMPARE(device.fitCount(QStringLiteral("0123456789"), -1), 0);
    }

    void noLineLostAtThePageFoot_data()
    {
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<double>("limit"); // the bottom margin, in points from the top
        QTest::addColumn<int>("firstPage");
        // The viewer's 10 pt lines at 400 dpi are 63 units (0.1575 in): 65
        // lines a page counted from the top, lines 5 to 66 by the count, and
        // line 66 would end at 10.55 in, below the 10.5 in limit.
        QTest::newRow("viewer, Letter, 400 dpi") << true << int(QPageSize::Letter) << 400 << 756.0 << 61;
        // The main window's 9 pt at 300 dpi: lines of 0.14 in on A4, line 79
        // would end at 11.2 in, below 11.19 in.
        QTest::newRow("main window, A4, 300 dpi") << false << int(QPageSize::A4) << 300 << 806.0 << 74;
        // Where every line fits, the count stays: 1200 dpi, 0.15667 in.
        QTest::newRow("viewer, Letter, 1200 dpi") << true << int(QPageSize::Letter) << 1200 << 756.0 << 62;
    }
    void noLineLostAtThePageFoot()
    {
        QFETCH(bool, viewer);
        QFETCH(int, paper);
        QFETCH(int, resolution);
        QFETCH(double, limit);
        QFETCH(int, firstPage);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("foot.pdf"));
        QStringList rows;
        for (int i = 1; i <= 100; ++i)
            rows << QStringLiteral("row %1").arg(i);
        {
            QFile output(pdf);
            QVERIFY(output.open(QIODevice::WriteOnly));
            print::PdfDevice device(output, QPageSize(static_cast<QPageSize::PageSizeId>(paper)), resolution);
            core::ScriptedDialogs dialogs;
            viewer::PrintHelpItem(device, dialogs, viewer ? viewer::ViewerPrintStyle() : viewer::MainWindowPrintStyle(),
                                  QStringLiteral("Foot"), rows.join(QStringLiteral("\r\n")));
            QVERIFY(dialogs.messages().empty());
        }
        const test::PdfWords read = test::ReadPdfWords(pdf);
        QVERIFY2(read.ok, qPrintable(read.error));
        static const QRegularExpression number(QStringLiteral(R"re(^\d+$)re"));
        QStringList printed;
        QList<int> perPage(read.pages, 0);
        for (const test::PdfWord &word : read.words) {
            if (!number.match(word.text).hasMatch())
                continue;
            const double bottom = word.yMax;
            if (bottom < 36)
                continue; // the page label's number
            printed << QStringLiteral("row %1").arg(word.text);
            ++perPage[word.page - 1];
            // Every line ends above the bottom margin.
            QVERIFY2(bottom <= limit + 0.5, qPrintable(printed.last()));
        }
        QCOMPARE(printed, rows);
        QCOMPARE(perPage, (QList<int>{firstPage, 100 - firstPage}));
    }
};

QTEST_MAIN(PdfDeviceTest)
#include "pdfdevice_test.moc"
