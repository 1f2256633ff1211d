// SPDX-License-Identifier: MIT
// The status bar's parts: their right edges from the width shares, and where
// the bar puts them.
#include "widgets/statusbar.h"

#include <QLabel>
#include <QTest>

using qv::widgets::StatusBar;

class StatusBarTest final : public QObject
{
    Q_OBJECT

private slots:
    void partRights_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<std::vector<float>>("shares");
        QTest::addColumn<std::vector<int>>("rights");
        const std::vector<float> main{0.56f, 0.32f};
        const std::vector<float> viewer{0.65f};
        QTest::newRow("nominal: three parts at 640") << 640 << main << std::vector<int>{357, 562, 10561};
        QTest::newRow("nominal: two parts at 640") << 640 << viewer << std::vector<int>{415, 10414};
        // 0.65 as a single-precision number is 0.64999998: 30 x it is just
        // below 19.5, though the product rounded to single precision is 19.5.
        QTest::newRow("edge: a share just below a half rounds down") << 30 << viewer << std::vector<int>{18, 10017};
        QTest::newRow("edge: 216.45 rounds down") << 333 << viewer << std::vector<int>{215, 10214};
        QTest::newRow("robustness: zero width") << 0 << main << std::vector<int>{-1, -1, 9998};
    }
    void partRights()
    {
        QFETCH(int, width);
        QFETCH(std::vector<float>, shares);
        QFETCH(std::vector<int>, rights);
        QCOMPARE(StatusBar::PartRights(width, shares), rights);
    }

    void partsCoverTheBarUpToItsEdge()
    {
        StatusBar bar({0.56f, 0.32f}, {2, 0});
        bar.resize(300, 24);
        bar.setParts(300);
        const QList<QLabel *> parts = bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(parts.size(), 3);
        // A gap of two pixels between parts and above them; the last part
        // ends at the bar's edge, not at its nominal 9999 pixels.
        QCOMPARE(parts[0]->geometry(), QRect(0, 2, 168, 22));
        QCOMPARE(parts[1]->geometry(), QRect(170, 2, 94, 22));
        QCOMPARE(parts[2]->geometry(), QRect(266, 2, 34, 22));
        bar.setText(1, QStringLiteral("Topic : Note"));
        QCOMPARE(parts[1]->text(), QStringLiteral("Topic : Note"));
        QCOMPARE(bar.text(1), QStringLiteral("Topic : Note"));
    }
};

QTEST_MAIN(StatusBarTest)
#include "statusbar_test.moc"
