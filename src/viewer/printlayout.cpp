// SPDX-License-Identifier: MIT
#include "printlayout.h"

#include "core/dialogs.h"
#include "print/ctprint.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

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

// The label at the top right of page n.
QString PageLabel(int n)
{
    //: The label at the top right of every printed page; %1 is the page number.
    return QCoreApplication::translate("PrintLayout", "Page %1").arg(n);
}

// How many characters a field takes as the user sees them: a letter with
// its combining marks, or an emoji, is one column.
qsizetype Columns(const QString &field)
{
    qsizetype columns = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, field);
    while (finder.toNextBoundary() > 0)
        ++columns;
    return columns;
}

// The length of the first character of text as the user sees it.
qsizetype FirstCharacter(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    return std::max<qsizetype>(finder.toNextBoundary(), 1);
}

QString ExpandTabs(const QString &paragraph)
{
    if (!paragraph.contains(QLatin1Char('\t')))
        return paragraph;
    const QStringList fields = paragraph.split(QLatin1Char('\t'));
    QString expanded;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        expanded += fields[i];
        if (i + 1 < fields.size())
            expanded += QString(kTabStop - Columns(fields[i]) % kTabStop, QLatin1Char(' '));
    }
    return expanded;
}

// A title on one line: its line breaks as blanks.
QString OneLine(const QString &title)
{
    QString line = title;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The layout over a printer: one item run once to count pages and once to
// print, or a manual of many items run to count its pages and then printed.
class ItemPrinter final
{
public:
    ItemPrinter(print::cTPrint &printer, const PrintStyle &style, QString title)
        : m_printer(printer)
        , m_style(style)
        , m_title(std::move(title))
    {
    }

    void Print(const QString &text);
    ManualLayout PrintManual(const QString &manualTitle, const std::vector<ManualItem> &items,
                             const ManualProgress &progress);

private:
    void Setup();
    void Header(const QString &label);
    QString TitleBefore(double labelX);
    void Body(const QString &text);
    void Flow(const QString &text);
    void Paragraph(const QString &paragraph);
    void Line(const QString &line);
    void Put(const QString &line);
    bool BreakDue() const;
    void NextPage();
    bool LineFits(int line) const;
    double NextLineY() const { return (m_line + 1) * m_lineHeight; }

    void TitlePage(const QString &manualTitle);
    void Contents(const std::vector<ManualItem> &items, const std::vector<ManualPlace> &places);
    void Items(const std::vector<ManualItem> &items, std::vector<ManualPlace> *places, const ManualProgress &progress);

    print::cTPrint &m_printer;
    const PrintStyle &m_style;
    QString m_title;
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
    bool m_breaks = true; // false: everything stays on this page
};

void ItemPrinter::Setup()
{
    m_printer.SetMargins(kLeftMargin, kRightMargin, kTopMargin, kBottomMargin);
    m_printer.PageSize(m_paperWidth, m_paperHeight);
    m_printableWidth = m_paperWidth - kLeftMargin - kRightMargin;
    m_printer.SetFont(kFace, m_style.bodyPoints, QString());
    m_linesPerPage = m_printer.LinesPerPage(0);
    double averageWidth = 0;
    m_printer.CharSize(averageWidth, m_lineHeight);
}

void ItemPrinter::Print(const QString &text)
{
    Setup();
    if (m_printer.CanDuplex() == 1) {
        m_printing = false;
        Body(text);
        m_printer.SetDuplex(m_needsMorePages ? 2 : 1);
    }

    m_printer.StartDocument(m_style.jobName);
    m_printer.StartPage();
    Header(PageLabel(1));
    m_printing = true;
    m_page = 1;
    Body(text);
    m_printer.EndPage();
    m_printer.EndDocument();
}

ManualLayout ItemPrinter::PrintManual(const QString &manualTitle, const std::vector<ManualItem> &items,
                                      const ManualProgress &progress)
{
    Setup();
    ManualLayout layout;
    layout.paperHeight = m_paperHeight;

    // The contents take one line per item whatever the page numbers are:
    // counted first, they tell where the first topic starts; counting the
    // items then gives every page number the contents list.
    m_printing = false;
    m_page = 1;
    Contents(items, {});
    Items(items, &layout.places, {});

    m_printer.StartDocument(m_style.jobName);
    m_printer.StartPage();
    m_printing = true;
    m_page = 1;
    TitlePage(manualTitle);
    Contents(items, layout.places);
    Items(items, nullptr, progress);
    m_printer.EndPage();
    m_printer.EndDocument();
    layout.pages = m_page;
    return layout;
}

void ItemPrinter::TitlePage(const QString &manualTitle)
{
    // The help title large and bold, a third of the way down, wrapped as a
    // paragraph is; a title too long for the page is cut at the bottom
    // margin rather than given pages of its own.
    m_printer.SetFont(kFace, 20, QStringLiteral("b"));
    m_printer.SetPosition(kLeftMargin, m_paperHeight / 3);
    m_breaks = false;
    Paragraph(OneLine(manualTitle));
    m_breaks = true;
    m_printer.SetFont(kFace, m_style.bodyPoints, QString());
}

void ItemPrinter::Contents(const std::vector<ManualItem> &items, const std::vector<ManualPlace> &places)
{
    m_title = QStringLiteral("Contents");
    NextPage();
    m_heldBlankLines = 0;
    const QString indent(4, QLatin1Char(' '));
    for (size_t i = 0; i < items.size(); ++i) {
        if (BreakDue())
            NextPage();
        if (m_printing) {
            // The title at the left (a note's indented), its page number
            // ending at the right margin, on one line.
            const QString number = i < places.size() ? QString::number(places[i].page) : QString();
            const double numberWidth = m_printer.TextWidth(number);
            const QString title = items[i].topic ? OneLine(items[i].title) : indent + OneLine(items[i].title);
            const double room = m_printableWidth - numberWidth - m_printer.TextWidth(indent);
            const double y = NextLineY();
            m_printer.PrintText(m_printer.FitText(title, room), kLeftMargin, y);
            m_printer.PrintText(number, m_paperWidth - kRightMargin - numberWidth, y);
        }
        ++m_line;
    }
}

void ItemPrinter::Items(const std::vector<ManualItem> &items, std::vector<ManualPlace> *places,
                        const ManualProgress &progress)
{
    for (size_t i = 0; i < items.size(); ++i) {
        const ManualItem &item = items[i];
        ManualPlace place;
        // Blank lines that were waiting for the next page end with the item.
        m_heldBlankLines = 0;
        if (item.topic || i == 0) {
            // A topic opens a page under its own title.
            m_title = OneLine(item.title);
            NextPage();
            place = {m_page, kTopMargin};
        } else {
            // A note follows after an empty line, its title in bold, kept
            // on a page with at least the first line of its text.
            if (m_line > kFirstBodyLine)
                Put(QString());
            if (m_line > kFirstBodyLine && (m_line + 1 > m_linesPerPage || !LineFits(m_line + 2)))
                NextPage();
            place = {m_page, NextLineY()};
            if (m_printing) {
                m_printer.SetFont(kFace, m_style.bodyPoints, QStringLiteral("b"));
                m_printer.PrintText(OneLine(item.title), kLeftMargin, NextLineY());
                m_printer.SetFont(kFace, m_style.bodyPoints, QString());
            }
            ++m_line;
        }
        if (places != nullptr)
            places->push_back(place);
        if (!item.text.isEmpty() || m_style.printsEmptyText)
            Flow(item.text);
        if (progress)
            progress(i + 1, items.size());
    }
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
    Flow(text);
}

void ItemPrinter::Flow(const QString &text)
{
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
        // character goes, whole, so the paragraph always moves on.
        if (end == 0)
            end = piece.isEmpty() ? FirstCharacter(rest) : piece.size();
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
    return m_breaks && m_line > kFirstBodyLine && (m_line > m_linesPerPage || !LineFits(m_line + 1));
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
    // Counted in either pass: a manual's contents need the page numbers.
    ++m_page;
    if (!m_printing)
        return;
    m_printer.EndPage();
    m_printer.StartPage();
    Header(PageLabel(m_page));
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

ManualLayout PrintManual(print::PrintDevice &device, core::Dialogs &dialogs, const PrintStyle &style,
                         const QString &manualTitle, const std::vector<ManualItem> &items,
                         const ManualProgress &progress)
{
    print::cTPrint printer(device, dialogs);
    if (printer.ChoosePrinter().isEmpty())
        return {};
    return ItemPrinter(printer, style, QString()).PrintManual(manualTitle, items, progress);
}

} // namespace qv::viewer
