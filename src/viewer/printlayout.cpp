// SPDX-License-Identifier: MIT
#include "printlayout.h"

#include "core/dialogs.h"
#include "print/ctprint.h"

#include <QStringList>

#include <algorithm>

namespace qv::viewer {

namespace {

constexpr double kLeftMargin = 0.75;
constexpr double kRightMargin = 0.75;
constexpr double kTopMargin = 0.25;
constexpr double kBottomMargin = 0.5;
constexpr int kTabStop = 8;
// The header takes the first four lines of a page.
constexpr int kFirstBodyLine = 4;
const QString kFace = QStringLiteral("Courier New");
const QString kBreakCharacters = QStringLiteral(" -,;:.()[]{}<>~/|\\=");
const QString kOpeningBrackets = QStringLiteral("([{<");

QString ExpandTabs(const QString &paragraph)
{
    if (!paragraph.contains(QLatin1Char('\t')))
        return paragraph;
    const QStringList fields = paragraph.split(QLatin1Char('\t'));
    QString expanded;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        expanded += fields[i];
        if (i + 1 < fields.size())
            expanded += QString(kTabStop - fields[i].size() % kTabStop, QLatin1Char(' '));
    }
    return expanded;
}

// One print command: the layout over a printer, run once to count pages
// and once to print.
class ItemPrinter final
{
public:
    ItemPrinter(print::cTPrint &printer, const PrintStyle &style, const QString &title)
        : m_printer(printer)
        , m_style(style)
        , m_title(title)
    {
    }

    void Print(const QString &text);

private:
    void Header(const QString &label);
    QString TitleBefore(double labelX);
    void Body(const QString &text);
    void Paragraph(const QString &paragraph);
    void Line(const QString &line);
    void Put(const QString &line);
    bool BreakDue() const;
    void NextPage();
    bool LineFits(int line) const;

