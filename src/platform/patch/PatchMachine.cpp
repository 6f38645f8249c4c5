#include "platform/patch/PatchMachine.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/base/Forever.h"
#include "engine/base/Strings.h"

namespace Platform {
namespace {

constexpr int HookInterval = 1000;  // Instructions between two looks at the budget.

// Library functions run in C, beyond the count of instructions, and some of them work in proportion to an argument:
// string.rep("", math.maxinteger) would never end. So every call of one is charged to the budget before it works, and
// so is every byte that the patch allocates, which pays for what makes texts and tables, the language's own
// concatenation included. The rates are below what that work costs in instructions' time.
constexpr std::int64_t BytesPerInstruction = 16;
constexpr std::int64_t InstructionsPerElement = 10;  // Each element that a table function visits.

// How a library function's work grows, beyond the bytes of the texts that it is given.
enum class Work : lua_Integer {
    Texts,    // With its texts alone.
    Repeats,  // With its second argument, a count of repetitions: string.rep.
    Range,    // With the indices from its argument `first` on, up to the table's length by default.
    Length,   // With the table's length: table.insert, table.remove.
    Sort,     // As n log n of the table's length.
};

struct WorkOf {
    const char* library;
    const char* name;
    Work work;
    int first = 0;  // For Range: the argument of the first index.
};
constexpr WorkOf ArgumentWork[] = {
    {LUA_STRLIBNAME, "rep", Work::Repeats},     {LUA_TABLIBNAME, "concat", Work::Range, 3},
    {LUA_TABLIBNAME, "unpack", Work::Range, 2}, {LUA_TABLIBNAME, "move", Work::Range, 2},
    {LUA_TABLIBNAME, "insert", Work::Length},   {LUA_TABLIBNAME, "remove", Work::Length},
    {LUA_TABLIBNAME, "sort", Work::Sort},
};

// Some instructions work in proportion to their operands too: comparing two long equal texts reads both. No count
// sees that, so the processor time of a run is bounded as well, at a rate far beyond what an instruction takes.
constexpr std::int64_t NanosecondsPerInstruction = 100;

std::int64_t ProcessorNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t Saturated(double value) {
    return value >= 0x1p62 ? std::int64_t(1) << 62 : value <= 0 ? 0 : static_cast<std::int64_t>(value);
}

// What a patch may use of the base library. Loading code, files and the collector stay out, and so do pcall and xpcall:
// they would let a patch catch the error that ends it when its instructions run out.
constexpr const char* BaseFunctions[] = {"assert",   "error",    "getmetatable", "ipairs",  "next",   "pairs",
                                         "rawequal", "rawget",   "rawlen",       "rawset",  "select", "setmetatable",
                                         "tonumber", "tostring", "type",         "_VERSION"};
// The string functions that a patch must do without. Patterns are matched in C, beyond the count of instructions, and
// some take exponential time; dump makes bytecode.
constexpr const char* StringFunctionsLeftOut[] = {"dump", "find", "gmatch", "gsub", "match"};

}  // namespace

struct PatchMachine::State {
    explicit State(PatchLimits given) : limits(given) {
        lua = lua_newstate(&State::Allocate, this);
        if (!lua) throw PatchError("The patch machine has no memory");
        *static_cast<State**>(lua_getextraspace(lua)) = this;
        lua_atpanic(lua, &State::Panic);
        lua_sethook(lua, &State::CountInstructions, LUA_MASKCOUNT, HookInterval);
    }
    ~State() { lua_close(lua); }

    static State& Of(lua_State* lua) { return **static_cast<State**>(lua_getextraspace(lua)); }

    // False once the budget is spent. It stays just below zero, whatever is charged after.
    bool Charge(std::int64_t instructions) {
        instructionsLeft = std::max<std::int64_t>(instructionsLeft - instructions, -1);
        return instructionsLeft >= 0;
    }

    // Refuses to grow beyond the limit; Lua turns the refusal into a memory error.
    static void* Allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
        State& state = *static_cast<State*>(self);
        if (!block) oldSize = 0;
        if (newSize == 0) {
            std::free(block);
            state.usedBytes -= oldSize;
            return nullptr;
        }
        // Outside the patch's own code the machine itself allocates a little, and an error there could not be caught.
        if (state.isLimited && newSize > oldSize && state.usedBytes - oldSize + newSize > state.limits.memoryBytes) {
            return nullptr;
        }
        if (state.isRunning && newSize > oldSize) {
            // Lua reports the refusal as a lack of memory; Run tells the truth.
            if (!state.Charge(static_cast<std::int64_t>(newSize - oldSize + BytesPerInstruction - 1) /
                              BytesPerInstruction)) {
                state.ranOut = true;
                return nullptr;
            }
        }
        void* moved = std::realloc(block, newSize);
        if (moved) state.usedBytes = state.usedBytes - oldSize + newSize;
        return moved;
    }

