/*
 * Maps resource paths to files and decodes a file when a lookup first needs it. Load and LoadAll
 * go through Take, which reuses assets that are still alive. Each file has weak references to its
 * assets for that reuse, and strong ones that keep them loaded until ReleaseUnused. The finder may
 * lead back into Load while a file is being decoded.
 */
#include "engine/assets/AssetLibrary.h"

#include "engine/assets/AssetFile.h"
#include "engine/base/Files.h"

namespace Engine {

AssetLibrary::AssetLibrary(const std::vector<std::string>& fileNames, FileReader read, AssetFinder find)
    : read(std::move(read)), find(std::move(find)) {
    for (const std::string& name : fileNames) files.emplace(Path(name).replace_extension(), File{name});
}

std::shared_ptr<Asset> AssetLibrary::Take(File& file, AssetTest fits) {
    if (!AssetFile::MayHold(file.name, fits)) return nullptr;
    // Reached when decoding this file asks for it again, directly or through others; without the
    // throw that would recurse without end.
    if (file.decoding) throw ContentError(file.name + " refers to itself");

    AssetList assets;
    for (const auto& weak : file.assets) assets.push_back(weak.lock());
    // One that is gone might have been the first to fit, so the search stops there and the file is
    // decoded anew.
    const auto isGoneOrFits = [fits](const auto& asset) { return !asset || fits(*asset); };
    auto found = std::ranges::find_if(assets, isGoneOrFits);
    if (assets.empty() || (found != assets.end() && !*found)) {
        AssetList fresh = Decode(file);
        // Those that someone still holds stay the ones that are handed out.
        assets.resize(fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) assets[i] = assets[i] ? assets[i] : fresh[i];
        file.assets.assign(assets.begin(), assets.end());
        found = std::ranges::find_if(assets, isGoneOrFits);
    }
    if (found == assets.end()) return nullptr;
    file.kept = assets;
    return *found;
}

AssetList AssetLibrary::Decode(File& file) {
    const auto bytes = read(file.name);
    if (!bytes) throw ContentError(file.name + " cannot be read");
    struct Decoding {
        bool& flag;
        // Clears the flag on a throw too, or the file would count as referring to itself from then
        // on.
        ~Decoding() { flag = false; }
    } const decoding{file.decoding = true};
    return AssetFile::Decode(file.name, *bytes, find);
}

std::shared_ptr<Asset> AssetLibrary::Load(std::string_view path, AssetTest fits) {
    for (auto [file, end] = files.equal_range(path); file != end; ++file) {
        if (auto asset = Take(file->second, fits)) return asset;
    }
    // Here "Kit/Coin.png" is sought under "Kit/Coin", and the full name picks the file.
    for (auto [file, end] = files.equal_range(path.substr(0, path.rfind('.'))); file != end; ++file) {
        if (file->second.name == path) return Take(file->second, fits);
    }
    return nullptr;
}

AssetList AssetLibrary::LoadAll(std::string_view path, AssetTest fits) {
    AssetList all;
    for (auto entry = files.lower_bound(path); entry != files.end() && entry->first.starts_with(path); ++entry) {
        const std::string_view rest = std::string_view(entry->first).substr(path.size());
        // For "Kit" this skips "Kit2/Coin" but takes "Kit/Coin". It goes on instead of stopping,
        // as "Kit-A" sorts before "Kit/Coin".
        if (!path.empty() && !path.ends_with('/') && !rest.empty() && !rest.starts_with('/')) continue;
        if (!Take(entry->second, fits)) continue;
        for (const auto& asset : entry->second.kept) {
            if (asset && fits(*asset)) all.push_back(asset);
        }
    }
    return all;
}

void AssetLibrary::ReleaseUnused() {
    for (auto& [path, file] : files) file.kept.clear();
}

}  // namespace Engine
