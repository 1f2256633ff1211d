// SPDX-License-Identifier: MIT
#include "printcommand.h"

#include "commands.h"
#include "core/atomicwrite.h"
#include "core/codepage.h"
#include "core/dialogs.h"
#include "print/pdfdevice.h"
#include "print/pdfoutline.h"
#include "progress.h"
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
    // Being non-empty after printing is the sign of failure that both print functions test before
    // they write the output.
    QStringList texts;

    // Answering Ok at once lets the printing code go on without a user. The caption is kept with
    // the text, as "caption: text".
    core::MessageAnswer message(const core::MessageRequest &request) override
    {
        texts << QStringLiteral("%1: %2").arg(request.caption, request.text);
        return core::MessageAnswer::Ok;
    }
    // Nobody is there to choose a file, so no name is given.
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
    // Debug, info and warning messages are dropped. After a fatal message Qt itself ends the
    // program once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Keeps Qt quiet for as long as it lives.
class QuietQt final
{
public:
    // Installing a handler returns the one before it, which the destructor puts back, so objects
    // of this class must end in the reverse order of their creation.
    QuietQt()
        : m_previous(qInstallMessageHandler(QuietQtNotes))
    {
    }
    ~QuietQt() { qInstallMessageHandler(m_previous); }
    // A copy would put the previous handler back a second time, possibly while the original should
    // still be in effect.
    QuietQt(const QuietQt &) = delete;
    QuietQt &operator=(const QuietQt &) = delete;

private:
    QtMessageHandler m_previous;
};

// Returns the exit code so that a caller can report and leave in one statement.
int Refuse(std::ostream &err, const QString &message)
{
    err << QStringLiteral("qvl: %1\n").arg(message).toStdString();
    return kExitRefused;
}

// Fonts need a GUI application; qvl makes one on the offscreen platform,
// so that printing needs no display.
std::unique_ptr<QGuiApplication> GuiApplication()
{
    // Null means that an application already exists and not that making one failed. The caller
    // must therefore check what kind it is, since a plain QCoreApplication cannot serve for fonts.
    if (QCoreApplication::instance() != nullptr)
        return nullptr;
    // QGuiApplication keeps references to argc and argv for its whole life and may change them, so
    // they are static and writable instead of locals of this function.
    static int argc = 3;
    static char name[] = "qvl";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char *argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

QPageSize Paper(const std::optional<QString> &paper)
{
    // Any name other than "A4" gives Letter; the locale decides only when no paper is named.
    if (paper)
        return QPageSize(*paper == QLatin1String("A4") ? QPageSize::A4 : QPageSize::Letter);
    return print::PdfDevice::LocalePaper();
}

} // namespace

