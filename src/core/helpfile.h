// SPDX-License-Identifier: MIT
// The .qvl help file: the item count, then every item's text, every item's
// title, the levels, the formats, and last the help title. Little-endian, no
// header; strings are byte strings with a 16-bit length.
#pragma once

#include "core/atomicwrite.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

class CodePage;

struct ItemFormat
{
    std::int32_t tabSpaces = 0;
    std::int32_t wordWrap = 0;

    friend bool operator==(const ItemFormat &, const ItemFormat &) = default;
};

struct HelpItem
{
    std::string title;
    std::string text;
    std::int32_t level = 0; // 0: topic; any other value: note
    ItemFormat format;

    friend bool operator==(const HelpItem &, const HelpItem &) = default;
};

struct HelpFileContents
{
    std::vector<HelpItem> items; // in file order
    std::string helpTitle;
    // The code page the file's extension block names for its strings; null
    // for a file without one, whose strings are in the locale's ANSI code
    // page (or the one a caller chooses). Written back as the block.
    std::shared_ptr<const CodePage> codePage = nullptr;

    friend bool operator==(const HelpFileContents &, const HelpFileContents &) = default;
};

// The largest string a length field can describe.
constexpr size_t kMaxStringBytes = 65535;

enum class ReadStatus {
    Ok,
    NoItems,      // the count is 0 or negative
    TooManyItems, // more items than the file can hold, or than memory can: damaged
    Missing,      // no such file
    NotAFile,     // a folder or another non-regular file
    Unreadable,   // it exists but cannot be read
    Unusable,     // its extension block names a code page that cannot be opened, or cannot be read
};

struct ReadResult
{
    ReadStatus status = ReadStatus::Ok;
    HelpFileContents contents;
    std::int64_t fileSize = 0;
    QString reason; // for Unusable: why
};

// The code page the strings of contents are in: the one its extension block
// names, else fallback. Every reader of a file's strings (the windows, the
// search, the print layout, the exports) takes its page from here.
std::shared_ptr<const CodePage> FileCodePage(const HelpFileContents &contents,
                                             std::shared_ptr<const CodePage> fallback);

// The two ways the programs read a file.
//  - Editor: every field. A file cut short yields zeros and shorter strings.
//  - Viewer: the count, the texts, the titles and the levels only (formats
//    and help title stay empty). A string cut off by the end is padded with
//    zero bytes to its stated length.
// Both find the extension block after the help title (see
// extensionblock.h) and take the code page it names.
// In both, a number that the end of the file cuts off reads as zero,
// whatever bytes are there (so a file of fewer than 4 bytes holds no items
// and a level cut to 2 bytes is a topic), a count of 0 or less holds no
// items, and a count above MostItemsIn(the file's size) is refused before
// anything is allocated. A read that runs out of memory is refused the same
// way, never thrown.
enum class ReadMode { Editor, Viewer };

// The largest count a file of fileSize bytes can hold: every item takes at
// least 16 bytes (two lengths, a level and a format) and the help title's
// length 2 more. One item is always allowed, so that a file cut short just
// after its count still reads as one empty item.
std::int64_t MostItemsIn(std::int64_t fileSize);

// Parses a whole file's bytes.
ReadResult ParseHelpFile(std::string_view bytes, ReadMode mode = ReadMode::Editor);
ReadResult ReadHelpFile(const QString &path, ReadMode mode = ReadMode::Editor);

// A human sentence for a refused read, naming the file.
QString ReadErrorText(ReadStatus status, const QString &path);
QString ReadErrorText(const ReadResult &read, const QString &path);

struct EncodeResult
{
    bool ok = true;
    std::string bytes;
    // When a string is too long: its item (1-based; 0 for the help title)
    // and which string it is.
    int badItem = 0;
    QString error;
};

// Lays the contents out as file bytes, with an extension block naming its
// code page when it has one. Refuses a string over kMaxStringBytes.
EncodeResult EncodeHelpFile(const HelpFileContents &contents);

// The items of a document to be written, read by 0-based file position, so
// a document is written from where it lives without being copied first.
class HelpFileSource
{
public:
    virtual ~HelpFileSource() = default;
    virtual size_t count() const = 0;
    virtual const std::string &text(size_t position) const = 0;
    // Appends the text at position to out: a source that converts its texts
    // as they are written puts them there without a copy between.
    virtual void appendText(size_t position, std::string &out) const { out += text(position); }
    virtual const std::string &title(size_t position) const = 0;
    virtual std::int32_t level(size_t position) const = 0;
    virtual ItemFormat format(size_t position) const = 0;
    virtual const std::string &helpTitle() const = 0;
    // The code page an extension block names after the help title; null:
    // no block, the file stays exactly the plain layout.
    virtual std::shared_ptr<const CodePage> codePage() const { return nullptr; }
};

// Contents held whole, as a source.
class ContentsSource final : public HelpFileSource
{
public:
    explicit ContentsSource(const HelpFileContents &contents)
        : m_contents(contents)
    {
    }
    size_t count() const override { return m_contents.items.size(); }
    const std::string &text(size_t p) const override { return m_contents.items[p].text; }
    const std::string &title(size_t p) const override { return m_contents.items[p].title; }
    std::int32_t level(size_t p) const override { return m_contents.items[p].level; }
    ItemFormat format(size_t p) const override { return m_contents.items[p].format; }
    const std::string &helpTitle() const override { return m_contents.helpTitle; }
    std::shared_ptr<const CodePage> codePage() const override { return m_contents.codePage; }

private:
    const HelpFileContents &m_contents;
};

// The refusal EncodeHelpFile gives for a string over kMaxStringBytes (ok
// when there is none), without laying anything out.
EncodeResult CheckHelpFile(const HelpFileSource &source);
// Lays the source out as file bytes, handed to sink in pieces of about a
// megabyte. Does not check the lengths (see CheckHelpFile). False when the
// sink refused a piece.
bool StreamHelpFile(const HelpFileSource &source, ByteSink &sink);
// Lays the source out at the end of out, in one piece and in place (the room
// out already has is used). Does not check the lengths.
void AppendHelpFile(const HelpFileSource &source, std::string &out);

// Checks the contents, lays them out and writes them with WriteFileAtomically.
WriteResult WriteHelpFile(const QString &path, const HelpFileContents &contents,
                          SpecialTarget special = SpecialTarget::WriteInto);
// Checks and streams source into the file, never holding the whole file.
WriteResult WriteHelpFile(const QString &path, const HelpFileSource &source,
                          SpecialTarget special = SpecialTarget::WriteInto);

} // namespace qv::core
