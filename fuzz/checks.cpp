// SPDX-License-Identifier: MIT
#include "checks.h"

#include "cli/helpbuilder.h"
#include "cli/markdownexport.h"
#include "cli/markdownoutline.h"
#include "core/codepage.h"
#include "core/helpfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qv::fuzz {

namespace {

// Being noreturn, a failed expectation ends the process on the spot, so code after a check may
// rely on it, such as dereferencing a page after testing it for null. The message is flushed first
// because abort does not promise to flush open streams.
[[noreturn]] void Fail(const char *check, const std::string &what)
{
    std::fprintf(stderr, "fuzz check %s failed: %s\n", check, what.c_str());
    std::fflush(stderr);
    std::abort();
}

// The do/while wrapper makes the macro one statement, so it can stand in the unbraced if/else
// chain of ExpectCountRules. The what argument is evaluated only on failure, so the Describe calls
// in it cost nothing while a check holds. __func__ gives the function that uses the macro, which
// for the count rules is ExpectCountRules and not the calling check.
#define QV_FUZZ_EXPECT(condition, what)                                                                                \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            Fail(__func__, std::string(what) + " (" #condition ")");                                                   \
    } while (false)

// Where the blocks of a file end, walked from the layout alone: the count,
// N texts, N titles, N levels, N formats and the help title. A block that
// the end of the file cuts into leaves its end and every later end unset.
struct Layout
{
    bool countRead = false; // the file holds all four bytes of the count
    std::int32_t count = 0;
    bool tooMany = false; // a count above what the file's bytes can hold
    // Set means that every text, title and level is whole, even when the formats after them are
    // cut.
    std::optional<size_t> levelsEnd;
    std::optional<size_t> end; // after the help title
};

Layout Walk(std::string_view bytes)
{
    Layout layout;
    const auto byte = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
    if (bytes.size() < 4)
        return layout;
    layout.countRead = true;
    layout.count = static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
    // Every item takes at least 16 bytes and the help title 2, but one item
    // is always allowed.
    const std::int64_t most = std::max<std::int64_t>(1, (static_cast<std::int64_t>(bytes.size()) - 6) / 16);
    layout.tooMany = layout.count > 0 && layout.count > most;
    if (layout.count <= 0 || layout.tooMany)
        return layout;
    const auto n = static_cast<size_t>(layout.count);
    size_t pos = 4;
    const auto skipString = [&] {
        if (bytes.size() - pos < 2)
            return false;
        const size_t length = byte(pos) | byte(pos + 1) << 8;
        if (bytes.size() - pos - 2 < length)
            return false;
        pos += 2 + length;
        return true;
    };
    for (size_t i = 0; i < 2 * n; ++i) {
        if (!skipString())
            return layout;
    }
    if (bytes.size() - pos < 4 * n)
        return layout;
    pos += 4 * n;
    layout.levelsEnd = pos;
    if (bytes.size() - pos < 8 * n)
        return layout;
    pos += 8 * n;
    if (!skipString())
        return layout;
    layout.end = pos;
    return layout;
}

// Shows at most four items, to keep the message short for large inputs. Texts and formats are left
// out, so two documents that differ only there are described alike.
std::string Describe(const core::HelpFileContents &contents)
{
    std::string out = std::to_string(contents.items.size()) + " items";
    for (size_t i = 0; i < contents.items.size() && i < 4; ++i)
        out += " [" + contents.items[i].title + "|" + std::to_string(contents.items[i].level) + "]";
    return out;
}

// The fields that both readers read.
bool SameOutline(const core::HelpFileContents &a, const core::HelpFileContents &b)
{
    // Equal sizes also keep the index into b within bounds in the loop below.
    if (a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        if (a.items[i].title != b.items[i].title || a.items[i].text != b.items[i].text ||
            a.items[i].level != b.items[i].level)
            return false;
    }
    return true;
}

