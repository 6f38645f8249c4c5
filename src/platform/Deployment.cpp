/*
 * Serves the members of one JSON object, loaded from the package when the shared Members object is
 * first needed. Reads and replacements go through its mutex and pass values by copy, so no caller
 * holds a reference into the shared object.
 */
#include "platform/Deployment.h"

#include <cstdlib>
#include <mutex>

#include "engine/Application.h"
#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Platform::Deployment {
namespace {

class Members {
public:
    Members() {
        const auto path = Engine::Application::packageDir / "deployment.json";
        values = Engine::TryParseJson(Engine::ReadTextFile(path).value_or("")).value_or(Engine::Json());
        if (values.is_object()) return;
        Engine::WriteLog(Engine::LogType::Error,
                         Engine::EscapeControls(path.string()) + " is missing or is not a JSON object");
        // Get and Set look members up by key, which needs an object; with an empty one each member
        // reads as absent.
        values = Engine::Json::object();
    }

    Engine::Json Get(std::string_view key) {
        const std::lock_guard lock(mutex);
        return values.value(std::string(key), Engine::Json());
    }

    void Set(std::string_view key, Engine::Json value) {
        const std::lock_guard lock(mutex);
        values[std::string(key)] = std::move(value);
    }

private:
    std::mutex mutex;
    Engine::Json values;
};

}  // namespace

std::string Text(std::string_view key) {
    const auto value = Engine::Forever<Members>().Get(key);
    return value.is_string() ? value.get<std::string>() : "";
}

// Only a JSON true counts: the number 1 and the text "true" both give false.
bool Flag(std::string_view key) { return Engine::Forever<Members>().Get(key) == true; }

void SetText(std::string_view key, std::string_view value) { Engine::Forever<Members>().Set(key, value); }
void SetFlag(std::string_view key, bool value) { Engine::Forever<Members>().Set(key, value); }

std::string Secret(const char* variable) {
    // Null when the variable is not set, and a string cannot be built from null.
    const char* value = std::getenv(variable);
    return value ? value : "";
}

}  // namespace Platform::Deployment