    static void CountInstructions(lua_State* lua, lua_Debug*) {
        State& state = Of(lua);
        if (!state.Charge(HookInterval) || ProcessorNanoseconds() > state.deadline) {
            luaL_error(lua, "the patch ran too long");
        }
    }

    // A C function without upvalues, which Charged can call as its own: none that Charged made.
    static bool IsPlainFunction(lua_State* lua, int index) {
        if (!lua_iscfunction(lua, index)) return false;
        if (!lua_getupvalue(lua, index, 1)) return true;
        lua_pop(lua, 1);
        return false;
    }

    // Charges the work of the library function in the first upvalue, then lets it work on this call's arguments.
    static int Charged(lua_State* lua) {
        const auto work = static_cast<Work>(lua_tointeger(lua, lua_upvalueindex(2)));
        std::int64_t bytes = 0;
        for (int i = 1; i <= lua_gettop(lua); ++i) {
            if (lua_type(lua, i) == LUA_TSTRING) bytes += static_cast<std::int64_t>(lua_rawlen(lua, i));
        }
        double elements = 0;
        const auto length = [lua] {
            // Left to the function itself to refuse what has no length.
            if (!lua_istable(lua, 1) && !luaL_getmetafield(lua, 1, "__len")) return lua_Integer(0);
            if (!lua_istable(lua, 1)) lua_pop(lua, 1);
            return luaL_len(lua, 1);
        };
        if (work == Work::Repeats) {
            // A repetition costs about what copying a byte or two does.
            bytes = Saturated(static_cast<double>(bytes) + static_cast<double>(lua_tointeger(lua, 2)));
        } else if (work == Work::Range) {
            const int first = static_cast<int>(lua_tointeger(lua, lua_upvalueindex(3)));
            const double from = static_cast<double>(luaL_optinteger(lua, first, 1));
            const double to = lua_isnoneornil(lua, first + 1) ? static_cast<double>(length())
                                                              : static_cast<double>(lua_tointeger(lua, first + 1));
            elements = std::max(0.0, to - from + 1);
        } else if (work == Work::Length) {
            elements = std::max<double>(0, static_cast<double>(length()));
        } else if (work == Work::Sort) {
            const double n = std::max<double>(0, static_cast<double>(length()));
            elements = n * std::log2(n + 2);
        }
        if (!Of(lua).Charge(1 + bytes / BytesPerInstruction + Saturated(elements * InstructionsPerElement))) {
            luaL_error(lua, "the patch ran too long");
        }
        const int results = lua_tocfunction(lua, lua_upvalueindex(1))(lua);
        // An iterator that a function hands out, such as that of utf8.codes, is charged in the same way.
        for (int i = lua_gettop(lua) - results + 1; i <= lua_gettop(lua); ++i) {
            if (IsPlainFunction(lua, i)) {
                lua_pushvalue(lua, i);
                lua_pushinteger(lua, static_cast<lua_Integer>(Work::Texts));
                lua_pushinteger(lua, 0);
                lua_pushcclosure(lua, &State::Charged, 3);
                lua_replace(lua, i);
            }
        }
        return results;
    }

    // Puts every C function of the table on the stack's top behind Charged.
    void ChargeFunctionsOf(const char* library) {
        std::vector<std::string> names;
        lua_pushnil(lua);
        while (lua_next(lua, -2) != 0) {
            if (lua_type(lua, -2) == LUA_TSTRING && IsPlainFunction(lua, -1)) names.emplace_back(lua_tostring(lua, -2));
            lua_pop(lua, 1);
        }
        for (const std::string& name : names) {
            const auto* found = std::ranges::find_if(ArgumentWork, [&](const WorkOf& entry) {
                return library && entry.library == std::string_view(library) && entry.name == name;
            });
            const bool special = found != std::end(ArgumentWork);
            lua_getfield(lua, -1, name.c_str());
            lua_pushinteger(lua, static_cast<lua_Integer>(special ? found->work : Work::Texts));
            lua_pushinteger(lua, special ? found->first : 0);
            lua_pushcclosure(lua, &State::Charged, 3);
            lua_setfield(lua, -2, name.c_str());
        }
    }

