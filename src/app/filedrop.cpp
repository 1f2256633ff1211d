// SPDX-License-Identifier: MIT
#include "filedrop.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace qv::app {

std::optional<QString> DroppedHelpFile(const QMimeData *mime)
{
    if (mime == nullptr || !mime->hasUrls())
        return std::nullopt;
    const QList<QUrl> urls = mime->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QFileInfo file(urls.front().toLocalFile());
    if (!file.isFile() || file.suffix().compare(QLatin1String("qvl"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return file.filePath();
}

FileDrop::FileDrop(QWidget &window, std::function<void(const QString &)> open)
    : QObject(&window)
    , m_window(window)
    , m_open(std::move(open))
{
    // Drops over the labels and the status bar come to the window itself.
    m_window.setAcceptDrops(true);
    // The text box and a title being edited take drops of their own; the
    // window sees every drag before they do.
    qApp->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget == nullptr || widget->window() != &m_window)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    // A drag of text (no addresses) stays the business of the control
    // under it.
    if (drop->mimeData() == nullptr || !drop->mimeData()->hasUrls())
        return false;

    const std::optional<QString> file = DroppedHelpFile(drop->mimeData());
    // The file is opened, never moved: the file manager must keep it.
    const Qt::DropActions actions = drop->possibleActions();
    const Qt::DropAction action = actions & Qt::CopyAction   ? Qt::CopyAction
                                  : actions & Qt::LinkAction ? Qt::LinkAction
                                                             : Qt::IgnoreAction;
    if (!file || action == Qt::IgnoreAction) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path = *file] { m_open(path); });
    return true;
}

} // namespace qv::app
