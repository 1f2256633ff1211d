// SPDX-License-Identifier: MIT
// The About box: its layout in dialog units, fonts and colours, how it
// closes, its cursors, the two addresses it hands over, and how the main
// window opens it.
#include "app/aboutbox.h"

#include "app/commandids.h"
#include "widgets/fonts.h"
#include "widgets/linkopener.h"
#include "quorvel/version.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest>

using namespace qv::app;
using qv::widgets::RecordingLinkOpener;

namespace {

// Runs open, which shows the box modally, and plays into the box once it
// shows. Returns whether the box was still open a moment after play; a box
// still open then is closed so the test goes on.
bool PlayIntoShownBox(const std::function<void()> &open, const std::function<void(AboutDialog &)> &play)
{
    bool stillOpen = false;
    bool played = false;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<AboutDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QPointer<AboutDialog> guard(dialog);
        play(*dialog);
        played = true;
        QTimer::singleShot(100, [guard, &stillOpen, &checked] {
            stillOpen = guard != nullptr && guard->isVisible();
            if (stillOpen)
                guard->reject();
            checked = true;
        });
    });
    open();
    // The check writes into this frame: it must have run before we return.
    if (played && !QTest::qWaitFor([&] { return checked; }, 2000))
        qWarning("the About box was never checked");
    if (!played)
        qWarning("the About box did not show");
    return played && stillOpen;
}

bool PlayIntoOwnBox(QWidget *owner, qv::widgets::LinkOpener &links, const std::function<void(AboutDialog &)> &play)
{
    return PlayIntoShownBox([&] { AboutBox(owner, links).Show(); }, play);
}

// True when some pixel of rect in image is close to colour: the text's
// strokes are drawn in it.
bool HasPixelNear(const QImage &image, const QRect &rect, const QColor &colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                return true;
        }
    }
    return false;
}

} // namespace

class AboutBoxTest final : public QObject
{
    Q_OBJECT

private slots:
    void dialogUnits_data();
    void dialogUnits();
    void theBox();
    void controls_data();
    void controls();
    void closing_data();
    void closing();
    void handCursorOnlyOverTheAddresses();
    void clicksHandOverTheAddresses();
    void keyboardReachesTheAddresses();
    void openedFromTheHelpMenu();
};

void AboutBoxTest::dialogUnits_data()
{
    QTest::addColumn<int>("baseWidth");
    QTest::addColumn<int>("baseHeight");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // x and width: units * baseWidth / 4; y and height: units * baseHeight / 8,
    // each rounded to the nearest pixel on its own.
    QTest::newRow("nominal: whole pixels") << 8 << 16 << QRect(30, 10, 120, 20) << QRect(60, 20, 240, 40);
    QTest::newRow("rounding: halves go up") << 7 << 15 << QRect(10, 4, 30, 12) << QRect(18, 8, 53, 23);
    QTest::newRow("rounding: below a half goes down") << 6 << 13 << QRect(1, 13, 70, 10) << QRect(2, 21, 105, 16);
    QTest::newRow("edge: zero") << 7 << 15 << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
}

void AboutBoxTest::dialogUnits()
{
    QFETCH(int, baseWidth);
    QFETCH(int, baseHeight);
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(DialogUnits(baseWidth, baseHeight).toPixels(units), pixels);
}

