// SPDX-License-Identifier: MIT
#include "helpfile.h"

#include "core/bytereader.h"
#include "core/codepage.h"
#include "core/extensionblock.h"
#include "core/files.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace qv::core {

namespace {

void PutUInt16(std::string &out, std::uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.append(bytes, 2);
}

void PutInt32(std::string &out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
    out.append(bytes, 4);
}

void PutString(std::string &out, const std::string &s)
{
    // The length field has 16 bits. A string over 65535 bytes would get a length that disagrees
    // with the bytes behind it, and everything after it would be misread, so lengths must be
    // checked before this is called.
    PutUInt16(out, static_cast<std::uint16_t>(s.size()));
    out += s;
}

// Reads a file a chunk at a time with the ByteReader's rules: a read past
// the end gives zero for numbers (also for one the end cuts short) and fewer
// bytes for strings.
class FileChunkReader final
{
public:
    FileChunkReader(QFile &file, std::int64_t size)
        : m_file(file)
        , m_sizeLeft(size)
        // No larger than the file: a small file reads through a small buffer.
        , m_buffer(static_cast<size_t>(std::clamp<std::int64_t>(size, 16, static_cast<std::int64_t>(kChunk))), '\0')
        , m_hash(XXH3_createState())
    {
        XXH3_64bits_reset(m_hash);
    }
    ~FileChunkReader() { XXH3_freeState(m_hash); }
    FileChunkReader(const FileChunkReader &) = delete;
    FileChunkReader &operator=(const FileChunkReader &) = delete;

    std::int32_t readInt32() { return static_cast<std::int32_t>(readUnsigned(4)); }
    std::uint16_t readUInt16() { return static_cast<std::uint16_t>(readUnsigned(2)); }

    // Replaces out with the next count bytes, going on across chunk borders. At the end of the
    // file out simply stays shorter.
    void readInto(std::string &out, size_t count)
    {
        out.clear();
        // The bytes still unread, counted from the start of the buffer less those consumed. They
        // cap the reservation: a length of 60000 with 10 bytes left reserves 10. The lower bound
        // of zero covers a file that has grown since its size was taken.
        const std::int64_t expected = std::max<std::int64_t>(0, m_sizeLeft - static_cast<std::int64_t>(m_pos));
        out.reserve(std::min(count, static_cast<size_t>(expected)));
        while (count > 0 && fill()) {
            const size_t n = std::min(count, m_end - m_pos);
            out.append(m_buffer.data() + m_pos, n);
            m_pos += n;
            count -= n;
        }
    }

    void skip(size_t count)
    {
        while (count > 0 && fill()) {
            const size_t n = std::min(count, m_end - m_pos);
            m_pos += n;
            count -= n;
        }
    }

    // The bytes the file has beyond those read, as far as its size told.
    std::int64_t remaining() const { return std::max<std::int64_t>(0, m_sizeLeft - static_cast<std::int64_t>(m_pos)); }

    // The checksum of every byte read so far.
    std::uint64_t prefixChecksum() const
    {
        XXH3_state_t *copy = XXH3_createState();
        XXH3_copyState(copy, m_hash);
        XXH3_64bits_update(copy, m_buffer.data(), m_pos);
        const std::uint64_t checksum = XXH3_64bits_digest(copy);
        XXH3_freeState(copy);
        return checksum;
    }

    // Tells a read error from an ordinary end of file. Both give the same zeros and short strings,
    // so the caller has to ask here before it trusts what it read.
    bool failed() const { return m_failed; }

private:
    static constexpr size_t kChunk = size_t{1} << 20;

