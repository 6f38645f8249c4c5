#include "platform/Preferences.h"

#include <mutex>

#include "engine/Application.h"
#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Platform::Preferences {
namespace {

using Engine::Json;

// A few dozen short values take a few hundred bytes; a file a thousand times that is no store of ours.
constexpr std::uintmax_t MaxFileBytes = 256 << 10;
// What the values of a file that was read may take when they are written again, numbers as the writer puts them: the
// rest of the bound is room for the keys that the game sets, so that a file that is kept can always be written.
constexpr std::uintmax_t MaxKeptBytes = MaxFileBytes / 2;

// Empty for a file that is larger.
std::string ReadFileText(const Engine::Path& path) {
    try {
        const auto bytes = Engine::ReadFile(path, MaxFileBytes);
        return bytes ? std::string(Engine::SkipByteOrderMark(Engine::AsText(*bytes))) : "";
    } catch (const Engine::FileError&) {
        return "";
    }
}

class Store {
public:
    Store() {
        // Taken before the read, so that a good file written meanwhile by another program is not the one set aside.
        const Engine::HeldFile read(path);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return;
        values = Engine::TryParseJson(ReadFileText(path)).value_or(Json());
        const bool readable = values.is_object();
        if (readable && Engine::WriteJson(values).size() <= MaxKeptBytes) return;
        // The next write would replace the file, and with it an account id that may still be recoverable.
        const bool setAside = read.SetAside(Engine::Path(path) += ".damaged", error);
        Engine::WriteLog(Engine::LogType::Error,
                         Engine::EscapeControls(path.string()) +
                             (readable ? " would take too much room when written again" : " cannot be read") +
                             (setAside ? " and was set aside" : " and was not set aside"));
        values = Json::object();
    }

    // Null for an absent key.
    Json Get(std::string_view key) {
        const std::lock_guard lock(mutex);
        return values.value(std::string(key), Json());
    }

    // `change` says whether it altered anything.
    bool Apply(const std::function<bool(Json&)>& change) {
        const std::lock_guard lock(mutex);
        if (change(values) || unsaved) {
            unsaved = !Engine::Guard([&] {
                // Compact: indented, the lists of a file that was read could come back several times as long.
                const std::string text = Engine::WriteJson(values);
                // The next start would set it aside; so the file keeps the last values that it can hold.
                if (text.size() > MaxFileBytes) throw Engine::FormatError(path.string() + " would be too large");
                Engine::WriteFileAtomically(path, text);
            });
        }
        return !unsaved;
    }

private:
    const Engine::Path path = Engine::Application::persistentDataDir / "preferences.json";
    std::mutex mutex;
    Json values = Json::object();
    bool unsaved = false;
};

Store& TheStore() { return Engine::Forever<Store>(); }

void Set(std::string_view key, const Json& value) {
    TheStore().Apply([&](Json& values) {
        const Json old = std::exchange(values[std::string(key)], value);
        return old != value || old.is_number_float() != value.is_number_float();
    });
}

}  // namespace

bool HasKey(std::string_view key) { return !TheStore().Get(key).is_null(); }

int GetInt(std::string_view key, int fallback) {
    const Json value = TheStore().Get(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const Json value = TheStore().Get(key);
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Json value = TheStore().Get(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, value); }

void DeleteKey(std::string_view key) {
    TheStore().Apply([key](Json& values) { return values.erase(std::string(key)) > 0; });
}

void DeleteAll() {
    TheStore().Apply([](Json& values) { return !std::exchange(values, Json::object()).empty(); });
}

bool Save() {
    return TheStore().Apply([](Json&) { return false; });
}

}  // namespace Platform::Preferences
