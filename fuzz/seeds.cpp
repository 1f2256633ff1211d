// SPDX-License-Identifier: MIT
// Writes the seed corpus of the fuzz targets with the program's own writers:
// help files from the file writer (whole and cut short), Markdown from the
// Markdown export, and text in each code page from its encoder.
// Usage: fuzz_seeds FOLDER (it fills FOLDER/helpfile, viewer, export,
// markdown and codepage).
#include "cli/markdownexport.h"
#include "core/codepage.h"
#include "core/extensionblock.h"
#include "core/helpfile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using qv::core::HelpFileContents;
using qv::core::HelpItem;

struct Document
{
    const char *name;
    HelpFileContents contents;
};

std::vector<Document> Documents()
{
    std::vector<Document> docs;
    docs.push_back({"new", {{HelpItem{"First Topic", "", 0, {0, 0}}}, ""}});
    docs.push_back({"outline",
                    {{HelpItem{"Intro", "Hello\r\nworld", 0, {8, 1}}, HelpItem{"First note", "One\r\nTwo", 1, {8, 1}},
                      HelpItem{"Second note", "", 1, {4, 0}}, HelpItem{"Usage", "Use it\tnow", 0, {8, 1}}},
                     "Sample Help"}});
    docs.push_back({"leading-note",
                    {{HelpItem{"Stray", "before any topic", 1, {8, 1}}, HelpItem{"Topic", "", 0, {8, 1}},
                      HelpItem{"Deep", "level 7", 7, {2, 1}}},
                     "Notes first"}});
    docs.push_back({"bytes",
                    {{HelpItem{"Caf\xe9", std::string("nul\0inside\rcr\nlf\r\n", 18), 0, {8, 1}},
                      HelpItem{"# hash", "```\ncode\n```\n<!-- qvl: x -->", 1, {-1, 2}}},
                     "\xa0title"}});
    // Named in its extension block: UTF-8 characters of one to four bytes.
    Document unicode{"unicode",
                     {{HelpItem{"\xe5\x94\xaf\xe7\x84\xb6", "\xe2\x9c\x93 \xf0\x9f\x98\x80\r\ncaf\xc3\xa9", 0, {8, 1}},
                       HelpItem{"Note", "", 1, {8, 1}}},
                      "Hilfe \xc2\xa9"}};
    unicode.contents.codePage = qv::core::CodePage::ForName("UTF-8");
    docs.push_back(std::move(unicode));
    return docs;
}

void Write(const std::filesystem::path &path, const std::string &bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    const auto utf8 = qv::core::CodePage::ForName("UTF-8");
    const auto cp1252 = qv::core::CodePage::ForId(1252);
    for (const Document &doc : Documents()) {
        const auto encoded = qv::core::EncodeHelpFile(doc.contents);
        if (!encoded.ok)
            return 1;
        for (const char *target : {"helpfile", "viewer", "export"}) {
            Write(root / target / (std::string(doc.name) + ".qvl"), encoded.bytes);
            // Cut short inside the levels and inside the help title.
            const size_t cut = encoded.bytes.size() * 3 / 4;
            Write(root / target / (std::string(doc.name) + "-cut.qvl"), encoded.bytes.substr(0, cut));
        }
        if (doc.contents.codePage) {
            // A block with a field of a later version beside the page, and
            // the same block left behind other bytes (its checksum then
            // no longer matches).
            HelpFileContents plain = doc.contents;
            plain.codePage = nullptr;
            const std::string before = qv::core::EncodeHelpFile(plain).bytes;
            const std::string block = qv::core::LayOutExtensionBlock(
                qv::core::ExtensionChecksum(before), {{7, "later"}, {1, doc.contents.codePage->name()}});
            std::string stale = before + block;
            stale[6] = static_cast<char>(stale[6] ^ 0x20);
            for (const char *target : {"helpfile", "viewer"}) {
                Write(root / target / (std::string(doc.name) + "-later-field.qvl"), before + block);
                Write(root / target / (std::string(doc.name) + "-stale-block.qvl"), stale);
            }
        }
        // Plain ASCII documents as UTF-8, the one with CP1252 bytes in CP1252
        // (the first byte of a markdown input picks the page: 0 UTF-8, 1 CP1252).
        const bool ascii = std::string_view(doc.name) != "bytes";
        const auto markdown = qv::cli::ExportMarkdown(doc.contents, ascii || doc.contents.codePage ? *utf8 : *cp1252);
        if (!markdown.ok) {
            std::fprintf(stderr, "%s: %s\n", doc.name, qPrintable(markdown.error));
            return 1;
        }
        Write(root / "markdown" / (std::string(doc.name) + ".md"),
              std::string(1, ascii ? '\0' : '\1') + markdown.markdown);
    }
    const QString sample = QString::fromUtf8("Tide \xe2\x80\x93 caf\xc3\xa9 \xd0\x9f\xd1\x80\xd0\xb8 "
                                             "\xe6\x97\xa5\xe6\x9c\xac \xea\xb0\x80 \xce\xb1\xce\xb2 "
                                             "\xd7\xa9 \xd8\xb9 \xe0\xb8\x81 \xc4\x91\r\n\t");
    for (const int id : {874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        const auto page = qv::core::CodePage::ForId(id);
        if (page == nullptr)
            return 1;
        Write(root / "codepage" / ("cp" + std::to_string(id) + ".txt"), page->fromUnicode(sample));
    }
    return 0;
}