    // True when a byte is there to read, reading the next chunk if needed.
    bool fill()
    {
        if (m_pos < m_end)
            return true;
        if (m_atEnd)
            return false;
        // Every byte passes the checksum once, as its chunk is left.
        XXH3_64bits_update(m_hash, m_buffer.data(), m_end);
        m_sizeLeft -= static_cast<std::int64_t>(m_end);
        m_pos = m_end = 0;
        const qint64 n = m_file.read(m_buffer.data(), static_cast<qint64>(m_buffer.size()));
        if (n < 0)
            m_failed = true;
        if (n <= 0) {
            m_atEnd = true;
            return false;
        }
        m_end = static_cast<size_t>(n);
        return true;
    }

    std::uint32_t readUnsigned(int width)
    {
        std::uint32_t value = 0;
        // The usual case, with the whole number in the buffer. m_pos never passes m_end, so the
        // unsigned difference cannot wrap.
        if (m_end - m_pos >= static_cast<size_t>(width)) {
            for (int i = 0; i < width; ++i)
                value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_buffer[m_pos++])) << (8 * i);
            return value;
        }
        // Across a chunk's end; a number that the end of the file cuts short
        // reads as zero.
        for (int i = 0; i < width; ++i) {
            // The bytes already gathered are dropped: with three bytes left, readInt32 gives 0 and
            // not a partial value.
            if (!fill())
                return 0;
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_buffer[m_pos++])) << (8 * i);
        }
        return value;
    }

    QFile &m_file;
    std::int64_t m_sizeLeft; // the file's bytes from the start of the buffer on
    std::string m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    XXH3_state_t *m_hash;
};

// A whole file's bytes read through a ByteReader, with what the extension
// block needs of them.
class MemoryReader final
{
public:
    explicit MemoryReader(std::string_view bytes)
        : m_bytes(bytes)
        , m_in(bytes)
    {
    }
    std::int32_t readInt32() { return m_in.readInt32(); }
    std::uint16_t readUInt16() { return m_in.readUInt16(); }
    void readInto(std::string &out, size_t count) { m_in.readInto(out, count); }
    void skip(size_t count) { m_in.skip(count); }
    std::int64_t remaining() const { return static_cast<std::int64_t>(m_in.remaining()); }
    std::uint64_t prefixChecksum() const { return ExtensionChecksum(m_bytes.substr(0, m_in.position())); }

private:
    std::string_view m_bytes;
    ByteReader m_in;
};

// Reads the fields after the count; each string is read straight into its
// place in the result.
template<typename Reader> void ReadItems(Reader &in, std::int32_t count, bool viewer, HelpFileContents &contents)
{
    const auto readString = [&in, viewer](std::string &s) {
        const size_t length = in.readUInt16();
        in.readInto(s, length);
        if (viewer)
            s.resize(length, '\0');
    };
    auto &items = contents.items;
    items.resize(static_cast<size_t>(count));
    for (auto &item : items)
        readString(item.text);
    for (auto &item : items)
        readString(item.title);
    for (auto &item : items)
        item.level = in.readInt32();
    if (viewer) {
        // The viewer keeps neither, but the extension block comes after them.
        in.skip(8 * items.size());
        in.skip(in.readUInt16());
        return;
    }
    for (auto &item : items) {
        item.format.tabSpaces = in.readInt32();
        item.format.wordWrap = in.readInt32();
    }
    in.readInto(contents.helpTitle, in.readUInt16());
}

// Reads an extension block after the help title, if one is there, and opens
// the code page it names. A refusal says why.
template<typename Reader> std::optional<ReadStatus> ReadExtension(Reader &in, ReadResult &result)
{
    const std::uint64_t checksum = in.prefixChecksum();
    std::string block;
    in.readInto(block, kExtensionHeaderSize);
    if (block.size() < kExtensionHeaderSize || !std::string_view(block).starts_with(kExtensionTag))
        return std::nullopt;
    std::uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(block[6 + i])) << (8 * i);
    if (length > kExtensionHeaderSize) {
        if (static_cast<std::int64_t>(length - kExtensionHeaderSize) > in.remaining())
            return std::nullopt;
        std::string rest;
        in.readInto(rest, length - kExtensionHeaderSize);
        block += rest;
    }
    const ExtensionReading reading = ReadExtensionBlock(block, checksum);
    if (reading.kind == ExtensionReading::Kind::None)
        return std::nullopt;
    if (reading.kind == ExtensionReading::Kind::Block && !reading.codePageName.empty()) {
        CodePageOpening opened = CodePage::Open(reading.codePageName);
        if (opened.page) {
            result.contents.codePage = std::move(opened.page);
            return std::nullopt;
        }
        result.reason = opened.error;
    } else if (reading.kind == ExtensionReading::Kind::Block) {
        return std::nullopt;
    } else {
        result.reason = reading.reason;
    }
    result.contents = {};
    return ReadStatus::Unusable;
}

