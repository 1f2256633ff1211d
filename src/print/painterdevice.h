// SPDX-License-Identifier: MIT
// A print device that draws with QPainter on a paged Qt paint device (a
// QPrinter, a QPdfWriter): metrics from its page layout, fonts through
// fontconfig, text measured with QFontMetrics.
#pragma once

#include "printdevice.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

namespace qv::print {

class PainterDevice : public PrintDevice
{
public:
    PainterDevice() = default;
    ~PainterDevice() override;
    PainterDevice(const PainterDevice &) = delete;
    PainterDevice &operator=(const PainterDevice &) = delete;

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

    // The Qt font a device font request gives.
    static QFont QtFont(const DeviceFont &font);

protected:
    // The attached paint device, nullptr without one.
    virtual QPagedPaintDevice *target() const = 0;
    // Names the job before it starts.
    virtual void setJobName(const QString &jobName) = 0;
    // A new printer was attached: back to its default font.
    void resetFont();
    // Ends a job still running before the paint device goes; false when
    // the paint device could not finish it.
    bool endPainting();

private:
    QPainter m_painter;
    QFont m_font;
    int m_pagesStarted = 0;
};

} // namespace qv::print
