// SPDX-License-Identifier: MIT
#include "printcommand.h"

#include "commands.h"
#include "core/atomicwrite.h"
#include "core/codepage.h"
#include "core/dialogs.h"
#include "print/pdfdevice.h"
#include "viewer/printlayout.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace qv::cli {

namespace {

// The printer class's error messages, kept to be told on stderr.
class RecordedMessages final : public core::Dialogs
{
public:
    // PrintItemToPdf takes an empty list to mean that printing went well.
    QStringList texts;

    // Answers Ok at once, as there is no window in which a user could reply.
    core::MessageAnswer message(const core::MessageRequest &request) override
    {
        texts << QStringLiteral("%1: %2").arg(request.caption, request.text);
        return core::MessageAnswer::Ok;
    }
    std::optional<QString> openFileName(const core::FileDialogRequest &) override { return std::nullopt; }
    std::optional<QString> saveFileName(const core::FileDialogRequest &) override { return std::nullopt; }
    core::PromptAnswer prompt(const core::PromptRequest &,
                              const std::function<core::PromptAnswer(const core::PromptRequest &)> &) override
    {
        return {};
    }
};

// Qt's own notes (a missing runtime folder, say) are not for qvl's users;
// its errors still reach stderr.
void QuietQtNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug, info and warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Keeps Qt quiet for as long as it lives.
class QuietQt final
{
public:
    QuietQt()
        : m_previous(qInstallMessageHandler(QuietQtNotes))
    {
    }
    ~QuietQt() { qInstallMessageHandler(m_previous); }
    // A copy would put the old handler back a second time, perhaps while the first object still
    // needs its own.
    QuietQt(const QuietQt &) = delete;
    QuietQt &operator=(const QuietQt &) = delete;

private:
    QtMessageHandler m_previous;
};

int Refuse(std::ostream &err, const QString &message)
{
    // Returns the exit code so that a caller can report and leave in one statement.
    err << QStringLiteral("qvl: %1\n").arg(message).toStdString();
    return kExitRefused;
}

// Fonts need a GUI application; qvl makes one on the offscreen platform,
// so that printing needs no display.
std::unique_ptr<QGuiApplication> GuiApplication()
{
    // Qt allows one application object per process. Null means that one is there already and stays
    // its owner's; the caller still has to check that it is a GUI application.
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    // QGuiApplication keeps references to argc and argv, so they must outlive this function and
    // are static.
    static int argc = 3;
    static char name[] = "qvl";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char *argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int PrintItemToPdf(const core::HelpFileContents &contents, const core::CodePage &codePage, const PrintRequest &request,
                   std::ostream &err)
{
    // Points into contents, and stays null when nothing matches. An item number takes precedence
    // over a title.
    const core::HelpItem *item = nullptr;
    QString which;
    if (request.itemNumber) {
        which = QStringLiteral("item %1").arg(*request.itemNumber);
        const int n = *request.itemNumber;
        // The range is checked before the cast to size_t: item 1 is index 0, while 0 and negative
        // numbers find nothing.
        if (n >= 1 && n <= static_cast<int>(contents.items.size()))
            item = &contents.items[static_cast<size_t>(n - 1)];
    } else {
        which = QStringLiteral("item titled \"%1\"").arg(request.title.value_or(QString()));
        for (const core::HelpItem &candidate : contents.items) {
            // Titles are compared after decoding, and the first match in file order wins. A
            // request without a title equals no candidate, not even one with an empty title.
            if (codePage.toUnicode(candidate.title) == request.title) {
                item = &candidate;
                break;
            }
        }
    }
    if (item == nullptr)
        return Refuse(err, QStringLiteral("there is no %1 (the file holds %2 %3)")
                               .arg(which, QString::number(contents.items.size()),
                                    contents.items.size() == 1 ? QStringLiteral("item") : QStringLiteral("items")));

    const viewer::PrintStyle style = request.viewerStyle ? viewer::ViewerPrintStyle() : viewer::MainWindowPrintStyle();
    const QString title = codePage.toUnicode(item->title);
    const QString text = codePage.toUnicode(item->text);
    // Decided before any application or page is made, so this refusal needs no GUI.
    if (text.isEmpty() && !style.printsEmptyText)
        return Refuse(err, QStringLiteral("%1 has no text, and the viewer prints nothing for it").arg(which));

    // Declared before the application so that it is destroyed after it, which keeps Qt quiet
    // during startup and shutdown alike.
    const QuietQt quiet;
    const std::unique_ptr<QGuiApplication> application = GuiApplication();
    // Catches a process that already runs a plain QCoreApplication, for which GuiApplication made
    // nothing.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return Refuse(err, QStringLiteral("printing needs a GUI application"));

    QPageSize paper = print::PdfDevice::LocalePaper();
    // A name other than "A4" gives Letter, so the caller must have checked the name.
    if (request.paper)
        paper = QPageSize(*request.paper == QLatin1String("A4") ? QPageSize::A4 : QPageSize::Letter);

    // The pages are made in memory and the output replaced as every save
    // replaces a file: whole or not at all, keeping what the file was.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    RecordedMessages messages;
    {
        // The inner block ends the device's life before the pages are read from the buffer below.
        print::PdfDevice device(pages, paper);
        viewer::PrintHelpItem(device, messages, style, title, text);
    }
    // Checked before the write, so a print that reported an error leaves an existing output file
    // as it was.
    if (!messages.texts.isEmpty())
        return Refuse(err, QStringLiteral("%1: %2").arg(request.output, messages.texts.join(QStringLiteral("; "))));
    // The view passed on points into the buffer, which lives until the function returns.
    const QByteArray &bytes = pages.data();
    const core::WriteResult written =
        core::WriteFileAtomically(request.output, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    // The error text already begins with the path, so it is passed on as it is.
    if (!written.ok)
        return Refuse(err, written.error);
    return kExitOk;
}

} // namespace qv::cli
