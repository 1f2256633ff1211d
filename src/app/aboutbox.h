// SPDX-License-Identifier: MIT
// The About box of the Help menu.
//
// NOT BUILT YET: Show() does nothing until the About box is written here.
#pragma once

namespace qv::app {

class MainWindow;

class AboutBox final
{
public:
    explicit AboutBox(MainWindow &window);
    AboutBox(const AboutBox &) = delete;
    AboutBox &operator=(const AboutBox &) = delete;

    void Show();

private:
    [[maybe_unused]] MainWindow &m_window;
};

} // namespace qv::app
