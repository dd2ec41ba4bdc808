/*
 * Checks the XML wrapper on one small document and a table of XPath expressions. It covers
 * element, attribute and text lookup, queries from the document node, number conversion, and the
 * errors reported as XmlError. The tests share no state; those that need the fixture text parse it
 * afresh.
 */
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// The second test holds its text in CDATA, where a bare & is legal.
constexpr const char* kGroups = R"(<?xml version="1.0" encoding="utf-8"?>
<abtests version="3">
  <test name="shop_layout" active="true"><group weight="50">A</group><group weight="50">B</group></test>
  <test name="tutorial"><group weight="10"><![CDATA[short & sweet]]></group></test>
</abtests>)";

TEST(XmlTest, ReadsElementsAttributesAndText)
{
    const XmlDocument doc = XmlDocument::Parse(kGroups);
    const XmlNode root = doc.DocumentElement();
    EXPECT_EQ(root.Name(), "abtests");
    EXPECT_EQ(root.Attribute("version"), "3");
    EXPECT_FALSE(root.Attribute("missing").has_value());
    const auto tests = root.Children("test");
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].Attribute("name"), "shop_layout");
    EXPECT_EQ(tests[0].Children().size(), 2u);
    EXPECT_EQ(tests[0].Child("group").InnerText(), "A");
    EXPECT_EQ(tests[1].Child("group").InnerText(), "short & sweet");
    EXPECT_TRUE(root.Child("nothing").IsEmpty());
    // A lookup on an empty node gives nothing instead of failing, so calls can be chained without
    // checks.
    EXPECT_FALSE(root.Child("nothing").Attribute("x").has_value());
}

TEST(XmlTest, XPathOverADocument)
{
    const XmlDocument doc = XmlDocument::Parse(kGroups);
    EXPECT_EQ(doc.Root().SelectNodes("//group").size(), 3u);
    EXPECT_EQ(doc.Root().SelectNode("//test[@name='tutorial']/group").InnerText(), "short & sweet");
    EXPECT_TRUE(doc.Root().SelectNode("//absent").IsEmpty());
    // Only the first test counts: 50 + 50 = 100, without the 10 of the second.
    EXPECT_DOUBLE_EQ(doc.Root().EvaluateNumber("sum(//test[1]/group/@weight)"), 100.0);
    EXPECT_EQ(doc.Root().EvaluateString("string(/abtests/@version)"), "3");
    EXPECT_THROW(doc.Root().SelectNodes("//["), XmlError);
}

TEST(XmlTest, XPathNumberExpressions)
{
    struct Case {
        const char* expression;
        double expected;
    };
    // Booleans convert to 1 or 0, multiplication binds tighter than addition (1 + 6 = 7), and
    // round takes a half upwards, so 2.5 gives 3.
    const Case cases[] = {
        {"1 + 2 * 3", 7},         {"7 div 2", 3.5},           {"7 mod 3", 1},          {"-(3 - 5)", 2},
        {"floor(7 div 2)", 3},    {"round(2.5)", 3},          {"5 > 3", 1},            {"2 = 3", 0},
        {"(1 < 2) and not(0)", 1}, {"0 or 0", 0},             {"number('12.5')", 12.5}, {"true()", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(XPathEvaluateNumber(c.expression), c.expected) << c.expression;
    // Text that is no number is a valid expression with the value NaN, not an error.
    EXPECT_TRUE(std::isnan(XPathEvaluateNumber("number('abc')")));
    EXPECT_TRUE(std::isnan(XPathEvaluateNumber("'abc'")));
    // Both fail while compiling: one lacks an operand, the other names an unknown function.
    EXPECT_THROW(XPathEvaluateNumber("1 +"), XmlError);
    EXPECT_THROW(XPathEvaluateNumber("nosuchfunction(1)"), XmlError);
}

TEST(XmlTest, MalformedDocumentIsAnError)
{
    // The three inputs are a mismatched end tag, no text, and text without an element.
    EXPECT_THROW(XmlDocument::Parse("<a><b></a>"), XmlError);
    EXPECT_THROW(XmlDocument::Parse(""), XmlError);
    EXPECT_THROW(XmlDocument::Parse("just text"), XmlError);
}

} // namespace
} // namespace platform