// The count alone decides: 0 or less holds no items, more than the file's
// bytes can hold is refused as damaged, anything else reads.
void ExpectCountRules(const Layout &layout, core::ReadStatus status, const char *reader)
{
    const std::string who = reader;
    if (!layout.countRead)
        return;
    if (layout.count <= 0)
        QV_FUZZ_EXPECT(status == core::ReadStatus::NoItems, who + ": a count of 0 or less holds no items");
    else if (layout.tooMany)
        QV_FUZZ_EXPECT(status == core::ReadStatus::TooManyItems, who + ": a count the file cannot hold is refused");
    else
        // Unless an extension block after the help title names a code page
        // that cannot be opened.
        QV_FUZZ_EXPECT(status == core::ReadStatus::Ok || status == core::ReadStatus::Unusable,
                       who + ": a count the file can hold reads");
}

} // namespace

void CheckHelpFile(std::string_view bytes)
{
    const Layout layout = Walk(bytes);
    const core::ReadResult read = core::ParseHelpFile(bytes, core::ReadMode::Editor);
    ExpectCountRules(layout, read.status, "editor");
    if (read.status != core::ReadStatus::Ok)
        return;
    QV_FUZZ_EXPECT(read.contents.items.size() == 1 || 16 * read.contents.items.size() + 6 <= bytes.size(),
                   "no more items than the bytes can hold");

    const core::EncodeResult written = core::EncodeHelpFile(read.contents);
    QV_FUZZ_EXPECT(written.ok, "what was read can be written");
    // A file that names its code page is written back with a block of its
    // own after the same bytes: a block naming only that page.
    if (layout.end && read.contents.codePage == nullptr)
        QV_FUZZ_EXPECT(written.bytes == bytes.substr(0, *layout.end), "a complete file is written back byte for byte");
    if (layout.end && read.contents.codePage != nullptr) {
        QV_FUZZ_EXPECT(std::string_view(written.bytes).substr(0, *layout.end) == bytes.substr(0, *layout.end),
                       "a file that names its code page is written back byte for byte up to its block");
        QV_FUZZ_EXPECT(written.bytes.size() > *layout.end, "a file that names its code page keeps a block");
    }
    // Cut short in the formats or the help title: everything up to the
    // levels is still written back as it was.
    if (layout.levelsEnd)
        QV_FUZZ_EXPECT(std::string_view(written.bytes).substr(0, *layout.levelsEnd) ==
                           bytes.substr(0, *layout.levelsEnd),
                       "the count, texts, titles and levels are written back as they were");

    const core::ReadResult reread = core::ParseHelpFile(written.bytes, core::ReadMode::Editor);
    QV_FUZZ_EXPECT(reread.status == core::ReadStatus::Ok, "a written file reads");
    QV_FUZZ_EXPECT(reread.contents.codePage == read.contents.codePage, "a written file names the page it was read in");
    QV_FUZZ_EXPECT(reread.contents == read.contents,
                   "written and read back: " + Describe(read.contents) + " became " + Describe(reread.contents));
}

void CheckViewerReader(std::string_view bytes)
{
    const Layout layout = Walk(bytes);
    const core::ReadResult editor = core::ParseHelpFile(bytes, core::ReadMode::Editor);
    const core::ReadResult viewer = core::ParseHelpFile(bytes, core::ReadMode::Viewer);
    ExpectCountRules(layout, viewer.status, "viewer");
    if (layout.countRead)
        QV_FUZZ_EXPECT(viewer.status == editor.status, "both readers give the same status");
    if (viewer.status == core::ReadStatus::Ok) {
        QV_FUZZ_EXPECT(viewer.contents.codePage == editor.contents.codePage, "both readers find the same code page");
        QV_FUZZ_EXPECT(viewer.contents.helpTitle.empty(), "the viewer reads no help title");
        for (const core::HelpItem &item : viewer.contents.items)
            QV_FUZZ_EXPECT(item.format == core::ItemFormat{}, "the viewer reads no formats");
    }
    if (layout.levelsEnd)
        QV_FUZZ_EXPECT(SameOutline(viewer.contents, editor.contents), "texts, titles and levels agree: viewer " +
                                                                          Describe(viewer.contents) + ", editor " +
                                                                          Describe(editor.contents));

    // What the editor read, written out, is a complete file: the viewer
    // reads the same outline from it.
    if (editor.status != core::ReadStatus::Ok)
        return;
    const core::EncodeResult written = core::EncodeHelpFile(editor.contents);
    QV_FUZZ_EXPECT(written.ok, "what was read can be written");
    const core::ReadResult rewritten = core::ParseHelpFile(written.bytes, core::ReadMode::Viewer);
    QV_FUZZ_EXPECT(rewritten.status == core::ReadStatus::Ok, "the viewer reads a written file");
    QV_FUZZ_EXPECT(rewritten.contents.codePage == editor.contents.codePage, "the viewer finds the page written");
    QV_FUZZ_EXPECT(SameOutline(rewritten.contents, editor.contents), "the viewer reads a written file as written");
}

