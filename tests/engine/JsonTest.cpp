#include "engine/base/Json.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(Json, RefusesMalformedAndBottomlessText) {
    EXPECT_FALSE(TryParseJson(""));
    EXPECT_FALSE(TryParseJson("<html>"));
    EXPECT_FALSE(TryParseJson("1e999"));
    EXPECT_FALSE(TryParseJson(std::string(100'000, '[') + std::string(100'000, ']')));
    EXPECT_EQ(WriteJson(ParseJson(R"({"b": [1], "a": "田"})")), R"({"b":[1],"a":"田"})");
}

TEST(Json, KeepsTheOrderOfManyMembersAndBoundsTheirNumber) {
    const auto object = [](int members) {
        std::string text = "{";
        for (int i = members; i > 0; --i) text += fmt::format("{}\"m{}\":{}", i == members ? "" : ",", i, i);
        return text + "}";
    };
    const Json read = ParseJson(object(10'000));
    EXPECT_EQ(read.size(), 10'000u);
    EXPECT_EQ(read.begin().key(), "m10000");
    EXPECT_EQ(read.at("m1"), 1);
    EXPECT_EQ(WriteJson(read), object(10'000));
    EXPECT_FALSE(TryParseJson(object(10'001)));
    EXPECT_FALSE(TryParseJson("[" + object(10'001) + "]"));
    EXPECT_THROW(ParseWrittenJson("// Written by hand\n" + object(10'001)), FormatError);

    // A member given twice keeps its first place and its last value.
    EXPECT_EQ(WriteJson(ParseJson(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");
    EXPECT_NE(ParseJson(R"({"a":1,"b":2})"), ParseJson(R"({"b":2,"a":1})"));
}

// A list of n copies of the item.
std::string ListOf(std::string_view item, std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i) (text += item) += ',';
    text.back() = ']';
    return text;
}

TEST(Json, ReadsAnyTextOfUpTo4MiBAndBoundsWhatLongerTextHolds) {
    // Lists of small values, which take many times their length in memory, as scenes and animations may hold them.
    const std::pair<const char*, std::size_t> lists[] = {
        {R"({"x":0,"y":0})", 50'000},
        {R"({"a":1})", 50'000},
        {R"(["a","b"])", 50'000},
        {"[0,0]", 150'000},
        {"{}", 200'000},
        {"[0]", 200'000},
        {R"({"":0})", 140'000},
        {R"("")", 200'000},
        {"0", 300'000},
        {R"({"id":12,"name":"a seed"})", 20'000},
    };
    for (const auto& [item, count] : lists) {
        const std::string text = ListOf(item, count);
        EXPECT_LT(text.size(), 1u << 20) << item;
        EXPECT_EQ(ParseWrittenJson(text).size(), count) << item;
    }
    EXPECT_EQ(ParseJson(ListOf('"' + std::string(1 << 20, 'x') + '"', 4)).size(), 4u);

    // The densest text there is: 4 MiB of it are read, and more than that may take more than a document may hold.
    const Json densest = ParseJson(ListOf("{}", (4 << 20) / 3));
    EXPECT_GT(HeldBytes(densest), 160u << 20);
    EXPECT_FALSE(TryParseJson(ListOf("{}", (6 << 20) / 3)));
}

TEST(Json, NeverCutsANumberToFit) {
    for (const char* text : {"3000000000", "1.5", "1e300", "\"7\"", "true", "[7]"}) {
        EXPECT_THROW(JsonAs<int>(ParseJson(text)), FormatError) << text;
    }
    EXPECT_EQ(JsonAs<std::vector<double>>(ParseJson("[1, 2.5]")), (std::vector{1.0, 2.5}));
}

}  // namespace
