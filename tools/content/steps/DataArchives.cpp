// The packaged data archives that the first start extracts into the download root: "Data/Data.zip" holds the
// config tables under "data/"; "Data/CUData.zip", for hot-update builds, holds them too and beside them
// "localHeadFile.dat", the pack header of everything installed (those tables and the packaged bundles), which the
// first update compares with the remote pack so that only what changed travels.
#include "assets/AssetPathDefine.h"
#include "content/Steps.h"
#include "engine/base/Strings.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/pack/ResourcesPacker.h"

namespace Content {

using namespace Engine;
using namespace Corvane;

namespace {

constexpr std::string_view TablesFolder = "resources/Data/";

struct Installed {
    std::vector<Path> files;
    std::vector<std::string> paths;  // In the download root.
};

// Makes the archive in a folder of its own and gives its bytes.
Bytes Archive(const Installed& tables, const Installed* headerOf) {
    const TemporaryFolder stage("farm-data");
    const Path root = stage.path / "root";
    for (std::size_t i = 0; i < tables.files.size(); ++i) {
        WriteFileAtomically(root / tables.paths[i], ReadWhole(tables.files[i]), Durability::Cached);
    }
    if (headerOf) {
        RPK::ResourcesPacker::Default().Pack(headerOf->files, headerOf->paths, root / "localHeadFile.dat", false,
                                             RPK::HashMethod::MD5);
    }
    const Path archive = stage.path / "data.zip";
    ZipUtil::ZipDir(root, archive, false, false, false);
    return ReadWhole(archive);
}

}  // namespace

void BuildDataArchives(Build& build) {
    Installed tables;
    for (const std::string& output : build.Outputs(TablesFolder)) {
        tables.files.push_back(build.packageDir / output);
        tables.paths.push_back(ToLower(AssetPathDefine::dataFolderName) + "/" + output.substr(TablesFolder.size()));
    }
    Installed all = tables;
    const std::string bundles = std::string(AssetPathDefine::assetBundleFolder) + "/";
    for (const std::string& output : build.Outputs(bundles)) {
        all.files.push_back(build.packageDir / output);
        all.paths.push_back(output);
    }
    const std::string folder = std::string(AssetPathDefine::dataFolderName) + "/";
    build.Make(folder + std::string(AssetPathDefine::NoHotUpdateDataZipName), tables.files,
               [&] { return Archive(tables, nullptr); });
    build.Make(folder + AssetPathDefine::HotUpdateDataZipName(), all.files, [&] { return Archive(tables, &all); });
}

}  // namespace Content
