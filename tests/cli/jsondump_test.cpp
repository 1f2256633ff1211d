// SPDX-License-Identifier: MIT
// Tests of the JSON that qvl dump prints.
#include "cli/jsondump.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv::cli {
namespace {

TEST(JsonDump, StringEscapes)
{
    struct Case
    {
        QString text;
        std::string json;
    };
    const Case cases[] = {
        {QString(), "\"\""},
        {QStringLiteral("a\r\nb\tc"), "\"a\\r\\nb\\tc\""},
        {QStringLiteral("quote \" backslash \\ slash /"), "\"quote \\\" backslash \\\\ slash /\""},
        {QStringLiteral("\b\f"), "\"\\b\\f\""},
        {QString(QChar(0)) + QChar(0x1F) + QChar(0x7F), "\"\\u0000\\u001f\\u007f\""},
        {QStringLiteral("undefined \u0081 \u009d"), "\"undefined \\u0081 \\u009d\""},
        {QStringLiteral("caf\u00e9 \u20ac \U0001F600"), "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        // Long runs, with what needs care at every place of an eight-unit run.
        {QStringLiteral("abcdefgh\u007fijklmnop\"qrstuvw\u00e9xyz01234\\56789ABCDEFG~"),
         "\"abcdefgh\\u007fijklmnop\\\"qrstuvw\xC3\xA9xyz01234\\\\56789ABCDEFG~\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

// Strings of ASCII bytes are written straight from the bytes, the others
// through their characters: both give the same JSON, with every byte value
// at every place of a sixteen-byte block, and a byte from 0x80 on late in a
// string that began as ASCII.
TEST(JsonDump, BytesAndCharactersGiveTheSameStrings)
{
    const auto cp1252 = core::CodePage::ForName("CP1252");
    core::HelpFileContents contents;
    for (int value = 0; value < 256; ++value) {
        for (size_t place : {0, 1, 14, 15, 16, 17, 31, 40}) {
            std::string text(41, 'a');
            text[place] = static_cast<char>(value);
            contents.items.push_back({text.substr(0, place + 1), text, 0, {8, 1}});
        }
    }
    const std::string json = DumpJson(contents, *cp1252);
    std::string expected = "{\n  \"helpTitle\": \"\",\n  \"items\": [";
    for (size_t i = 0; i < contents.items.size(); ++i) {
        const core::HelpItem &item = contents.items[i];
        expected += i == 0 ? "\n    {\"title\": " : ",\n    {\"title\": ";
        expected += JsonString(cp1252->toUnicode(item.title)) +
                    ", \"text\": " + JsonString(cp1252->toUnicode(item.text)) +
                    ", \"level\": 0, \"tabSpaces\": 8, \"wordWrap\": 1}";
    }
    expected += "\n  ]\n}\n";
    EXPECT_EQ(json, expected);
}

TEST(JsonDump, DocumentInFileOrderParsesBack)
{
    core::HelpFileContents contents;
    contents.helpTitle = "Help \x80";
    contents.items = {{"Topic \"1\"", "a\r\nb", 0, {8, 1}}, {"Note", "", 7, {-3, 0}}};
    const auto cp1252 = core::CodePage::ForName("CP1252");
    const std::string json = DumpJson(contents, *cp1252);

    // The key order is the documented one, which QJsonObject would not keep.
    EXPECT_NE(json.find("{\"title\": \"Topic \\\"1\\\"\", \"text\": \"a\\r\\nb\", \"level\": 0, \"tabSpaces\": 8, "
                        "\"wordWrap\": 1}"),
              std::string::npos)
        << json;

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
    const QJsonObject root = doc.object();
    EXPECT_EQ(root.value(QLatin1String("helpTitle")).toString(), QStringLiteral("Help \u20ac"));
    const QJsonArray items = root.value(QLatin1String("items")).toArray();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject note = items[1].toObject();
    EXPECT_EQ(note.value(QLatin1String("title")).toString(), QStringLiteral("Note"));
    EXPECT_EQ(note.value(QLatin1String("level")).toInt(), 7);
    EXPECT_EQ(note.value(QLatin1String("tabSpaces")).toInt(), -3);
    EXPECT_EQ(note.value(QLatin1String("wordWrap")).toInt(), 0);
}

// A document whose JSON is written in several pieces reads back whole, with
// the pieces joined where they meet.
TEST(JsonDump, ALargeDocumentParsesBackWhole)
{
    core::HelpFileContents contents;
    for (int i = 0; i < 3000; ++i)
        contents.items.push_back(
            {"T" + std::to_string(i), std::string(400, 'x') + "\xe9\r\n" + std::to_string(i), 0, {i, 1}});
    const std::string json = DumpJson(contents, *core::CodePage::ForName("CP1252"));
    ASSERT_GT(json.size(), size_t{1} << 20);
    QJsonParseError error;
    const QJsonArray items = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error)
                                 .object()
                                 .value(QLatin1String("items"))
                                 .toArray();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(items.size(), 3000);
    for (int i : {0, 1234, 2999}) {
        const QJsonObject item = items[i].toObject();
        EXPECT_EQ(item.value(QLatin1String("title")).toString(), QStringLiteral("T%1").arg(i));
        EXPECT_EQ(item.value(QLatin1String("text")).toString(),
                  QString(400, QLatin1Char('x')) + QStringLiteral("\u00e9\r\n%1").arg(i));
        EXPECT_EQ(item.value(QLatin1String("tabSpaces")).toInt(), i);
    }
}

} // namespace
} // namespace qv::cli
