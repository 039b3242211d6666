/*
 * Checks how skin lookups turn an element path and an attribute name into a value or a fallback,
 * with LastError telling what went wrong. The fixture loads one document from text for each test,
 * while the load tests use files or fill the shared CurrentSkin. Much of it turns on the
 * difference between a missing node and a node that merely lacks the attribute.
 */
#include "storage/SkinConfig.h"
#include "tests/storage/TempFolder.h"

#include <gtest/gtest.h>

namespace orvela {
namespace {

constexpr const char* SKIN_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<Calculator>
  <MainWindow>
    <Corner x="10" color="0x00FF00" neg="-5" word="abc" onex="1x" name="Caf&#xE9; &#x20AC;"/>
  </MainWindow>
  <Menu/>
  <Panel id="first"/>
  <Panel id="second"><Button label="in second"/></Panel>
  <ns:Styled xmlns:ns="urn:x" ns:tone="dark"/>
</Calculator>)";

class SkinConfigTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on an unloaded config.
    void SetUp() override { ASSERT_TRUE(m_config.LoadFromText(SKIN_XML)); }
    SkinConfig m_config;
};

TEST_F(SkinConfigTest, IntegerAttributesFollowTheHexadecimalRule) {
    struct Case {
        const char* attribute;
        int expected;
    };
    // The node exists, so the default of 99 is not used: a missing attribute or a value without
    // leading digits gives 0. The color is read as hexadecimal, 0xFF00 = 255 * 256 = 65280.
    for (Case row : {Case{"x", 10}, Case{"color", 65280}, Case{"neg", -5}, Case{"word", 0},
                     Case{"onex", 1}, Case{"absent", 0}}) {
        SCOPED_TRACE(row.attribute);
        EXPECT_EQ(m_config.GetInt("Calculator/MainWindow/Corner", row.attribute, 99), row.expected);
        EXPECT_EQ(m_config.LastError(), "");
    }
    EXPECT_EQ(m_config.GetInt("Calculator/MainWindow/Nothing", "x", 99), 99);
    EXPECT_EQ(m_config.LastError(), "Bad node.");
    // All 32 bits set come back as -1: large hexadecimal values wrap instead of being limited.
    EXPECT_EQ(SkinConfig::ParseInteger("0xFFFFFFFF"), -1);
    EXPECT_EQ(SkinConfig::ParseInteger(" 77pt"), 77);
    // Reading stops at the p, so the result is 0x77 = 119 although the x stands after the digits.
    EXPECT_EQ(SkinConfig::ParseInteger("77px"), 0x77) << "any x makes it hexadecimal";
}

TEST_F(SkinConfigTest, StringAttributesAreLatin1WithDefaults) {
    // U+00E9 is the byte E9 in Latin-1; the euro sign, U+20AC, has no place there and becomes a
    // question mark.
    EXPECT_EQ(m_config.GetString("Calculator/MainWindow/Corner", "name", ""), "Caf\xE9 ?");
    EXPECT_EQ(m_config.GetString("Calculator/MainWindow/Corner", "absent", "dflt"), "dflt");
    EXPECT_EQ(m_config.GetString("Calculator/Nowhere", "name", "dflt"), "")
        << "a null node gives the empty string, not the default";
    EXPECT_EQ(m_config.LastError(), "Bad node.");
}

TEST_F(SkinConfigTest, SelectsTheFirstMatchInDocumentOrder) {
    EXPECT_EQ(m_config.GetString("Calculator/Panel", "id", ""), "first");
    // The first Panel has no Button; the match is the second Panel's.
    EXPECT_EQ(m_config.GetString("Calculator/Panel/Button", "label", ""), "in second");
    EXPECT_EQ(m_config.GetString("/Calculator/Panel", "id", ""), "first");
}

TEST_F(SkinConfigTest, PathErrorsSetTheirMessages) {
    struct Case {
        const char* path;
        const char* error;
    };
    for (Case row : {Case{"", "Node name empty."}, Case{"Calculator//Menu", "Unknown node name."},
                     Case{"Calculator/Menu[1]", "Unknown node name."},
                     Case{"Calculator/", "Unknown node name."}}) {
        SCOPED_TRACE(row.path);
        EXPECT_TRUE(m_config.SelectNode(row.path).IsNull());
        EXPECT_EQ(m_config.LastError(), row.error);
    }
    m_config.GetString("Calculator/Menu", "x", ""); // clears the error
    EXPECT_TRUE(m_config.SelectNode("Calculator/Missing").IsNull());
    EXPECT_EQ(m_config.LastError(), "") << "a path that reaches nothing is not an error";
}

TEST_F(SkinConfigTest, ListsChildrenWithLocalNames) {
    // Both Panel elements give the same path, and selecting it finds the first one, so a listed
    // path does not always lead back to its own element. The ns prefix is dropped here, while the
    // selection below uses it.
    EXPECT_EQ(
        m_config.ListChildren("Calculator"),
        (std::vector<std::string>{"Calculator/MainWindow", "Calculator/Menu", "Calculator/Panel",
                                  "Calculator/Panel", "Calculator/Styled"}));
    EXPECT_EQ(m_config.ListChildren(""), std::vector<std::string>{"Calculator"});
    EXPECT_TRUE(m_config.ListChildren("Calculator/Missing").empty());
    EXPECT_EQ(m_config.LastError(), "Unable to locate 'xmlnode' XML node");
    XmlNode styled = m_config.SelectNode("Calculator/ns:Styled");
    EXPECT_EQ(m_config.NodeName(styled), "Styled");
    EXPECT_EQ(m_config.NodeName({}), "");
    // Only the five elements count; the line breaks between them in the XML are left out.
    EXPECT_EQ(m_config.ChildNodes(m_config.SelectNode("Calculator")).size(), 5u);
}

TEST(SkinConfigLoadTest, FailedLoadsReportAndStayUnloaded) {
    testing::TempFolder folder;
    SkinConfig config;
    EXPECT_FALSE(config.Load(folder.File("missing.xml")));
    EXPECT_EQ(config.LastError(), "Unable to load XML document into the parser");
    testing::WriteText(folder.File("broken.xml"), "<Calculator><a></Calculator>");
    EXPECT_FALSE(config.Load(folder.File("broken.xml")));
    EXPECT_FALSE(config.IsLoaded());
    // The failed load left no document, so the lookup falls back to its default of 4.
    EXPECT_EQ(config.GetInt("Calculator", "x", 4), 4);
    testing::WriteText(folder.File("good.xml"), SKIN_XML);
    EXPECT_TRUE(config.Load(folder.File("good.xml")));
    EXPECT_TRUE(config.IsLoaded());
    EXPECT_EQ(config.LastError(), "");
}

TEST(SkinConfigLoadTest, SkinLookupsPutCalculatorInFront) {
    // SkinInt and SkinString read this shared object, so it must be filled first; the assignment
    // at the end keeps this skin from reaching later tests.
    ASSERT_TRUE(CurrentSkin.LoadFromText(SKIN_XML));
    EXPECT_EQ(SkinInt("MainWindow/Corner", "x", 3), 10);
    EXPECT_EQ(SkinInt("MainWindow/Corner", "y", 3), 0) << "node without the attribute";
    EXPECT_EQ(SkinInt("MainWindow/Gone", "x", 3), 3);
    EXPECT_EQ(SkinString("Panel", "id", ""), "first");
    CurrentSkin = SkinConfig();
}

} // namespace
} // namespace orvela
