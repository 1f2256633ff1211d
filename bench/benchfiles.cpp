// SPDX-License-Identifier: MIT
#include "benchfiles.h"

#include "core/codepage.h"
#include "core/helpfile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <stdexcept>
#include <unistd.h>

namespace qv::bench {

namespace {

namespace fs = std::filesystem;

// Builds test help files on disk and offers plain read, copy and write routines plus memory
// readings to set beside the real operations. FilesFor, Utf8FilesFor and EmptyItemsFile share one
// pattern: derive a name from the item count, return the file if it exists, otherwise write it
// under a ".part" name and rename it. CParse walks the same byte layout that MakeQvl lays down, so
// the two must change together. The data folder is worked out anew on each request and holds both
// the kept files and the per-process scratch folder. ResetPeakMemory has to come before the work
// whose peak PeakMemory is to report.
fs::path DataFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char *folder = std::getenv("QUORVEL_BENCH_DATA"); folder != nullptr && *folder != '\0')
        return folder;
    // Resolving the link gives the program's real path, so the folder doesn't depend on the
    // working directory.
    return fs::canonical("/proc/self/exe").parent_path() / "bench-data";
}

// Item i (0-based): a topic every fourth item, with three notes after it.
std::string Title(int i)
{
    return (i % 4 == 0 ? "Topic " : "Note ") + std::to_string(i) + " of the product's help";
}

// Six lines of about 80 characters, which vary only in their numbers. Item 0 comes to 6 x 79
// characters plus five line breaks of two bytes, 484 bytes, far below what a 16-bit length can
// hold.
std::vector<std::string> TextLines(int i)
{
    std::vector<std::string> lines;
    for (int l = 0; l < 6; ++l) {
        lines.push_back("Line " + std::to_string(l) + " of item " + std::to_string(i) +
                        ": The Quick brown fox jumps over the lazy dog, again and Again.");
    }
    return lines;
}

// Low byte first: 500 is 0x01F4 and goes out as F4 01. Bits above the sixteenth are dropped, so a
// string length passed here must not exceed 65535.
void PutUInt16(std::string &out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutInt32(std::string &out, std::int32_t v)
{
    // The shifts work on the unsigned value, so a negative number gives its two's complement
    // bytes: -1 becomes four FF bytes.
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
}

// The layout is column by column, not item by item: the count, all texts, all titles, all levels,
// all format pairs, then the help title. Strings carry a 16-bit length and no terminator; the
// other numbers take four bytes.
void MakeQvl(const fs::path &path, int count)
{
    // The part file lies in the same folder, so the rename stays within one file system. A run
    // stopped midway leaves only the part file, which the next run truncates and writes again.
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        std::string block;
        PutInt32(block, count);
        const auto flush = [&] {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        };
        for (int i = 0; i < count; ++i) {
            std::string text;
            for (const std::string &line : TextLines(i))
                text += (text.empty() ? "" : "\r\n") + line;
            PutUInt16(block, static_cast<unsigned>(text.size()));
            block += text;
            // Writing out at about 1 MiB keeps the memory used here small whatever the count.
            if (block.size() > (1u << 20))
                flush();
        }
        for (int i = 0; i < count; ++i) {
            const std::string title = Title(i);
            PutUInt16(block, static_cast<unsigned>(title.size()));
            block += title;
            if (block.size() > (1u << 20))
                flush();
        }
        // Level 0 is a topic and 1 a note below it, by the same i % 4 test that Title uses.
        for (int i = 0; i < count; ++i)
            PutInt32(block, i % 4 == 0 ? 0 : 1);
        for (int i = 0; i < count; ++i) {
            PutInt32(block, 8);
            PutInt32(block, 1);
        }
        const std::string help = "Scale Help";
        PutUInt16(block, static_cast<unsigned>(help.size()));
        block += help;
        flush();
    }
    // The inner block has ended, so the stream is flushed and closed before the file gets its
    // final name.
    fs::rename(part, path);
}

void MakeMarkdown(const fs::path &path, int count)
{
    const fs::path part = path.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        std::string block;
        for (int i = 0; i < count; ++i) {
            // The heading depth mirrors the levels in MakeQvl: one # for level 0, two for level 1.
            block += (i % 4 == 0 ? "# " : "## ") + Title(i) + "\n\n";
            for (const std::string &line : TextLines(i))
                block += line + "\n";
            block += "\n";
            if (block.size() > (1u << 20)) {
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
                block.clear();
            }
        }
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    fs::rename(part, path);
}

// The name must include its colon, because the number is parsed right after it; atoll skips the
// blanks and stops at the unit. The kernel reports kB, so a line with 2048 kB gives 2097152. A
// field that isn't found gives 0.
std::int64_t StatusField(const char *name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line)) {
        if (line.compare(0, length, name) == 0)
            return std::atoll(line.c_str() + length) * 1024;
    }
    return 0;
}

} // namespace

