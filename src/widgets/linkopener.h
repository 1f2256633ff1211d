// SPDX-License-Identifier: MIT
// Hands a mail or web address to the system's default handler: the desktop
// opener for the programs, a recording one for tests.
#pragma once

#include <QString>
#include <QStringList>

namespace qv::widgets {

class LinkOpener
{
public:
    virtual ~LinkOpener() = default;

    // Opens address ("mailto:..." or a web address) with the program the
    // user chose for it. A failure is not reported.
    virtual void open(const QString &address) = 0;
};

// QDesktopServices: the user's mail program and browser.
class DesktopLinkOpener final : public LinkOpener
{
public:
    void open(const QString &address) override;
};

// The process's desktop opener, for windows that are given no other.
LinkOpener &DesktopLinks();

// Records every address instead of opening it.
class RecordingLinkOpener final : public LinkOpener
{
public:
    void open(const QString &address) override { m_opened.append(address); }

    const QStringList &opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    QStringList m_opened;
};

} // namespace qv::widgets
