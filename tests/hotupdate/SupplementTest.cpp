/*
 * Tests the on-demand fetch of single sub-package files that the game turns out to lack, and the
 * collector that notes which files are used. SupplymentDownloader maps a type and name to a path,
 * checks whether the file is present, and hands missing ones to Load, which finds their ranges
 * through the pack's header and downloads those blocks. A completion gets the downloader that ran,
 * or null when nothing was fetched, so the tests read the state as well to tell success from
 * refusal. AssetCollector is tested without a download: it gathers entries, writes them as JSON
 * and uploads the result.
 */
#include <gmock/gmock.h>

#include "engine/assets/BundleManifest.h"
#include "framework/crypto/MD5Tool.h"
#include "hotupdate/SubPackageFixture.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/subpackage/AssetCollector.h"
#include "hotupdate/subpackage/CULoadingHandler.h"
#include "hotupdate/subpackage/SupplymentDownloader.h"
#include "platform/web/WebRequest.h"
#include "support/Harness.h"

using namespace Corvane::HotUpdate;
using DownState = BlockRangeListDownloader::State;
using FileType = SubPackageFileInfo::FileType;
using State = SupplymentDownloader::State;

namespace {

class Supplement : public Testing::SubPackage {
protected:
    // Until the record is read the installed version is -1 and no supplement counts as needed, so
    // each test would otherwise see nothing happen.
    Supplement() { Manager().ReadRecordText(); }

    static SupplymentDownloader& Downloader() { return Manager().Supplyment; }

    // Runs one supplement to its end and gives what its completion got.
    std::shared_ptr<BlockRangeListDownloader> Load(const std::vector<std::string>& files, bool syncWait = false) {
        // Kept apart from the result because null is a valid answer and could not show that the
        // completion has come.
        bool completed = false;
        std::shared_ptr<BlockRangeListDownloader> got;
        Downloader().Load(
            files,
            [&](std::shared_ptr<BlockRangeListDownloader> downloader) {
                completed = true;
                got = std::move(downloader);
            },
            syncWait);
        EXPECT_TRUE(Testing::Await([&] { return completed; }));
        return got;
    }
};

// The header's dictionary is kept between loads. If a load shifted its ranges in place to suit a
// block, the second load would fetch the wrong part of the pack.
TEST_F(Supplement, ASecondLoadOfAPathFetchesTheRightBytesAgain) {
    const std::string farm = "AssetBundles/sub_farm.abundle", dep = "AssetBundles/sub_dep1.abundle";
    const auto first = Load({dep, farm, dep});  // A path that comes twice is fetched once.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state, DownState::Success);
    EXPECT_EQ(Downloader().state, State::Success);
    EXPECT_TRUE(IsInstalled(farm) && IsInstalled(dep));

    // The removal makes the file missing again, so the second load has real work to do with the
    // kept dictionary.
    std::filesystem::remove(Root() / farm);
    const auto second = Load({farm});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->state, DownState::Success);
    EXPECT_TRUE(IsInstalled(farm));

    // The kept dictionary still counts from the pack's data section, not from any block.
    Engine::FileStream pack(PackPath("a"), Engine::FileStream::Mode::Read);
    // Reads the header afresh from the pack on disk, as a reference that the downloader has not
    // touched.
    Corvane::RPK::RPKHeader header;
    header.Read(pack);
    const Corvane::RPK::RPKDict published(header);
    for (const auto& [path, entry] : Downloader().m_RPKDict->Dict) {
        EXPECT_EQ(entry.start, published.Dict.at(path).start) << path;
        EXPECT_EQ(entry.end, published.Dict.at(path).end) << path;
    }
}