// An existing file is reused by name alone, without a look at its contents. After a change to the
// generated texts or layout, the old files must be deleted to take effect.
BenchFiles FilesFor(int count)
{
    const fs::path folder = DataFolder();
    fs::create_directories(folder);
    BenchFiles files;
    const fs::path qvl = folder / ("scale-" + std::to_string(count) + ".qvl");
    const fs::path markdown = folder / ("scale-" + std::to_string(count) + ".md");
    if (!fs::exists(qvl))
        MakeQvl(qvl, count);
    if (!fs::exists(markdown))
        MakeMarkdown(markdown, count);
    files.qvl = qvl.string();
    files.markdown = markdown.string();
    files.qvlBytes = static_cast<std::int64_t>(fs::file_size(qvl));
    return files;
}

namespace {

// The UTF-8 items, made as the writer asks for them.
class Utf8Items final : public core::HelpFileSource
{
public:
    explicit Utf8Items(int count)
        : m_count(count)
        , m_page(core::CodePage::ForName("UTF-8"))
    {
    }
    size_t count() const override { return static_cast<size_t>(m_count); }
    // The reference points to one buffer that the next call overwrites, so a caller must finish
    // with a text before asking for another. Titles have their own buffer, so a text and a title
    // can be held together.
    const std::string &text(size_t position) const override
    {
        const int i = static_cast<int>(position);
        m_text.clear();
        for (int l = 0; l < 6; ++l) {
            m_text += (l == 0 ? "" : "\r\n");
            // The literals are split after \xBC because a hex escape takes in all hex digits that
            // follow, and the c and b of the next letters would count as such.
            m_text += "Zeile " + std::to_string(l) + " von " + std::to_string(i) +
                      ": Der fl\xC3\xBC"
                      "chtige Fuchs \xE2\x9C\x93 \xE5\x94\xAF\xE7\x84\xB6 \xF0\x9F\x98\x80 "
                      "springt \xC3\xBC"
                      "ber den Hund, again.";
        }
        return m_text;
    }
    const std::string &title(size_t position) const override
    {
        const int i = static_cast<int>(position);
        m_title =
            (i % 4 == 0 ? "Thema \xE5\x94\xAF " : "Notiz \xE2\x9C\x93 ") + std::to_string(i) + " der Hilfe \xC3\xBC";
        return m_title;
    }
    std::int32_t level(size_t position) const override { return position % 4 == 0 ? 0 : 1; }
    core::ItemFormat format(size_t) const override { return {8, 1}; }
    const std::string &helpTitle() const override { return m_help; }
    std::shared_ptr<const core::CodePage> codePage() const override { return m_page; }

private:
    int m_count;
    std::shared_ptr<const core::CodePage> m_page;
    std::string m_help = "Scale Help \xE2\x9C\x93";
    // Mutable, since the const accessors rebuild these strings on each call.
    mutable std::string m_text;
    mutable std::string m_title;
};

} // namespace

BenchFiles Utf8FilesFor(int count)
{
    const fs::path folder = DataFolder();
    fs::create_directories(folder);
    const fs::path qvl = folder / ("scale-utf8-" + std::to_string(count) + ".qvl");
    if (!fs::exists(qvl)) {
        const fs::path part = qvl.string() + ".part";
        // A failed write throws before the rename, so it can't leave a file that later runs would
        // take as finished.
        if (!core::WriteHelpFile(QString::fromStdString(part.string()), Utf8Items(count)).ok)
            throw std::runtime_error("cannot write " + part.string());
        fs::rename(part, qvl);
    }
    BenchFiles files;
    files.qvl = qvl.string();
    files.qvlBytes = static_cast<std::int64_t>(fs::file_size(qvl));
    return files;
}

