// SPDX-License-Identifier: MIT
// Markdown as packages ship it (READMEs with emoji and check marks,
// changelogs with arrows and box drawing, guides in Japanese, Russian,
// Polish, Turkish and Greek, right-to-left text and emoji sequences):
// refused by a build for CP1252, each builds as a UTF-8 document whose
// titles and texts read back as the Markdown's characters, and its export
// builds back to the same file.
#include "support/processrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace qv::cli {
namespace {

using test::ProcessRun;
using test::RunProgram;

ProcessRun Qvl(const QStringList &arguments)
{
    return RunProgram(QStringLiteral(QVL_BINARY), arguments);
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The characters beyond ASCII, in order: the import keeps every one of
// them where it stands (a heading's title before its text) and takes away
// only ASCII syntax.
QString BeyondAscii(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            out += c;
    }
    return out;
}

class UnicodeCorpusTest : public ::testing::TestWithParam<std::string>
{
protected:
    QString source() const { return QStringLiteral(QUORVEL_UNICODE_CORPUS "/") + QString::fromStdString(GetParam()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_P(UnicodeCorpusTest, BuildsAsUtf8AndReadsBackAsWritten)
{
    const QString markdown = QString::fromUtf8(Bytes(source()));
    ASSERT_FALSE(markdown.isEmpty()) << source().toStdString();

    // For CP1252 the import is refused for a character it cannot hold, or
    // writes question marks with --replace.
    const ProcessRun refused =
        Qvl({QStringLiteral("build"), QStringLiteral("--import"), source(), QStringLiteral("-o"),
             path(QStringLiteral("cp1252.qvl")), QStringLiteral("--codepage"), QStringLiteral("CP1252")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("which CP1252 cannot hold")) << refused.err.toStdString();
    const ProcessRun replaced =
        Qvl({QStringLiteral("build"), QStringLiteral("--import"), source(), QStringLiteral("-o"),
             path(QStringLiteral("cp1252.qvl")), QStringLiteral("--codepage"), QStringLiteral("CP1252"),
             QStringLiteral("--replace")});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_TRUE(replaced.err.contains("written as '?'")) << replaced.err.toStdString();

    const QString utf8 = path(QStringLiteral("utf8.qvl"));
    const ProcessRun built = Qvl({QStringLiteral("build"), QStringLiteral("--import"), source(), QStringLiteral("-o"),
                                  utf8, QStringLiteral("--codepage"), QStringLiteral("UTF-8")});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    EXPECT_TRUE(built.err.isEmpty()) << built.err.toStdString();

    const ProcessRun dumped =
        Qvl({QStringLiteral("dump"), utf8, QStringLiteral("--codepage"), QStringLiteral("UTF-8")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(dumped.out).object();
    QString read = document.value(QStringLiteral("helpTitle")).toString();
    const QJsonArray items = document.value(QStringLiteral("items")).toArray();
    ASSERT_GT(items.size(), 1);
    for (const QJsonValue &item : items)
        read += item[QStringLiteral("title")].toString() + item[QStringLiteral("text")].toString();
    EXPECT_EQ(BeyondAscii(read), BeyondAscii(markdown));
    EXPECT_EQ(read.count(QLatin1Char('?')), markdown.count(QLatin1Char('?')));

    // Exported, the document builds back to the same bytes.
    const QString exported = path(QStringLiteral("exported.md"));
    const ProcessRun exporting =
        Qvl({QStringLiteral("export"), utf8, QStringLiteral("--to"), QStringLiteral("markdown"), QStringLiteral("-o"),
             exported, QStringLiteral("--codepage"), QStringLiteral("UTF-8")});
    ASSERT_EQ(exporting.exitCode, 0) << exporting.err.toStdString();
    const QString rebuilt = path(QStringLiteral("rebuilt.qvl"));
    const ProcessRun again = Qvl({QStringLiteral("build"), exported, QStringLiteral("-o"), rebuilt,
                                  QStringLiteral("--codepage"), QStringLiteral("UTF-8")});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(Bytes(rebuilt), Bytes(utf8));
}

INSTANTIATE_TEST_SUITE_P(Files, UnicodeCorpusTest, ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             const QDir folder(QStringLiteral(QUORVEL_UNICODE_CORPUS));
                             for (const QString &name : folder.entryList({QStringLiteral("*.md")}, QDir::Files))
                                 names.push_back(name.toStdString());
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             for (char &c : name) {
                                 if (c == '-' || c == '.')
                                     c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace qv::cli
