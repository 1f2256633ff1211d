// SPDX-License-Identifier: MIT
// The About box of the Help menu.
//
// NOT BUILT YET: Show() does nothing until the About box is written here.
#pragma once

class QWidget;

namespace qv::app {

class AboutBox final
{
public:
    // owner: the window the box belongs to.
    explicit AboutBox(QWidget *owner);
    AboutBox(const AboutBox &) = delete;
    AboutBox &operator=(const AboutBox &) = delete;

    void Show();

private:
    [[maybe_unused]] QWidget *m_owner = nullptr;
};

} // namespace qv::app