// The limits turn many small supplements into a request for the whole sub-package. A path that the
// pack does not hold keeps the accepted calls free of downloads.
TEST_F(Supplement, EverySixthCallAndAnyCallForMoreThanTwentyFilesIsRefused) {
    Testing::ExpectErrors({"调用强制下载提示框"});
    const std::vector<std::string> unknown{"AssetBundles/unknown.abundle"};
    // Calls 1 to 5 pass and the 6th is refused. The 7th passes with exactly 20 files, so a refusal
    // does not block what follows, and the 8th is refused for its 21 files.
    const std::vector<State> expected{State::Success, State::Success, State::Success, State::Success,
                                      State::Success, State::Fail,    State::Success, State::Fail};
    std::vector<State> got;
    for (int call = 0; call < 8; ++call) {
        // The seventh and eighth call ask for 20 and 21 files.
        const auto files = call == 6 ? std::vector(20, unknown[0]) : call == 7 ? std::vector(21, unknown[0]) : unknown;
        // Null for accepted and refused calls alike, which is why the state is collected for the
        // comparison.
        EXPECT_EQ(Load(files), nullptr);
        got.push_back(Downloader().state);
    }
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(server.FileRanges().size() <= 2u);  // Only the header.
    EXPECT_TRUE(Testing::Logged("调用强制下载提示框"));
}

}  // namespace

