// SPDX-License-Identifier: MIT
// The qvl tool's commands: dump, info, outline, build, export and print.
#include "commands.h"

#include "core/helpfile.h"
#include "helpbuilder.h"
#include "folderoutput.h"
#include "htmlexport.h"
#include "htmlsite.h"
#include "jsondump.h"
#include "core/codepage.h"
#include "core/largememory.h"
#include "core/translations.h"
#include "markdownexport.h"
#include "printcommand.h"
#include "progress.h"
#include "projectimport.h"
#include "qthelp.h"
#include "quorvel/version.h"
#include "summary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace qv::cli {

namespace {

using core::CodePage;

// What the command line asks for, as typed. ParseArguments fills it without judging it,
// CheckInvocation then decides whether the combination makes sense, and the Run functions
// dereference the optionals that the check has made mandatory. An optional without a value means
// the option was not given, which differs from one given with an empty value.
struct Invocation
{
    // The first argument that is neither an option nor an option's value, so options may stand
    // before it.
    QString command;
    // The remaining plain arguments. More than one is collected here so that CheckInvocation can
    // say how many were given.
    QStringList files;
    // Without a value the system's page is used, or UTF-8 for build --import; RunQvl makes that
    // choice.
    std::optional<QString> codePage;
    // Mandatory for build, print and publish, optional for export, and refused for dump, info and
    // outline.
    std::optional<QString> output;
    // Passed on to the builder as an optional, so that "not given" stays distinguishable from a
    // title given on the command line.
    std::optional<QString> helpTitle;
    // Publish reads it too, with pdf, html or qthelp as its values.
    std::optional<QString> to;     // export: markdown or html
    std::optional<QString> item;   // print: the 1-based item number
    std::optional<QString> title;  // print: the first item with this title
    // Publish to pdf takes the style and the paper as well.
    std::optional<QString> style;  // print: main or viewer
    std::optional<QString> paper;  // print: Letter or A4
    std::optional<QString> levels; // build --import: auto
    bool import = false;
    // For a project build this has two effects: '?' stands in for characters the page cannot hold,
    // and missing pages are skipped.
    bool replace = false;
    bool help = false;
    bool version = false;
};

// The result of parsing. When error is set, parsing stopped at that argument and the invocation
// holds just what came before it, so error has to be looked at first.
struct ParsedArguments
{
    Invocation invocation;
    QString error; // a usage error when not empty
};

// Walks the arguments once, left to right. Flags are matched first, then options with a value, and
// what is left is the command or a file. For "build a.md -o out.qvl --import" it gives the command
// build, the file a.md, the output out.qvl and import set. Whether an option suits the command is
// not looked at here, because the command may come after its options.
ParsedArguments ParseArguments(const QStringList &arguments)
{
    ParsedArguments parsed;
    Invocation &inv = parsed.invocation;
    // The index also moves inside the loop, when an option takes the next argument as its value.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        // Parsing goes on after the flag, so a wrong option later on the line still ends in a
        // usage error instead of the help.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            inv.help = true;
            continue;
        }
        if (argument == QLatin1String("--version")) {
            inv.version = true;
            continue;
        }
        // These flags compare the whole argument, so "--import=yes" does not match; it falls
        // through to the unknown option error. Giving a flag twice changes nothing.
        if (argument == QLatin1String("--import") || argument == QLatin1String("--replace")) {
            (argument == QLatin1String("--import") ? inv.import : inv.replace) = true;
            continue;
        }
        // Points at the field of inv that the option fills, and stays null for an argument that
        // names no option with a value. The duplicate check, the missing value check and the
        // assignment are thereby written once for all these options.
        std::optional<QString> *option = nullptr;
        QString name = argument;
        std::optional<QString> inlineValue;
        // Just the long form takes its value after '='. "-o=out.qvl" is not split and ends as an
        // unknown option.
        if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('='))) {
            name = argument.section(QLatin1Char('='), 0, 0);
            // Takes everything after the first '=', later ones included: "--title=a=b" gives the
            // name "--title" and the value "a=b".
            inlineValue = argument.section(QLatin1Char('='), 1);
        }
        // An option added here also needs a rule in CheckInvocation for the commands that do not
        // take it; otherwise those commands accept and ignore it.
        if (name == QLatin1String("--codepage"))
            option = &inv.codePage;
        else if (name == QLatin1String("-o") || name == QLatin1String("--output"))
            option = &inv.output;
        else if (name == QLatin1String("--help-title"))
            option = &inv.helpTitle;
        else if (name == QLatin1String("--to"))
            option = &inv.to;
        else if (name == QLatin1String("--item"))
            option = &inv.item;
        else if (name == QLatin1String("--title"))
            option = &inv.title;
        else if (name == QLatin1String("--style"))
            option = &inv.style;
        else if (name == QLatin1String("--paper"))
            option = &inv.paper;
        else if (name == QLatin1String("--levels"))
            option = &inv.levels;
        // Reached with a null pointer for plain arguments and for unknown options; the two are
        // told apart below.
        if (option != nullptr) {
            // Two spellings fill the same field, so "-o a --output b" is caught too, and the
            // message names the second spelling.
            if (option->has_value()) {
                parsed.error = QStringLiteral("%1 is given twice").arg(name);
                return parsed;
            }
            // For "build a.md -o" the option is at index 2 of 3 arguments, so there is no next one
            // to take. When there is one, it becomes the value whatever it looks like: "--title
            // --help" looks for an item titled "--help".
            if (!inlineValue && i + 1 >= arguments.size()) {
                parsed.error = QStringLiteral("%1 needs a value").arg(name);
                return parsed;
            }
            *option = inlineValue ? *inlineValue : arguments[++i];
            continue;
        }
        // A lone "-" is let through as a plain argument. As the value of -o it does not get here,
        // since the option has already consumed it.
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            parsed.error = QStringLiteral("unknown option %1").arg(argument);
            return parsed;
        }
        // Relies on the command still being empty to recognise the first plain argument.
        if (inv.command.isEmpty())
            inv.command = argument;
        else
            inv.files << argument;
    }
    return parsed;
}

