// SPDX-License-Identifier: MIT
// qvl publish --to qthelp, opened as a Qt program opens its help: the
// compiled collection registered with Qt's help engine, its contents, its
// keywords and its pages read back through the engine.
#include "core/codepage.h"
#include "core/helpfile.h"
#include "support/processrun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpLink>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace qv::cli {
namespace {

// Titles and the outline: the help engine's contents list, as "title" with
// two spaces per level.
QStringList Contents(QHelpContentItem *item, int depth)
{
    QStringList lines;
    for (int i = 0; i < item->childCount(); ++i) {
        QHelpContentItem *child = item->child(i);
        lines << QString(depth * 2, QLatin1Char(' ')) + child->title() + QLatin1Char(' ') + child->url().fileName();
        lines += Contents(child, depth + 1);
    }
    return lines;
}

TEST(QtHelpTest, TheCollectionOpensInQtsHelpEngine)
{
    int argc = 1;
    char name[] = "qthelp_test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    core::HelpFileContents contents;
    contents.helpTitle = "Tide <Help> & more";
    contents.items = {{"Tides", "high water, see [[About]] and www.example.org", 0, {8, 1}},
                      {"Moorings \"buoys\"", "the last word: zebrafish", 1, {8, 1}},
                      {"About", "made by us", 0, {8, 1}}};
    const QString help = dir.filePath(QStringLiteral("tides.qvl"));
    ASSERT_TRUE(core::WriteHelpFile(help, contents).ok);
    const QString out = dir.filePath(QStringLiteral("qthelp"));
    const test::ProcessRun run =
        test::RunProgram(QStringLiteral(QVL_BINARY), {QStringLiteral("publish"), help, QStringLiteral("--to"),
                                                      QStringLiteral("qthelp"), QStringLiteral("-o"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString qch = out + QStringLiteral("/tides.qch");
    ASSERT_TRUE(QFile::exists(out + QStringLiteral("/tides.qhp")));
    ASSERT_TRUE(QFile::exists(qch)) << "qhelpgenerator is installed by scripts/install-deps.sh";

    QHelpEngine engine(dir.filePath(QStringLiteral("collection.qhc")));
    engine.setReadOnly(false); // a collection of its own, to register the file in
    ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    ASSERT_TRUE(engine.registerDocumentation(qch)) << engine.error().toStdString();
    const QString space = QStringLiteral("quorvel.tide.help.more");
    EXPECT_EQ(engine.registeredDocumentations(), QStringList{space});

    // The contents: the help title over the topics, each note under its topic.
    QSignalSpy created(engine.contentModel(), &QHelpContentModel::contentsCreated);
    engine.contentModel()->createContents(QString());
    ASSERT_TRUE(created.wait(10000));
    QHelpContentItem *root = engine.contentModel()->contentItemAt(engine.contentModel()->index(0, 0));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->title(), QStringLiteral("Tide <Help> & more"));
    const QStringList expected{QStringLiteral("Tides item-1.html"), QStringLiteral("  Moorings \"buoys\" item-2.html"),
                               QStringLiteral("About item-3.html")};
    EXPECT_EQ(Contents(root, 0), expected);

    // Every title is a keyword that leads to its page, which holds the text.
    const QList<QHelpLink> found = engine.documentsForKeyword(QStringLiteral("Moorings \"buoys\""));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().url.fileName(), QStringLiteral("item-2.html"));
    const QByteArray page = engine.fileData(found.front().url);
    EXPECT_TRUE(page.contains("the last word: zebrafish")) << page.toStdString();
    EXPECT_TRUE(page.contains("<h1>Moorings &quot;buoys&quot;</h1>")) << page.toStdString();

    // A reference to another item leads to its page, an address to itself.
    const QByteArray first = engine.fileData(engine.documentsForKeyword(QStringLiteral("Tides")).front().url);
    EXPECT_TRUE(first.contains("see <a href=\"item-3.html\">[[About]]</a> and <a href=\"https://www.example.org\" "
                               "rel=\"noreferrer\">www.example.org</a>"))
        << first.toStdString();
}

// Helps titled without ASCII letters (a UTF-8 document in Japanese, one in
// Russian) get namespaces of their own, so that a collection takes them
// side by side, and their keywords lead to their pages.
TEST(QtHelpTest, HelpsTitledInOtherScriptsRegisterSideBySide)
{
    int argc = 1;
    char name[] = "qthelp_test";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    QHelpEngine engine(dir.filePath(QStringLiteral("collection.qhc")));
    engine.setReadOnly(false);
    ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    const std::pair<const char *, const char *> helps[] = {
        {"\u6F6E\u6C50\u8868", "\u306F\u3058\u3081\u306B"},
        {"\u041F\u0440\u0438\u043B\u0438\u0432", "\u0422\u0430\u0431\u043B\u0438\u0446\u0430"}};
    int n = 0;
    for (const auto &[helpTitle, topic] : helps) {
        core::HelpFileContents contents;
        contents.codePage = core::CodePage::ForName("UTF-8");
        contents.helpTitle = helpTitle;
        contents.items = {{topic, "\u552F\u7136 \u2713", 0, {8, 1}}};
        const QString help = dir.filePath(QStringLiteral("help%1.qvl").arg(++n));
        ASSERT_TRUE(core::WriteHelpFile(help, contents).ok);
        const QString out = dir.filePath(QStringLiteral("qthelp%1").arg(n));
        const test::ProcessRun run =
            test::RunProgram(QStringLiteral(QVL_BINARY), {QStringLiteral("publish"), help, QStringLiteral("--to"),
                                                          QStringLiteral("qthelp"), QStringLiteral("-o"), out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        ASSERT_TRUE(engine.registerDocumentation(out + QStringLiteral("/help%1.qch").arg(n)))
            << engine.error().toStdString();
        const QList<QHelpLink> found = engine.documentsForKeyword(QString::fromUtf8(topic));
        ASSERT_EQ(found.size(), 1) << topic;
        EXPECT_TRUE(
            QString::fromUtf8(engine.fileData(found.front().url)).contains(QStringLiteral("\u552F\u7136 \u2713")));
    }
    EXPECT_EQ(engine.registeredDocumentations().size(), 2) << engine.registeredDocumentations().join(' ').toStdString();
}

} // namespace
} // namespace qv::cli
