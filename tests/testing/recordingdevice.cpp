// SPDX-License-Identifier: MIT
#include "recordingdevice.h"

#include <cmath>

namespace qv::print {

namespace {

// The font a new printer starts with.
DeviceFont DefaultFont(const DeviceMetrics &metrics)
{
    // Twelve points in device units, multiplied before dividing so the integer division loses
    // little: 600 dpi gives 600 * 12 / 72 = 100, stored as -100.
    return {QStringLiteral("Device default"), -(metrics.dpiY * 12 / 72), 400, false, false};
}

} // namespace

RecordingDevice::RecordingDevice()
    : RecordingDevice(Config{})
{
}

RecordingDevice::RecordingDevice(Config config)
    : m_config(std::move(config))
{
}

// The sign of the height is dropped, so requests for -83 and 83 measure the same.
int RecordingDevice::Pixels(const DeviceFont &font)
{
    return std::abs(font.height);
}

DeviceMode RecordingDevice::mode() const
{
    return {m_config.offersDuplex, 1};
}

std::optional<DeviceMode> RecordingDevice::openPrinter(const QString &name)
{
    // Logged before the name is checked, so an empty name still leaves an entry; it also detaches
    // a printer that was attached.
    m_calls << QStringLiteral("OpenPrinter %1").arg(name);
    m_attached = !name.isEmpty();
    if (!m_attached)
        return std::nullopt;
    m_font = DefaultFont(m_config.metrics);
    return mode();
}

std::optional<PrinterSelection> RecordingDevice::choosePrinter()
{
    // A cancel returns before any state changes: a printer attached earlier stays attached and
    // keeps its font.
    if (m_config.choice.isEmpty()) {
        m_calls << QStringLiteral("ChoosePrinter cancelled");
        return std::nullopt;
    }
    m_calls << QStringLiteral("ChoosePrinter %1").arg(m_config.choice);
    m_attached = true;
    m_font = DefaultFont(m_config.metrics);
    return PrinterSelection{m_config.choice, mode()};
}

// Only the log sees the new mode; mode() goes on answering from the configuration.
void RecordingDevice::resetDeviceMode(const DeviceMode &mode)
{
    m_calls << QStringLiteral("Duplex %1").arg(mode.duplex);
}

void RecordingDevice::closePrinter()
{
    m_calls << QStringLiteral("ClosePrinter");
    m_attached = false;
}

DeviceMetrics RecordingDevice::metrics() const
{
    // Without a printer the caller gets default-built metrics, not the configured ones.
    return m_attached ? m_config.metrics : DeviceMetrics{};
}

void RecordingDevice::selectFont(const DeviceFont &font)
{
    // Font changes stay out of calls(), so tests can compare the whole call list whatever fonts
    // were selected.
    m_font = font;
}

int RecordingDevice::advance() const
{
    // Rounded once per character, so widths add up exactly: a height of -83 gives 83 * 0.6 = 49.8,
    // hence 50, and 20 characters take 1000 units.
    return static_cast<int>(std::lround(Pixels(m_font) * m_config.advance));
}

FontMetrics RecordingDevice::fontMetrics() const
{
    if (!m_attached)
        return {};
    // The line height follows the selected font: 83 * 1.1328 rounds to 94, 75 * 1.1328 to 85.
    return {static_cast<int>(std::lround(Pixels(m_font) * m_config.height)), m_config.externalLeading, advance()};
}

int RecordingDevice::textExtent(const QString &text) const
{
    // The size counts UTF-16 units, so an emoji made of a surrogate pair is two advances wide.
    return m_attached ? static_cast<int>(text.size()) * advance() : 0;
}

int RecordingDevice::fitCount(const QString &text, int maxExtent) const
{
    const int each = advance();
    // A font of height 0 has no advance and would divide by zero below; a negative extent would
    // give a negative count.
    if (!m_attached || each <= 0 || maxExtent < 0)
        return 0;
    // Whole characters only: 1049 units at 50 each hold 20, and a shorter text is capped at its
    // own size.
    return static_cast<int>(std::min<qsizetype>(text.size(), maxExtent / each));
}

void RecordingDevice::textOut(int x, int y, const QString &text)
{
    // The font is stored with the text, so a later selectFont leaves earlier records alone.
    m_texts.push_back({m_inPage ? m_page : 0, x, y, text, m_font});
}

bool RecordingDevice::startDocument(const QString &jobName)
{
    m_calls << QStringLiteral("StartDocument %1").arg(jobName);
    return !m_config.failStartDocument;
}

bool RecordingDevice::startPage()
{
    m_calls << QStringLiteral("StartPage");
    // The number rises even when the start is set to fail, so pages() includes the failed page.
    // Nothing resets it, so a second job on this device continues the numbering.
    ++m_page;
    m_inPage = true;
    return !m_config.failStartPage;
}

void RecordingDevice::endPage()
{
    m_calls << QStringLiteral("EndPage");
    // Only the flag falls; m_page keeps its value for pages() and the next startPage.
    m_inPage = false;
}

bool RecordingDevice::endDocument()
{
    m_calls << QStringLiteral("EndDocument");
    return !m_config.failEndDocument;
}

QStringList RecordingDevice::printed() const
{
    QStringList strings;
    for (const Text &t : m_texts)
        strings << t.text;
    return strings;
}

std::vector<RecordingDevice::Text> RecordingDevice::textsOfPage(int page) const
{
    std::vector<Text> texts;
    for (const Text &t : m_texts) {
        // Asking for page 0 returns what was drawn outside the pages.
        if (t.page == page)
            texts.push_back(t);
    }
    return texts;
}

namespace {

// Forwards each call and owns nothing, so a caller can destroy its device while the records stay
// in the borrowed one.
class BorrowedDevice final : public PrintDevice
{
public:
    explicit BorrowedDevice(PrintDevice &device)
        : m_device(device)
    {
    }

    QString defaultPrinterString() override { return m_device.defaultPrinterString(); }
    std::optional<DeviceMode> openPrinter(const QString &name) override { return m_device.openPrinter(name); }
    std::optional<PrinterSelection> choosePrinter() override { return m_device.choosePrinter(); }
    void resetDeviceMode(const DeviceMode &mode) override { m_device.resetDeviceMode(mode); }
    void closePrinter() override { m_device.closePrinter(); }
    DeviceMetrics metrics() const override { return m_device.metrics(); }
    void selectFont(const DeviceFont &font) override { m_device.selectFont(font); }
    FontMetrics fontMetrics() const override { return m_device.fontMetrics(); }
    int textExtent(const QString &text) const override { return m_device.textExtent(text); }
    int fitCount(const QString &text, int maxExtent) const override { return m_device.fitCount(text, maxExtent); }
    void textOut(int x, int y, const QString &text) override { m_device.textOut(x, y, text); }
    bool startDocument(const QString &jobName) override { return m_device.startDocument(jobName); }
    bool startPage() override { return m_device.startPage(); }
    void endPage() override { m_device.endPage(); }
    bool endDocument() override { return m_device.endDocument(); }

private:
    PrintDevice &m_device;
};

} // namespace

PrintDeviceFactory Borrowing(PrintDevice &device)
{
    // The reference is captured, not a copy: devices made by repeated calls share one state and
    // one log. The dialogs and the widget are not used.
    return [&device](core::Dialogs &, QWidget *) { return std::make_unique<BorrowedDevice>(device); };
}

} // namespace qv::print