// Shared by print and publish. The comparison is exact, case included, so "a4" is refused. Options
// that were not given pass, and an empty result means there is nothing to complain about, as in
// the other Check functions.
QString CheckPaperAndStyle(const Invocation &inv)
{
    if (inv.style && *inv.style != QLatin1String("main") && *inv.style != QLatin1String("viewer"))
        return QStringLiteral("--style takes main or viewer, not \"%1\"").arg(*inv.style);
    if (inv.paper && *inv.paper != QLatin1String("Letter") && *inv.paper != QLatin1String("A4"))
        return QStringLiteral("--paper takes Letter or A4, not \"%1\"").arg(*inv.paper);
    return {};
}

// Print's own rules. After it returns an empty text, RunPrint can count on an output and on
// exactly one of item and title.
QString CheckPrint(const Invocation &inv)
{
    // Equal means both or neither: two ways to pick an item would compete, and none would leave
    // nothing to print.
    if (inv.item.has_value() == inv.title.has_value())
        return QStringLiteral("print needs one of --item N and --title TEXT");
    if (inv.item) {
        // toInt returns 0 for text that is no number, so the flag is what tells "0" from "abc".
        // The range is not looked at here, because the number of items is unknown until the file
        // is read.
        bool number = false;
        inv.item->toInt(&number);
        if (!number)
            return QStringLiteral("--item takes an item number, not \"%1\"").arg(*inv.item);
    }
    if (!inv.output)
        return QStringLiteral("print needs -o OUT.pdf");
    return CheckPaperAndStyle(inv);
}

// Publish's own rules. The target is settled first, since the later messages and the meaning of -o
// depend on it: one file for pdf, a folder for html and qthelp.
QString CheckPublish(const Invocation &inv)
{
    if (!inv.to)
        return QStringLiteral("publish needs --to pdf, --to html or --to qthelp");
    if (*inv.to != QLatin1String("pdf") && *inv.to != QLatin1String("html") && *inv.to != QLatin1String("qthelp"))
        return QStringLiteral("publish cannot write \"%1\": --to takes pdf, html or qthelp").arg(*inv.to);
    if (!inv.output)
        return *inv.to == QLatin1String("pdf") ? QStringLiteral("publish needs -o MANUAL.pdf")
                                               : QStringLiteral("publish needs -o FOLDER");
    // Style and paper describe printed pages, so the two folder formats refuse them. When both are
    // given, the message names --style.
    if (*inv.to != QLatin1String("pdf") && (inv.style || inv.paper))
        return QStringLiteral("publish --to %1 takes no %2").arg(*inv.to, inv.style ? "--style" : "--paper");
    // Export takes "-" for standard output; here it would otherwise be used as the name of a file
    // or folder.
    if (*inv.output == QLatin1String("-"))
        return QStringLiteral("publish writes a file or folder, not standard output");
    return CheckPaperAndStyle(inv);
}

