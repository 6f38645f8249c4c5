#include "platform/patch/PatchMachine.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdlib>

#include "engine/base/Forever.h"

namespace Platform {
namespace {

constexpr int HookInterval = 1000;  // Instructions between two looks at the budget.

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
        void* moved = std::realloc(block, newSize);
        if (moved) state.usedBytes = state.usedBytes - oldSize + newSize;
        return moved;
    }

    static void CountInstructions(lua_State* lua, lua_Debug*) {
        State& state = Of(lua);
        state.instructionsLeft -= HookInterval;
        if (state.instructionsLeft < 0) luaL_error(lua, "the patch ran too long");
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
        WriteLog(Engine::LogType::Info, line);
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
        isLimited = true;
        const int status = lua_pcall(lua, arguments, results, 0);
        isLimited = false;
        if (status == LUA_OK) return true;
        const char* message = lua_tostring(lua, -1);
        error = message ? message : "an error without a message";
        lua_pop(lua, 1);
        return false;
    }

    lua_State* lua = nullptr;
    PatchLimits limits;
    std::size_t usedBytes = 0;
    bool isLimited = false;
    std::int64_t instructionsLeft = 0;
    int points = LUA_NOREF;  // The patch's table, in the registry.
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
        Engine::WriteLog(Engine::LogType::Error, "The patch of " + std::string(point) + " failed: " + error);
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
