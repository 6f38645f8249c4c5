// The names and folders of everything that is packaged or downloaded.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Files.h"

namespace Corvane::AssetPathDefine {

inline constexpr std::string_view dataFolderName = "Data";
inline constexpr std::string_view videoFolderName = "Video";
inline constexpr std::string_view NoHotUpdateDataZipName = "Data.zip";
inline constexpr std::string_view HotUpdateDataZipNamePrefix = "CUData";
inline constexpr std::string_view resFolder = "Assets/Res/";
inline constexpr std::string_view resourcesDataPath = "Assets/Resources/Data";
inline constexpr std::string_view assetBundleFolder = "AssetBundles";  // Also the name of the manifest's bundle.
inline constexpr std::string_view assetBundleExtension = ".abundle";
inline constexpr std::string_view bundleTableFileName = "BundleTable.json";
inline constexpr std::string_view depBundleTableFileName = "DepBundleTable.json";
inline constexpr std::string_view residentBundleTableName = "ResidentBundles.json";

std::string HotUpdateDataZipName();

// The persistent data folder; the download root in it; and "data" and "AssetBundles" in that.
Engine::Path webBasePath();
const Engine::Path& externalFilePath();
const Engine::Path& externalDataPath();
const Engine::Path& externalBundlePath();

// "Data" in the package, and the two data archives in it.
Engine::Path dataFolder();
const Engine::Path& packedDataPath();
const Engine::Path& cuPackedDataPath();

// Where a development checkout keeps its data.
const Engine::Path& developDataPath();
const Engine::Path& projectDataPath();

}  // namespace Corvane::AssetPathDefine