void CheckMarkdownBuild(std::string_view bytes)
{
    // The first byte picks the code page, --replace (0x80) and the strict
    // rules instead of --import (0x40); the rest is the source.
    static const char *const kPages[] = {"UTF-8", "CP1252", "CP1251", "CP932"};
    // An empty input keeps 0: an empty source in UTF-8, with import on and replace off.
    unsigned char options = 0;
    if (!bytes.empty()) {
        options = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
    }
    // There are four pages, so the low two bits choose and the two flag bits do not disturb the
    // choice. For example, 0x41 is 65, and 65 % 4 = 1 picks CP1252 with import off; 0x82 picks
    // CP1251 with import and replace on.
    const auto page = core::CodePage::ForName(kPages[options % std::size(kPages)]);
    QV_FUZZ_EXPECT(page != nullptr, "the code page opens");

    cli::BuildOptions build;
    build.outline.import = (options & 0x40) == 0;
    build.outline.prefaceTitle = QStringLiteral("source.md");
    build.replace = (options & 0x80) != 0;
    const cli::BuildResult built = cli::BuildHelpFile(bytes, build, *page);
    // A refusal is a valid outcome for arbitrary input, provided that it comes with an error text.
    if (!built.ok) {
        QV_FUZZ_EXPECT(!built.error.isEmpty(), "a refused source says why");
        return;
    }
    const core::ReadResult read = core::ParseHelpFile(built.bytes);
    QV_FUZZ_EXPECT(read.status == core::ReadStatus::Ok, "a built file reads");
    QV_FUZZ_EXPECT(read.contents == built.contents, "a built file reads back as built: " + Describe(built.contents) +
                                                        " read as " + Describe(read.contents));
    // Compares bytes where the expectation above compares contents, so a difference in layout that
    // reads back the same is still caught.
    QV_FUZZ_EXPECT(core::EncodeHelpFile(read.contents).bytes == built.bytes, "the builder lays out the file as Save");

    // Parses the same source again with the same outline options; with others, the headings could
    // differ from those the builder used.
    const cli::OutlineSource outline = cli::ParseMarkdownOutline(bytes, build.outline);
    QV_FUZZ_EXPECT(outline.ok, "a built source is a valid outline");
    // Must come before the loop, which uses one index for both lists.
    QV_FUZZ_EXPECT(outline.entries.size() == read.contents.items.size(), "one item per heading");
    for (size_t i = 0; i < outline.entries.size(); ++i) {
        const cli::OutlineEntry &entry = outline.entries[i];
        const core::HelpItem &item = read.contents.items[i];
        QV_FUZZ_EXPECT(item.level == entry.level, "each item keeps its level");
        // UTF-8 holds every character: titles and texts come back as written.
        if (page->name() == "UTF-8") {
            QV_FUZZ_EXPECT(page->toUnicode(item.title) == entry.title, "a title reads back as written");
            QV_FUZZ_EXPECT(page->toUnicode(item.text) == entry.text, "a text reads back as written");
        }
    }
}

