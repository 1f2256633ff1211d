// SPDX-License-Identifier: MIT
// The document's code page as the user sees it: File > Unicode (UTF-8)
// switches a document between the locale's page and UTF-8, and a character
// typed or pasted that the document's page cannot hold is told once for its
// item, with the offer to switch.
#pragma once

#include "core/dialogs.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <set>

class QWidget;

namespace qv::document {
class DocumentSession;
}

namespace qv::app {

class Menus;

class EncodingChoice final
{
    Q_DECLARE_TR_FUNCTIONS(qv::app::EncodingChoice)

public:
    struct Services
    {
        document::DocumentSession &session;
        core::Dialogs &dialogs;
        // The File menu's check mark follows the document's page.
        Menus &menus;
        QWidget &window;
    };

    explicit EncodingChoice(const Services &services);
    EncodingChoice(const EncodingChoice &) = delete;
    EncodingChoice &operator=(const EncodingChoice &) = delete;

    // File > Unicode (UTF-8): to UTF-8, or back to the locale's page when
    // every character fits there; a refusal names the items that hold the
    // characters it lacks.
    void ToggleUnicode();
    // The user typed or pasted text into item (its text or its title). When
    // the document's page cannot hold a character of it, and this item has
    // not been asked about yet in this document, the user is told and may
    // switch to UTF-8. True when the document is in a page that holds text
    // afterwards.
    bool CharactersEntered(int item, const QString &text);
    // The menu's check mark shows the document's page; a new or loaded
    // document is asked about afresh.
    void Refresh();

private:
    bool isUnicode() const;

    document::DocumentSession &m_session;
    core::Dialogs &m_dialogs;
    Menus &m_menus;
    QWidget &m_window;
    // The items already asked about, in the document of this generation.
    std::set<int> m_asked;
    std::uint64_t m_generation = 0;
};

} // namespace qv::app
