/*
 * Serves the package's resources from one library that lives in Forever, and offers its scenes as
 * functions that read them when called. FindOrThrow is the lookup that lets errors through; the
 * library itself and the scene readers use it, so a damaged file also fails what refers to it.
 * Find and FindAll wrap the library in Guard and start from null or an empty list, which is what
 * their callers get after an error.
 */
#include "engine/assets/Resources.h"

#include "engine/Application.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Forever.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Scenes.h"

namespace Engine {

std::shared_ptr<Asset> ResourceRequest::Result() {
    // The function is taken out before it runs, so it runs once at most, whether the posted task
    // or an impatient caller comes first. Later calls give the stored asset.
    if (const auto pending = std::exchange(load, nullptr)) asset = pending();
    return asset;
}

std::shared_ptr<ResourceRequest> ResourceRequest::Start(std::function<std::shared_ptr<Asset>()> load) {
    auto request = std::make_shared<ResourceRequest>(std::move(load));
    // The task shares ownership, so the load still happens when the caller drops the request.
    MainThread::Post([request] { request->Result(); });
    return request;
}

namespace Resources {
namespace {

std::shared_ptr<Asset> FindOrThrow(std::string_view path, AssetTest fits);

struct BuiltIn : AssetLibrary {
    explicit BuiltIn(const Path& folder = Application::packageDir / "resources")
        : AssetLibrary(
              ListFiles(folder), [folder](const std::string& name) { return ReadFile(folder / name); }, &FindOrThrow) {}
};

std::shared_ptr<Asset> FindOrThrow(std::string_view path, AssetTest fits) {
    return Forever<BuiltIn>().Load(path, fits);
}

std::string ReadText(const Path& file) {
    if (auto text = ReadTextFile(file)) return std::move(*text);
    throw ContentError(file.string() + " cannot be read");
}

}  // namespace

std::shared_ptr<Asset> Find(std::string_view path, AssetTest fits) {
    std::shared_ptr<Asset> asset;
    Guard([&] { asset = FindOrThrow(path, fits); });
    return asset;
}

AssetList FindAll(std::string_view path, AssetTest fits) {
    AssetList assets;
    Guard([&] { assets = Forever<BuiltIn>().LoadAll(path, fits); });
    return assets;
}

void UnloadUnused() { Forever<BuiltIn>().ReleaseUnused(); }

void OfferScenes() {
    const Path folder = Application::packageDir / "scenes";
    const std::string list = ReadText(folder / "order.json");
    const auto order = Within("order.json", [&] { return JsonAs<std::vector<std::string>>(ParseContentJson(list)); });
    for (const std::string& fileName : ListFiles(folder)) {
        if (!fileName.ends_with(AssetFile::SceneExtension)) continue;
        const std::string name = Path(fileName).replace_extension();
        const auto place = std::ranges::find(order, name);
        // With an order of ["Menu", "Farm"], Farm gets 1 and a scene that is not listed gets -1.
        // The function holds copies of the folder and the file name, so it does not depend on this
        // loop's variables.
        Scenes::Offer({{name, place == order.end() ? -1 : int(place - order.begin())},
                       [=] { return SceneFile::ReadScene(fileName, ReadText(folder / fileName), &FindOrThrow); }});
    }
}

}  // namespace Resources
}  // namespace Engine
