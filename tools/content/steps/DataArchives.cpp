// The packaged data archives that the first start extracts into the download root: "Data/Data.zip" holds the
// config tables under "data/"; "Data/CUData.zip", for hot-update builds, holds them too and beside them
// "localHeadFile.dat", the pack header of everything installed (those tables and the packaged bundles), which the
// first update compares with the remote pack so that only what changed travels. While the settings turn data-file
// encryption on, the game deciphers every file that it reads from "data/" in the download root, so the tables there
// are enciphered, and the header describes them as installed.
#include "assets/AssetPathDefine.h"
#include "config/SettingManager.h"
#include "content/Steps.h"
#include "engine/base/Strings.h"
#include "framework/crypto/EncryptTool.h"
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

// Makes the archive in a folder of its own and gives its bytes. The header, when asked for, lists the tables and the
// further files of `alsoInHeader`.
Bytes Archive(const Installed& tables, bool encipher, const Installed* alsoInHeader) {
    const TemporaryFolder stage("farm-data");
    const Path root = stage.path / "root";
    Installed header;
    for (std::size_t i = 0; i < tables.files.size(); ++i) {
        Bytes content = ReadWhole(tables.files[i]);
        if (encipher) content = EncryptTool::Encrypt(std::move(content));
        WriteFileAtomically(root / tables.paths[i], content, Durability::Cached);
        header.files.push_back(root / tables.paths[i]);
        header.paths.push_back(tables.paths[i]);
    }
    if (alsoInHeader) {
        header.files.insert(header.files.end(), alsoInHeader->files.begin(), alsoInHeader->files.end());
        header.paths.insert(header.paths.end(), alsoInHeader->paths.begin(), alsoInHeader->paths.end());
        RPK::ResourcesPacker::Default().Pack(header.files, header.paths, root / "localHeadFile.dat", false,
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
    Installed bundles;
    const std::string bundleFolder = std::string(AssetPathDefine::assetBundleFolder) + "/";
    for (const std::string& output : build.Outputs(bundleFolder)) {
        bundles.files.push_back(build.packageDir / output);
        bundles.paths.push_back(output);
    }
    // Read as the game reads it: the settings file that an earlier step made.
    const Path settings = build.packageDir / "game_setup.xml";
    if (!SettingManager::LoadSetup()) throw FileError("cannot read " + settings.string());
    const bool encipher = SettingManager::isEncrypt;

    std::vector<Path> inputs = tables.files;
    inputs.push_back(settings);
    const std::string folder = std::string(AssetPathDefine::dataFolderName) + "/";
    build.Make(folder + std::string(AssetPathDefine::NoHotUpdateDataZipName), inputs,
               [&] { return Archive(tables, encipher, nullptr); });
    inputs.insert(inputs.end(), bundles.files.begin(), bundles.files.end());
    build.Make(folder + AssetPathDefine::HotUpdateDataZipName(), inputs,
               [&] { return Archive(tables, encipher, &bundles); });
}

}  // namespace Content