int PrintItemToPdf(const core::HelpFileContents &contents, const core::CodePage &codePage, const PrintRequest &request,
                   std::ostream &err)
{
    const core::HelpItem *item = nullptr;
    QString which;
    // A number takes precedence over a title when the request holds both.
    if (request.itemNumber) {
        which = QStringLiteral("item %1").arg(*request.itemNumber);
        const int n = *request.itemNumber;
        // Numbers count from 1. Zero, a negative number or one past the end leaves item null and
        // leads to the refusal below.
        if (n >= 1 && n <= static_cast<int>(contents.items.size()))
            item = &contents.items[static_cast<size_t>(n - 1)];
    } else {
        which = QStringLiteral("item titled \"%1\"").arg(request.title.value_or(QString()));
        for (const core::HelpItem &candidate : contents.items) {
            // Titles are stored as code page bytes and compared after decoding. The first of
            // several equal titles wins, and a request without a title matches nothing, not even
            // an empty title.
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
    // Decided before any application is made, as it needs only the item and the style.
    if (text.isEmpty() && !style.printsEmptyText)
        return Refuse(err, QStringLiteral("%1 has no text, and the viewer prints nothing for it").arg(which));

    // Declared before the application so that it is destroyed after it: Qt stays quiet while it
    // starts and while it shuts down.
    const QuietQt quiet;
    const std::unique_ptr<QGuiApplication> application = GuiApplication();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return Refuse(err, QStringLiteral("printing needs a GUI application"));

    const QPageSize paper = Paper(request.paper);

    // The pages are made in memory and the output replaced as every save
    // replaces a file: whole or not at all, keeping what the file was.
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    RecordedMessages messages;
    {
        // The inner block ends the device's life before the messages and the buffer are looked at,
        // so whatever it writes on destruction is included.
        print::PdfDevice device(pages, paper);
        viewer::PrintHelpItem(device, messages, style, title, text);
    }
    // Leaving here means the output file has not been touched. Several messages are joined into
    // one line.
    if (!messages.texts.isEmpty())
        return Refuse(err, QStringLiteral("%1: %2").arg(request.output, messages.texts.join(QStringLiteral("; "))));
    const QByteArray &bytes = pages.data();
    const core::WriteResult written =
        core::WriteFileAtomically(request.output, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written.ok)
        return Refuse(err, written.error);
    return kExitOk;
}

int PublishPdf(const core::HelpFileContents &contents, const core::CodePage &codePage, const PublishPdfRequest &request,
               std::ostream &err)
{
    // Keeps the order of contents.items, because the bookmarks are later matched to the layout by
    // index. An item of level 0 is a topic; any other level makes it a note.
    std::vector<viewer::ManualItem> items;
    items.reserve(contents.items.size());
    for (const core::HelpItem &item : contents.items)
        items.push_back({codePage.toUnicode(item.title), codePage.toUnicode(item.text), item.level == 0});
    QString title = codePage.toUnicode(contents.helpTitle);
    // A help file may have an empty title; the document then takes the one the request supplies.
    if (title.isEmpty())
        title = request.fallbackTitle;

    const QuietQt quiet;
    const std::unique_ptr<QGuiApplication> application = GuiApplication();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
        return Refuse(err, QStringLiteral("printing needs a GUI application"));

    const viewer::PrintStyle style = request.viewerStyle ? viewer::ViewerPrintStyle() : viewer::MainWindowPrintStyle();
    QBuffer pages;
    pages.open(QIODevice::WriteOnly);
    RecordedMessages messages;
    // Declared outside the block because the bookmarks need the places after the device is gone.
    viewer::ManualLayout layout;
    {
        print::PdfDevice device(pages, Paper(request.paper));
        device.setDocumentTitle(title);
        // The callback holds request by reference, and a null progress means that nothing is
        // reported.
        layout =
            viewer::PrintManual(device, messages, style, title, items, [&request](std::size_t done, std::size_t total) {
                if (request.progress != nullptr)
                    request.progress->update(done, total);
            });
    }
    if (!messages.texts.isEmpty())
        return Refuse(err, QStringLiteral("%1: %2").arg(request.output, messages.texts.join(QStringLiteral("; "))));

    // The bookmarks: each topic, with its notes under it, at its title.
    std::vector<print::PdfOutlineEntry> outline;
    outline.reserve(items.size());
    // Stops at the shorter of the two lists, so an item without a place gets no bookmark instead
    // of a read past the end.
    for (std::size_t i = 0; i < items.size() && i < layout.places.size(); ++i) {
        QString shown = items[i].title;
        // The pairs go first so that a CR LF becomes one blank; replacing CR and LF singly would
        // give two.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Page numbers go from counting from 1 to counting from 0. The position is turned from a
        // distance below the top edge into points above the bottom edge, 72 to the inch, as PDF
        // measures: a paper height of 11 and a y of 1 give 720.
        outline.push_back({shown.isEmpty() ? QStringLiteral("(untitled)") : shown, items[i].topic,
                           layout.places[i].page - 1, (layout.paperHeight - layout.places[i].y) * 72});
    }
    // A copy of the buffer's bytes, because AddPdfOutline adds the bookmarks to the array it is
    // given.
    QByteArray bytes = pages.data();
    const QString outlined = print::AddPdfOutline(bytes, outline);
    // An empty string means success; otherwise it holds the reason, and no file is written.
    if (!outlined.isEmpty())
        return Refuse(err,
                      QStringLiteral("%1: the PDF's outline cannot be written (%2)").arg(request.output, outlined));
    const core::WriteResult written =
        core::WriteFileAtomically(request.output, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written.ok)
        return Refuse(err, written.error);
    return kExitOk;
}

} // namespace qv::cli
