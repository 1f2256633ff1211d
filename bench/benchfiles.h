// SPDX-License-Identifier: MIT
// The large help files the scale benchmarks open: items of about 500 bytes,
// every topic followed by three notes, made once per size and kept in a
// folder of their own; and the floors each operation is measured beside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::bench {

struct BenchFiles
{
    std::string qvl;      // the help file
    std::string markdown; // the same items as a Markdown outline for qvl build
    std::int64_t qvlBytes = 0;
};

// The files for count items, made when missing. The folder is
// QUORVEL_BENCH_DATA, else bench-data beside the running program.
BenchFiles FilesFor(int count);
// A help file of count items of the same shape and about the same size in
// UTF-8, every line holding characters of two to four bytes, named as
// UTF-8 in its extension block; made when missing (no Markdown).
BenchFiles Utf8FilesFor(int count);
// A file of count items whose strings are all empty (16 bytes an item),
// made when missing.
std::string EmptyItemsFile(int count);
// A folder for files the benchmarks write.
std::string ScratchFolder();
// Removes this process's scratch folder and what the cases wrote there.
void RemoveScratchFolder();

// The floor of reading a help file: the whole file read at once and every
// string copied into an allocation of its own, as a plain C program would.
struct CParsed
{
    std::vector<char *> texts;
    std::vector<char *> titles;
    std::vector<std::uint16_t> textLengths;
    std::vector<std::int32_t> levels;
    std::vector<std::int32_t> formats;
    char *helpTitle = nullptr;
    ~CParsed();
};
void CParse(const std::string &path, CParsed &out);
// The floor of saving: the file's bytes read and written to target.
void CopyFile(const std::string &source, const std::string &target);
// cat: the file's bytes read and written to /dev/null.
void CatFile(const std::string &path);
// Writes size bytes of zeros to target.
void WriteBytes(const std::string &target, std::int64_t size);

// The peak resident memory of this process since the last ResetPeakMemory,
// and the memory resident now, in bytes.
void ResetPeakMemory();
std::int64_t PeakMemory();
std::int64_t ResidentMemory();

} // namespace qv::bench
