/*
 * Tells whether a packaged file exists, and reads files by path or address. Initialize records the
 * package's folder and the platform; after that, Exists consults the index on Android and the file
 * system elsewhere. The index is itself read through LoadBytes and kept once that succeeds.
 */
#include "assets/StreamingAssets.h"

#include "engine/Application.h"
#include "engine/base/Forever.h"
#include "engine/base/Strings.h"
#include "platform/web/WebRequest.h"

namespace Corvane::StreamingAssets {
namespace {

struct Package {
    Engine::Path folder;
    bool isAndroid = false;
    std::optional<Index> index;
};

Package& State() { return Engine::Forever<Package>(); }

}  // namespace

void Initialize() {
    State().folder = Engine::Application::packageDir;
    State().isAndroid = Engine::Application::platform == Engine::RuntimePlatform::Android;
    if (State().isAndroid) Indices();
}

bool Exists(std::string_view path) {
    if (State().isAndroid) {
        const auto& index = Indices();
        // The index was lowered when it was read, so the query must be too: "UI\Icon.png" is
        // looked up as "ui/icon.png".
        return index && index->contains(Engine::ToLower(Engine::ReplaceAll(path, "\\", "/")));
    }
    // With an error code, a failing query gives false and does not throw.
    std::error_code ignored;
    return std::filesystem::is_regular_file(State().folder.string() + "/" + std::string(path), ignored);
}

std::optional<Engine::Bytes> LoadBytes(const std::string& path) {
    if (auto bytes = Engine::ReadFile(path)) return bytes;
    // Only a path with "://" in it is worth a request; another unreadable path ends here.
    if (!ShouldPathUseWebRequest(path)) return std::nullopt;
    auto response = Platform::Fetch({.url = path});
    return response.Succeeded() ? std::optional(std::move(response.body)) : std::nullopt;
}

bool ShouldPathUseWebRequest(std::string_view path) { return path.find("://") != path.npos; }

Engine::Path IndexPath() { return State().folder / "index"; }

std::optional<Index> LoadIndices() {
    const auto bytes = LoadBytes(IndexPath());
    if (!bytes) return std::nullopt;
    const auto lines = Engine::Split(Engine::ToLower(Engine::AsText(*bytes)), '\n');
    return Index(lines.begin(), lines.end());
}

const std::optional<Index>& Indices() {
    if (!State().index) State().index = LoadIndices();
    return State().index;
}

}  // namespace Corvane::StreamingAssets
