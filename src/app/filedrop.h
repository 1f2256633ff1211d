// SPDX-License-Identifier: MIT
// Help files dropped onto the main window from a file manager: a drag that
// carries one local .qvl file may be dropped anywhere on the window and
// opens it as the File menu's Open does; any other drag that carries
// addresses (several files, a folder, a web address) is refused everywhere
// on the window, so no control takes it in as text.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;
class QWidget;

namespace qv::app {

// The help file a drag carries: exactly one address, a local file (not a
// folder) whose name ends in ".qvl" in any letter case. None otherwise.
std::optional<QString> DroppedHelpFile(const QMimeData *mime);

class FileDrop final : public QObject
{
public:
    // Watches the drags over window and every control in it, those made
    // later too; open gets a dropped help file once the drop is over, so
    // its questions are asked after the file manager has finished the drag.
    FileDrop(QWidget &window, std::function<void(const QString &)> open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    std::function<void(const QString &)> m_open;
};

} // namespace qv::app
