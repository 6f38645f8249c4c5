// Resource releases built from the game's own content as a publisher builds them, packed for a CDN, and what a client
// should fetch and install of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"
#include "hotupdate/pack/RPKHeader.h"

namespace Testing {

class GameServer;

// The game's content with `edit` applied, built into a package of its own.
Engine::Path BuildPackage(const std::function<void(const Engine::Path& content)>& edit);

// The package laid out as the download root holds it, in the scratch folder: the tables as its data archive installs
// them (enciphered while its settings say so), under "data", and the bundles under "AssetBundles".
Engine::Path ReleaseOf(const Engine::Path& package);

// The game's content with `edit` applied, built and laid out as a release.
Engine::Path BuildRelease(const std::function<void(const Engine::Path& content)>& edit);

// An edit of a bundle and a table: the menu's advice reads NewTip, and the power cap is 45 instead of 30.
inline constexpr std::string_view OldTip = "点空地播种 · 划过收获";
inline constexpr std::string_view NewTip = "新的一季开始了";
void ChangeTipAndPower(const Engine::Path& content);

// Packs the release into `cdn` and makes it the server's latest. Returns the pack.
Engine::Path Publish(GameServer& server, const Engine::Path& release, const Engine::Path& cdn, std::int64_t version,
                     int updateType = 0);

Corvane::RPK::RPKHeader ReadHeader(const Engine::Path& file);

// The entries of the pack that differ from those that the hot-update data of the package (the game's own unless one
// is named) installs, and their bytes.
std::vector<std::string> ChangedEntries(const Engine::Path& pack, const Engine::Path& package = {});
std::int64_t ChangedBytes(const Engine::Path& pack, const Engine::Path& package = {});
// What these Range headers fetched beyond the first bytes of the pack, which hold its header.
std::int64_t BytesFetchedPastHeader(const std::vector<std::string>& ranges, const Engine::Path& pack);

// Every file of the release is installed below the download root as published: downloaded, or the package's own.
void ExpectInstalled(const Engine::Path& release, const Engine::Path& root, const Engine::Path& package);

}  // namespace Testing