// Checks that the command knows the options and files it was given.
QString CheckInvocation(const Invocation &inv)
{
    // The commands that just print what they read; they share RunReader.
    static const QStringList kReaders{QStringLiteral("dump"), QStringLiteral("info"), QStringLiteral("outline")};
    if (inv.command.isEmpty())
        return QStringLiteral("no command given");
    // One flag per command that writes something. A new command needs its flag here, a place in
    // the unknown command test below and a branch in RunQvl, where whatever is not dispatched ends
    // up in RunReader.
    const bool build = inv.command == QLatin1String("build");
    const bool exporting = inv.command == QLatin1String("export");
    const bool printing = inv.command == QLatin1String("print");
    const bool publishing = inv.command == QLatin1String("publish");
    if (!build && !exporting && !printing && !publishing && !kReaders.contains(inv.command))
        return QStringLiteral("unknown command %1").arg(inv.command);
    // From here on exactly one file is required, which is why the Run functions take files.front()
    // without a test.
    if (inv.files.isEmpty())
        return QStringLiteral("%1 needs a file").arg(inv.command);
    if (inv.files.size() > 1)
        return QStringLiteral("%1 takes one file, not %2").arg(inv.command, QString::number(inv.files.size()));
    // Builds the one wording for an option the command does not know, such as "dump takes no -o".
    const auto takesNo = [&inv](const QString &option) {
        return QStringLiteral("%1 takes no %2").arg(inv.command, option);
    };
    if (!build && !exporting && !printing && !publishing && inv.output)
        return takesNo(QStringLiteral("-o"));
    // The pairs hold pointers into inv, so the optionals are not copied, and each keeps the name
    // to show beside it.
    if (!printing) {
        for (const auto &[option, name] : {std::pair{&inv.item, "--item"}, std::pair{&inv.title, "--title"}}) {
            if (option->has_value())
                return takesNo(QLatin1String(name));
        }
    }
    if (!printing && !publishing) {
        for (const auto &[option, name] : {std::pair{&inv.style, "--style"}, std::pair{&inv.paper, "--paper"}}) {
            if (option->has_value())
                return takesNo(QLatin1String(name));
        }
    }
    // Without --import, build still takes --replace and --help-title; the two flags do not depend
    // on each other.
    if (!build) {
        if (inv.helpTitle)
            return takesNo(QStringLiteral("--help-title"));
        if (inv.import || inv.replace)
            return takesNo(inv.import ? QStringLiteral("--import") : QStringLiteral("--replace"));
    }
    if (!exporting && !publishing && inv.to)
        return takesNo(QStringLiteral("--to"));
    // Two different mistakes: a plain build lacks --import, while any other command does not know
    // the option at all.
    if (inv.levels && !(build && inv.import))
        return build ? QStringLiteral("--levels needs --import") : takesNo(QStringLiteral("--levels"));
    // Since "auto" is the one value let through, RunProjectBuild just asks whether the option is
    // present.
    if (inv.levels && *inv.levels != QLatin1String("auto"))
        return QStringLiteral("--levels takes auto, not \"%1\"").arg(*inv.levels);
    // RunBuild and RunProjectBuild dereference the output on the strength of this test.
    if (build && !inv.output)
        return QStringLiteral("build needs -o OUT.qvl");
    if (exporting && !inv.to)
        return QStringLiteral("export needs --to markdown or --to html");
    // Dereferencing is allowed because the test above has already returned for an export without
    // --to.
    if (exporting && *inv.to != QLatin1String("markdown") && *inv.to != QLatin1String("html"))
        return QStringLiteral("export cannot write \"%1\": --to takes markdown or html").arg(*inv.to);
    if (printing)
        return CheckPrint(inv);
    if (publishing)
        return CheckPublish(inv);
    return {};
}

// toStdString converts to UTF-8, so messages come out in UTF-8 whatever code page was chosen for
// the help file.
void Print(std::ostream &stream, const QString &text)
{
    stream << text.toStdString();
}

// Adds the program's name and the line end, and returns the exit status, so that a caller can
// report and leave in one statement. Messages passed in should therefore carry neither a "qvl:"
// prefix nor a newline.
int Refuse(std::ostream &err, const QString &message)
{
    Print(err, QStringLiteral("qvl: %1\n").arg(message));
    return kExitRefused;
}

// Reads the help file that a reader or export names; prints why it is refused.
std::optional<core::ReadResult> ReadInput(const QString &path, std::ostream &err)
{
    // On failure the reason is printed here, so callers just return kExitRefused and must not
    // report it a second time.
    core::ReadResult read = core::ReadHelpFile(path);
    if (read.status != core::ReadStatus::Ok) {
        QString message = core::ReadErrorText(read, path);
        // Some error texts already name the file; the path is put in front of the others, so that
        // it does not show up twice.
        if (!message.contains(path))
            message = QStringLiteral("%1: %2").arg(path, message);
        Refuse(err, message);
        return std::nullopt;
    }
    return read;
}

// A torn file says nothing of itself (it may read as damaged, or as
// something it never was): the copy a save in place left beside it when it
// did not finish is named.
void NoteInterruptedSave(const QString &path, std::ostream &err)
{
    // Prints nothing when there is no such backup. It changes neither the files nor the exit
    // status; a reader that succeeded still returns kExitOk.
    if (const std::optional<QString> backup = core::InterruptedSaveBackup(path)) {
        Print(err, QStringLiteral("qvl: %1\n").arg(core::InterruptedSaveText(path, *backup)));
    }
}

// Serves dump, info and outline. The file is read whole and its page settled before anything is
// printed, so a refused file leaves standard output empty.
int RunReader(const Invocation &inv, const std::shared_ptr<const CodePage> &chosen, std::ostream &out,
              std::ostream &err)
{
    const QString &path = inv.files.front();
    const auto read = ReadInput(path, err);
    if (!read) {
        // ReadInput has already said why the file was refused; the note comes after it as the
        // likely explanation.
        NoteInterruptedSave(path, err);
        return kExitRefused;
    }
    // The page passed in is a fallback: FileCodePage gets the file's contents as well, so that a
    // page named there can take precedence.
    const CodePage &codePage = *core::FileCodePage(read->contents, chosen);
    if (inv.command == QLatin1String("dump"))
        WriteJson(out, read->contents, codePage);
    else if (inv.command == QLatin1String("info"))
        out << InfoLine(path, *read, codePage);
    else
        out << OutlineText(read->contents, codePage);
    // Output is buffered separately from the error stream. Flushing first keeps the note behind
    // the whole result when both go to the same terminal.
    out.flush();
    NoteInterruptedSave(path, err);
    return kExitOk;
}

