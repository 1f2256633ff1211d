// SPDX-License-Identifier: MIT
#include "aboutbox.h"

#include "widgets/accessibility.h"
#include "widgets/colours.h"
#include "widgets/fonts.h"
#include "widgets/framecentring.h"
#include "widgets/icon.h"
#include "widgets/linkopener.h"
#include "quorvel/version.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include <algorithm>

namespace qv::app {

namespace {

// The client area, in dialog units.
constexpr QSize kClientUnits(240, 160);
// Longer addresses are cut before they are handed over.
constexpr qsizetype kMaxAddressLength = 63;
// The box's own colours, whatever the system's palette: the red name and
// the blue addresses are readable only on a light background, so the box
// keeps the light grey and the black text of the default palette.
const widgets::Colours kBoxColours{Qt::black, QColor(239, 239, 239)};

//: Follows the program's name in the About box; keep the leading blank.
constexpr auto kSubtitle = QT_TRANSLATE_NOOP("AboutBox", " for Windows");
//: %1 is the version number, %2 the maker's name.
constexpr auto kVersionBlock = QT_TRANSLATE_NOOP("AboutBox", "Version %1\nby %2");
// The room kept free at the box's right edge, in dialog units.
constexpr int kRightMarginUnits = 10;

// The written texts keep the places the layout gives them. A translated
// text that needs more room gets it: wider up to the box's right margin,
// then taller, so nothing of it is cut off.
void FitTranslated(QLabel *label, const char *source, int rightEdge)
{
    if (QCoreApplication::translate("AboutBox", source) == QLatin1String(source))
        return;
    const QFontMetrics metrics(label->font());
    const int needed =
        metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text()).width() + 1;
    QRect place = label->geometry();
    place.setWidth(std::max(place.width(), std::min(needed, rightEdge - place.x())));
    place.setHeight(std::max(place.height(), label->heightForWidth(place.width())));
    label->setGeometry(place);
}

QFont LabelFont(int points, bool italic = false, bool underline = false)
{
    QFont font = widgets::UiFont(QStringLiteral("MS Sans Serif"), points);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

void SetTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

AboutDialog::AboutDialog(QWidget *owner, widgets::LinkOpener &links)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_links(links)
    // The dialog's default font, the program's Arial 10 points, whatever
    // font the owner shows: it sets the dialog units.
    , m_units(DialogUnits::OfFont(widgets::UiFont(QStringLiteral("Arial"), 10)))
{
    setFont(widgets::UiFont(QStringLiteral("Arial"), 10));
    widgets::SetColours(this, kBoxColours);
    setWindowTitle(QCoreApplication::translate("AboutBox", kCaption));
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_units.toPixels(kClientUnits));

    addLabel(kTitleId, QStringLiteral("Quorvel"), {30, 10, 120, 20}, LabelFont(14));
    addLabel(kSubtitleId, QCoreApplication::translate("AboutBox", kSubtitle), {150, 13, 70, 10}, LabelFont(10, true));
    addLabel(kVersionId,
             QCoreApplication::translate("AboutBox", kVersionBlock)
                 .arg(QStringLiteral(QUORVEL_VERSION_STRING), QLatin1String(kMakerName)),
             {50, 40, 180, 30}, LabelFont(10));
    addLabel(kEmailId, QString::fromLatin1(kMakerEmail), {60, 80, 140, 12}, LabelFont(10, false, true));
    addLabel(kWebId, QString::fromLatin1(kMakerWeb), {60, 95, 140, 12}, LabelFont(10, false, true));
    const int rightEdge = width() - m_units.toPixelsX(kRightMarginUnits);
    FitTranslated(m_controls.at(kSubtitleId), kSubtitle, rightEdge);
    FitTranslated(m_controls.at(kVersionId), kVersionBlock, rightEdge);
    SetTextColour(m_controls.at(kTitleId), QColor(255, 0, 0));
    SetTextColour(m_controls.at(kEmailId), QColor(0, 0, 255));
    SetTextColour(m_controls.at(kWebId), QColor(0, 0, 255));

    // The icon is drawn at the system's icon size from the top left of its
    // place, not stretched to it.
    auto *icon = new QLabel(this);
    icon->setGeometry(m_units.toPixels(QRect(10, 10, 30, 30)));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    if (const QIcon programIcon = widgets::ProgramIcon(); !programIcon.isNull())
        icon->setPixmap(programIcon.pixmap(QSize(iconSize, iconSize), devicePixelRatioF()));
    m_controls[kIconId] = icon;

    // The box opens with the keyboard on itself, not on an address: Enter
    // closes it until Tab has reached one.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);

    centreInWorkArea();
}

QLabel *AboutDialog::addLabel(int id, const QString &text, const QRect &rectUnits, const QFont &font)
{
    QLabel *label = nullptr;
    if (id == kEmailId || id == kWebId) {
        const QString address = id == kEmailId ? MailAddress() : WebAddress();
        // Tab reaches the addresses, and Enter or Space opens the one with
        // the focus, as a click does.
        label = new widgets::LinkLabel(
            text, [this, address] { m_links.open(address); }, this);
    } else {
        label = new QLabel(text, this);
    }
    // Plain text, left-aligned from the top, wrapped at word ends; the
    // background stays the dialog's.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(font);
    label->setGeometry(m_units.toPixels(rectUnits));
    m_controls[id] = label;
    return label;
}

QLabel *AboutDialog::control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QString AboutDialog::MailAddress()
{
    // The "?" starts an empty set of mail fields: a new mail to the address.
    return QStringLiteral("mailto:") + QString::fromLatin1(kMakerEmail).left(kMaxAddressLength) + QLatin1Char('?');
}

QString AboutDialog::WebAddress()
{
    return QString::fromLatin1(kMakerWeb).left(kMaxAddressLength);
}

void AboutDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape close the box; it has no button to press.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The frame is known only once the window shows, or once the window
    // manager has taken it: centre the box with it then.
    new widgets::FrameCentring(*this, [this] { centreInWorkArea(); });
}

void AboutDialog::centreInWorkArea()
{
    // On the owner's screen; a box larger than the work area starts at its
    // edge.
    const QWidget *owner = parentWidget();
    widgets::CentreInWorkArea(*this, owner != nullptr ? owner->screen() : nullptr);
}

AboutBox::AboutBox(QWidget *owner, widgets::LinkOpener &links)
    : m_owner(owner)
    , m_links(links)
{
}

void AboutBox::Show()
{
    AboutDialog dialog(m_owner, m_links);
    dialog.exec();
}

} // namespace qv::app
