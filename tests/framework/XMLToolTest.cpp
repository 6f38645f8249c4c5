/*
 * Checks how numbers and vectors are read from text, how elements and attributes are looked up,
 * and whether written attributes read back unchanged. Parse functions take a default for text they
 * cannot read. Lookups start from a parser's root element, and they differ in how they treat
 * something missing and something empty.
 */
#include "framework/xml/XMLTool.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

TEST(XMLTool, ReadsFractionsAsHundredthsAndTheRestAsTheDefault) {
    // Text with a fraction or exponent is multiplied by 100 and cut toward zero: 0.257 gives 25,
    // -1.99 gives -199. Whole numbers stay as they are, and a value beyond int falls back to the
    // default.
    const std::pair<const char*, int> cases[] = {{" 12 ", 12},   {"1.5", 150}, {"0.257", 25}, {"-1.99", -199},
                                                 {"1e2", 10000}, {"abc", 7},   {"", 7},       {"3000000000", 7},
                                                 {"nan", 7},     {"12x", 7}};
    for (const auto& [text, value] : cases) EXPECT_EQ(XMLTool::ParseInt(text, 7), value) << text;
    EXPECT_EQ(XMLTool::ParseByte("256", 7), 7);
    EXPECT_EQ(XMLTool::ParseObjInt(2.5f, 7), 250);
    EXPECT_EQ(XMLTool::ParseObjInt(std::nullopt, 7), 7);
    EXPECT_EQ(XMLTool::ParseVector3("1,2", Engine::Vec3(9)), Engine::Vec3(9));
    // An unreadable component becomes 0 here, and 1.5 is not taken as 150. Too few components, as
    // in the line above, give the whole default.
    EXPECT_EQ(XMLTool::ParseVInt3("1,1.5,3", {9, 9, 9}), (VInt3{1, 0, 3}));
}

TEST(XMLTool, TellsMissingFromEmpty) {
    XMLParser parser;
    parser.Parse(XMLTool::ToString(Engine::AsBytes("\xEF\xBB\xBF<a empty=''><b n='1'>text</b><B/><b n='2'/></a>")));
    const XMLElement root = parser.Root();
    EXPECT_EQ(XMLTool::Attribute(root, "empty", "default"), "");
    // Here an empty attribute counts as missing, as it does for HasAttribute(), while Attribute()
    // and ContainsKey() see it.
    EXPECT_EQ(XMLTool::GetStringAttribute(root, "empty", "default"), "default");
    EXPECT_EQ(XMLTool::Attribute(root, "absent"), std::nullopt);
    EXPECT_FALSE(XMLTool::HasAttribute(root, "empty"));
    EXPECT_TRUE(XMLTool::ContainsKey(root, "empty") && XMLTool::ContainsKey(root, "B"));

    const auto list = XMLTool::GetNodeList(root, "b").value();
    // Names are case-sensitive, so B is not in the list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(XMLTool::GetIntAttribute(list[1], "n"), 2);
    EXPECT_TRUE(XMLTool::GetNodeList(root, "c").value().empty());
    // The first b holds text but no elements and gives no list at all, where the root gave an
    // empty one.
    EXPECT_FALSE(XMLTool::GetNodeList(list[0], "c"));

    // A search without a match gives an empty element. Reading a number from it yields the
    // default, but Attribute() throws.
    const XMLElement none = XMLTool::SelectSingleNode(root, "c");
    EXPECT_EQ(XMLTool::GetIntAttribute(none, "n", 7), 7);
    EXPECT_THROW(XMLTool::Attribute(none, "n"), std::invalid_argument);
    EXPECT_THROW(parser.Parse("<a><b></a>"), Engine::FormatError);
}

TEST(XMLTool, ReadsBackWhatItWrites) {
    XMLParser parser;
    parser.Parse("<a tint='old'/>");
    // 1e-7 and a third compare equal afterwards only if the text carries enough digits for a
    // float.
    const Engine::Color tint{0.1f, 1e-7f, 1 / 3.0f, 1};
    EXPECT_EQ(XMLTool::GetColorAttribute(XMLTool::SetAttributeColor(parser.Root(), "tint", tint), "tint"), tint);
    EXPECT_EQ(XMLTool::Attribute(XMLTool::SetAttributeVector2(parser.Root(), "at", {1.5f, -2}), "at"), "1.5,-2");
}

}  // namespace