// The refusals every read shares, from the count and the file's size.
std::optional<ReadStatus> RefuseCount(std::int32_t count, std::int64_t fileSize, bool viewer)
{
    if (count <= 0 || (viewer && fileSize < 4))
        return ReadStatus::NoItems;
    if (static_cast<std::int64_t>(count) > MostItemsIn(fileSize))
        return ReadStatus::TooManyItems;
    return std::nullopt;
}

// Reads the items, turning a failed allocation into a refusal: a count
// that the file can hold may still be more than the memory can.
template<typename Reader>
std::optional<ReadStatus> ReadItemsOrRefuse(Reader &in, std::int32_t count, bool viewer, HelpFileContents &contents)
{
    try {
        ReadItems(in, count, viewer, contents);
    } catch (const std::bad_alloc &) {
        contents = {};
        return ReadStatus::TooManyItems;
    }
    return std::nullopt;
}

// The extension block for source's code page, after bytes whose checksum
// is prefixChecksum; empty when the source names no page.
std::string ExtensionFor(const HelpFileSource &source, const std::function<std::uint64_t()> &prefixChecksum)
{
    const std::shared_ptr<const CodePage> page = source.codePage();
    if (!page)
        return {};
    return LayOutExtensionBlock(prefixChecksum(),
                                {{static_cast<std::uint16_t>(ExtensionFieldTag::CodePage), page->name()}});
}

// Lays the source out at the end of out. After each field, flush(false)
// may hand the bytes so far over and clear out; flush(true) ends the file.
// checksum() gives that of every byte laid out so far, handed over or not.
// False when a flush fails.
template<typename Flush>
bool LayOut(const HelpFileSource &source, std::string &out, Flush flush, const std::function<std::uint64_t()> &checksum)
{
    const size_t count = source.count();
    PutInt32(out, static_cast<std::int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        // The length goes in front once the text is there.
        const size_t at = out.size();
        PutUInt16(out, 0);
        source.appendText(i, out);
        const auto length = static_cast<std::uint16_t>(out.size() - at - 2);
        out[at] = static_cast<char>(length & 0xFF);
        out[at + 1] = static_cast<char>(length >> 8);
        if (!flush(false))
            return false;
    }
    for (size_t i = 0; i < count; ++i) {
        PutString(out, source.title(i));
        if (!flush(false))
            return false;
    }
    for (size_t i = 0; i < count; ++i) {
        PutInt32(out, source.level(i));
        if (!flush(false))
            return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const ItemFormat format = source.format(i);
        PutInt32(out, format.tabSpaces);
        PutInt32(out, format.wordWrap);
        if (!flush(false))
            return false;
    }
    PutString(out, source.helpTitle());
    out += ExtensionFor(source, checksum);
    return flush(true);
}

} // namespace

std::int64_t MostItemsIn(std::int64_t fileSize)
{
    return std::max<std::int64_t>(1, (fileSize - 6) / 16);
}