void CheckMarkdownExport(std::string_view bytes)
{
    const core::ReadResult read = core::ParseHelpFile(bytes);
    if (read.status != core::ReadStatus::Ok)
        return;
    // In the page the file names, else CP1252.
    const auto page = core::FileCodePage(read.contents, core::CodePage::ForId(1252));
    QV_FUZZ_EXPECT(page != nullptr, "CP1252 opens");
    const cli::MarkdownExport exported = cli::ExportMarkdown(read.contents, *page);
    QV_FUZZ_EXPECT(exported.ok, "every document exports: " + exported.error.toStdString());
    const cli::BuildResult built = cli::BuildHelpFile(exported.markdown, cli::BuildOptions{}, *page);
    QV_FUZZ_EXPECT(built.ok, "the export builds: " + built.error.toStdString());
    // The items and the help title; the Markdown does not carry the page.
    core::HelpFileContents document = read.contents;
    document.codePage = nullptr;
    QV_FUZZ_EXPECT(built.contents.items == document.items && built.contents.helpTitle == document.helpTitle,
                   "the export builds back to the document: " + Describe(read.contents) + " became " +
                       Describe(built.contents));
}

void CheckCodePages(std::string_view bytes)
{
    // The seed writer produces one sample for each of these ids, so a page added here needs its
    // seed there.
    static const int kPages[] = {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
    for (const int id : kPages) {
        const auto page = core::CodePage::ForId(id);
        QV_FUZZ_EXPECT(page != nullptr, "code page " + std::to_string(id) + " opens");
        const QString text = page->toUnicode(bytes);
        const std::string encoded = page->fromUnicode(text);
        const std::string where = "code page " + std::to_string(id);
        // A character takes at least one byte, and a byte that does not
        // decode becomes one character: decoding never makes more.
        QV_FUZZ_EXPECT(text.size() <= static_cast<qsizetype>(bytes.size()), where + ": no more characters than bytes");
        if (page->isSingleByte()) {
            QV_FUZZ_EXPECT(text.size() == static_cast<qsizetype>(bytes.size()), where + ": one character per byte");
            QV_FUZZ_EXPECT(encoded == bytes, where + ": every byte survives decode and encode");
            QV_FUZZ_EXPECT(page->canEncode(text), where + ": decoded text can be encoded");
        } else if (page->canEncode(text)) {
            // Only the text is compared for multi-byte pages: in CP932, for one, some characters
            // have more than one byte form, so the bytes may change while the text stays the same.
            QV_FUZZ_EXPECT(page->toUnicode(encoded) == text, where + ": encodable text comes back as the same text");
        }
    }
    // UTF-8: a valid string comes back byte for byte.
    const auto utf8 = core::CodePage::ForName("UTF-8");
    QV_FUZZ_EXPECT(utf8 != nullptr, "UTF-8 opens");
    const QString text = utf8->toUnicode(bytes);
    // The explicit length keeps embedded zero bytes. Qt's own round trip then decides what counts
    // as valid: a lone FF decodes to the replacement character and returns as EF BF BD, so such
    // input is not held to the rule.
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (QString::fromUtf8(raw).toUtf8() == raw)
        QV_FUZZ_EXPECT(utf8->fromUnicode(text) == bytes, "valid UTF-8 comes back byte for byte");
}

const std::vector<Target> &Targets()
{
    // Built on the first call and kept until the program ends, so the pointers that FindTarget
    // hands out stay valid; the fuzzer entry point stores one in a static.
    static const std::vector<Target> targets = {
        {"helpfile", CheckHelpFile},     {"viewer", CheckViewerReader}, {"markdown", CheckMarkdownBuild},
        {"export", CheckMarkdownExport}, {"codepage", CheckCodePages},
    };
    return targets;
}

// The name must match exactly, case included. An unknown name gives null, which both callers test
// before they run the check.
const Target *FindTarget(std::string_view name)
{
    for (const Target &target : Targets()) {
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

} // namespace qv::fuzz
