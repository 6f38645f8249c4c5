/*
 * Builds the folder and archive paths from the constants in the header and the folders held by
 * Engine::Application. The functions that return a reference compute their path on the first call
 * and keep it for the rest of the run, so the application's folders must be set before then. The
 * ones that return by value build it anew.
 */
#include "assets/AssetPathDefine.h"

#include "engine/Application.h"
#include "engine/base/Strings.h"

namespace Corvane::AssetPathDefine {

std::string HotUpdateDataZipName() { return std::string(HotUpdateDataZipNamePrefix) + ".zip"; }

Engine::Path webBasePath() { return Engine::Application::persistentDataDir; }

Engine::Path dataFolder() { return Engine::Application::packageDir / dataFolderName; }

const Engine::Path& externalFilePath() {
    static const Engine::Path path = webBasePath() / "http_res";
    return path;
}

const Engine::Path& externalDataPath() {
    // In lower case, unlike the folder in the package: "Data" gives "http_res/data".
    static const Engine::Path path = externalFilePath() / Engine::ToLower(dataFolderName);
    return path;
}

const Engine::Path& externalBundlePath() {
    static const Engine::Path path = externalFilePath() / assetBundleFolder;
    return path;
}

const Engine::Path& packedDataPath() {
    static const Engine::Path path = dataFolder() / NoHotUpdateDataZipName;
    return path;
}

const Engine::Path& cuPackedDataPath() {
    static const Engine::Path path = dataFolder() / HotUpdateDataZipName();
    return path;
}

const Engine::Path& developDataPath() {
    static const Engine::Path path = Engine::Application::packageDir / "../TableTool/data";
    return path;
}

const Engine::Path& projectDataPath() {
    static const Engine::Path path = Engine::Path(resFolder) / dataFolderName;
    return path;
}

}  // namespace Corvane::AssetPathDefine
