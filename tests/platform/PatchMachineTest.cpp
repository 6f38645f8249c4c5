/*
 * Loads small Lua chunks into the one PatchMachine and checks how they replace the game functions
 * behind the two patch points, Price and Scale. A call through a point goes to the loaded
 * replacement first, and to the game's own function when there is none, when it returns nil or
 * when it fails. The tests share the machine, so a patch that one Load leaves behind stays in
 * force until the next Load or Unload. The later tests feed chunks that are malformed, endless,
 * greedy for memory or looking for forbidden libraries, and expect a PatchError or a logged error
 * instead of a hang.
 */
#include <gmock/gmock.h>

#include "platform/patch/PatchMachine.h"
#include "support/Harness.h"

using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

enum class Kind { APPLE, PEAR };
NAME_ENUM(Kind, APPLE, PEAR)

int OwnPrice(Kind kind) { return kind == Kind::APPLE ? 3 : 4; }
// The own prices, 3 and 4, differ from what the patches below return, so a result tells which side
// answered.
const PatchPoint<int(Kind)> Price("Price", &OwnPrice);
const PatchPoint<float(int, const std::string&)> Scale("Scale", [](int, const std::string&) { return 1.0f; });

PatchMachine& Machine() { return PatchMachine::Instance(); }

TEST(PatchMachine, ReplacesNamedPointsUntilItIsUnloaded) {
    const auto points = Machine().Load(R"(
        local sold = 0
        return {
            Price = function(kind) sold = sold + 1; if kind == "PEAR" then return 10 * sold end end,
            Scale = function(n, unit) return n / 4 + #unit end,
        })",
                                       "test");
    EXPECT_THAT(points, ElementsAre("Price", "Scale"));
    EXPECT_EQ(Price(Kind::APPLE), 3) << "nil leaves the call to the game's own code";
    // The APPLE call already raised sold to 1 although it returned nothing, so this second call
    // makes it 2 and returns 10 * 2.
    EXPECT_EQ(Price(Kind::PEAR), 20) << "the patch keeps its state between calls";
    // 2 / 4 is 0.5 in Lua, whose slash divides as floats, and #"cm" adds 2.
    EXPECT_FLOAT_EQ(Scale(2, "cm"), 2.5f);

    Machine().Unload();
    EXPECT_EQ(Price(Kind::PEAR), 4);
    EXPECT_FLOAT_EQ(Scale(2, "cm"), 1);
}

TEST(PatchMachine, AReplacementThatFailsOrAnswersWronglyFallsBackToTheGame) {
    Testing::ExpectErrors({"The patch of Price", "The patch of Scale failed"});
    Machine().Load(R"(return {
        Price = function(kind) if kind == "APPLE" then error("no apples") end return "ten" end,
        Scale = function() while true do end end,
    })",
                   "test");
    // Drops what loading logged, so that the exact list below holds only the errors of the three
    // calls.
    Testing::ClearLog();
    EXPECT_EQ(Price(Kind::APPLE), 3);
    EXPECT_EQ(Price(Kind::PEAR), 4);
    // The replacement loops forever, so this returns only because the machine cuts the call off
    // and uses the own function.
    EXPECT_FLOAT_EQ(Scale(1, ""), 1);
    EXPECT_THAT(Testing::Errors(),
                ElementsAre(HasSubstr("no apples"), HasSubstr("another type"), HasSubstr("ran too long")));
    EXPECT_TRUE(Machine().IsLoaded());
}

TEST(PatchMachine, RefusesWhatIsNoTableOfFunctionsAndKeepsNothing) {
    // Starts from a working patch: the first refused chunk must also remove this one, or Price
    // would still answer 9.
    Machine().Load("return { Price = function() return 9 end }", "good");
    const char* refused[] = {
        "\x1bLua\x54",                                  // bytecode
        "return {",                                     // no chunk
        "return 7",                                     // no table
        "return { Price = 9 }",                         // no function
        "return { [1] = function() end }",              // no name
        "error('at load')",                             // fails
        "while true do end",                            // never ends
        "local t = {} for i = 1, 1e9 do t[i] = i end",  // too big
    };
    for (const char* chunk : refused) {
        EXPECT_THROW(Machine().Load(chunk, "bad"), PatchError) << chunk;
        EXPECT_FALSE(Machine().IsLoaded()) << chunk;
        EXPECT_EQ(Price(Kind::APPLE), 3) << chunk;
    }
}

