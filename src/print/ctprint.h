// SPDX-License-Identifier: MIT
// The printer class: attaches a printer, keeps a font, page margins and a
// print position, and prints single lines of text at positions in inches,
// clipped to the margins. One object serves one print job.
#pragma once

#include "printdevice.h"

#include <optional>

namespace qv::core {
class Dialogs;
}

namespace qv::print {

class cTPrint final
{
public:
    // device and dialogs (which shows the printer errors) must outlive the object.
    cTPrint(PrintDevice &device, core::Dialogs &dialogs);
    cTPrint(const cTPrint &) = delete;
    cTPrint &operator=(const cTPrint &) = delete;

    // Attaches the default printer and returns its name.
    QString UseDefaultPrinter();
    // Lets the user choose the printer. Returns its name; after a cancel the
    // previous one (empty when none was ever attached).
    QString ChoosePrinter();
    // style: "b" bold, "i" italic, "u" underlined, lower case only, in any
    // order among other characters.
    void SetFont(const QString &face, int points, const QString &style);
    double TextWidth(const QString &text);
    // The longest head of text that fits width inches; for a negative width
    // the longest tail that fits -width; "" for 0.
    QString FitText(const QString &text, double width);
    void SetMargins(double left, double right, double top, double bottom);
    // The paper, unprintable edges included.
    void PageSize(double &width, double &height);
    void CharSize(double &averageWidth, double &height);
    // How many lines fit between y (or the top margin, or the unprintable
    // top edge in whole inches, whichever is lowest) and the bottom margin.
    int LinesPerPage(double y);
    int CanDuplex();
    void SetDuplex(int value);
    void SetPosition(double x, double y);
    // Prints one line at x, y inches from the paper's top-left corner; x = 0
    // keeps the column, y = 0 moves one line down. Clipped at the left and
    // right margins; a line that starts above the top margin or ends below
    // the bottom margin is not printed.
    void PrintText(const QString &text, double x, double y);
    void StartDocument(const QString &jobName);
    void StartPage();
    void EndPage();
    void EndDocument();

private:
    // What failed, for the message the user gets.
    enum class PrinterError { Document, Page };
    void ReportError(PrinterError error);
    void attachIfNeeded();
    void recomputeLineHeight();
    // text's width in device units
    int extent(const QString &text) const;

    PrintDevice &m_device;
    core::Dialogs &m_dialogs;

    bool m_printerDc = false;       // a printer is attached
    bool m_documentStarted = false; // the device took the document's start
    double m_lineHeight = 0;
    double m_marginLeft = 0;
    double m_marginRight = 0;
    double m_marginTop = 0;
    double m_marginBottom = 0;
    QString m_printerName;
    std::optional<DeviceMode> m_deviceMode;
    double m_currentX = 0;
    double m_currentY = 0;
};

} // namespace qv::print