void AboutBoxTest::theBox()
{
    RecordingLinkOpener links;
    AboutDialog box(nullptr, links);

    QCOMPARE(box.windowTitle(), QStringLiteral("About Quorvel"));
    // The dialog's own font sets its units: the program's Arial 10 points,
    // average width of the 52 letters (halved width of two, rounded up) and
    // the character height.
    QCOMPARE(box.font().family(), QStringLiteral("Arial"));
    QCOMPARE(box.font().pointSize(), 10);
    const QFontMetrics metrics(qv::widgets::UiFont(QStringLiteral("Arial"), 10));
    const int extent =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    QCOMPARE(box.units().baseWidth(), (extent / 26 + 1) / 2);
    QCOMPARE(box.units().baseHeight(), metrics.ascent() + metrics.descent());

    // Client 240 x 160 units, fixed; a close box but no minimise or maximise box.
    const QSize client = box.units().toPixels(QSize(240, 160));
    QCOMPARE(box.size(), client);
    QCOMPARE(box.minimumSize(), client);
    QCOMPARE(box.maximumSize(), client);
    QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(box.windowFlags() & Qt::WindowTitleHint);
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.windowModality(), Qt::WindowModal);

    // The controls in the order they are created, the icon last.
    const QList<QLabel *> labels = box.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(labels, QList<QLabel *>({box.control(9901), box.control(9902), box.control(9903), box.control(9904),
                                      box.control(9905), box.control(AboutDialog::kIconId)}));

    // Centred in the work area, frame included.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect work = box.screen()->availableGeometry();
    const QSize outer = box.frameGeometry().size();
    QCOMPARE(box.frameGeometry().topLeft(), QPoint((2 * work.left() + work.width() - outer.width()) / 2,
                                                   (2 * work.top() + work.height() - outer.height()) / 2));

    // The program's icon at the top left, drawn at the system's icon size.
    const QLabel *icon = box.control(AboutDialog::kIconId);
    QCOMPARE(icon->geometry(), box.units().toPixels(QRect(10, 10, 30, 30)));
    QVERIFY(!icon->pixmap().isNull());
    const int iconSize = box.style()->pixelMetric(QStyle::PM_LargeIconSize);
    QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(iconSize, iconSize));
    QVERIFY(icon->width() >= iconSize && icon->height() >= iconSize);
}

void AboutBoxTest::controls_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("colour"); // invalid: the dialog's own text colour

    const QString version = QStringLiteral("Version %1\nby Marrowfen").arg(QStringLiteral(QUORVEL_VERSION_STRING));
    QTest::newRow("9901: the name, red") << 9901 << "Quorvel" << QRect(30, 10, 120, 20) << 14 << false << false
                                         << QColor(255, 0, 0);
    QTest::newRow("9902: italic") << 9902 << " for Windows" << QRect(150, 13, 70, 10) << 10 << true << false
                                  << QColor();
    QTest::newRow("9903: version and author")
        << 9903 << version << QRect(50, 40, 180, 30) << 10 << false << false << QColor();
    QTest::newRow("9904: mail, blue underlined")
        << 9904 << "help@marrowfen.example" << QRect(60, 80, 140, 12) << 10 << false << true << QColor(0, 0, 255);
    QTest::newRow("9905: web, blue underlined") << 9905 << "https://marrowfen.example/quorvel" << QRect(60, 95, 140, 12)
                                                << 10 << false << true << QColor(0, 0, 255);
}

void AboutBoxTest::controls()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QRect, units);
    QFETCH(int, points);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QColor, colour);

    RecordingLinkOpener links;
    AboutDialog box(nullptr, links);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QLabel *label = box.control(id);
    QVERIFY(label != nullptr);

    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->alignment() & Qt::AlignLeft);
    QCOMPARE(label->geometry(), box.units().toPixels(units));

    const QFont font = label->font();
    QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(font.pointSize(), points);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.weight(), QFont::Normal);

    // The text in its colour on the dialog's own background.
    const QColor expected = colour.isValid() ? colour : box.palette().color(QPalette::WindowText);
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), expected);
    QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), expected);
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), box.palette().color(QPalette::Window));
    if (colour.isValid()) {
        const QImage shot = box.grab().toImage();
        QVERIFY2(HasPixelNear(shot, label->geometry(), colour), "the text is not drawn in its colour");
    }
}

void AboutBoxTest::closing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nominal: Escape") << int(Qt::Key_Escape) << 0 << false << true;
    QTest::newRow("nominal: Enter") << int(Qt::Key_Return) << 0 << false << true;
    QTest::newRow("nominal: keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("nominal: the close box") << int(0) << int(0) << true << true;
    QTest::newRow("robustness: a letter leaves it open") << int(Qt::Key_A) << 0 << false << false;
    QTest::newRow("robustness: Space leaves it open") << int(Qt::Key_Space) << 0 << false << false;
}

void AboutBoxTest::closing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, closeBox);
    QFETCH(bool, closes);

    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    RecordingLinkOpener links;
    const bool stillOpen = PlayIntoOwnBox(&owner, links, [&](AboutDialog &box) {
        if (closeBox)
            box.windowHandle()->close(); // what the window system sends for the close box
        else
            QTest::keyClick(box.windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    });
    QCOMPARE(stillOpen, !closes);
    QVERIFY(links.opened().isEmpty());
}

