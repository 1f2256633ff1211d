// SPDX-License-Identifier: MIT
#include "core/textlinks.h"

#include <gtest/gtest.h>

#include <string>

using qv::core::FindLinks;
using qv::core::LinkKind;
using qv::core::TextLink;

namespace {

// Runs FindLinks over a table of texts and compares the links it returns, in order, by start,
// length, kind and target. Starts count from 0 in UTF-16 units, and start and length cover the
// link as it stands in the text, while the target is what it leads to. A separate test checks
// which positions LinkAt assigns to a link.
struct LinkCase
{
    const char *name;
    const char16_t *text;
    // In the order of the text; an empty list states that nothing in it is a link.
    std::vector<TextLink> links;
};

class FindLinksTest : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(FindLinksTest, FindsTheLinksAsWritten)
{
    const LinkCase &c = GetParam();
    const std::vector<TextLink> found = FindLinks(QStringView(c.text));
    // The sizes must match before the loop indexes both lists by the same i.
    ASSERT_EQ(found.size(), c.links.size()) << c.name;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].start, c.links[i].start) << c.name << " link " << i;
        EXPECT_EQ(found[i].length, c.links[i].length) << c.name << " link " << i;
        EXPECT_EQ(found[i].kind, c.links[i].kind) << c.name << " link " << i;
        EXPECT_EQ(found[i].target.toStdString(), c.links[i].target.toStdString()) << c.name << " link " << i;
    }
}

// 25 characters long, the length its case expects: the full stop after it stays outside.
const QString kSite = QStringLiteral("https://example.org/a?b=1");

INSTANTIATE_TEST_SUITE_P(
    Texts, FindLinksTest,
    ::testing::Values(
        LinkCase{"web address, the full stop after it left out",
                 u"See https://example.org/a?b=1. Then",
                 {{4, 25, LinkKind::Web, kSite}}},
        LinkCase{
            "http and a closing bracket of the text", u"(http://x.org/p)", {{1, 14, LinkKind::Web, "http://x.org/p"}}},
        LinkCase{"a bracket the address opens is kept",
                 u"https://w.org/C_(lang)) x",
                 {{0, 22, LinkKind::Web, "https://w.org/C_(lang)"}}},
        LinkCase{"www. and a host",
                 u"go to www.example.com/help, now",
                 {{6, 20, LinkKind::Web, "https://www.example.com/help"}}},
        LinkCase{"www. without a host is text", u"www.example and www. alone", {}},
        LinkCase{"mail address",
                 u"write to mailto:me@example.org, please",
                 {{9, 21, LinkKind::Mail, "mailto:me@example.org"}}},
        LinkCase{"references, brackets included",
                 u"[[Getting started]] and [[Other]]",
                 {{0, 19, LinkKind::Reference, "Getting started"}, {24, 9, LinkKind::Reference, "Other"}}},
        LinkCase{"a third bracket is text", u"[[[x]]]", {{1, 5, LinkKind::Reference, "x"}}},
        LinkCase{"no reference over a line break or empty", u"[[a\nb]] [[]]", {}},
        LinkCase{"a scheme alone, or glued to a word", u"https:// and xhttps://a.org", {}},
        LinkCase{"an address inside a reference is its title",
                 u"[[https://a.org]]",
                 {{0, 17, LinkKind::Reference, "https://a.org"}}},
        LinkCase{"plain text", u"Nothing to follow here.", {}}),
    [](const ::testing::TestParamInfo<LinkCase> &info) {
        // GoogleTest takes letters, digits and underscores in a test name, so "mail address"
        // becomes "mail_address". Names must stay unique after this change. The cast is needed
        // because isalnum is undefined for negative values.
        std::string name;
        for (const char *p = info.param.name; *p != '\0'; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(LinkAt, TheCaretBeforeALinkOpensIt)
{
    // The link starts at 3 and is 5 long, so positions 3 to 7 belong to it; 2 lies before it and 8
    // is the first one after it.
    const std::vector<TextLink> links = FindLinks(u"ab [[T]] cd");
    EXPECT_EQ(qv::core::LinkAt(links, 2), nullptr);
    ASSERT_NE(qv::core::LinkAt(links, 3), nullptr);
    EXPECT_NE(qv::core::LinkAt(links, 7), nullptr);
    EXPECT_EQ(qv::core::LinkAt(links, 8), nullptr);
}

} // namespace
