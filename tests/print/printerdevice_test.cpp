// SPDX-License-Identifier: MIT
// The windows' print device on Qt's printing: the print dialog it shows, and
// jobs that are lost on the way (output that cannot be written; under the
// private CUPS daemon, QV_CUPS_TEST=1, queues that refuse the job).
#include "core/dialogs.h"
#include "testing/scripteddialogs.h"
#include "print/printerdevice.h"
#include "viewer/printlayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qv;

namespace {

// Dialogs that show the real print dialog, with a hook that acts in it once
// it is open, and record every message.
class ShowingDialogs final : public core::Dialogs
{
public:
    std::function<void(QPrintDialog &)> inDialog;
    std::vector<core::MessageRequest> messages;

    core::MessageAnswer message(const core::MessageRequest &request) override
    {
        messages.push_back(request);
        return core::MessageAnswer::Ok;
    }
    std::optional<QString> openFileName(const core::FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveFileName(const core::FileDialogRequest &) override { return std::nullopt; }
    core::PromptAnswer prompt(const core::PromptRequest &,
                              const std::function<core::PromptAnswer(const core::PromptRequest &)> &) override
    {
        return {};
    }
    std::optional<core::PrinterChoice> choosePrinter(
        const core::PrintDialogRequest &request,
        const std::function<std::optional<core::PrinterChoice>(const core::PrintDialogRequest &)> &show) override
    {
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            inDialog(*dialog);
            // A check that failed in the hook leaves the dialog open.
            if (dialog->isVisible())
                dialog->reject();
        });
        return show(request);
    }
};

QStringList MessageTexts(const std::vector<core::MessageRequest> &messages)
{
    QStringList texts;
    for (const core::MessageRequest &m : messages)
        texts << m.caption + QStringLiteral(": ") + m.text;
    return texts;
}

bool Shown(QWidget *widget, QWidget *dialog)
{
    return widget != nullptr && widget->isVisibleTo(dialog);
}

void PrintOn(print::PrinterDevice &device, core::Dialogs &dialogs)
{
    viewer::PrintHelpItem(device, dialogs, viewer::MainWindowPrintStyle(), QStringLiteral("Lost"),
                          QStringLiteral("one line"));
}

const QString kPrinterError = QStringLiteral("Printer Error: Document printing error");
// A job refused at its start: its page cannot start either.
const QStringList kRefusedAtStart{kPrinterError, QStringLiteral("Printer Error: Page printing error")};

bool UnderCups()
{
    return qEnvironmentVariable("QV_CUPS_TEST") == QLatin1String("1");
}

int Lp(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments);
}

// Waits until the queue has sent every job on to its printer.
bool QueueDrained(const QString &queue)
{
    for (int tries = 0; tries < 600; ++tries) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        if (lpstat.waitForFinished() && lpstat.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QTest::qWait(100);
    }
    return false;
}

} // namespace

class PrinterDeviceTest final : public QObject
{
    Q_OBJECT

private slots:
    void theDialogOffersThePrinterItsCopiesAndItsPropertiesOnly()
    {
        ShowingDialogs dialogs;
        print::PrinterDevice device(dialogs);
        int printersSeen = 0;
        dialogs.inDialog = [&](QPrintDialog &dialog) {
            // Open the options part, as a user would.
            for (auto *button : dialog.findChildren<QAbstractButton *>()) {
                if (button->text().contains(QStringLiteral("Options")))
                    button->click();
            }
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers != nullptr);
            // Every printer the dialog offers, the PDF file among them.
            for (int i = 0; i < printers->count(); ++i) {
                printers->setCurrentIndex(i);
                const QString which = printers->currentText();
                QVERIFY2(Shown(printers, &dialog), qPrintable(which));
                QVERIFY2(Shown(dialog.findChild<QWidget *>(QStringLiteral("properties")), &dialog), qPrintable(which));
                QVERIFY2(Shown(dialog.findChild<QWidget *>(QStringLiteral("copies")), &dialog), qPrintable(which));
                for (const char *name : {"gbPrintRange", "printRange", "pagesRadioButton", "pagesLineEdit",
                                         "pageSetCombo", "printSelection", "printCurrentPage", "reverse"}) {
                    QVERIFY2(!Shown(dialog.findChild<QWidget *>(QLatin1String(name)), &dialog),
                             qPrintable(which + QStringLiteral(" offers ") + QLatin1String(name)));
                }
                ++printersSeen;
            }
            dialog.reject();
        };
        QVERIFY(!device.choosePrinter().has_value());
        QVERIFY(printersSeen >= 1);
    }

    void aFileThatCannotBeWrittenIsAPrinterError()
    {
        QTemporaryDir dir;
        struct Case
        {
            const char *name;
            QString file;
            QStringList messages;
        };
        const Case cases[] = {
            {"a file that takes it", dir.filePath(QStringLiteral("item.pdf")), {}},
            {"a full disk", QStringLiteral("/dev/full"), {kPrinterError}},
            {"a folder that does not exist", dir.filePath(QStringLiteral("none/item.pdf")), kRefusedAtStart},
        };
        for (const Case &c : cases) {
            core::ScriptedDialogs dialogs;
            dialogs.answerPrinter(core::PrinterChoice{QString(), c.file});
            print::PrinterDevice device(dialogs);
            PrintOn(device, dialogs);
            const QStringList texts = MessageTexts(dialogs.messages());
            QVERIFY2(texts == c.messages, qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + texts.join('|')));
        }
        QFile written(dir.filePath(QStringLiteral("item.pdf")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray pdf = written.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    // Under the private daemon, whose one queue writes the PDFs it gets:
    // one job goes out; a queue that takes no jobs, and one deleted while
    // the print dialog is open, each refuse theirs with the printer errors.
    void aJobTheSpoolerRefusesIsAPrinterError()
    {
        if (!UnderCups())
            QSKIP("runs only under the private CUPS daemon (QV_CUPS_TEST=1)");
        const QString queue = QPrinterInfo::defaultPrinterName();
        QVERIFY(!queue.isEmpty());
        const auto acceptInDialog = [](QPrintDialog &dialog) { dialog.accept(); };

        ShowingDialogs taken;
        taken.inDialog = acceptInDialog;
        print::PrinterDevice first(taken);
        PrintOn(first, taken);
        QCOMPARE(MessageTexts(taken.messages), QStringList());
        // Done with before the queue is changed under the next jobs.
        QVERIFY(QueueDrained(queue));

        QCOMPARE(Lp(QStringLiteral("cupsreject"), {queue}), 0);
        ShowingDialogs rejected;
        rejected.inDialog = acceptInDialog;
        print::PrinterDevice second(rejected);
        PrintOn(second, rejected);
        QCOMPARE(Lp(QStringLiteral("cupsaccept"), {queue}), 0);
        QCOMPARE(MessageTexts(rejected.messages), kRefusedAtStart);

        ShowingDialogs deleted;
        deleted.inDialog = [&](QPrintDialog &dialog) {
            QCOMPARE(Lp(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}), 0);
            dialog.accept();
        };
        print::PrinterDevice third(deleted);
        PrintOn(third, deleted);
        QCOMPARE(MessageTexts(deleted.messages), kRefusedAtStart);
    }
};

QTEST_MAIN(PrinterDeviceTest)
#include "printerdevice_test.moc"
