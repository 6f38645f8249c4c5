#include "engine/base/Json.h"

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

TEST(Json, NeverCutsANumberToFit) {
    for (const char* text : {"3000000000", "1.5", "1e300", "\"7\"", "true", "[7]"}) {
        EXPECT_THROW(JsonAs<int>(ParseJson(text)), FormatError) << text;
    }
    EXPECT_EQ(JsonAs<std::vector<double>>(ParseJson("[1, 2.5]")), (std::vector{1.0, 2.5}));
}

}  // namespace
