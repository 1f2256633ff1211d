// SPDX-License-Identifier: MIT
#include "extensionblock.h"

#include <QCoreApplication>

#include <xxhash.h>

namespace qv::core {

namespace {

// The byte at offset i lands at bit 8 * i, so the bytes 34 12 read as 0x1234. Nothing is checked
// here: the caller makes sure that at + width stays within bytes.
std::uint64_t ReadLittleEndian(std::string_view bytes, size_t at, size_t width)
{
    std::uint64_t value = 0;
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void PutLittleEndian(std::string &out, std::uint64_t value, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::uint64_t ExtensionChecksum(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::string LayOutExtensionBlock(std::uint64_t prefixChecksum, const std::vector<ExtensionField> &fields,
                                 std::uint16_t version)
{
    std::string block(kExtensionTag);
    PutLittleEndian(block, version, 2);
    const size_t lengthAt = block.size();
    // Holds the place of the length, which is known only once the fields are laid out and is then
    // written over these four bytes.
    PutLittleEndian(block, 0, 4);
    PutLittleEndian(block, prefixChecksum, 8);
    for (const ExtensionField &field : fields) {
        PutLittleEndian(block, field.tag, 2);
        PutLittleEndian(block, field.value.size(), 2);
        block += field.value;
    }
    // Counts the whole block, header included: 18 bytes without fields, 27 with one field holding
    // "UTF-8" (18 + 2 + 2 + 5).
    const auto length = static_cast<std::uint32_t>(block.size());
    for (size_t i = 0; i < 4; ++i)
        block[lengthAt + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return block;
}

ExtensionReading ReadExtensionBlock(std::string_view tail, std::uint64_t prefixChecksum)
{
    ExtensionReading reading;
    // The size test also keeps the header reads at offsets 4, 6 and 10 inside tail.
    if (tail.size() < kExtensionHeaderSize || tail.substr(0, kExtensionTag.size()) != kExtensionTag)
        return reading;
    const auto version = static_cast<std::uint16_t>(ReadLittleEndian(tail, 4, 2));
    const std::uint64_t length = ReadLittleEndian(tail, 6, 4);
    const std::uint64_t checksum = ReadLittleEndian(tail, 10, 8);
    // Only a block written for exactly these bytes before it counts; any
    // other bytes there are ignored, as every reader ignores them.
    if (checksum != prefixChecksum || length < kExtensionHeaderSize || length > tail.size())
        return reading;

    // From here on the block counts as a true one, so an early return reports it as refused; only
    // a walk through all the fields turns this into Block.
    reading.kind = ExtensionReading::Kind::Refused;
    if (version != kExtensionVersion) {
        //: %1 is a number
        reading.reason = QCoreApplication::translate("qv::core::HelpFile",
                                                     "its extension block is of version %1, which this program "
                                                     "cannot read")
                             .arg(version);
        return reading;
    }
    // Bounded by the block's own length, not by tail, so bytes after the block are never parsed as
    // fields.
    const std::string_view fields =
        tail.substr(kExtensionHeaderSize, static_cast<size_t>(length) - kExtensionHeaderSize);
    for (size_t at = 0; at < fields.size();) {
        if (fields.size() - at < 4) {
            reading.reason = QCoreApplication::translate("qv::core::HelpFile", "its extension block is damaged");
            return reading;
        }
        const auto tag = static_cast<std::uint16_t>(ReadLittleEndian(fields, at, 2));
        const auto size = static_cast<size_t>(ReadLittleEndian(fields, at + 2, 2));
        at += 4;
        // at never exceeds fields.size() here, so the subtraction cannot wrap.
        if (fields.size() - at < size) {
            reading.reason = QCoreApplication::translate("qv::core::HelpFile", "its extension block is damaged");
            return reading;
        }
        // Other tags are skipped by their size; if the code page is named twice, the last one
        // wins.
        if (tag == static_cast<std::uint16_t>(ExtensionFieldTag::CodePage))
            reading.codePageName.assign(fields.substr(at, size));
        at += size;
    }
    reading.kind = ExtensionReading::Kind::Block;
    reading.reason.clear();
    return reading;
}

} // namespace qv::core
