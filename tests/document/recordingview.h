// SPDX-License-Identifier: MIT
// A DocumentView that keeps what the document operations showed.
#pragma once

#include "document/documentview.h"

namespace qv::document::test {

// Stands in for a real view: each call overwrites a public field or bumps a counter, which a test
// can read afterwards.
class RecordingView final : public DocumentView
{
public:
    void showTitleLabel(const QString &text) override { label = text; }
    // Leaves textModified alone, so showing text neither sets nor clears the flag.
    void showText(const QString &value) override { textBox = value; }
    QString text() const override { return textBox; }
    bool isTextModified() const override { return textModified; }
    void clearTextModified() override
    {
        // Counts calls, not changes: clearing an already clear flag still adds one.
        ++modifiedFlagClears;
        textModified = false;
    }
    void showDocumentPath(const QString &path) override { statusPath = path; }
    void activateItemMenu() override { ++itemMenuActivations; }
    void recentFilesChanged() override { ++recentRefreshes; }

    QString label;
    QString textBox;
    QString statusPath;
    bool textModified = false;
    int modifiedFlagClears = 0;
    int itemMenuActivations = 0;
    int recentRefreshes = 0;
};

} // namespace qv::document::test
