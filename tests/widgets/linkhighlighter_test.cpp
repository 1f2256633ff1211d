// SPDX-License-Identifier: MIT
// The links drawn in a text box's document: what each line shows after the
// text is put in whole, edited in place, replaced in part by many lines, and
// after the items a reference names change.
#include "widgets/linkhighlighter.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <set>

using qv::widgets::LinkHighlighter;

namespace {

// Each line's drawn ranges as "start+length" for links and "start-length"
// for references to no item, lines joined by " | ".
QString Drawn(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QStringList ranges;
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            const bool missing = range.format.underlineStyle() == QTextCharFormat::DashUnderline;
            ranges << QStringLiteral("%1%2%3").arg(range.start).arg(missing ? '-' : '+').arg(range.length);
        }
        lines << ranges.join(QLatin1Char(' '));
    }
    return lines.join(QStringLiteral(" | "));
}

} // namespace

class LinkHighlighterTest final : public QObject
{
    Q_OBJECT

private slots:
    void linesFollowTheirText()
    {
        QPlainTextEdit box;
        std::set<QString> items{QStringLiteral("Rules")};
        new LinkHighlighter(box.document(), [&items](const QString &title) { return items.count(title) > 0; });

        // The whole text at once, with many plain lines between the links.
        QStringList lines{QStringLiteral("see [[Rules]] and www.example.org")};
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("plain line %1.").arg(i);
        lines << QStringLiteral("mail: mailto:me@example.org, [[Gone]]");
        box.setPlainText(lines.join(QLatin1Char('\n')));
        const QString plain = QStringList(20, QString()).join(QStringLiteral(" | "));
        QCOMPARE(Drawn(*box.document()), QStringLiteral("4+9 18+15 | ") + plain + QStringLiteral(" | 6+21 29-8"));

        // Typing breaks a link on its line; typing it whole again draws it.
        QTextCursor cursor(box.document()->begin());
        cursor.setPosition(5);
        cursor.insertText(QStringLiteral(" "));
        QCOMPARE(Drawn(*box.document()).section(QStringLiteral(" | "), 0, 0), QStringLiteral("19+15"));
        cursor.deletePreviousChar();
        QCOMPARE(Drawn(*box.document()).section(QStringLiteral(" | "), 0, 0), QStringLiteral("4+9 18+15"));

        // Many lines pasted over the end of the first line and the start of
        // the second: the first loses its links, the pasted lines hold one.
        cursor.setPosition(4);
        cursor.setPosition(box.document()->findBlockByNumber(1).position() + 5, QTextCursor::KeepAnchor);
        cursor.insertText(QStringList(12, QStringLiteral("x")).join(QLatin1Char('\n')) +
                          QStringLiteral("\nat https://example.org/a end"));
        QCOMPARE(Drawn(*box.document()).section(QStringLiteral(" | "), 0, 0), QString());
        QCOMPARE(Drawn(*box.document()).section(QStringLiteral(" | "), 12, 12), QStringLiteral("3+21"));

        // An item of the title comes: drawing again shows the reference as
        // one to an item.
        items.insert(QStringLiteral("Gone"));
        box.document()->findChild<LinkHighlighter *>()->rehighlight();
        QVERIFY(Drawn(*box.document()).endsWith(QStringLiteral("6+21 29+8")));
        // A text without links draws nothing.
        box.setPlainText(QStringLiteral("nothing\nhere"));
        QCOMPARE(Drawn(*box.document()), QStringLiteral(" | "));
    }
};

QTEST_MAIN(LinkHighlighterTest)
#include "linkhighlighter_test.moc"
