// SPDX-License-Identifier: MIT
// Both windows and the About box under a dark system palette (Fusion, light
// text on dark backgrounds): every text drawn on a background the program
// fixes, or in a colour it fixes, contrasts with what is under it, in the
// colours the controls hold and in the pixels they paint.
#include "support/contrast.h"
#include "windowfixture.h"

#include "app/aboutbox.h"
#include "viewer/helpviewer.h"
#include "viewer/viewertextbox.h"
#include "viewer/viewerwindow.h"

#include <QApplication>
#include <QStyleFactory>

using namespace qv::app;
using namespace qv::app::test;
using qv::test::ContrastRatio;
using qv::test::MeasurePainted;

namespace {

// Normal text needs 4.5:1 to be read with ease.
constexpr double kReadable = 4.5;

// One text as a control paints it.
struct Painted
{
    QString what;
    QColor text;
    QColor background;
    // A grab of where the text is drawn; null for a control that shows no
    // text (its text colour is still checked against its background).
    QImage shot;
    double minimum = kReadable;
};

void CheckReadable(const Painted &p)
{
    const double ratio = ContrastRatio(p.text, p.background);
    QVERIFY2(ratio >= p.minimum, qPrintable(QStringLiteral("%1: %2 on %3 has contrast %4")
                                                .arg(p.what, p.text.name(), p.background.name())
                                                .arg(ratio, 0, 'f', 2)));
    if (p.shot.isNull())
        return;
    const qv::test::PaintedContrast painted = MeasurePainted(p.shot);
    // The style may shade a selection a little (Fusion darkens it by a
    // few steps).
    const auto near = [](int a, int b) { return std::abs(a - b) <= 8; };
    QVERIFY2(
        near(painted.background.red(), p.background.red()) && near(painted.background.green(), p.background.green()) &&
            near(painted.background.blue(), p.background.blue()),
        qPrintable(
            QStringLiteral("%1: painted on %2, not %3").arg(p.what, painted.background.name(), p.background.name())));
    QVERIFY2(painted.strongest >= p.minimum,
             qPrintable(QStringLiteral("%1: the strokes reach only contrast %2").arg(p.what).arg(painted.strongest)));
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 238));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
    dark.setColor(QPalette::Text, QColor(238, 238, 238));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 238));
    dark.setColor(QPalette::Highlight, QColor(0, 90, 158));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
    dark.setColor(QPalette::ToolTipText, QColor(238, 238, 238));
    return dark;
}

// A label's text on its own background, in both colour groups of an
// active and an inactive window.
std::vector<Painted> LabelText(const QString &what, QLabel *label)
{
    std::vector<Painted> checks;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette &p = label->palette();
        checks.push_back(
            {what + (group == QPalette::Active ? QStringLiteral(" (active)") : QStringLiteral(" (inactive)")),
             p.color(group, label->foregroundRole()), p.color(group, label->backgroundRole()),
             group == QPalette::Active && !label->text().isEmpty() ? label->grab().toImage() : QImage()});
    }
    return checks;
}

// The text box's text on its base, with a strip of its first line.
Painted TextBoxText(const QString &what, QPlainTextEdit *box)
{
    const QPalette &p = box->palette();
    const QRect firstLine(0, 0, box->viewport()->width(), box->fontMetrics().height() + 4);
    return {what, p.color(QPalette::Active, QPalette::Text), p.color(QPalette::Active, QPalette::Base),
            box->viewport()->grab(firstLine).toImage()};
}

// The tree's selected row in the colour group it is painted in now.
Painted SelectedRow(const QString &what, qv::widgets::OutlineView *tree, QPalette::ColorGroup group)
{
    const QPalette &p = tree->palette();
    const QRect row = tree->nodeRect(tree->outline().caret());
    return {what, p.color(group, QPalette::HighlightedText), p.color(group, QPalette::Highlight),
            tree->viewport()->grab(row).toImage()};
}

// Saves a picture of a window when QUORVEL_SHOTS names a folder, to look at.
void Keep(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class DarkPaletteTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindow();
    void viewerWindow();
    void aboutBox();
};

