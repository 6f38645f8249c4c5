/*
 * Opens zip archives as bundles of assets and scenes, and lists the open ones by name so that they
 * can find each other's assets. The constructor reads the index and builds an AssetLibrary on top
 * of the archive; Open then registers the bundle and offers its scenes. A reference from a bundled
 * asset is sought in the bundle's own library, then in the open bundles, then in Resources. After
 * Close, loads give null or an empty list.
 */
#include "engine/assets/Bundle.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/base/Forever.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "engine/base/Zip.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace {

constexpr const char* IndexFile = "index.json";
// A list of file names: a bundle of thousands of files still lists them in a few hundred kilobytes.
constexpr std::uint64_t IndexLimit = 4 << 20;

// Scenes, templates and animations are JSON that people write: the largest of ours has 10 KB, and a scene or template
// of thousands of objects still has a few hundred. The document then holds at most 43 times that.
constexpr std::uint64_t WrittenFileLimit = 1 << 20;

// Pictures and sounds may be as large as a zip entry may be read.
std::uint64_t LimitOf(std::string_view fileName) {
    for (const std::string_view written :
         {AssetFile::SceneExtension, AssetFile::TemplateExtension, AssetFile::AnimationExtension}) {
        if (fileName.ends_with(written)) return WrittenFileLimit;
    }
    return ZipReader::WholeEntryLimit;
}

// By name.
auto& OpenBundles() { return Forever<std::map<std::string, Bundle*>>(); }

template <class Load>
auto NullIfDamaged(const FormatArg& bundleName, Load load) -> decltype(load()) {
    // ContentError is a runtime_error and is caught here; exceptions of other kinds pass through.
    // The empty result is a null pointer, an empty list or empty bytes, whichever `load` returns.
    try {
        return load();
    } catch (const std::runtime_error& error) {
        WriteLog(LogType::Error, Format("The bundle {0} is damaged: {1}", EscapeControls(bundleName.Text()),
                                        EscapeControls(error.what())));
        return {};
    }
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const Path& file) {
    if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return nullptr;
    auto bundle = NullIfDamaged(file, [&] { return std::make_shared<Bundle>(file); });
    // A second bundle with the name of an open one is refused. Its destructor calls Close, which
    // removes entries by pointer and so leaves the first one listed.
    if (!bundle || !OpenBundles().emplace(bundle->name, bundle.get()).second) return nullptr;
    for (const std::string& sceneFile : bundle->sceneFiles) bundle->OfferScene(sceneFile);
    return bundle;
}

std::shared_ptr<BundleOpening> Bundle::OpenAsync(Path file) {
    const auto opening = std::make_shared<BundleOpening>();
    MainThread::Post([opening, file = std::move(file)] {
        // Set before Open, so it holds even when Open throws; a null bundle then tells that
        // opening failed.
        opening->done = true;
        opening->bundle = Open(file);
    });
    return opening;
}

Bytes Bundle::Pack(const std::string& name, const std::map<std::string, Bytes>& files) {
    ZipWriter zip;
    Json index{{"name", name}, {"assets", Json::array()}, {"scenes", Json::array()}};
    for (const auto& [fileName, bytes] : files) {
        index[fileName.ends_with(AssetFile::SceneExtension) ? "scenes" : "assets"].push_back(fileName);
        zip.Add(fileName, bytes);
    }
    zip.Add(IndexFile, AsBytes(WriteJson(index)));
    return zip.Finish();
}

Bundle::Bundle(const Path& file) : archive(std::make_unique<ZipReader>(file)) {
    const Json index = ParseJson(AsText(Read(IndexFile, IndexLimit)));
    std::vector<std::string> assetFiles;
    const ReadMembers read{index};
    read("name", name);
    read("assets", assetFiles);
    read("scenes", sceneFiles);
    if (name.empty()) throw ContentError("its index has no name");

    // Looks at `library` when called, so it can be made before the library exists. Damage in the
    // bundle's own files is thrown on to the outer load, not turned into null here.
    const auto find = [this](std::string_view path, AssetTest fits) {
        const auto own = library->Load(path, fits);
        return own ? own : FindAnywhere(path, fits);
    };
    library = std::make_unique<AssetLibrary>(
        assetFiles, [this](const std::string& fileName) { return std::optional(Read(fileName, LimitOf(fileName))); },
        find);
}

Bundle::~Bundle() { Close(); }

std::shared_ptr<Asset> Bundle::Load(std::string_view path, AssetTest fits) {
    return library ? NullIfDamaged(name, [&] { return library->Load(path, fits); }) : nullptr;
}

AssetList Bundle::LoadAll(AssetTest fits) {
    return library ? NullIfDamaged(name, [&] { return library->LoadAll("", fits); }) : AssetList();
}

std::shared_ptr<ResourceRequest> Bundle::LoadAsync(std::string path) {
    // Holds the bundle until the load has run, which needs a shared_ptr to own it, as Open
    // arranges. If it is closed meanwhile, the load gives null.
    return ResourceRequest::Start(
        [self = shared_from_this(), path = std::move(path)] { return self->Load(path, &IsAssetOf<Asset>); });
}

void Bundle::Close() {
    // Unlisted first, so that FindAnywhere and ReleaseUnused do not meet a bundle without a
    // library. The library goes before the archive it reads from. A second call, as from the
    // destructor, finds nothing left to do.
    std::erase_if(OpenBundles(), [this](const auto& open) { return open.second == this; });
    for (const auto& scene : std::exchange(scenes, {})) Scenes::Withdraw(scene);
    library.reset();
    archive.reset();
}

void Bundle::ReleaseUnused() {
    for (const auto& [name, bundle] : OpenBundles()) bundle->library->ReleaseUnused();
}

std::shared_ptr<Asset> Bundle::FindAnywhere(std::string_view path, AssetTest fits) {
    // Goes in order of the bundles' names, so the first name wins when several have a fitting
    // asset at the path.
    for (const auto& [name, bundle] : OpenBundles()) {
        if (auto asset = bundle->Load(path, fits)) return asset;
    }
    return Resources::Find(path, fits);
}

// The text is read now, so that a load that has begun can end after the bundle is closed.
void Bundle::OfferScene(const std::string& fileName) {
    const Bytes text = NullIfDamaged(name, [&] { return Read(fileName, LimitOf(fileName)); });
    // A scene that is damaged or empty is left out, and the bundle stays open.
    if (text.empty()) return;
    // Captures no `this`; the scene's references are looked up when it is built, among the bundles
    // open at that time.
    const auto build = [fileName, text] { return SceneFile::ReadScene(fileName, AsText(text), &FindAnywhere); };
    scenes.push_back(Scenes::Offer({{Path(fileName).stem()}, build}));
}

Bytes Bundle::Read(const std::string& fileName, std::uint64_t limit) {
    const ZipEntry* entry = archive->Find(fileName);
    if (!entry) throw ContentError("it lacks " + fileName);
    return archive->Read(*entry, limit);
}

}  // namespace Engine
