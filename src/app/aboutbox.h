// SPDX-License-Identifier: MIT
// The About box of the Help menu: the program's name, version and maker, and
// the maker's mail and web addresses, which open in the user's programs.
#pragma once

#include "app/dialogunits.h"

#include <QDialog>

#include <map>

class QLabel;

namespace qv::widgets {
class LinkOpener;
}

namespace qv::app {

inline constexpr auto kMakerName = "Marrowfen";
inline constexpr auto kMakerEmail = "help@marrowfen.example";
inline constexpr auto kMakerWeb = "https://marrowfen.example/quorvel";

// The box itself; its controls are placed in dialog units of its font.
class AboutDialog final : public QDialog
{
    Q_OBJECT

public:
    // The controls, in the order they are created; the icon has no id of
    // its own.
    static constexpr int kTitleId = 9901;
    static constexpr int kSubtitleId = 9902;
    static constexpr int kVersionId = 9903;
    static constexpr int kEmailId = 9904;
    static constexpr int kWebId = 9905;
    static constexpr int kIconId = -1;
    static constexpr auto kCaption = QT_TRANSLATE_NOOP("AboutBox", "About Quorvel");

    // owner: the window the box belongs to and blocks while it is open.
    AboutDialog(QWidget *owner, widgets::LinkOpener &links);

    // The control with that id, or nullptr.
    QLabel *control(int id) const;
    // The units the box is laid out in: those of its own font.
    const DialogUnits &units() const { return m_units; }

    // The addresses a click on the two address labels hands over.
    static QString MailAddress();
    static QString WebAddress();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *addLabel(int id, const QString &text, const QRect &rectUnits, const QFont &font);
    void centreInWorkArea();

    widgets::LinkOpener &m_links;
    DialogUnits m_units;
    std::map<int, QLabel *> m_controls;
};

// Opens the About box for the Help menu's About command.
class AboutBox final
{
public:
    AboutBox(QWidget *owner, widgets::LinkOpener &links);
    AboutBox(const AboutBox &) = delete;
    AboutBox &operator=(const AboutBox &) = delete;

    // Shows the box modally to the owner and returns once it is closed.
    void Show();

private:
    QWidget *m_owner;
    widgets::LinkOpener &m_links;
};

} // namespace qv::app
