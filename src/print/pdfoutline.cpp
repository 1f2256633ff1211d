// SPDX-License-Identifier: MIT
#include "pdfoutline.h"

#include <QRegularExpression>

#include <map>
#include <optional>

namespace qv::print {

namespace {

// The cross-reference table that starts at offset: object number to offset.
std::optional<std::map<int, qsizetype>> ReadXref(const QByteArray &pdf, qsizetype offset, qsizetype *trailerAt)
{
    if (offset < 0 || pdf.mid(offset, 4) != "xref")
        return std::nullopt;
    std::map<int, qsizetype> objects;
    qsizetype at = offset + 4;
    // \G ties the match to the start of head, so the matched length is exactly what to skip; the
    // trailing \s* moves past the line end to the first entry. The word "trailer" does not match
    // and ends the loop.
    static const QRegularExpression section(QStringLiteral("\\G\\s*(\\d+) (\\d+)\\s*"));
    while (true) {
        // A subsection: its first object number and count, then 20-byte entries.
        const QByteArray head = pdf.mid(at, 64);
        const QRegularExpressionMatch m = section.match(QString::fromLatin1(head));
        if (!m.hasMatch())
            break;
        const int first = m.captured(1).toInt();
        const int count = m.captured(2).toInt();
        at += m.capturedLength(0);
        // The count comes from the file, so the whole subsection must fit before any entry is
        // read; widening it first keeps the product from overflowing an int.
        if (count < 0 || at + qsizetype(count) * 20 > pdf.size())
            return std::nullopt;
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            // Ten offset digits, a space, five generation digits and a space put the type letter
            // at index 17. Entries other than 'n' are not in use and stay out of the map.
            if (entry.size() < 18 || entry.at(17) != 'n')
                continue;
            objects[first + i] = entry.left(10).toLongLong();
        }
    }
    *trailerAt = at;
    return objects;
}

// The text of object number between "obj" and "endobj".
QByteArray ObjectText(const QByteArray &pdf, const std::map<int, qsizetype> &objects, int number)
{
    const auto found = objects.find(number);
    if (found == objects.end())
        return {};
    const qsizetype start = pdf.indexOf("obj", found->second);
    const qsizetype end = pdf.indexOf("endobj", start);
    if (start < 0 || end < 0)
        return {};
    return pdf.mid(start + 3, end - start - 3).trimmed();
}

// Matches only generation 0 references: "/Root 5 0 R" gives 5 for "Root". The -1 for a missing key
// is no object's number, so ObjectText() then returns empty text.
int Reference(const QByteArray &dictionary, const char *key)
{
    const QRegularExpression pattern(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(dictionary));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A text string in UTF-16BE with its byte order mark, as hex.
QByteArray TextString(const QString &text)
{
    QByteArray bytes("<FEFF");
    // The added bit makes five hex digits whose leading 1 is cut off, which keeps the zeros: 'A'
    // is 0x41, becomes 10041 and is written 0041.
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return bytes + '>';
}

// Fixed notation, since PDF numbers have no exponent form.
QByteArray Number(double value)
{
    return QByteArray::number(value, 'f', 2);
}

} // namespace

// All checks come before the first change: new text gathers in update while pdf keeps its size, so
// offsets counted from that size hold once update is appended.
QString AddPdfOutline(QByteArray &pdf, const std::vector<PdfOutlineEntry> &entries)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return QStringLiteral("no startxref");
    // Skips the nine letters of the keyword and takes the line after it: "startxref\n1234\n%%EOF"
    // gives 1234.
    const qsizetype xrefOffset = pdf.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
    qsizetype trailerAt = 0;
    const auto objects = ReadXref(pdf, xrefOffset, &trailerAt);
    if (!objects)
        return QStringLiteral("no cross-reference table");
    const qsizetype trailerStart = pdf.indexOf("trailer", trailerAt);
    if (trailerStart < 0 || trailerStart > startxref)
        return QStringLiteral("no trailer");
    const QByteArray trailer = pdf.mid(trailerStart, startxref - trailerStart);
    static const QRegularExpression sizePattern(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpressionMatch sizeMatch = sizePattern.match(QString::fromLatin1(trailer));
    const int root = Reference(trailer, "Root");
    const int info = Reference(trailer, "Info");
    if (!sizeMatch.hasMatch() || root < 0)
        return QStringLiteral("no /Size or /Root in the trailer");
    // /Size is one more than the highest object number, so it is the first free number for the new
    // objects.
    const int size = sizeMatch.captured(1).toInt();

    const QByteArray catalog = ObjectText(pdf, *objects, root);
    const int pagesObject = Reference(catalog, "Pages");
    const QByteArray pages = ObjectText(pdf, *objects, pagesObject);
    const qsizetype kidsAt = pages.indexOf("/Kids");
    const qsizetype open = pages.indexOf('[', kidsAt);
    const qsizetype close = pages.indexOf(']', open);
    // The catalog must end with ">>" because those two characters are cut off below to add keys. A
    // missing /Pages also ends here, through the empty text of pages.
    if (!catalog.endsWith(">>") || kidsAt < 0 || open < 0 || close < 0)
        return QStringLiteral("no page tree");
    std::vector<int> pageObjects;
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    // The kids are taken as the pages themselves, in order, so an index here is a page number
    // counted from 0.
    for (auto it = kid.globalMatch(QString::fromLatin1(pages.mid(open, close - open))); it.hasNext();)
        pageObjects.push_back(it.next().captured(1).toInt());
    for (const PdfOutlineEntry &entry : entries) {
        if (entry.page < 0 || entry.page >= int(pageObjects.size()))
            return QStringLiteral("an outline entry names page %1 of %2").arg(entry.page + 1).arg(pageObjects.size());
    }

    // The tree: each top-level entry with the entries under it.
    const int n = int(entries.size());
    // Links hold entry indexes, with -1 for none. Entries top, note, note, top give first[0] = 1,
    // last[0] = 2, children[0] = 2, next[0] = 3 and tops = 2.
    std::vector<int> parent(n, -1), first(n, -1), last(n, -1), previous(n, -1), next(n, -1), children(n, 0);
    int firstTop = -1, lastTop = -1, tops = 0;
    int currentTop = -1;
    for (int i = 0; i < n; ++i) {
        if (entries[size_t(i)].topLevel || currentTop < 0) {
            if (lastTop >= 0) {
                next[lastTop] = i;
                previous[i] = lastTop;
            } else {
                firstTop = i;
            }
            lastTop = i;
            ++tops;
            // A note before any top-level entry stands at the top but takes no children, so a note
            // following it lands at the top too.
            currentTop = entries[size_t(i)].topLevel ? i : -1;
            continue;
        }
        parent[i] = currentTop;
        if (last[currentTop] >= 0) {
            next[last[currentTop]] = i;
            previous[i] = last[currentTop];
        } else {
            first[currentTop] = i;
        }
        last[currentTop] = i;
        ++children[currentTop];
    }

    // Object numbers: the outline's root, then its entries, then the new catalog in place of the old.
    const int outlineRoot = size;
    // With /Size 20 the outline's root is object 20 and entry 0 is object 21.
    const auto object = [outlineRoot](int entry) { return QByteArray::number(outlineRoot + 1 + entry) + " 0 R"; };
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::vector<qsizetype> offsets;
    offsets.reserve(size_t(n) + 1);
    const qsizetype base = pdf.size();
    const auto begin = [&](int number) {
        // Offsets count from the start of the finished file. Objects must begin in number order,
        // because the cross-reference section lists these offsets as one consecutive run.
        offsets.push_back(base + update.size());
        update += QByteArray::number(number) + " 0 obj\n<<\n";
    };
    begin(outlineRoot);
    update += "/Type /Outlines\n";
    if (firstTop >= 0)
        update += "/First " + object(firstTop) + "\n/Last " + object(lastTop) + "\n";
    // Counts only the top level, as entries with children are written closed, with a negative
    // count.
    update += "/Count " + QByteArray::number(tops) + "\n>>\nendobj\n";
    for (int i = 0; i < n; ++i) {
        const PdfOutlineEntry &entry = entries[size_t(i)];
        begin(outlineRoot + 1 + i);
        update += "/Title " + TextString(entry.title) + "\n/Parent " +
                  (parent[i] >= 0 ? object(parent[i]) : QByteArray::number(outlineRoot) + " 0 R") + "\n";
        if (previous[i] >= 0)
            update += "/Prev " + object(previous[i]) + "\n";
        if (next[i] >= 0)
            update += "/Next " + object(next[i]) + "\n";
        if (first[i] >= 0) // closed: a topic's notes show when it is opened
            update += "/First " + object(first[i]) + "\n/Last " + object(last[i]) + "\n/Count -" +
                      QByteArray::number(children[i]) + "\n";
        // The page index was checked above; the null leaves the reader's zoom as it is.
        update += "/Dest [" + QByteArray::number(pageObjects[size_t(entry.page)]) + " 0 R /XYZ 0 " + Number(entry.top) +
                  " null]\n>>\nendobj\n";
    }
    const qsizetype catalogOffset = base + update.size();
    // The catalog keeps its object number, so /Root and references to it still hold; the newer
    // cross-reference entry takes precedence over the old one.
    update += QByteArray::number(root) + " 0 obj\n" + catalog.left(catalog.size() - 2) + "/Outlines " +
              QByteArray::number(outlineRoot) + " 0 R\n/PageMode /UseOutlines\n>>\nendobj\n";

    const qsizetype xrefAt = base + update.size();
    const auto entry = [](qsizetype offset) {
        // Each entry must be exactly 20 bytes, the space before the newline included: 1234 becomes
        // "0000001234 00000 n \n".
        return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    };
    // The catalog gets a subsection of its own, since its number lies apart from the new objects'
    // run.
    update += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(root) + " 1\n" + entry(catalogOffset);
    update += QByteArray::number(outlineRoot) + " " + QByteArray::number(n + 1) + "\n";
    for (const qsizetype offset : offsets)
        update += entry(offset);
    // Again the highest number plus one: root 20 with three entries uses 20 to 23 and gives 24.
    update += "trailer\n<<\n/Size " + QByteArray::number(outlineRoot + n + 1) + "\n/Root " + QByteArray::number(root) +
              " 0 R\n";
    if (info >= 0)
        update += "/Info " + QByteArray::number(info) + " 0 R\n";
    // /Prev leads to the old table, where the reader finds every object not rewritten here.
    update +=
        "/Prev " + QByteArray::number(xrefOffset) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    pdf += update;
    return {};
}

} // namespace qv::print