    print::cTPrint &m_printer;
    const PrintStyle &m_style;
    const QString &m_title;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_printableWidth = 0;
    double m_lineHeight = 0;
    int m_linesPerPage = 0;
    int m_line = kFirstBodyLine;
    int m_page = 1;
    bool m_printing = false;
    bool m_needsMorePages = false;
    // Blank lines met where a page was full: they go at the top of the next
    // page once a line with something on it follows, and nowhere otherwise.
    int m_heldBlankLines = 0;
};

void ItemPrinter::Print(const QString &text)
{
    m_printer.SetMargins(kLeftMargin, kRightMargin, kTopMargin, kBottomMargin);
    m_printer.PageSize(m_paperWidth, m_paperHeight);
    m_printableWidth = m_paperWidth - kLeftMargin - kRightMargin;
    m_printer.SetFont(kFace, m_style.bodyPoints, QString());
    m_linesPerPage = m_printer.LinesPerPage(0);
    double averageWidth = 0;
    m_printer.CharSize(averageWidth, m_lineHeight);

    if (m_printer.CanDuplex() == 1) {
        m_printing = false;
        Body(text);
        m_printer.SetDuplex(m_needsMorePages ? 2 : 1);
    }

    m_printer.StartDocument(m_style.jobName);
    m_printer.StartPage();
    Header(QStringLiteral("Page 1"));
    m_printing = true;
    m_page = 1;
    Body(text);
    m_printer.EndPage();
    m_printer.EndDocument();
}

void ItemPrinter::Header(const QString &label)
{
    // The label ends at the right margin, measured in the body font.
    const double labelX = m_paperWidth - kRightMargin - m_printer.TextWidth(label);
    if (m_style.largeUnderlinedTitle)
        m_printer.SetFont(kFace, 12, QStringLiteral("u"));
    m_printer.PrintText(TitleBefore(labelX), kLeftMargin, kTopMargin);
    if (m_style.largeUnderlinedTitle)
        m_printer.SetFont(kFace, m_style.bodyPoints, QString());
    m_printer.PrintText(label, labelX, kTopMargin);
    double averageWidth = 0;
    m_printer.CharSize(averageWidth, m_lineHeight);
    m_printer.SetPosition(kLeftMargin, kFirstBodyLine * m_lineHeight);
}

// The title as far as it fits in front of the page label, with a gap of
// three of its characters, so that neither runs into the other.
QString ItemPrinter::TitleBefore(double labelX)
{
    double averageWidth = 0;
    double lineHeight = 0;
    m_printer.CharSize(averageWidth, lineHeight);
    const double room = labelX - 3 * averageWidth - kLeftMargin;
    if (m_printer.TextWidth(m_title) <= room)
        return m_title;
    if (room <= 0)
        return {};
    return core::TrimBlanks(m_printer.FitText(m_title, room));
}

void ItemPrinter::Body(const QString &text)
{
    m_line = kFirstBodyLine;
    m_heldBlankLines = 0;
    // Paragraphs end at CR LF; a lone CR or LF belongs to the text.
    for (const QString &paragraph : text.split(QStringLiteral("\r\n")))
        Paragraph(ExpandTabs(paragraph));
}

void ItemPrinter::Paragraph(const QString &paragraph)
{
    if (m_printer.TextWidth(paragraph) <= m_printableWidth) {
        Line(paragraph);
        return;
    }
    QString rest = paragraph;
    while (true) {
        const QString piece = m_printer.FitText(rest, m_printableWidth);
        qsizetype end = piece.size();
        qsizetype k = piece.size() - 1;
        while (k >= 0 && !kBreakCharacters.contains(piece.at(k)))
            --k;
        if (k >= 0)
            end = kOpeningBrackets.contains(piece.at(k)) ? k : k + 1;
        // A word longer than the line (or one behind a bracket that opens
        // the piece) is split where the line is full; at least one
        // character goes, so the paragraph always moves on.
        if (end == 0)
            end = std::max<qsizetype>(piece.size(), 1);
        Line(core::TrimBlanks(rest.left(end)));
        rest = rest.mid(end);
        if (rest.isEmpty() || m_printer.TextWidth(rest) <= m_printableWidth) {
            // The blanks a break left over make no line of their own.
            const QString last = core::TrimBlanks(rest);
            if (!last.isEmpty())
                Line(last);
            return;
        }
    }
}

// Line n of a page, counted from its top in line heights, ends within the
// bottom margin.
bool ItemPrinter::LineFits(int line) const
{
    return (line + 1) * m_lineHeight <= m_paperHeight - kBottomMargin + 1e-9;
}

// The page is full: past its count of lines, or the next line would end
// below the bottom margin (it opens the next page instead of being lost).
// A page that holds no line yet takes the next one whatever its size.
bool ItemPrinter::BreakDue() const
{
    return m_line > kFirstBodyLine && (m_line > m_linesPerPage || !LineFits(m_line + 1));
}

// A page is opened only for a line that goes on it, so that no sheet holds
// the header alone (the counting pass sees the same breaks).
void ItemPrinter::Line(const QString &line)
{
    if (BreakDue()) {
        if (core::TrimBlanks(line).isEmpty()) {
            ++m_heldBlankLines;
            return;
        }
        NextPage();
    }
    while (m_heldBlankLines > 0) {
        --m_heldBlankLines;
        Put(QString());
        if (BreakDue())
            NextPage();
    }
    Put(line);
}

void ItemPrinter::Put(const QString &line)
{
    if (m_printing)
        m_printer.PrintText(line, 0, 0);
    ++m_line;
}

void ItemPrinter::NextPage()
{
    m_needsMorePages = true;
    m_line = kFirstBodyLine;
    if (!m_printing)
        return;
    m_printer.EndPage();
    m_printer.StartPage();
    ++m_page;
    Header(QStringLiteral("Page %1").arg(m_page));
}

} // namespace

PrintStyle ViewerPrintStyle()
{
    return {10, true, QStringLiteral("Orvenna"), false};
}

PrintStyle MainWindowPrintStyle()
{
    return {9, false, QStringLiteral("Quorvel"), true};
}

void PrintHelpItem(print::PrintDevice &device, core::Dialogs &dialogs, const PrintStyle &style, const QString &title,
                   const QString &text)
{
    if (text.isEmpty() && !style.printsEmptyText)
        return;
    print::cTPrint printer(device, dialogs);
    if (printer.ChoosePrinter().isEmpty())
        return;
    ItemPrinter(printer, style, title).Print(text);
}

} // namespace qv::viewer