// Both formats are first made complete in memory and then go down the same path, to standard
// output or to a file. An export that fails therefore writes nothing at all.
int RunExport(const Invocation &inv, const std::shared_ptr<const CodePage> &chosen, std::ostream &out,
              std::ostream &err)
{
    const QString &path = inv.files.front();
    const auto read = ReadInput(path, err);
    if (!read)
        return kExitRefused;
    const CodePage &codePage = *core::FileCodePage(read->contents, chosen);
    std::string bytes;
    if (*inv.to == QLatin1String("markdown")) {
        // Markdown is meant to build back into the same file, so it can be refused, for instance
        // for a string whose bytes do not survive the code page. The HTML branch has no such
        // failure.
        MarkdownExport exported = ExportMarkdown(read->contents, codePage);
        if (!exported.ok)
            return Refuse(err, QStringLiteral("%1: %2").arg(path, exported.error));
        bytes = std::move(exported.markdown);
    } else {
        bytes = ExportHtml(read->contents, codePage, QFileInfo(path).fileName());
    }
    // "-o -" is standard output, as for most tools.
    if (!inv.output || *inv.output == QLatin1String("-")) {
        out << bytes;
        // A full disk or a closed pipe may show just when the buffer is written out, so the
        // stream's state is tested after the flush and not before.
        out.flush();
        return out ? kExitOk : Refuse(err, QStringLiteral("the output cannot be written"));
    }
    // Written whole or not at all, as saves are.
    const core::WriteResult written = core::WriteFileAtomically(*inv.output, bytes);
    if (!written.ok)
        return Refuse(err, written.error);
    return kExitOk;
}

// Turns the checked options into a request; finding the item and writing the PDF are left to
// PrintItemToPdf, whose exit status is passed on.
int RunPrint(const Invocation &inv, const std::shared_ptr<const CodePage> &chosen, std::ostream &err)
{
    const auto read = ReadInput(inv.files.front(), err);
    if (!read)
        return kExitRefused;
    const CodePage &codePage = *core::FileCodePage(read->contents, chosen);
    PrintRequest request;
    // CheckPrint has already tried this conversion, so no flag is needed here. Without --item the
    // request keeps its default number and the title picks the item.
    if (inv.item)
        request.itemNumber = inv.item->toInt();
    request.title = inv.title;
    request.output = *inv.output;
    // An optional without a value compares unequal to the text, so leaving out --style gives the
    // main style.
    request.viewerStyle = inv.style == QLatin1String("viewer");
    request.paper = inv.paper;
    return PrintItemToPdf(read->contents, codePage, request, err);
}

// The pdf target is one file and leaves early with its own exit status. The html and qthelp
// targets share a FolderOutput, which is filled first and committed last.
int RunPublish(const Invocation &inv, const std::shared_ptr<const CodePage> &chosen, std::ostream &err)
{
    const QString &path = inv.files.front();
    const auto read = ReadInput(path, err);
    if (!read)
        return kExitRefused;
    const CodePage &codePage = *core::FileCodePage(read->contents, chosen);
    // Reports progress on the terminal behind err, if there is one. It is declared before the
    // request and the callback that point to it, and so outlives both.
    ProgressLine progress(ProgressTerminal(err), QStringLiteral("publishing %1").arg(QFileInfo(path).fileName()));
    if (*inv.to == QLatin1String("pdf")) {
        PublishPdfRequest request;
        request.output = *inv.output;
        request.viewerStyle = inv.style == QLatin1String("viewer");
        request.paper = inv.paper;
        // The file name stands ready as a title for a help file that brings none of its own.
        request.fallbackTitle = QFileInfo(path).fileName();
        request.progress = &progress;
        return PublishPdf(read->contents, codePage, request, err);
    }
    // The folder may be refused right at the start, before any page is produced; error() tells by
    // not being empty.
    FolderOutput folder(*inv.output);
    if (!folder.error().isEmpty())
        return Refuse(err, folder.error());
    // Adapts the progress line to the callback both folder writers take. It holds a reference, so
    // it must not be kept beyond this function.
    const auto tell = [&progress](std::size_t done, std::size_t total) { progress.update(done, total); };
    bool written = false;
    // The two writers report differently: the html one returns a bool and leaves its message in
    // folder, while the Qt Help one carries its own error and an optional note.
    if (*inv.to == QLatin1String("html")) {
        written = WriteHtmlSite(read->contents, codePage, QFileInfo(path).fileName(), folder, tell);
    } else {
        // completeBaseName drops just the last suffix: "manual.v2.qvl" gives "manual.v2", where
        // fileName would keep the whole name.
        const QtHelpResult help =
            WriteQtHelp(read->contents, codePage, QFileInfo(path).completeBaseName(), folder, tell);
        if (!help.ok)
            return Refuse(err, QStringLiteral("%1: %2").arg(*inv.output, help.error));
        // A note is not a failure: it is printed and the publishing goes on to the commit.
        if (!help.note.isEmpty())
            Print(err, QStringLiteral("qvl: %1\n").arg(help.note));
        written = true;
    }
    // The order matters: commit runs just when writing succeeded, so a half-written folder is not
    // put in place. In both cases the reason is read from folder.
    if (!written || !folder.commit())
        return Refuse(err, folder.error());
    return kExitOk;
}

