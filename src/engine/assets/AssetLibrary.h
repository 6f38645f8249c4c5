// A set of packaged files that are decoded when first asked for. A resource path is a file's name without its
// extension, "Kit/Coin"; files of different kinds may share one. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/assets/Asset.h"

namespace Engine {

class AssetLibrary {
public:
    using FileReader = std::function<std::optional<Bytes>(const std::string& fileName)>;

    // `find` supplies what the files refer to; it may ask this library again.
    AssetLibrary(const std::vector<std::string>& fileNames, FileReader read, AssetFinder find);

    // The first asset at that resource path or file name that passes the test, or null. A damaged file throws
    // ContentError, here and in LoadAll.
    std::shared_ptr<Asset> Load(std::string_view path, AssetTest fits);
    // Those at that path and in the folders below it, in order of their paths. The empty path is everything.
    AssetList LoadAll(std::string_view path, AssetTest fits);

    // Loaded assets stay in memory until this is called. From then on each stays, and is handed out again, for as
    // long as someone holds it.
    void ReleaseUnused();

private:
    struct File {
        std::string name;
        std::vector<std::weak_ptr<Asset>> assets;
        AssetList kept;
        bool decoding = false;
    };

    std::shared_ptr<Asset> Take(File& file, AssetTest fits);
    AssetList Decode(File& file);

    std::multimap<std::string, File, std::less<>> files;  // By resource path.
    FileReader read;
    AssetFinder find;
};

}  // namespace Engine