namespace {

// A sound bank may be asked for without folder or extension: "sub_bgm" becomes
// SoundBanks/sub_bgm.bnk. The last argument makes the call wait for the download.
TEST_F(Supplement, ABlockingCheckFetchesABankByItsBareNameBehindALoadingIndicator) {
    Testing::ExpectErrors({"检测到资源不存在"});
    std::shared_ptr<BlockRangeListDownloader> got;
    int completions = 0;
    Downloader().CheckRes(
        FileType::bank, "sub_bgm",
        [&](std::shared_ptr<BlockRangeListDownloader> downloader) {
            ++completions;
            got = std::move(downloader);
        },
        true);
    // Over before the call returns.
    EXPECT_EQ(completions, 1);
    // The result is checked with no frame run in between, so the file must be complete when
    // CheckRes returns.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->state, DownState::Success);
    EXPECT_TRUE(IsInstalled("SoundBanks/sub_bgm.bnk"));
    // Each indicator that was opened must be closed again, or the game would stay behind the
    // loading screen.
    EXPECT_EQ(CULoadingHandler::OpenCount(), 0u);
    EXPECT_TRUE(Testing::Logged("ShowLoading") && Testing::Logged("HideLoading"));

    // Present now, so nothing more happens.
    Downloader().CheckRes(FileType::bank, "sub_bgm.bnk", [&](auto downloader) {
        ++completions;
        EXPECT_EQ(downloader, nullptr);
    });
    EXPECT_EQ(completions, 2);
}

TEST_F(Supplement, ABundleBringsOnlyWhatIsMissingOfItselfAndItsDependencies) {
    Testing::ExpectErrors({"检测到资源不存在"});
    Engine::BundleManifest manifest;
    // Of the bundle and its three dependencies, one is installed below and one is packaged, which
    // leaves sub_farm and sub_dep2 to fetch.
    manifest.dependencies["sub_farm.abundle"] = {"sub_dep1.abundle", "sub_dep2.abundle", "shared_ui.abundle"};
    Engine::WriteFileAtomically(Root() / "AssetBundles/sub_dep1.abundle", "installed");
    std::vector<std::string> loaded;
    Downloader().CheckBundle("sub_farm.abundle", manifest, [&](auto downloader) {
        ASSERT_TRUE(downloader);
        // A block still pending at completion would mean that success was reported too early.
        for (const auto& block : downloader->Pending()) ADD_FAILURE() << block.ToString() << " left";
    });
    ASSERT_TRUE(Testing::Await([&] { return IsInstalled("AssetBundles/sub_farm.abundle"); }));
    // The wait above ends with the first bundle, so two more frames let the rest of the completion
    // run.
    Testing::RunFrames(2);
    EXPECT_TRUE(IsInstalled("AssetBundles/sub_dep2.abundle"));
    EXPECT_EQ(Engine::ReadTextFile(Root() / "AssetBundles/sub_dep1.abundle"), "installed");
    // shared_ui is packaged, so it is never asked about the sub-package.
    EXPECT_FALSE(Testing::Logged("shared_ui"));
}

TEST_F(Supplement, IsNeededOnlyWhileTheSubPackageIsWantedAndIncomplete) {
    using namespace Corvane::GameSetting;
    EXPECT_TRUE(Downloader().IsNeedCheckRes());
    // Sets all three conditions before asking, so no case depends on the one before it.
    const auto need = [](bool build, bool supplement, int installed) {
        dwpBuildPackage = build;
        dwpSupplementUpdate = supplement;
        Manager().resVersion = installed;
        return Downloader().IsNeedCheckRes();
    };
    EXPECT_FALSE(need(true, true, -1));  // The record has not been read.
    EXPECT_FALSE(need(false, true, 0));
    EXPECT_FALSE(need(true, false, 0));
    EXPECT_FALSE(need(true, true, Version));
    // Version 2 is installed and 3 is wanted, so an older sub-package counts as incomplete just
    // like a missing one.
    EXPECT_TRUE(need(true, true, Version - 1));

    // Not needed: the completion hears at once that nothing ran.
    dwpSupplementUpdate = false;
    int completions = 0;
    Downloader().CheckRes(FileType::video, "sub_intro.mp4", [&](auto downloader) {
        ++completions;
        EXPECT_EQ(downloader, nullptr);
    });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(server.FileRanges().empty());
}

// When the header cannot be had, the ranges are unknown and no single file can be fetched. The
// load must fail and point to the full download.
TEST_F(Supplement, WithoutAHeaderNothingIsFetchedAndTheWholeSubPackageIsAskedFor) {
    Testing::ExpectErrors({"Request failed!", "文件头下载失败", "下载头文件失败", "调用强制下载提示框",
                           "检测到资源不存在", "检测无法补充下载"});
    server.FailFiles(100);
    EXPECT_EQ(Load({"Video/sub_intro.mp4"}), nullptr);
    EXPECT_EQ(Downloader().state, State::Fail);
    EXPECT_TRUE(Testing::Logged("调用强制下载提示框"));
    EXPECT_FALSE(std::filesystem::exists(Root() / "Video/sub_intro.mp4"));

    // A file that the sub-package cannot supply is reported and left alone.
    server.Heal();
    std::string path;
    // The pack holds Map_1 alone, so Map_9 cannot be supplied and the answer is false. The path is
    // filled in all the same, for the message.
    EXPECT_FALSE(Downloader().IsLackSubPackageRes(FileType::map, "Map_9.lz4", path));
    EXPECT_EQ(path, "Data/map/Map_9.lz4");
    EXPECT_TRUE(Testing::Logged("检测无法补充下载 Data/map/Map_9.lz4"));
    // The folder in front of the name is dropped, so this finds Data/map/Map_1.lz4, which the pack
    // has and the device lacks.
    EXPECT_TRUE(Downloader().IsLackSubPackageRes(FileType::map, "maps/Map_1.lz4", path));
    Testing::ClearLog();
}

// The first path of a pair is the one inside the package, the second the one below the download
// root. They differ for banks, which are packaged in a platform folder, and for maps.
TEST(SupplementPaths, NameThePackagedAndTheDownloadedFile) {
    const auto paths = [](FileType type, const std::string& name) {
        return SupplymentDownloader::RemappingPath(type, name);
    };
    using Paths = std::pair<std::string, std::string>;
    EXPECT_EQ(paths(FileType::bundle, "x/ui.abundle"), Paths("AssetBundles/ui.abundle", "AssetBundles/ui.abundle"));
    // The missing extension is added, and "Android" appears in the packaged path alone.
    EXPECT_EQ(paths(FileType::bank, "bgm"), Paths("SoundBanks/Android/bgm.bnk", "SoundBanks/bgm.bnk"));
    EXPECT_EQ(paths(FileType::video, "intro.mp4"), Paths("Video/intro.mp4", "Video/intro.mp4"));
    EXPECT_EQ(paths(FileType::map, "Map_2.lz4"), Paths("/Map_2.lz4", "Data/map/Map_2.lz4"));
}

// "Sounds/bgm" and "bgm.bnk" come down to the same name, so the second use adds nothing and the
// entry keeps stage 0. Two more files after NextStage make three entries, both with stage 1.
TEST(AssetCollection, KeepsEachFileOnceWithTheStageOfItsFirstUse) {
    auto& collector = AssetCollector::Instance();
    collector.AddAsset(FileType::bank, "Sounds/bgm");
    collector.NextStage();
    collector.AddAsset(FileType::bank, "bgm.bnk");
    collector.AddAsset(FileType::bundle, "bundles/ui.abundle");
    collector.AddMap(7);
    ASSERT_EQ(collector.m_AssetList.size(), 3u);
    EXPECT_EQ(collector.m_AssetList[0].ToString(), "(filename=bgm.bnk, stage=0, type=bank)");
    EXPECT_EQ(collector.GetAssetDictEnumerator().at(FileType::bundle).at("ui.abundle").stage, 1);

    const Engine::Json json = Engine::ParseJson(collector.GenerateJson());
    ASSERT_EQ(json.size(), 3u);
    // Entries are written in the order of their first use, so the map is last. Its number 7 has
    // become the name Map_7.lz4.
    EXPECT_EQ(json[2], Engine::ParseJson(R"({"FilePath": "Data/map/Map_7.lz4", "fileName": "Map_7.lz4",
                                               "stage": 1, "type": 3})"));

    const Engine::Path saved = Testing::ScratchDir() / "collect/assets.json";
    ASSERT_TRUE(collector.Save(saved));
    EXPECT_EQ(Engine::ReadFile(saved), Engine::ToBytes(collector.GenerateJson()));  // No byte-order mark.
    // The collector is one shared instance, so clearing has to empty the list and the lookup by
    // type together.
    collector.OnDestory();
    EXPECT_TRUE(collector.m_AssetList.empty() && collector.GetAssetDictEnumerator().empty());
}

TEST(AssetCollection, IsSavedUnderItsHashAndUploadedAsAFormFile) {
    Testing::ExpectErrors({"Couldn't connect to server"});
    Testing::GameServer server;
    auto& collector = AssetCollector::Instance();
    collector.AddAsset(FileType::video, "intro.mp4");
    const std::string json = collector.GenerateJson();
    // The name takes the first six characters of the content's MD5, so the same collection gives
    // the same name again.
    const std::string name = "AssetCollect_" + MD5Tool::GetMD5(Engine::ToBytes(json))->substr(0, 6) + ".json";

    int completions = 0;
    collector.SaveAndExport(Testing::ScratchDir() / "export", server.UploadUrl(), [&](Platform::WebOperation& done) {
        ++completions;
        EXPECT_TRUE(done.Response().Succeeded());
    });
    ASSERT_TRUE(Testing::Await([&] { return completions == 1; }));
    // The saved copy and the uploaded one must both match the JSON taken before the export.
    EXPECT_EQ(Engine::ReadTextFile(Testing::ScratchDir() / "export" / name), json);
    const auto uploads = server.Uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].field, "file");
    EXPECT_EQ(uploads[0].fileName, name);
    EXPECT_EQ(uploads[0].contentType, "text/json");
    EXPECT_EQ(uploads[0].content, json);
    EXPECT_TRUE(Testing::Logged("Uploaded " + name + " files Successfully"));

    // A failed upload is logged, and still completes.
    collector.SaveAndExport(Testing::ScratchDir() / "export", Testing::DeadUrl("/upload"),
                            [&](Platform::WebOperation&) { ++completions; });
    ASSERT_TRUE(Testing::Await([&] { return completions == 2; }));
    EXPECT_TRUE(Testing::Logged("error="));
}

}  // namespace