TEST(PatchMachine, AChunkReachesNoFileProcessModuleOrDebugFacility) {
    const char* probes[] = {
        "io",     "os",          "require",     "package",        "debug",
        "load",   "loadfile",    "dofile",      "collectgarbage", "pcall",
        "xpcall", "string.dump", "string.find", "string.gsub",    "coroutine",
    };
    for (const char* probe : probes) {
        // The probe is pasted in as an expression, so a dotted name such as string.dump looks into
        // a library table that must itself exist. The replacement then returns true only if the
        // lookup gave nil.
        Machine().Load(fmt::format("local found = {} return {{ Price = function() return found == nil end }}", probe),
                       "probe");
        EXPECT_TRUE(Machine().Call("Price", {}) == PatchValue(true)) << probe;
    }
    Machine().Load(R"(return { Price = function() return ("a"):rep(3) .. string.format("%d", math.max(1, 2)) end })",
                   "libraries");
    EXPECT_TRUE(Machine().Call("Price", {}) == PatchValue(std::string("aaa2")));
}

TEST(PatchMachine, WorkInProportionToAnArgumentRunsTooLong) {
    // In plain Lua a single library call or operator here can do work in proportion to its
    // argument while hardly any instructions run, so counting instructions alone would not stop
    // it. Several chunks go through metatables, where __len, __index or a library function used as
    // a metamethod makes a small table look huge.
    const char* runaways[] = {
        R"(string.rep("", math.maxinteger))",
        R"(("x"):rep(1000, ""):rep(1 << 40, ""))",
        "table.move({}, 1, math.maxinteger - 1, 2)",
        R"(table.concat(setmetatable({}, { __index = table.concat }), "", 1, math.maxinteger))",
        "table.insert(setmetatable({}, { __len = function() return math.maxinteger end }), 1, 0)",
        "table.remove(setmetatable({}, { __len = function() return math.maxinteger end }), 1)",
        "table.sort(setmetatable({}, { __len = function() return 1 << 30 end, __index = rawlen }))",
        R"(getmetatable("").__index = string.lower table.concat("", "", 1, math.maxinteger))",
        R"(local s = ("7"):rep(1 << 20) for i = 1, 1e6 do local n = s + 0 end)",
        R"(local s = ("x"):rep(1 << 20) for i = 1, 1e6 do local t = s .. "y" end)",
        R"(local s = ("x"):rep(1 << 20) for i = 1, 1e6 do utf8.len(s) end)",
        R"(local next, s = utf8.codes(("\x80"):rep(1 << 20)) for i = 1, 1e6 do next(s, 0) end)",
        R"(local a, b = ("x"):rep(2e6), ("x"):rep(2e6) for i = 1, 1e7 do local same = a == b end)",
    };
    for (const char* chunk : runaways) {
        try {
            Machine().Load(chunk, "runaway");
            // Load must not return for these chunks. This records the failure without leaving the
            // loop, so the remaining chunks still run.
            ADD_FAILURE() << chunk;
        } catch (const PatchError& error) {
            EXPECT_THAT(error.what(), HasSubstr("ran too long")) << chunk;
        }
        EXPECT_FALSE(Machine().IsLoaded()) << chunk;
    }
    EXPECT_EQ(Machine()
                  .Load(R"(local parts = {} for i = 1, 1000 do parts[i] = ("ab"):rep(3) end
        table.sort(parts) return { Price = function() return #table.concat(parts, ",") end })",
                        "modest")
                  .size(),
              1u);
    // 1000 parts of 6 characters make 6000, and the 999 commas between them bring it to 6999. The
    // modest use of rep, sort and concat must stay within the limits.
    EXPECT_TRUE(Machine().Call("Price", {}) == PatchValue(std::int64_t(6999)));
}

TEST(PatchMachine, ItsMemoryIsBounded) {
    Testing::ExpectErrors({"not enough memory"});
    // Each call keeps another string of 1 MiB under a bound of 4 MiB, so the six calls below must
    // run into it.
    Machine().Load(R"(
        local kept = {}
        return { Price = function() kept[#kept + 1] = ("x"):rep(1 << 20) return #kept end })",
                   "hoard", {.memoryBytes = 4 << 20});
    Testing::ClearLog();
    for (int i = 0; i < 6; ++i) Price(Kind::APPLE);
    EXPECT_THAT(Testing::Errors(), testing::Contains(HasSubstr("not enough memory")));
    EXPECT_EQ(Price(Kind::PEAR), 4);
}

TEST(PatchMachine, AFinalizerCannotHoldUpTheUnload) {
    // Lua runs pending finalizers when a state is closed, where an endless one would hang the
    // unload. Load therefore has to throw here, while the metatable without __gc below keeps
    // working.
    EXPECT_THROW(Machine().Load("setmetatable({}, { __gc = function() while true do end end }) return {}", "finalizer"),
                 PatchError);
    Machine().Load("return { Price = function() return getmetatable(setmetatable({}, { __index = {} })) ~= nil end }",
                   "metatables");
    EXPECT_TRUE(Machine().Call("Price", {}) == PatchValue(true));
}

}  // namespace