ReadResult ParseHelpFile(std::string_view bytes, ReadMode mode)
{
    ReadResult result;
    result.fileSize = static_cast<std::int64_t>(bytes.size());
    const bool viewer = mode == ReadMode::Viewer;
    MemoryReader in(bytes);
    const std::int32_t count = in.readInt32();
    if (const auto refused = RefuseCount(count, result.fileSize, viewer)) {
        result.status = *refused;
        return result;
    }
    if (const auto refused = ReadItemsOrRefuse(in, count, viewer, result.contents)) {
        result.status = *refused;
        return result;
    }
    if (const auto refused = ReadExtension(in, result))
        result.status = *refused;
    return result;
}

ReadResult ReadHelpFile(const QString &path, ReadMode mode)
{
    ReadResult result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (!info.isFile()) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    // Opened without waiting and looked at again once open: a name that has
    // become a named pipe meanwhile must not block the open or the reads.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        result.status = ReadStatus::NotAFile;
        return result;
    }
    QFile file;
    // Unbuffered: the reader reads in chunks of its own, straight into the
    // strings, so the file's bytes are never held whole beside them.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        result.status = ReadStatus::Unreadable;
        return result;
    }
    const bool viewer = mode == ReadMode::Viewer;
    result.fileSize = file.size();
    FileChunkReader in(file, result.fileSize);
    const std::int32_t count = in.readInt32();
    if (in.failed()) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    if (const auto refused = RefuseCount(count, result.fileSize, viewer)) {
        result.status = *refused;
        return result;
    }
    if (const auto refused = ReadItemsOrRefuse(in, count, viewer, result.contents)) {
        result.status = *refused;
        return result;
    }
    const std::optional<ReadStatus> unusable = in.failed() ? std::nullopt : ReadExtension(in, result);
    if (unusable) {
        result.status = *unusable;
        return result;
    }
    if (in.failed()) {
        result = {};
        result.status = ReadStatus::Unreadable;
    }
    return result;
}

QString ReadErrorText(ReadStatus status, const QString &path)
{
    switch (status) {
    case ReadStatus::Ok: return {};
    case ReadStatus::NoItems: return QCoreApplication::translate("HelpFile", "Cannot open... no items");
    case ReadStatus::TooManyItems:
        //: %1 is the file's path.
        return QCoreApplication::translate("HelpFile", "%1: the file is damaged (its item count is too large)")
            .arg(path);
    case ReadStatus::Missing: return QCoreApplication::translate("HelpFile", "%1: no such file").arg(path);
    case ReadStatus::NotAFile: {
        // Says what it is, so that a pipe or a device is recognised.
        const QString kind = NonFileKind(path);
        //: %1 is the file's path, %2 what it is instead (a folder, a named pipe).
        return kind.isEmpty() ? QCoreApplication::translate("HelpFile", "%1: not a regular file").arg(path)
                              : QCoreApplication::translate("HelpFile", "%1: not a regular file (%2)").arg(path, kind);
    }
    case ReadStatus::Unreadable:
        return QCoreApplication::translate("HelpFile", "%1: the file cannot be read").arg(path);
    case ReadStatus::Unusable: return QCoreApplication::translate("HelpFile", "%1: the file cannot be read").arg(path);
    }
    return {};
}

QString ReadErrorText(const ReadResult &read, const QString &path)
{
    if (read.status == ReadStatus::Unusable && !read.reason.isEmpty()) {
        //: %1 is the file's path, %2 the reason, such as "unknown code page KOI9"
        return QCoreApplication::translate("qv::core::HelpFile", "%1: the file cannot be read: %2")
            .arg(path, read.reason);
    }
    return ReadErrorText(read.status, path);
}

std::shared_ptr<const CodePage> FileCodePage(const HelpFileContents &contents, std::shared_ptr<const CodePage> fallback)
{
    if (contents.codePage)
        return contents.codePage;
    return fallback;
}