void AboutBoxTest::handCursorOnlyOverTheAddresses()
{
    RecordingLinkOpener links;
    AboutDialog box(nullptr, links);
    QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    for (QWidget *child : box.findChildren<QWidget *>()) {
        const bool address = child == box.control(9904) || child == box.control(9905);
        QCOMPARE(child->cursor().shape(), address ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void AboutBoxTest::clicksHandOverTheAddresses()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    RecordingLinkOpener links;
    const bool stillOpen = PlayIntoOwnBox(&owner, links, [&](AboutDialog &box) {
        // Clicks on anything but the two addresses hand over nothing, and
        // so does another button on an address.
        for (int id : {9901, 9902, 9903, AboutDialog::kIconId})
            QTest::mouseClick(box.control(id), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(box.control(9904), Qt::RightButton, {}, QPoint(3, 3));
        QVERIFY(links.opened().isEmpty());

        // A double click, as the window system delivers it, opens once.
        const QPoint onMail = box.control(9904)->geometry().topLeft() + QPoint(3, 3);
        QTest::mouseDClick(box.windowHandle(), Qt::LeftButton, {}, onMail);
        QTest::mouseClick(box.control(9905), Qt::LeftButton, {}, QPoint(3, 3));
    });
    // The box stays open after a click.
    QVERIFY(stillOpen);
    QCOMPARE(links.opened(), QStringList({"mailto:help@marrowfen.example?", "https://marrowfen.example/quorvel"}));
    // Handed to the system as these very addresses: the empty mail fields
    // after "?" survive the conversion.
    for (const QString &address : links.opened())
        QCOMPARE(QUrl(address).toString(), address);
}

// Tab reaches each address and Enter or Space opens it; Escape still closes
// the box from there, and Enter closes it while no address has the focus.
void AboutBoxTest::keyboardReachesTheAddresses()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    RecordingLinkOpener links;
    QStringList focused;
    bool closedByEscape = false;
    const bool stillOpen = PlayIntoOwnBox(&owner, links, [&](AboutDialog &box) {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        const auto focus = [&] {
            auto *label = qobject_cast<QLabel *>(QApplication::focusWidget());
            focused << (label != nullptr ? label->text() : QStringLiteral("-"));
        };
        focus();
        for (const auto &[key, modifiers] :
             std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Tab, {}},
                                                                    {Qt::Key_Return, {}},
                                                                    {Qt::Key_Tab, {}},
                                                                    {Qt::Key_Space, {}},
                                                                    {Qt::Key_Backtab, Qt::ShiftModifier}}) {
            QTest::keyClick(box.windowHandle(), key, modifiers);
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                focus();
        }
        QVERIFY(box.isVisible());
        QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
        closedByEscape = !box.isVisible();
    });
    QVERIFY(!stillOpen);
    QVERIFY(closedByEscape);
    QCOMPARE(focused, QStringList({"-", "help@marrowfen.example", "https://marrowfen.example/quorvel",
                                   "help@marrowfen.example"}));
    QCOMPARE(links.opened(), QStringList({"mailto:help@marrowfen.example?", "https://marrowfen.example/quorvel"}));
}

void AboutBoxTest::openedFromTheHelpMenu()
{
    test::WindowFixture f;
    MainWindow &w = f.openSmall();
    f.commands().clear();
    bool played = false;
    const bool stillOpen = PlayIntoShownBox([&] { w.menus().barAction(CommandId::IDM_ABOUT)->trigger(); },
                                            [&](AboutDialog &box) {
                                                // Owned by the main window and modal to it: the window's shortcuts
                                                // do not reach it meanwhile.
                                                QCOMPARE(box.parentWidget(), &w);
                                                QVERIFY(box.isModal());
                                                QTest::keyClick(w.windowHandle(), Qt::Key_F2);
                                                QCOMPARE(f.commands(), std::vector<CommandId>({CommandId::IDM_ABOUT}));
                                                QTest::mouseClick(box.control(9905), Qt::LeftButton, {}, QPoint(3, 3));
                                                QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
                                                played = true;
                                            });
    // The command returned once the box had closed.
    QVERIFY(played);
    QVERIFY(!stillOpen);
    QCOMPARE(f.links().opened(), QStringList({"https://marrowfen.example/quorvel"}));
    QVERIFY(f.dialogs().messages().empty());
    // The window takes its shortcuts again.
    QTest::keyClick(w.windowHandle(), Qt::Key_F2);
    QCOMPARE(f.commands(), std::vector<CommandId>({CommandId::IDM_ABOUT, CommandId::IDM_SWITCHFOCUS}));
}

QTEST_MAIN(AboutBoxTest)
#include "aboutbox_test.moc"
