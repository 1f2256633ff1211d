// SPDX-License-Identifier: MIT
// Print text / Print item: prints the shown item with the viewer's layout on
// the device the module makes (Qt's printing with its dialog by default).
#pragma once

class QWidget;

namespace qv::core {
class Dialogs;
class Outline;
} // namespace qv::core

namespace qv::viewer {

class DialogGuard;
class ViewerTopics;
struct ViewerContent;

class ViewerPrint final
{
public:
    struct Services
    {
        const core::Outline &outline;
        const ViewerContent &content;
        const ViewerTopics &topics;
        core::Dialogs &dialogs;
        DialogGuard &guard;
        // Owns the print dialog.
        QWidget &owner;
    };

    explicit ViewerPrint(const Services &services);

    // Prints the shown item; an item without text prints nothing.
    void PrintShownItem();

private:
    const core::Outline &m_outline;
    const ViewerContent &m_content;
    const ViewerTopics &m_topics;
    core::Dialogs &m_dialogs;
    DialogGuard &m_guard;
    QWidget &m_owner;
};

} // namespace qv::viewer
