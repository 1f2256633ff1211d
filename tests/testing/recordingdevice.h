// SPDX-License-Identifier: MIT
// A print device for tests: a printer with configurable metrics and a
// monospaced font model that records every call and every text with its
// device position and font.
#pragma once

#include "print/printdevice.h"

#include <QStringList>

#include <vector>

namespace qv::print {

class RecordingDevice final : public PrintDevice
{
public:
    struct Config
    {
        // 600 dpi Letter with unprintable edges of 0.25 in.
        DeviceMetrics metrics{600, 600, 5100, 6600, 150, 150, 6300};
        // The font model: every character advances pixels * advance, a line
        // is pixels * height high (pixels: the font's character height).
        double advance = 0.6;
        double height = 1.1328;
        int externalLeading = 0;
        QString defaultPrinter = QStringLiteral("Recorder");
        // What the print dialog answers; an empty name is a cancel.
        QString choice = QStringLiteral("Recorder");
        bool offersDuplex = false;
        bool failStartDocument = false;
        bool failStartPage = false;
        bool failEndDocument = false;
    };

    struct Text
    {
        int page = 0; // 1-based among the started pages; 0 outside a page
        int x = 0;
        int y = 0;
        QString text;
        DeviceFont font;
    };

    RecordingDevice();
    explicit RecordingDevice(Config config);

    Config &config() { return m_config; }
    // Every call that reaches the printer, in order: "OpenPrinter NAME",
    // "ChoosePrinter NAME" (or "ChoosePrinter cancelled"), "Duplex N",
    // "StartDocument JOB", "StartPage", "EndPage", "EndDocument", "ClosePrinter".
    const QStringList &calls() const { return m_calls; }
    const std::vector<Text> &texts() const { return m_texts; }
    // The printed strings alone, in order.
    QStringList printed() const;
    // The texts of one page, top to bottom as printed.
    std::vector<Text> textsOfPage(int page) const;
    int pages() const { return m_page; }
    const DeviceFont &font() const { return m_font; }
    // The character height in device units of a font request.
    static int Pixels(const DeviceFont &font);

    QString defaultPrinterString() override { return m_config.defaultPrinter; }
    std::optional<DeviceMode> openPrinter(const QString &name) override;
    std::optional<PrinterSelection> choosePrinter() override;
    void resetDeviceMode(const DeviceMode &mode) override;
    void closePrinter() override;
    DeviceMetrics metrics() const override;
    void selectFont(const DeviceFont &font) override;
    FontMetrics fontMetrics() const override;
    int textExtent(const QString &text) const override;
    int fitCount(const QString &text, int maxExtent) const override;
    void textOut(int x, int y, const QString &text) override;
    bool startDocument(const QString &jobName) override;
    bool startPage() override;
    void endPage() override;
    bool endDocument() override;

private:
    int advance() const;
    DeviceMode mode() const;

    Config m_config;
    bool m_attached = false;
    DeviceFont m_font;
    QStringList m_calls;
    std::vector<Text> m_texts;
    int m_page = 0;
    bool m_inPage = false;
};

// A factory whose devices all forward to device, which outlives them: a
// test reads what a print command printed after the command is done.
PrintDeviceFactory Borrowing(PrintDevice &device);

} // namespace qv::print
