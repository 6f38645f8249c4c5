/*
 * Builds edited content into a package, makes a release of it, and packs that for the test's game
 * server. The other half checks an update: the entries that should be fetched come from comparing
 * hashes in two pack headers, while the bytes that were fetched come from the requested ranges.
 * The folders in the scratch directory have fixed names, so a later call reuses those of an
 * earlier one.
 */
#include "support/Releases.h"

#include <gtest/gtest.h>

#include "assets/AssetPathDefine.h"
#include "engine/base/Strings.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "support/GameServer.h"
#include "support/Harness.h"

using namespace Corvane;
using Engine::Path;

namespace Testing {

Path BuildPackage(const std::function<void(const Path& content)>& edit) {
    const Path content = ScratchDir() / "content";
    const Path package = ScratchDir() / "built-package";
    // Cleared first, so that files which an earlier edit added do not get into this build. The
    // edit works on the copy and leaves the source content as it is.
    std::filesystem::remove_all(content);
    std::filesystem::copy(Path(FARM_SOURCE_DIR) / "content", content, std::filesystem::copy_options::recursive);
    edit(content);
    const std::string command =
        fmt::format("'{}' build '{}' '{}' > /dev/null", (BuildDir() / "bin/farm-content").string(), content.string(),
                    package.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the content did not build");
    return package;
}

Path ReleaseOf(const Path& package) {
    const Path release = ScratchDir() / "release";
    std::filesystem::remove_all(release);
    // Not the plain tables of "resources/Data": the game deciphers what it downloads as it deciphers what it extracts.
    const std::string failed = ZipUtil::UnZipFile(
        package / AssetPathDefine::dataFolderName / AssetPathDefine::NoHotUpdateDataZipName, release);
    if (!failed.empty()) throw std::runtime_error("the data archive did not extract: " + failed);
    std::filesystem::copy(package / "AssetBundles", release / "AssetBundles", std::filesystem::copy_options::recursive);
    return release;
}

Path BuildRelease(const std::function<void(const Path& content)>& edit) { return ReleaseOf(BuildPackage(edit)); }

// Changes one template and one table, where the middle value of the matching row goes from 30 to
// 45. Both files must exist, since the read results are dereferenced unchecked.
void ChangeTipAndPower(const Path& content) {
    const Path main = content / "templates/UI/UI_Menu.json";
    Engine::WriteFileAtomically(main, Engine::ReplaceAll(*Engine::ReadTextFile(main), OldTip, NewTip));
    const Path general = content / "tables/general.csv";
    Engine::WriteFileAtomically(general, Engine::ReplaceAll(*Engine::ReadTextFile(general), "1,30,300", "1,45,300"));
}

Path Publish(GameServer& server, const Path& release, const Path& cdn, std::int64_t version, int updateType) {
    // Version 12 gives "res_12.rpk". The same name serves for the file under `cdn` and for the
    // path that the server announces, so the two must stay alike. The pack is written before the
    // release is announced.
    const std::string name = fmt::format("res_{}.rpk", version);
    RPK::ResourcesPacker::Default().Pack(release, cdn / name, true, RPK::HashMethod::MD5);
    server.Release({.version = version, .relativePath = name, .updateType = updateType});
    return cdn / name;
}

RPK::RPKHeader ReadHeader(const Path& file) {
    Engine::FileStream stream(file, Engine::FileStream::Mode::Read);
    RPK::RPKHeader header;
    header.Read(stream);
    return header;
}

std::vector<std::string> ChangedEntries(const Path& pack, const Path& package) {
    const Path zipped = ScratchDir() / "cudata";
    // An empty `package` stands for the archive at the game's own configured path.
    const Path archive = package.empty()
                             ? AssetPathDefine::cuPackedDataPath()
                             : package / AssetPathDefine::dataFolderName / AssetPathDefine::HotUpdateDataZipName();
    EXPECT_EQ(ZipUtil::UnZipFile(archive, zipped), "");
    const RPK::RPKDict installed(ReadHeader(zipped / "localHeadFile.dat"));
    std::vector<std::string> changed;
    for (const auto& [path, entry] : RPK::RPKDict(ReadHeader(pack)).Dict) {
        const auto found = installed.Dict.find(path);
        // An entry counts when its path is new or its hash differs. One that is installed but
        // absent from the pack is not reported.
        if (found == installed.Dict.end() || found->second.hash != entry.hash) changed.push_back(path);
    }
    return changed;
}

std::int64_t ChangedBytes(const Path& pack, const Path& package) {
    const RPK::RPKDict remote(ReadHeader(pack));
    std::int64_t total = 0;
    // The lookup cannot miss, because ChangedEntries takes its paths from this same pack.
    for (const std::string& path : ChangedEntries(pack, package)) total += remote.Dict.at(path).Length();
    return total;
}

std::int64_t BytesFetchedPastHeader(const std::vector<std::string>& ranges, const Path& pack) {
    const std::int64_t headerLength = ReadHeader(pack).headerLength;
    std::int64_t total = 0;
    for (const std::string& range : ranges) {
        const auto dash = range.find('-');
        // Skips the six characters of "bytes=". For "bytes=100-199" the dash is at 9, so `first`
        // is 100, and as both ends are inclusive the range adds 199 - 100 + 1 = 100 bytes.
        const auto first = Engine::Parse<std::int64_t>(range.substr(6, dash - 6));
        // The start alone decides: a range that begins inside the header adds nothing, even if it
        // runs on past it.
        if (first >= headerLength) total += Engine::Parse<std::int64_t>(range.substr(dash + 1)) - first + 1;
    }
    return total;
}

void ExpectInstalled(const Path& release, const Path& root, const Path& package) {
    // Goes by the files of the release, so extra files under `root` go unnoticed. A downloaded
    // file takes precedence over the packaged one, which stands in for whatever was not
    // downloaded.
    for (const std::string& file : Engine::ListFiles(release)) {
        const Path downloaded = root / file;
        const auto installed =
            std::filesystem::exists(downloaded) ? Engine::ReadFile(downloaded) : Engine::ReadFile(package / file);
        EXPECT_EQ(installed, Engine::ReadFile(release / file)) << file;
    }
}

}  // namespace Testing