void DarkPaletteTest::initTestCase()
{
    // Before any window is made, as a desktop's dark scheme would be.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(DarkPalette());
}

void DarkPaletteTest::mainWindow()
{
    WindowFixture f;
    MainWindow &w = f.openSmall();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.tree()->outline().caret() != nullptr);

    std::vector<Painted> checks;
    // The tree opens with the focus; without it the selected row is drawn
    // in the window's own grey.
    QVERIFY(w.tree()->hasFocus());
    w.tree()->clearFocus();
    QVERIFY(!w.tree()->hasFocus());
    Keep(&w, QStringLiteral("main-unfocused"));
    checks.push_back(SelectedRow(QStringLiteral("tree, selection without focus"), w.tree(), QPalette::Inactive));
    for (Painted &p : LabelText(QStringLiteral("title label"), w.titleLabel()))
        checks.push_back(p);
    for (Painted &p : LabelText(QStringLiteral("band"), w.band()))
        checks.push_back(p);
    checks.push_back(TextBoxText(QStringLiteral("text box"), w.textBox()));

    w.tree()->setFocus();
    QTRY_VERIFY(w.tree()->hasFocus());
    Keep(&w, QStringLiteral("main-focused"));
    checks.push_back(SelectedRow(QStringLiteral("tree, selection with focus"), w.tree(), QPalette::Active));

    for (const Painted &p : checks)
        CheckReadable(p);
}

void DarkPaletteTest::viewerWindow()
{
    WindowFixture f;
    const QString file = f.writeDocument(QStringLiteral("help.qvl"), SmallOutline());
    QPointer<qv::viewer::ViewerWindow> viewer = qv::viewer::OpenHelpViewer(f.dialogs(), file, QString(), nullptr);
    QVERIFY(viewer != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(viewer));

    std::vector<Painted> checks;
    QTRY_VERIFY(viewer->tree()->hasFocus());
    Keep(viewer, QStringLiteral("viewer-tree-focused"));
    checks.push_back(SelectedRow(QStringLiteral("tree, selection with focus"), viewer->tree(), QPalette::Active));
    for (Painted &p : LabelText(QStringLiteral("title label"), viewer->titleLabel()))
        checks.push_back(p);
    for (Painted &p : LabelText(QStringLiteral("band"), viewer->band()))
        checks.push_back(p);
    checks.push_back(TextBoxText(QStringLiteral("text box"), viewer->textBox()));

    viewer->textBox()->setFocus();
    QTRY_VERIFY(viewer->textBox()->hasFocus());
    Keep(viewer, QStringLiteral("viewer-text-focused"));
    checks.push_back(SelectedRow(QStringLiteral("tree, selection without focus"), viewer->tree(), QPalette::Inactive));

    for (const Painted &p : checks)
        CheckReadable(p);
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DarkPaletteTest::aboutBox()
{
    qv::widgets::RecordingLinkOpener links;
    AboutDialog box(nullptr, links);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    Keep(&box, QStringLiteral("about"));

    const QImage shot = box.grab().toImage();
    const struct
    {
        int id;
        const char *what;
        double minimum;
    } labels[] = {
        // The name keeps its pure red, which reaches at most 4:1 on any
        // light background (on white) and 3.5:1 on the box's light grey;
        // at 14 points it is held to 3:1.
        {AboutDialog::kTitleId, "the name", 3.0},
        {AboutDialog::kSubtitleId, "for Windows", kReadable},
        {AboutDialog::kVersionId, "the version", kReadable},
        {AboutDialog::kEmailId, "the mail address", kReadable},
        {AboutDialog::kWebId, "the web address", kReadable},
    };
    for (const auto &l : labels) {
        const QLabel *label = box.control(l.id);
        QVERIFY(label != nullptr);
        // The labels draw on the box's own background.
        QVERIFY(!label->autoFillBackground());
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            CheckReadable({QString::fromLatin1(l.what), label->palette().color(group, QPalette::WindowText),
                           box.palette().color(group, QPalette::Window),
                           group == QPalette::Active ? shot.copy(label->geometry()) : QImage(), l.minimum});
        }
    }
}

QTEST_MAIN(DarkPaletteTest)
#include "darkpalette_test.moc"