// A source file's bytes, read whole into memory rather than mapped: a
// mapping would turn a source truncated during the build into a crash, and
// an output written in place over its own source into a corrupted read.
class SourceBytes
{
public:
    // The buffer is taken at its full size at once and does not grow. The allocation may fail,
    // which shows as a null data(); nobody may write to it before testing that.
    explicit SourceBytes(size_t capacity)
        : m_data(static_cast<char *>(core::AllocateLarge(capacity)), Free{capacity})
    {
    }
    char *data() const { return m_data.get(); }
    // Covers the bytes set with setSize, not the capacity. The view points into the buffer and is
    // valid just as long as this object, or the one it was moved into, lives.
    std::string_view view() const { return {m_data.get(), m_size}; }
    // Must not exceed the capacity given to the constructor; nothing here checks it.
    void setSize(size_t size) { m_size = size; }

private:
    // FreeLarge wants the size that was allocated, so the deleter carries it along with the
    // pointer. A plain delete or free would not match AllocateLarge.
    struct Free
    {
        size_t capacity;
        void operator()(char *p) const { core::FreeLarge(p, capacity); }
    };
    std::unique_ptr<char, Free> m_data;
    // Stays 0 until the read is complete, so view() is empty before then.
    size_t m_size = 0;
};

// The file's bytes as its size says when it is opened (a file that shrinks
// meanwhile gives what is there); nothing when a read fails.
std::optional<SourceBytes> ReadSource(QFile &file)
{
    // QFile sizes are signed. Without the lower bound, a negative one would turn into an enormous
    // size_t and be asked for as memory.
    const auto expected = static_cast<size_t>(std::max<qint64>(0, file.size()));
    SourceBytes bytes(expected);
    if (bytes.data() == nullptr)
        return std::nullopt;
    size_t done = 0;
    // One read may return less than asked for. With 10000 bytes expected and 4096 returned, the
    // next round asks for the remaining 5904 and stores them from offset 4096 on. Bytes added to
    // the file after its size was taken are not read.
    while (done < expected) {
        const qint64 n = file.read(bytes.data() + done, static_cast<qint64>(expected - done));
        if (n < 0)
            return std::nullopt;
        // The end came before the expected size. Without this exit, a file that shrank would keep
        // the loop running for ever.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    // Sets what was really read, which may be less than expected, so that view() does not reach
    // into unwritten memory.
    bytes.setSize(done);
    return bytes;
}

// Tells what --replace has cost, one line per entry, for example "3 characters written as '?'" or
// "1 character written as '?'". Callers run it after the file has been written, so the lines
// describe a file that exists.
void TellReplacements(std::ostream &err, const QString &sourcePath, const std::vector<Replacement> &replacements)
{
    for (const Replacement &replaced : replacements) {
        // The four values go in with a single arg call, which replaces all the places in one pass.
        // Chained calls would expand a "%2" that happens to be part of a file name.
        Print(err, QStringLiteral("qvl: %1: %2: %3 %4 written as '?'\n")
                       .arg(sourcePath, replaced.what, QString::number(replaced.count),
                            replaced.count == 1 ? QStringLiteral("character") : QStringLiteral("characters")));
    }
}

// A documentation project (a folder, a mkdocs.yml, a SUMMARY.md), or one
// file with automatic levels, read page by page into one help file.
int RunProjectBuild(const Invocation &inv, const CodePage &codePage, std::shared_ptr<const CodePage> namedPage,
                    std::ostream &err)
{
    // May be a folder, so just its existence is asked for here, unlike the regular file that
    // RunBuild insists on.
    const QString &sourcePath = inv.files.front();
    if (!QFileInfo::exists(sourcePath))
        return Refuse(err, QStringLiteral("%1: no such file or folder").arg(sourcePath));
    ProjectOptions options;
    options.levelsAuto = inv.levels.has_value();
    // The same switch that allows '?' for characters allows missing pages; without it a missing
    // page makes the project fail.
    options.skipMissing = inv.replace;
    ProgressLine progress(ProgressTerminal(err), QStringLiteral("reading %1").arg(sourcePath));
    const ProjectOutline project = ReadProject(
        sourcePath, options, [&progress](std::size_t done, std::size_t total) { progress.update(done, total); });
    if (!project.ok)
        return Refuse(err, project.error);
    // Told before the build starts, so the skipped pages are known even when the build is then
    // refused.
    for (const QString &skipped : project.skipped)
        Print(err, QStringLiteral("qvl: %1\n").arg(skipped));
    BuildOptions build;
    build.helpTitle = inv.helpTitle;
    build.replace = inv.replace;
    // Null when the file need not name its page. The parameter was taken by value, so it can be
    // moved on.
    build.namedPage = std::move(namedPage);
    // Gives the finished file as bytes in memory, so the output is not touched until the whole
    // project has been converted.
    const BuildResult built = BuildFromOutline(project.outline, build, codePage);
    if (!built.ok)
        return Refuse(err, QStringLiteral("%1: %2").arg(sourcePath, built.error));
    const core::WriteResult written = core::WriteFileAtomically(*inv.output, built.bytes);
    if (!written.ok)
        return Refuse(err, written.error);
    TellReplacements(err, sourcePath, built.replacements);
    return kExitOk;
}

// Handles a single Markdown source itself and hands projects, and imports with automatic levels,
// to RunProjectBuild. The source is read whole, then converted and written in one call, and the
// replacements are told last.
int RunBuild(const Invocation &inv, const std::shared_ptr<const CodePage> &codePage, std::ostream &err)
{
    // An import's file names its code page when that is not the locale's
    // (UTF-8 unless --codepage chooses another), so that every reader takes
    // its strings in that page. The strict build writes the plain layout,
    // so that an exported file builds back to the same bytes; there only a
    // source that names its page gets a block.
    std::shared_ptr<const CodePage> namedPage;
    // For example, an import into UTF-8 on a CP1252 system names the page, while the same import
    // on a UTF-8 system leaves it out.
    if (inv.import && codePage->name() != CodePage::System()->name())
        namedPage = codePage;
    const QString &sourcePath = inv.files.front();
    // Has to come before the tests for a regular file below, because a project may be a folder.
    // namedPage is moved away just on the path that returns, so it is still intact for the single
    // file build.
    if (inv.import && (inv.levels || IsProject(sourcePath)))
        return RunProjectBuild(inv, *codePage, std::move(namedPage), err);
    // The two tests keep apart a path that does not exist and one that is there but is no file,
    // such as a folder given without --import.
    const QFileInfo info(sourcePath);
    if (!info.exists())
        return Refuse(err, QStringLiteral("%1: no such file").arg(sourcePath));
    if (!info.isFile())
        return Refuse(err, QStringLiteral("%1: not a regular file").arg(sourcePath));
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return Refuse(err, QStringLiteral("%1: %2").arg(sourcePath, source.errorString()));
    // The builder works on a view into this buffer, so it has to stay alive until
    // WriteBuiltHelpFile has returned.
    const std::optional<SourceBytes> markdown = ReadSource(source);
    if (!markdown)
        return Refuse(err, QStringLiteral("%1: %2").arg(sourcePath, source.errorString()));

    // Every string is converted and checked before anything is written, so
    // an error leaves no output file behind, and a write replaces the old
    // file whole.
    BuildOptions options;
    options.helpTitle = inv.helpTitle;
    options.outline.import = inv.import;
    // With --import, text before the first heading becomes a topic under this title; the strict
    // build treats such text as an error.
    options.outline.prefaceTitle = info.fileName();
    options.replace = inv.replace;
    options.namedPage = std::move(namedPage);
    // Declared outside the block, with built, so that both results outlive the working line.
    core::WriteResult written;
    BuildResult built;
    {
        // Its scope ends with the build, so the line is done with before an error or the
        // replacements are printed to the same stream.
        const WorkingLine working(ProgressTerminal(err), QStringLiteral("building %1").arg(*inv.output));
        // Conversion and writing report separately: built tells whether the source could be turned
        // into a help file, written whether the output could be stored. The first is tested first,
        // since written means little when there was nothing to write.
        built = WriteBuiltHelpFile(markdown->view(), options, *codePage, *inv.output, &written);
    }
    if (!built.ok)
        return Refuse(err, QStringLiteral("%1: %2").arg(sourcePath, built.error));
    if (!written.ok)
        return Refuse(err, written.error);
    TellReplacements(err, sourcePath, built.replacements);
    return kExitOk;
}

} // namespace