EncodeResult CheckHelpFile(const HelpFileSource &source)
{
    EncodeResult result;
    const size_t count = source.count();
    for (size_t i = 0; i < count; ++i) {
        //: %1 is the item's number, %2 the largest size in bytes.
        const char *which =
            source.text(i).size() > kMaxStringBytes
                ? QT_TRANSLATE_NOOP("HelpFile", "The text of item %1 is longer than %2 bytes and cannot be saved")
            //: %1 is the item's number, %2 the largest size in bytes.
            : source.title(i).size() > kMaxStringBytes
                ? QT_TRANSLATE_NOOP("HelpFile", "The title of item %1 is longer than %2 bytes and cannot be saved")
                : nullptr;
        if (which != nullptr) {
            result.ok = false;
            result.badItem = static_cast<int>(i + 1);
            result.error = QCoreApplication::translate("HelpFile", which).arg(i + 1).arg(kMaxStringBytes);
            return result;
        }
    }
    if (source.helpTitle().size() > kMaxStringBytes) {
        result.ok = false;
        result.error =
            QCoreApplication::translate("HelpFile", "The help title is longer than %1 bytes and cannot be saved")
                .arg(kMaxStringBytes);
    }
    return result;
}

bool StreamHelpFile(const HelpFileSource &source, ByteSink &sink)
{
    // The piece starts at the least the file can take (16 bytes an item)
    // and grows with what is written, up to a little over kPiece: a small
    // file costs a small buffer, a large one a piece of a megabyte.
    constexpr size_t kPiece = size_t{1} << 20;
    std::string out;
    out.reserve(std::min(kPiece + kMaxStringBytes + 16, 6 + 16 * source.count() + source.helpTitle().size()));
    // The checksum of what was handed over, kept only for a block.
    const bool block = source.codePage() != nullptr;
    std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> handed(block ? XXH3_createState() : nullptr,
                                                                    &XXH3_freeState);
    if (handed)
        XXH3_64bits_reset(handed.get());
    const auto checksum = [&out, &handed]() {
        XXH3_64bits_update(handed.get(), out.data(), out.size());
        const std::uint64_t sum = XXH3_64bits_digest(handed.get());
        XXH3_64bits_reset(handed.get()); // used once, at the end
        return sum;
    };
    // Hands the piece over once it is full (or at the end, when forced).
    return LayOut(
        source, out,
        [&out, &sink, &handed](bool force) {
            if (out.empty() || (!force && out.size() < kPiece))
                return true;
            if (handed && !force)
                XXH3_64bits_update(handed.get(), out.data(), out.size());
            const bool written = sink.write(out);
            out.clear();
            return written;
        },
        checksum);
}

void AppendHelpFile(const HelpFileSource &source, std::string &out)
{
    const size_t start = out.size();
    LayOut(
        source, out, [](bool) { return true; },
        [&out, start]() { return ExtensionChecksum(std::string_view(out).substr(start)); });
}

EncodeResult EncodeHelpFile(const HelpFileContents &contents)
{
    const ContentsSource source(contents);
    EncodeResult result = CheckHelpFile(source);
    if (!result.ok)
        return result;
    // Laid out in place, in a string of the file's exact size.
    const auto &items = contents.items;
    size_t size = 4 + 12 * items.size() + 2 + contents.helpTitle.size();
    for (const auto &item : items)
        size += 4 + item.text.size() + item.title.size();
    result.bytes.reserve(size);
    LayOut(
        source, result.bytes, [](bool) { return true; }, [&result]() { return ExtensionChecksum(result.bytes); });
    return result;
}

WriteResult WriteHelpFile(const QString &path, const HelpFileContents &contents, SpecialTarget special)
{
    return WriteHelpFile(path, ContentsSource(contents), special);
}

WriteResult WriteHelpFile(const QString &path, const HelpFileSource &source, SpecialTarget special)
{
    const EncodeResult checked = CheckHelpFile(source);
    if (!checked.ok)
        return {false, checked.error};
    return WriteFileAtomically(
        path, [&source](ByteSink &sink) { return StreamHelpFile(source, sink); }, special);
}

} // namespace qv::core
