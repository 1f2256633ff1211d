// SPDX-License-Identifier: MIT
// What the printer class needs from a printer: its metrics, text measuring
// and output at device positions, fonts, documents and pages, the choice of
// a printer and its duplex setting. Qt's printing, a PDF file and a test
// recorder stand behind it.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qv::core {
class Dialogs;
}

namespace qv::print {

// The printer's resolution and paper in device units. Device positions
// count from the printable area's top-left corner, which lies offX, offY
// from the paper's.
struct DeviceMetrics
{
    int dpiX = 0;
    int dpiY = 0;
    int physW = 0; // the paper, unprintable edges included
    int physH = 0;
    int offX = 0; // the unprintable left and top edges
    int offY = 0;
    int vertRes = 0; // the printable area's height
};

// A font as the printer class asks for it: a negative height asks for that
// character height (the em), a positive one for that cell height.
struct DeviceFont
{
    QString face;
    int height = 0;
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;

    friend bool operator==(const DeviceFont &, const DeviceFont &) = default;
};

// The selected font's metrics in device units.
struct FontMetrics
{
    int height = 0; // ascent plus descent
    int externalLeading = 0;
    int aveCharWidth = 0;
};

// The printer's settings record: whether it has a duplex setting at all,
// and its value (1 one-sided, 2 two-sided along the long edge, 3 along the
// short edge).
struct DeviceMode
{
    bool hasDuplex = false;
    int duplex = 1;
};

struct PrinterSelection
{
    QString name;
    DeviceMode mode;
};

class PrintDevice
{
public:
    virtual ~PrintDevice() = default;

    // The default printer as a device string: its name, maybe followed by
    // ",driver,port". Empty without a default printer.
    virtual QString defaultPrinterString() = 0;
    // Attaches the named printer with its current settings. Nothing when
    // there is no such printer: no printer is attached then.
    virtual std::optional<DeviceMode> openPrinter(const QString &name) = 0;
    // Lets the user choose a printer; nothing when the choice was cancelled,
    // and the attached printer, if any, stays.
    virtual std::optional<PrinterSelection> choosePrinter() = 0;
    // Applies changed settings to the attached printer; the selected font stays.
    virtual void resetDeviceMode(const DeviceMode &mode) = 0;
    // Lets go of the attached printer.
    virtual void closePrinter() = 0;

    // The attached printer; every value 0 without one.
    virtual DeviceMetrics metrics() const = 0;
    virtual void selectFont(const DeviceFont &font) = 0;
    virtual FontMetrics fontMetrics() const = 0;
    // The width of text in the selected font.
    virtual int textExtent(const QString &text) const = 0;
    // How many characters from the start of text fit within maxExtent.
    virtual int fitCount(const QString &text, int maxExtent) const = 0;
    // One line of text, its top-left corner at x, y.
    virtual void textOut(int x, int y, const QString &text) = 0;

    // False when the job or the page could not be started.
    virtual bool startDocument(const QString &jobName) = 0;
    virtual bool startPage() = 0;
    virtual void endPage() = 0;
    // False when the job was lost: the printer or the spooler refused it,
    // or its output could not be written.
    virtual bool endDocument() = 0;
};

// Makes the device of one print command; its print dialog goes through
// dialogs and belongs to owner (nullptr: none).
using PrintDeviceFactory = std::function<std::unique_ptr<PrintDevice>(core::Dialogs &dialogs, QWidget *owner)>;

} // namespace qv::print
