// SPDX-License-Identifier: MIT
// The extension block a help file may carry after its help title, where
// readers that do not know it stop reading. It names what the plain layout
// cannot say, such as the code page of the file's strings.
//
// Layout (little-endian):
//   4 bytes  the tag "QVLX"
//   uint16   the block's version (1)
//   uint32   the block's length in bytes, from its tag to its end
//   uint64   the XXH3 64-bit checksum of every byte of the file before the
//            block, so that bytes left behind by a writer that does not
//            shorten the file are never taken for a block
//   fields   each a uint16 tag, a uint16 length and that many bytes; a
//            reader skips the fields it does not know
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

inline constexpr std::string_view kExtensionTag = "QVLX";
inline constexpr std::uint16_t kExtensionVersion = 1;
inline constexpr size_t kExtensionHeaderSize = 4 + 2 + 4 + 8;

// The fields this version knows.
enum class ExtensionFieldTag : std::uint16_t {
    CodePage = 1, // the iconv name of the code page the strings are in ("UTF-8")
};

struct ExtensionField
{
    std::uint16_t tag = 0;
    std::string value;
};

// The checksum a block carries for the bytes before it.
std::uint64_t ExtensionChecksum(std::string_view bytes);

// The block's bytes for the given fields, for a file whose bytes before it
// have the checksum prefixChecksum.
std::string LayOutExtensionBlock(std::uint64_t prefixChecksum, const std::vector<ExtensionField> &fields,
                                 std::uint16_t version = kExtensionVersion);

// What the bytes after the help title say.
struct ExtensionReading
{
    enum class Kind {
        None,    // no block (nothing there, other bytes, or a stale block whose checksum does not match)
        Block,   // a block of this version: its code page, if it names one
        Refused, // a true block this program cannot read (a later version, damaged fields)
    };
    Kind kind = Kind::None;
    std::string codePageName; // empty when the block names none
    QString reason;           // why it is refused
};

// Reads a block at the start of tail, given the checksum of the file's bytes
// before it.
ExtensionReading ReadExtensionBlock(std::string_view tail, std::uint64_t prefixChecksum);

} // namespace qv::core
