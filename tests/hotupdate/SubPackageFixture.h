// A sub-package of version 3 on two stand-in CDNs, "a" and "b", with the run flags that ask for it, and the device's
// download root empty.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "assets/StreamingAssets.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/update/CUManager.h"
#include "support/GameServer.h"
#include "support/Harness.h"

namespace Testing {

// The files add up to 420,000 bytes, well below a megabyte, so a test about large downloads has to
// add a file of its own.
class SubPackage : public testing::Test {
protected:
    static constexpr int Version = 3;

    SubPackage() {
        using namespace Corvane::GameSetting;
        // Both flags are needed before a supplement counts as wanted; tests that need another
        // setting change them after this constructor.
        dwpBuildPackage = dwpSupplementUpdate = true;
        dwpVersion = Version;
        Corvane::StreamingAssets::Initialize();
        // One seed runs on through all the files, and the map hands them out sorted by path, so
        // each file gets its own bytes and they are the same in every run.
        std::uint32_t seed = 1;
        for (const auto& [path, size] : std::map<std::string, std::size_t>{{"AssetBundles/sub_farm.abundle", 90'000},
                                                                           {"AssetBundles/sub_dep1.abundle", 70'000},
                                                                           {"AssetBundles/sub_dep2.abundle", 50'000},
                                                                           {"SoundBanks/sub_bgm.bnk", 60'000},
                                                                           {"SoundBanks/Quend_Sound.bnk", 40'000},
                                                                           {"Video/sub_intro.mp4", 80'000},
                                                                           {"Data/map/Map_1.lz4", 30'000}}) {
            Engine::Bytes bytes(size);
            for (auto& byte : bytes) byte = static_cast<std::uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
            // Kept in memory as the reference for IsInstalled, independent of the source folder.
            contents[path] = bytes;
            Engine::WriteFileAtomically(source / path, bytes);
        }
        // Both CDNs get a pack of the same source, so a download may change from one to the other
        // halfway.
        for (const char* cdn : {"a", "b"}) {
            Corvane::RPK::ResourcesPacker::Default().Pack(source, PackPath(cdn), true, Corvane::RPK::HashMethod::MD5);
        }
        server.ServeFiles(served);
        Update().cdn_url = server.FileUrl("a");
    }

    static Corvane::HotUpdate::CUManager& Update() { return Corvane::HotUpdate::CUManager::Instance(); }
    static Corvane::HotUpdate::CUAllSubPackageManager& Manager() {
        return Corvane::HotUpdate::CUAllSubPackageManager::Instance();
    }
    static Engine::Path Root() { return Update().ExternalFilePath; }

    // For "a" and version 3 this gives a/while_playing_update/3/3.rpk below the served folder.
    Engine::Path PackPath(const std::string& cdn) const {
        return served / cdn / "while_playing_update" / std::to_string(Version) / (std::to_string(Version) + ".rpk");
    }
    // Compares the content, not just the presence. The path must be one of the files above, since
    // at() throws for others.
    bool IsInstalled(const std::string& path) const { return Engine::ReadFile(Root() / path) == contents.at(path); }

    // These members are ready before the constructor body runs, which writes to the folders and
    // uses the server.
    Engine::Path source = ScratchDir() / "sub";
    Engine::Path served = ScratchDir() / "cdn";
    std::map<std::string, Engine::Bytes> contents;
    GameServer server;
};

}  // namespace Testing