    [[noreturn]] static int Panic(lua_State* lua) {
        const char* message = lua_tostring(lua, -1);
        throw PatchError(std::string("The patch machine failed: ") + (message ? message : "?"));
    }

    // As the base library's, but refusing finalizers: Lua runs them with the instruction count switched off.
    static int SetMetatable(lua_State* lua) {
        luaL_checktype(lua, 1, LUA_TTABLE);
        const int type = lua_type(lua, 2);
        luaL_argexpected(lua, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table");
        if (luaL_getmetafield(lua, 1, "__metatable") != LUA_TNIL)
            luaL_error(lua, "cannot change a protected metatable");
        if (type == LUA_TTABLE && (lua_pushliteral(lua, "__gc"), lua_rawget(lua, 2)) != LUA_TNIL)
            luaL_error(lua, "a patch has no finalizers");
        lua_settop(lua, 2);
        lua_setmetatable(lua, 1);
        return 1;
    }

    static int Print(lua_State* lua) {
        std::string line = "[patch]";
        for (int i = 1; i <= lua_gettop(lua); ++i) {
            line += ' ';
            line += luaL_tolstring(lua, i, nullptr);
            lua_pop(lua, 1);
        }
        WriteLog(Engine::LogType::Info, Engine::EscapeControls(line));
        return 0;
    }

    void OpenLibraries() {
        luaL_requiref(lua, LUA_GNAME, luaopen_base, 1);
        lua_newtable(lua);  // The globals that the patch sees.
        for (const char* name : BaseFunctions) {
            lua_getfield(lua, -2, name);
            lua_setfield(lua, -2, name);
        }
        lua_pushcfunction(lua, &State::Print);
        lua_setfield(lua, -2, "print");
        lua_pushcfunction(lua, &State::SetMetatable);
        lua_setfield(lua, -2, "setmetatable");
        ChargeFunctionsOf(nullptr);
        lua_pushvalue(lua, -1);
        lua_setfield(lua, -2, LUA_GNAME);
        lua_rawseti(lua, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pop(lua, 1);

        const std::pair<const char*, lua_CFunction> libraries[] = {
            {LUA_STRLIBNAME, luaopen_string},
            {LUA_TABLIBNAME, luaopen_table},
            {LUA_MATHLIBNAME, luaopen_math},
            {LUA_UTF8LIBNAME, luaopen_utf8},
        };
        for (const auto& [name, open] : libraries) {
            luaL_requiref(lua, name, open, 1);
            lua_pop(lua, 1);
        }
        lua_getglobal(lua, LUA_STRLIBNAME);
        for (const char* name : StringFunctionsLeftOut) {
            lua_pushnil(lua);
            lua_setfield(lua, -2, name);
        }
        lua_pop(lua, 1);
        // The math functions work in constant time, and the random ones keep their state in an upvalue of their own.
        for (const char* name : {LUA_STRLIBNAME, LUA_TABLIBNAME, LUA_UTF8LIBNAME}) {
            lua_getglobal(lua, name);
            ChargeFunctionsOf(name);
            lua_pop(lua, 1);
        }
        // Arithmetic on texts converts them in C too.
        lua_pushliteral(lua, "");
        lua_getmetatable(lua, -1);
        ChargeFunctionsOf(LUA_STRLIBNAME);
        lua_pop(lua, 2);
    }

    // Compiles the chunk within the limits. Only text is accepted: bytecode could break the machine.
    bool Compile(std::string_view chunk, const std::string& name) {
        isLimited = true;
        const int status = luaL_loadbufferx(lua, chunk.data(), chunk.size(), name.c_str(), "t");
        isLimited = false;
        return status == LUA_OK;
    }

    // Runs the function on the stack's top with its arguments above it. True on success, with `results` values left.
    bool Run(int arguments, int results, std::int64_t budget, std::string& error) {
        instructionsLeft = budget;
        deadline = ProcessorNanoseconds() + Saturated(double(budget) * NanosecondsPerInstruction);
        ranOut = false;
        isLimited = isRunning = true;
        const int status = lua_pcall(lua, arguments, results, 0);
        isLimited = isRunning = false;
        if (status == LUA_OK) return true;
        const char* message = lua_tostring(lua, -1);
        error = ranOut ? "the patch ran too long" : message ? message : "an error without a message";
        lua_pop(lua, 1);
        return false;
    }

    lua_State* lua = nullptr;
    PatchLimits limits;
    std::size_t usedBytes = 0;
    bool isLimited = false;
    bool isRunning = false;  // Allocations are charged to the budget.
    bool ranOut = false;     // An allocation was refused for the budget.
    std::int64_t instructionsLeft = 0;
    std::int64_t deadline = 0;  // In processor time of the running thread.
    int points = LUA_NOREF;     // The patch's table, in the registry.
    std::vector<std::string> names;
};

PatchMachine& PatchMachine::Instance() { return Engine::Forever<PatchMachine>(); }

PatchMachine::~PatchMachine() { Unload(); }

std::vector<std::string> PatchMachine::Load(std::string_view chunk, std::string_view chunkName, PatchLimits limits) {
    const std::scoped_lock lock(mutex);
    Unload();
    auto made = std::make_unique<State>(limits);
    lua_State* lua = made->lua;
    made->OpenLibraries();

    const std::string name = "=" + std::string(chunkName);
    if (!made->Compile(chunk, name)) {
        throw PatchError(std::string("The patch does not compile: ") + lua_tostring(lua, -1));
    }
    std::string error;
    if (!made->Run(0, 1, limits.loadInstructions, error)) throw PatchError("The patch failed: " + error);
    if (!lua_istable(lua, -1)) throw PatchError("The patch returns no table of replacements");

    // Checked without running any metamethod of the patch's.
    lua_pushnil(lua);
    while (lua_next(lua, -2) != 0) {
        if (lua_type(lua, -2) != LUA_TSTRING || !lua_isfunction(lua, -1)) {
            throw PatchError("The patch's table maps something other than a name to a function");
        }
        made->names.emplace_back(lua_tostring(lua, -2));
        lua_pop(lua, 1);
    }
    std::ranges::sort(made->names);
    made->points = luaL_ref(lua, LUA_REGISTRYINDEX);
    state = made.release();
    loaded = true;
    return state->names;
}

void PatchMachine::Unload() {
    const std::scoped_lock lock(mutex);
    loaded = false;
    delete std::exchange(state, nullptr);
}

bool PatchMachine::Replaces(std::string_view point) const {
    const std::scoped_lock lock(mutex);
    return state && std::ranges::binary_search(state->names, point);
}

std::optional<PatchValue> PatchMachine::Call(std::string_view point, std::span<const PatchValue> arguments) {
    const std::scoped_lock lock(mutex);
    if (!state || !std::ranges::binary_search(state->names, point)) return std::nullopt;
    lua_State* lua = state->lua;
    const int base = lua_gettop(lua);
    if (!lua_checkstack(lua, static_cast<int>(arguments.size()) + 2)) return std::nullopt;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, state->points);
    lua_pushlstring(lua, point.data(), point.size());
    lua_rawget(lua, -2);
    lua_remove(lua, -2);
    for (const PatchValue& argument : arguments) {
        std::visit(
            [lua]<class T>(const T& value) {
                if constexpr (std::is_same_v<T, std::monostate>) lua_pushnil(lua);
                if constexpr (std::is_same_v<T, bool>) lua_pushboolean(lua, value);
                if constexpr (std::is_same_v<T, std::int64_t>) lua_pushinteger(lua, value);
                if constexpr (std::is_same_v<T, double>) lua_pushnumber(lua, value);
                if constexpr (std::is_same_v<T, std::string>) lua_pushlstring(lua, value.data(), value.size());
            },
            argument);
    }

    std::string error;
    if (!state->Run(static_cast<int>(arguments.size()), 1, state->limits.callInstructions, error)) {
        Engine::WriteLog(Engine::LogType::Error,
                         "The patch of " + Engine::EscapeControls(point) + " failed: " + Engine::EscapeControls(error));
        lua_settop(lua, base);
        return std::nullopt;
    }
    std::optional<PatchValue> result;
    switch (lua_type(lua, -1)) {
        case LUA_TNIL: break;
        case LUA_TBOOLEAN: result = lua_toboolean(lua, -1) != 0; break;
        case LUA_TNUMBER:
            if (lua_isinteger(lua, -1)) {
                result = static_cast<std::int64_t>(lua_tointeger(lua, -1));
            } else {
                result = static_cast<double>(lua_tonumber(lua, -1));
            }
            break;
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(lua, -1, &length);
            result = std::string(text, length);
            break;
        }
        default: result = PatchValue();  // A table or a function: of no type that a point takes.
    }
    lua_settop(lua, base);
    return result;
}

}  // namespace Platform