// Puts the help together from blocks that are translated one by one. The English text of a block
// is itself the key of its translation, so changing a single character in it brings that block
// back to English until the translations follow; the other blocks are not affected.
std::string UsageText()
{
    // Shown as the default of --codepage, so that users see the page that applies on their own
    // system.
    const QString systemPage = QString::fromStdString(CodePage::System()->name());
    // Written in the user's language where a translation is installed; the
    // command lines themselves stay as they are typed.
    const core::EarlyTranslations translations;
    // translate returns the English text when no translation is found, so the help is complete in
    // either case.
    QString text = QCoreApplication::translate("qvl", "Usage:") + QLatin1Char('\n');
    // A new command or option has to be added here as well as in its description below; nothing
    // ties this list to ParseArguments.
    text += QStringLiteral("  qvl dump FILE [--codepage NAME]\n"
                           "  qvl info FILE [--codepage NAME]\n"
                           "  qvl outline FILE [--codepage NAME]\n"
                           "  qvl build SOURCE.md -o OUT.qvl [--import] [--replace] [--help-title TEXT]\n"
                           "            [--codepage NAME]\n"
                           "  qvl build --import FOLDER|mkdocs.yml|SUMMARY.md -o OUT.qvl [--levels auto]\n"
                           "            [--replace] [--help-title TEXT] [--codepage NAME]\n"
                           "  qvl export FILE --to markdown|html [-o OUT] [--codepage NAME]\n"
                           "  qvl print FILE (--item N | --title TEXT) -o OUT.pdf [--style main|viewer]\n"
                           "            [--paper Letter|A4] [--codepage NAME]\n"
                           "  qvl publish FILE --to pdf|html|qthelp -o OUT [--style main|viewer]\n"
                           "            [--paper Letter|A4] [--codepage NAME]\n"
                           "  qvl --help\n"
                           "  qvl --version\n");
    text += QLatin1Char('\n') + QCoreApplication::translate("qvl", "Commands:") + QLatin1Char('\n');
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  dump     Print the help file as JSON: {\"helpTitle\": S, \"items\": [{\"title\": S,\n"
               "           \"text\": S, \"level\": N, \"tabSpaces\": N, \"wordWrap\": N}, ...]} in file\n"
               "           order, the strings converted from the code page to UTF-8.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate("qvl",
                                        "  info     Print one line: items, topics, notes, help title and size.\n"
                                        "           dump, info and outline also say on stderr when a save of FILE did\n"
                                        "           not finish and left its earlier version beside it.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text +=
        QCoreApplication::translate("qvl", "  outline  Print the titles, topics at column 0 and notes indented by two\n"
                                           "           spaces (a note before the first topic stands at column 0).\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  build    Build a help file from a UTF-8 Markdown outline. A line \"# Title\"\n"
               "           starts a topic and \"## Title\" a note; the title is the rest of the\n"
               "           line, blanks trimmed. \"#Title\", without a blank after the '#', is\n"
               "           text. Lines end at LF, CR LF or a CR alone. The lines up to the\n"
               "           next heading are the item's text: leading and trailing blank lines\n"
               "           are dropped, and the lines are joined with CR LF, every other\n"
               "           character kept. Each item gets level 0 (topic) or 1 (note), tab\n"
               "           stops of 8 and word wrap on. Text before the first heading, a\n"
               "           heading of three or more '#', a character the code page cannot\n"
               "           hold and a string over 65535 bytes are errors; on an error\n"
               "           nothing is written.\n"
               "           Lines inside a fenced code block (from a line of ``` or ~~~ to its\n"
               "           closing fence) are text as written: never headings, qvl comments\n"
               "           or escapes; a fence that is never closed is an error. Outside code,\n"
               "           lines \"<!-- qvl: ... -->\" carry what plain Markdown cannot (the\n"
               "           help title, levels, formats, exact lines), and a backslash before a\n"
               "           line that would be a heading, a fence or such a comment makes it\n"
               "           text; qvl export writes both where needed.\n");
    //: Keep the layout: the description from the 12th column; "<!-- qvl: codePage=\"NAME\" -->" is typed as it is.
    text += QCoreApplication::translate(
        "qvl", "           A source whose qvl comment before the first heading is\n"
               "           <!-- qvl: codePage=\"NAME\" --> is built in that code page, whatever\n"
               "           --codepage says, and its file names the page.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  build --import\n"
               "           Read Markdown as other tools write it: \"#\" starts a topic, \"##\"\n"
               "           to \"######\" a note (a \"#\" heading may be indented by up to three\n"
               "           spaces and end in a run of '#'); a line underlined with \"===\" is\n"
               "           a topic, one underlined with \"---\" a note; text before the first\n"
               "           heading becomes a first topic titled with the source's file name;\n"
               "           a YAML front matter block at the top is not text, and its\n"
               "           \"title:\" is the help title; a multi-line HTML comment (from a line\n"
               "           starting with \"<!--\" to the line holding \"-->\") is text like\n"
               "           fenced code, and one that is never closed is an error.\n");
    //: Keep the layout: the description from the 12th column.
    text += QCoreApplication::translate(
        "qvl", "           The file is in UTF-8, which holds every character of the Markdown,\n"
               "           unless --codepage NAME chooses another page; a file in a page other\n"
               "           than the system's names its page, so that every reader takes it.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate("qvl",
                                        "  build --import FOLDER|mkdocs.yml|SUMMARY.md\n"
                                        "           Read a documentation project into one help file: a folder of\n"
                                        "           Markdown files (its index.md or README.md first, then the rest by\n"
                                        "           name, then each subfolder, nested under its own index), a MkDocs\n"
                                        "           project (the pages of its nav, else of its docs folder) or an\n"
                                        "           mdBook (the pages its SUMMARY.md links). Each page's headings\n"
                                        "           become topics and notes as a single file's do; a nested page's\n"
                                        "           headings become notes of the topic above it. Titles lose their\n"
                                        "           inline Markdown; texts and their links stay as written. A missing\n"
                                        "           page (skipped and told with --replace), a page outside the\n"
                                        "           project's folder or named twice, and a loop of included projects\n"
                                        "           are refused, naming the entry.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  export   Write the help file as Markdown that build turns back into the\n"
               "           same file (--to markdown), or as one self-contained HTML page\n"
               "           (--to html), in UTF-8 to standard output or to -o OUT. A string\n"
               "           whose bytes the code page cannot read back unchanged is refused.\n");
    //: Keep the layout: the description from the 12th column.
    text += QCoreApplication::translate("qvl",
                                        "           The Markdown of a file that names its code page names it too, so\n"
                                        "           that build gives back the same page and the same bytes.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  print    Print one item, its title and \"Page N\" heading every page and its\n"
               "           text wrapped below, into the PDF file OUT.pdf, as the main window\n"
               "           (--style main, the default: 9 pt) or the viewer (--style viewer:\n"
               "           10 pt, the title 12 pt underlined; an empty text prints nothing)\n"
               "           prints it on paper. N counts the items from 1 in file order; TEXT\n"
               "           picks the first item with that title. No display is needed.\n");
    //: Keep the layout: the command in the first columns, its description from the 12th.
    text += QCoreApplication::translate(
        "qvl", "  publish  Publish the whole help: --to pdf writes one PDF manual (a title\n"
               "           page, the contents with page numbers, every topic from the top of\n"
               "           a page with its notes following, in print's layout, bookmarks and\n"
               "           the help title as its title); --to html a web help site into the\n"
               "           folder OUT (a page per item with the outline, previous and next\n"
               "           links, and a search that runs in the browser; nothing is loaded\n"
               "           from outside the folder); --to qthelp a Qt Help project (.qhp) and,\n"
               "           with Qt's qhelpgenerator, its .qch. A folder is written whole or\n"
               "           not at all; one holding files no publish wrote is refused.\n"
               "           On a terminal, publish and build show their progress.\n");
    // The first block below contains %1, which is filled in after the translation, so a translated
    // text has to keep it. The other blocks go through no arg call.
    text += QLatin1Char('\n') + QCoreApplication::translate("qvl", "Options:") + QLatin1Char('\n');
    //: Keep the layout: each option in the first columns, its description from the 22nd; %1 is the
    //: system's code page.
    text += QCoreApplication::translate("qvl",
                                        "  --codepage NAME    the code page of the file's strings, as iconv spells it\n"
                                        "                     (CP1252, CP1251, ...); default: the system's, %1;\n"
                                        "                     one that is not ASCII-compatible or keeps a shift\n"
                                        "                     state (UTF-16, ISO-2022-JP, ...) is refused\n")
                .arg(systemPage);
    //: Keep the layout: the description from the 22nd column.
    text += QCoreApplication::translate("qvl", "                     (build --import: UTF-8)\n");
    //: Keep the layout: each option in the first columns, its description from the 22nd.
    text += QCoreApplication::translate(
        "qvl", "  --help-title TEXT  the help title of the built file (default: the one the\n"
               "                     source gives, else empty)\n"
               "  --import           build: read Markdown as other tools write it\n"
               "  --replace          build: write '?' for each character the code page\n"
               "                     cannot hold, and tell how many per item on stderr\n"
               "  --levels auto      build --import: each file's levels from its own headings:\n"
               "                     a single top heading is the topic, its ## sections the\n"
               "                     notes, deeper headings stay in their note's text\n"
               "                     (without it: # a topic, ## to ###### notes)\n"
               "  --to FORMAT        export: markdown or html; publish: pdf, html or qthelp\n"
               "  --item N           print: the item number, counted from 1 in file order\n"
               "  --title TEXT       print: the first item with this title\n"
               "  --style STYLE      print, publish: main (the default) or viewer\n"
               "  --paper SIZE       print, publish: Letter or A4 (default: the locale's usual\n"
               "                     paper)\n"
               "  -o OUT             the file that build, export or print writes, replaced\n"
               "                     whole, or the folder publish writes; export -o - writes\n"
               "                     to standard output\n"
               "  --help             print this help\n"
               "  --version          print the version of qvl\n");
    // The numbers are part of the text and are not taken from kExitOk, kExitRefused and
    // kExitUsage, so a change of those constants has to be repeated here and in the translations.
    text += QLatin1Char('\n') +
            QCoreApplication::translate("qvl", "Exit status: 0 done, 1 a refused file or bad input, 2 a usage error.") +
            QLatin1Char('\n');
    return text.toStdString();
}

// Runs one command from arguments to exit status. Parsing, the check of the options and the
// opening of the code page come first, and each of them can end in a usage error before a file is
// touched. After that exactly one Run function is called and its status returned.
int RunQvl(const QStringList &arguments, std::ostream &out, std::ostream &err)
{
    // Holds the invocation that inv refers to below, so it lives until the command has finished.
    const ParsedArguments parsed = ParseArguments(arguments);
    // Asked before CheckInvocation, so that "--help" works without a command or a file. When both
    // flags are given, the help wins over the version.
    if (parsed.error.isEmpty() && parsed.invocation.help) {
        out << UsageText();
        return kExitOk;
    }
    if (parsed.error.isEmpty() && parsed.invocation.version) {
        out << "qvl " QUORVEL_VERSION_STRING "\n";
        return kExitOk;
    }
    const Invocation &inv = parsed.invocation;
    // Not const, because opening the code page below can still add an error. A parse error is kept
    // as it is, since checking an incomplete invocation would give a misleading second one.
    QString usageError = parsed.error.isEmpty() ? CheckInvocation(inv) : parsed.error;
    // Stays in place when neither --codepage nor an import asks for another page.
    std::shared_ptr<const CodePage> codePage = CodePage::System();
    // Markdown is UTF-8: an import keeps every character of it unless
    // --codepage chooses another page.
    const bool importing = inv.command == QLatin1String("build") && inv.import;
    // Skipped once there is an error, so the first one found is the one reported.
    if (usageError.isEmpty() && (inv.codePage || importing)) {
        // A code page the programs cannot serve (a stateful or wide
        // encoding, say) is refused here, before any file is read or written.
        core::CodePageOpening opened = CodePage::Open(inv.codePage ? inv.codePage->toStdString() : "UTF-8");
        // Null when the page was refused; error was not moved and can still be read.
        codePage = std::move(opened.page);
        if (!codePage)
            usageError = opened.error;
    }
    if (!usageError.isEmpty()) {
        // The sentence is closed here, so the texts from ParseArguments, CheckInvocation and
        // CodePage::Open should not end in a full stop. An example is "qvl: no command given. Try
        // 'qvl --help'."
        Print(err, QStringLiteral("qvl: %1. Try 'qvl --help'.\n").arg(usageError));
        return kExitUsage;
    }

    // Build gets no output stream, as its result goes to a file and its messages to err; the same
    // holds for print and publish.
    if (inv.command == QLatin1String("build"))
        return RunBuild(inv, codePage, err);
    // A file whose extension block names its code page is read in that
    // page; the chosen one serves the files that name none.
    if (inv.command == QLatin1String("export"))
        return RunExport(inv, codePage, out, err);
    if (inv.command == QLatin1String("print"))
        return RunPrint(inv, codePage, err);
    if (inv.command == QLatin1String("publish"))
        return RunPublish(inv, codePage, err);
    // CheckInvocation has refused unknown commands, so just dump, info and outline are left here.
    return RunReader(inv, codePage, out, err);
}

} // namespace qv::cli
