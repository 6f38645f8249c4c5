// A bundle: a zip of packaged files, listed by its "index.json", that is opened and closed as one. What its files
// refer to is looked for in the bundle itself, then in the other open bundles, then among the built-in resources. Its
// scenes can be loaded by name while it is open. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/base/Files.h"

namespace Engine {

class BundleOpening;
struct SceneSource;
class ZipReader;

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Null when the file is missing or a bundle of the same name is open, and after an error line when it is damaged.
    static std::shared_ptr<Bundle> Open(const Path& file);
    // The same, at the start of the next frame.
    static std::shared_ptr<BundleOpening> OpenAsync(Path file);

    // The content of a bundle file, from file names and their bytes.
    static Bytes Pack(const std::string& name, const std::map<std::string, Bytes>& files);

    // Use Open. Throws when the file is no bundle.
    explicit Bundle(const Path& file);
    ~Bundle();

    // By file name or resource path. Null when there is none, when the bundle is closed, and after an error line when
    // the file is damaged.
    std::shared_ptr<Asset> Load(std::string_view path, AssetTest fits);
    AssetList LoadAll(AssetTest fits);
    std::shared_ptr<ResourceRequest> LoadAsync(std::string path);

    // Assets that were loaded stay usable.
    void Close();

    // Frees the assets of open bundles that nobody holds any more.
    static void ReleaseUnused();

private:
    static std::shared_ptr<Asset> FindAnywhere(std::string_view path, AssetTest fits);
    void OfferScene(const std::string& fileName);
    // A file that would unpack to more than `limit` bytes makes the bundle count as damaged.
    Bytes Read(const std::string& fileName, std::uint64_t limit);

    std::string name;
    std::vector<std::string> sceneFiles;
    std::unique_ptr<ZipReader> archive;
    std::unique_ptr<AssetLibrary> library;
    std::vector<std::shared_ptr<const SceneSource>> scenes;
};

class BundleOpening : public AsyncOperation {
public:
    std::shared_ptr<Bundle> bundle;  // Null until done, and after a failure.
    bool done = false;

    bool IsDone() const override { return done; }
};

}  // namespace Engine
