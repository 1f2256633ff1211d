// SPDX-License-Identifier: MIT
// Print item in the main window: the selected item's title and the text as
// the text box shows it, on a recording printer.
#include "itemtesting.h"

#include "testing/recordingdevice.h"
#include "core/helpfile.h"
#include "core/codepage.h"
#include "support/pdfwords.h"

using namespace qv;
using namespace qv::app;
using namespace qv::app::test;

class PrintItemTest final : public QObject
{
    Q_OBJECT

private slots:
    void printsTheTextAsShown_data()
    {
        QTest::addColumn<int>("via");
        QTest::newRow("menu bar") << int(MenuBar);
        QTest::newRow("tree menu") << int(TreeMenu);
    }
    void printsTheTextAsShown()
    {
        QFETCH(int, via);
        print::RecordingDevice printer;
        WindowFixture f;
        f.setPrintDevices(print::Borrowing(printer));
        OpenLetters(f);
        // The typing still pending in the text box is part of the printout.
        TypeIntoText(f, QStringLiteral("a2"), QStringLiteral(" typed"));
        Choose(f, IDM_PRINTITEM, static_cast<Via>(via));
        QCOMPARE(printer.printed(), (QStringList{"a2", "Page 1", "text a2 typed"}));
        QCOMPARE(printer.calls().filter(QStringLiteral("StartDocument")),
                 QStringList{QStringLiteral("StartDocument Quorvel")});
        // The main window's body font, for the title too.
        for (const auto &text : printer.texts())
            QCOMPARE(text.font.height, -75);
        QCOMPARE(f.document().texts[3], std::string("text a2 typed"));
        QCOMPARE(f.document().currentItem, 3);
        QVERIFY(f.dialogs().messages().empty());
    }

    void emptyTextPrintsTheHeader()
    {
        print::RecordingDevice printer;
        WindowFixture f;
        f.setPrintDevices(print::Borrowing(printer));
        f.openSmall();
        f.clickNode(Find(f, QStringLiteral("Second note")));
        f.window().Command(IDM_PRINTITEM);
        QCOMPARE(printer.printed(), (QStringList{"Second note", "Page 1", ""}));
    }

    // A UTF-8 document prints its characters as they are, none as '?'.
    void unicodeDocumentPrintsItsCharacters()
    {
        print::RecordingDevice printer;
        WindowFixture f;
        f.setPrintDevices(print::Borrowing(printer));
        core::HelpFileContents contents;
        contents.codePage = core::CodePage::ForName("UTF-8");
        contents.items = {
            {"\u552F\u7136 \u2713", "Die Stra\u00DFe \U0001F600\r\n\u6211\u552F\u7136\u540C\u610F \u2713", 0, {8, 1}}};
        const QString path = f.path(QStringLiteral("unicode.qvl"));
        QVERIFY(core::WriteHelpFile(path, contents).ok);
        f.open(path);
        f.window().Command(IDM_PRINTITEM);
        QCOMPARE(printer.printed(), (QStringList{QStringLiteral("\u552F\u7136 \u2713"), QStringLiteral("Page 1"),
                                                 QStringLiteral("Die Stra\u00DFe \U0001F600"),
                                                 QStringLiteral("\u6211\u552F\u7136\u540C\u610F \u2713")}));
    }

    void cancelledDialogPrintsNothing()
    {
        print::RecordingDevice printer;
        printer.config().choice.clear();
        WindowFixture f;
        f.setPrintDevices(print::Borrowing(printer));
        OpenLetters(f);
        f.clickNode(Find(f, QStringLiteral("B")));
        f.window().Command(IDM_PRINTITEM);
        QCOMPARE(printer.calls(), QStringList{QStringLiteral("ChoosePrinter cancelled")});
        QVERIFY(printer.texts().empty());
        QVERIFY(f.dialogs().messages().empty());
    }

    void qtPrintingIntoAPdfFile()
    {
        // The print dialog's "print to file": Qt's printer writes a PDF, its
        // own page margins made up for, so the title stands at 0.75 in, 0.25 in.
        WindowFixture f;
        OpenLetters(f);
        f.clickNode(Find(f, QStringLiteral("b1")));
        const QString pdf = f.path(QStringLiteral("printed.pdf"));
        f.dialogs().answerPrinter(core::PrinterChoice{QString(), pdf, 1});
        f.window().Command(IDM_PRINTITEM);
        QVERIFY(f.dialogs().messages().empty());
        const qv::test::PdfWords read = qv::test::ReadPdfWords(pdf);
        QVERIFY2(read.ok, qPrintable(read.error));
        QStringList texts;
        QList<QPointF> corners;
        for (const qv::test::PdfWord &word : read.words) {
            texts << word.text;
            corners << QPointF(word.xMin, word.yMin);
        }
        // pdftotext gives the words in an order of its own.
        QStringList sorted = texts;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{"1", "Page", "b1", "b1", "text"}));
        const QPointF title = corners[texts.indexOf(QStringLiteral("b1"))];
        const QPointF body = corners[texts.indexOf(QStringLiteral("text"))];
        QVERIFY2(qAbs(title.x() - 54) < 0.2 && qAbs(title.y() - 18) < 0.5, qPrintable(QString::number(title.x())));
        QVERIFY2(qAbs(body.x() - 54) < 0.2, qPrintable(QString::number(body.x())));
        QVERIFY(body.y() > title.y() + 30);
    }

    void theRealPrintDialogIsAskedThroughTheDialogs()
    {
        // Qt's printing asks the script; a cancel there prints nothing.
        WindowFixture f;
        OpenLetters(f);
        f.clickNode(Find(f, QStringLiteral("C")));
        f.dialogs().answerPrinter(std::nullopt);
        f.window().Command(IDM_PRINTITEM);
        QCOMPARE(f.dialogs().printDialogs().size(), size_t(1));
        QCOMPARE(f.dialogs().printDialogs().front().owner, &f.window());
        QVERIFY(f.dialogs().scriptUsed());
        QVERIFY(f.dialogs().messages().empty());
    }
};

QTEST_MAIN(PrintItemTest)
#include "printitem_test.moc"