std::string EmptyItemsFile(int count)
{
    const fs::path folder = DataFolder();
    fs::create_directories(folder);
    const fs::path path = folder / ("empty-" + std::to_string(count) + ".qvl");
    if (!fs::exists(path)) {
        const fs::path part = path.string() + ".part";
        {
            std::string bytes;
            PutInt32(bytes, count);
            // Two zero bytes of length for each text and two for each title.
            bytes.append(static_cast<size_t>(count) * 4, '\0');
            for (int i = 0; i < count; ++i)
                PutInt32(bytes, i % 4 == 0 ? 0 : 1);
            // Eight zero bytes for each format pair, then the help title's zero length. With the
            // count and levels, 1000 items make 4 + 4000 + 4000 + 8000 + 2 = 16006 bytes.
            bytes.append(static_cast<size_t>(count) * 8 + 2, '\0');
            std::ofstream(part, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        fs::rename(part, path);
    }
    return path.string();
}

// The process id keeps runs side by side apart. Repeated calls give the same folder, and creating
// one that exists does no harm.
std::string ScratchFolder()
{
    const fs::path folder = DataFolder() / ("scratch-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder.string();
}

void RemoveScratchFolder()
{
    // With an error code, a failed removal doesn't throw.
    std::error_code ignored;
    fs::remove_all(DataFolder() / ("scratch-" + std::to_string(getpid())), ignored);
}

// The strings come from malloc in CParse, hence free. The object must stay the only holder of
// these pointers.
CParsed::~CParsed()
{
    for (char *p : texts)
        std::free(p);
    for (char *p : titles)
        std::free(p);
    std::free(helpTitle);
}

// Expects a newly made out, since its pointers are overwritten without being freed. One cursor
// moves through the buffer, so the reads must keep the order of the layout. Bytes after the help
// title are left unparsed.
void CParse(const std::string &path, CParsed &out)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("cannot open " + path);
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    auto *buffer = static_cast<unsigned char *>(std::malloc(static_cast<size_t>(size)));
    if (std::fread(buffer, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
        throw std::runtime_error("cannot read " + path);
    std::fclose(file);

    const unsigned char *p = buffer;
    const auto u16 = [&p] {
        const unsigned v = p[0] | (p[1] << 8);
        p += 2;
        return v;
    };
    // Strings of odd length leave the numbers unaligned, so they are copied out rather than read
    // through a cast pointer.
    const auto i32 = [&p] {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        p += 4;
        return v;
    };
    // The extra byte holds a terminator the file doesn't store; an empty string still gets an
    // allocation of its own.
    const auto str = [&p, &u16](std::uint16_t *length) {
        const unsigned n = u16();
        char *s = static_cast<char *>(std::malloc(n + 1));
        std::memcpy(s, p, n);
        s[n] = '\0';
        p += n;
        if (length != nullptr)
            *length = static_cast<std::uint16_t>(n);
        return s;
    };
    const int count = i32();
    out.texts.resize(static_cast<size_t>(count));
    out.textLengths.resize(static_cast<size_t>(count));
    out.titles.resize(static_cast<size_t>(count));
    out.levels.resize(static_cast<size_t>(count));
    out.formats.resize(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i)
        out.texts[static_cast<size_t>(i)] = str(&out.textLengths[static_cast<size_t>(i)]);
    for (int i = 0; i < count; ++i)
        out.titles[static_cast<size_t>(i)] = str(nullptr);
    // Levels and formats are plain 32-bit arrays in the file and are copied whole. Item i's format
    // pair lands at 2i and 2i + 1.
    std::memcpy(out.levels.data(), p, 4 * static_cast<size_t>(count));
    p += 4 * static_cast<size_t>(count);
    std::memcpy(out.formats.data(), p, 8 * static_cast<size_t>(count));
    p += 8 * static_cast<size_t>(count);
    out.helpTitle = str(nullptr);
    std::free(buffer);
}

void CopyFile(const std::string &source, const std::string &target)
{
    const int in = open(source.c_str(), O_RDONLY);
    const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot copy " + source);
    std::vector<char> buffer(1 << 17);
    for (;;) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        if (write(out, buffer.data(), static_cast<size_t>(n)) != n)
            throw std::runtime_error("cannot write " + target);
    }
    close(in);
    close(out);
}

void CatFile(const std::string &path)
{
    // Sharing the loop with CopyFile gives both the same 128 KiB reads.
    CopyFile(path, "/dev/null");
}

void WriteBytes(const std::string &target, std::int64_t size)
{
    const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        throw std::runtime_error("cannot write " + target);
    // The vector starts out zeroed, which supplies the bytes written.
    std::vector<char> buffer(1 << 17);
    while (size > 0) {
        // The last piece is shortened to fit: 300000 bytes go out as 131072, 131072 and 37856. A
        // size of 0 leaves an empty file.
        const auto n = static_cast<size_t>(std::min<std::int64_t>(size, static_cast<std::int64_t>(buffer.size())));
        if (write(out, buffer.data(), n) != static_cast<ssize_t>(n))
            throw std::runtime_error("cannot write " + target);
        size -= static_cast<std::int64_t>(n);
    }
    close(out);
}

void ResetPeakMemory()
{
    // Hands free heap pages back to the system first, so the new peak starts from memory really in
    // use.
    malloc_trim(0);
    // Writing 5 makes Linux set the peak back to the current resident size, not to zero.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::int64_t PeakMemory()
{
    return StatusField("VmHWM:");
}

std::int64_t ResidentMemory()
{
    return StatusField("VmRSS:");
}

} // namespace qv::bench
