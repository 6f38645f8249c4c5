/*
 * Checks how assets, config tables and packaged files are found and loaded. Table tests use the
 * shipped bundle, or a downloaded file that takes precedence over it, while asset tests put a
 * small table of their own in place through ListAssets and then load by id or by path. Records,
 * caches and settings are shared by the whole process, so the order of steps within a test
 * matters: a setting or file has to be in place before the load that reads it, and tables already
 * read must be unloaded first.
 */
#include "assets/AssetManager.h"
#include "assets/AssetManagerSetup.h"
#include "assets/StreamingAssets.h"
#include "config/csv/CSVManager.h"
#include "config/tables/EIDCSVPaytype.h"
#include "config/tables/Tables.h"
#include "content/tables/TableCompiler.h"
#include "engine/Application.h"
#include "engine/render/Sprite.h"
#include "framework/app/GameSetting.h"
#include "framework/crypto/EncryptTool.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

using namespace Corvane;
using namespace Testing;
using testing::ElementsAre;

namespace {

void ListAssets(std::vector<AssetInfo> list) {
    // Replaces the source of the records with a function that owns a copy of the list, so later
    // loads can call it after this helper has returned. Load(true) makes the new source take
    // effect at once.
    AssetInfo::getAssetTable() = [list] { return list; };
    AssetInfo::Load(true);
}

}  // namespace

TEST(ShippedTables, AllDecodeAndComeFromTheirBundle) {
    AssetManagerSetup::Setup();
// TableList.inc holds one TABLE line for each table, so defining the macro this way turns the list
// into one check per table class, and a table added to the list is covered without a change here.
#define TABLE(Class, ...) EXPECT_FALSE(CSV##Class::GetAllDic(true).empty()) << #Class;
#include "config/tables/TableList.inc"
#undef TABLE
    EXPECT_TRUE(AssetManager::Instance().assetBundleManager.GetAssetBundleByBundleName("data_table.abundle"));

    for (const auto& box : Engine::EnumMembers<EIDCSVPaytype>()) {
        const auto row = CSVPaytype::GetPaytype(box.value);
        // Fatal, because the row is dereferenced right after. Every pay type in the enum needs a
        // row that leads to an entry for both iOS and Android.
        ASSERT_TRUE(row && CSVIosPayType::GetIosPayType(row->iosType) &&
                    CSVAndroidPayType::GetAndroidPayType(row->androidType));
        EXPECT_EQ(row->enum_paytype, box.name);
    }
    EXPECT_THAT(Errors(), ElementsAre());
}

TEST(ShippedTables, GiveWayToDownloadedOnesWhichAloneAreDeciphered) {
    AssetManagerSetup::Setup();
    const auto file = Engine::Application::persistentDataDir / "http_res/data/Table/general.bytes";
    for (const bool encrypt : {false, true}) {
        GameSetting::encrypt = encrypt;
        const auto table = Content::CompileTable("general", "id,maxPower,recoverPowerCycle\n1,777,1\n2,1,1\n3,1,1\n");
        Engine::WriteFileAtomically(file, encrypt ? EncryptTool::Encrypt(table) : table);
        // Tables stay in memory once read. Without this the second pass would find the first
        // pass's table and never open the enciphered file.
        CSVManager::Instance().UnLoadALlTable();
        EXPECT_EQ(CSVGeneral::GetGeneral(1)->maxPower, 777);
        // No level table is written here, so it comes from the package. In the second pass it must
        // still load with encryption switched on, hence without being deciphered.
        EXPECT_TRUE(CSVLevel::GetLevel(1));
    }
    EXPECT_THAT(Errors(), ElementsAre());
    EXPECT_TRUE(AssetManager::IsDataPath("data/x.bytes"));
    EXPECT_FALSE(AssetManager::IsDataPath("Data") || AssetManager::IsDataPath("Database/x"));
}

TEST(AssetTable, DerivesPathsAndKeepsItsRecordsUnlessGivenNewOnes) {
    ExpectErrors({"找不到资源ID = 9"});
    ListAssets(
        {{1, "a_b_c", "n", ".png"}, {2, "a_b", "", ".png"}, {3, "S", "Farm", ".scene"}, {4, "S", "X", ".Scene"}});
    // Underscores in the folder part become slashes, so a_b_c with n and .png gives a/b/c/n.png.
    // Entry 2 comes out as the folder alone, without its extension.
    EXPECT_EQ(AssetInfo::GetAssetPath(1), "Assets/Res/a/b/c/n.png");
    EXPECT_EQ(AssetInfo::GetAssetPath(2), "Assets/Res/a/b");
    // Scenes are found by name whatever its case, but the extension has to match exactly: entry 4
    // has .Scene and is not taken as a scene.
    EXPECT_TRUE(AssetInfo::GetSceneInfo("fARM"));
    EXPECT_FALSE(AssetInfo::GetSceneInfo("X"));

    // An empty list does not clear the table; the four records from before remain.
    ListAssets({});
    EXPECT_EQ(AssetInfo::GetEnumerator().size(), 4);
    // Scene names that differ only in case collide, so "a" throws after "A". Loading stops there:
    // record 7 is already in and record 9 is never reached.
    EXPECT_THROW(ListAssets({{7, "S", "A", ".scene"}, {8, "T", "a", ".scene"}, {9, "", "", ""}}),
                 std::invalid_argument);
    EXPECT_TRUE(AssetInfo::GetAssetInfo(7));
    EXPECT_FALSE(AssetInfo::GetAssetInfo(9));
}

TEST(AssetService, GivesAPictureAsTextureOrSpriteAndAFolderAsACollection) {
    ExpectErrors({"资源加载失败！path=Kit/None", "该资源没有Sprite！resourcesPath=Kit/None"});
    ListAssets({{1, "Kit", "Coin", ".png"}, {2, "Plant", "", ""}});
    auto& assets = AssetManager::Instance();
    const auto texture = assets.LoadAsset<Engine::Texture>(1);
    // The sprite is made over the texture already loaded, not over a second copy of the picture.
    EXPECT_EQ(assets.LoadAsset<Engine::Sprite>(1)->texture, texture);
    EXPECT_EQ(assets.GetAssetFromCache(1), assets.LoadSprite(1, ""));
    // Id 2 is a whole folder, from which the second argument picks a sprite. The name must match
    // in case, and a miss gives null without logging an error, as the check on the errors below
    // confirms.
    EXPECT_EQ(assets.LoadSprite(2, "ONION")->name, "ONION");
    EXPECT_FALSE(assets.LoadSprite(2, "onion"));
    EXPECT_EQ(assets.LoadSprite("Kit/Star", "", ".png")->name, "Star");
    EXPECT_THAT(Errors(), ElementsAre());

    EXPECT_FALSE(assets.LoadSprite("Kit/None", "", ".png"));
    EXPECT_THAT(Errors(), ElementsAre("资源加载失败！path=Kit/None", "该资源没有Sprite！resourcesPath=Kit/None"));
    // A collection finds its sprites by name, so two with the same name are refused.
    EXPECT_THROW(SpriteCollection({assets.LoadSprite(1, ""), assets.LoadSprite(1, "")}), std::invalid_argument);
}

TEST(AssetService, FreesTheFirstOfTheLeastRecentlyUsed) {
    std::vector<CacheInfo> list{{nullptr, 1}, {nullptr, 2}, {nullptr, 3}};
    RunFrames(2);
    // All three entries date from the same frame; this use makes the first one newer. Assets 2 and
    // 3 then tie as the oldest, and the earlier in the list, 2, is removed, which leaves 3 as the
    // next to go.
    list[0].Use();
    EXPECT_TRUE(CacheInfo::RemoveFreeCache(list));
    EXPECT_EQ(CacheInfo::GetFreeCache(list)->assetId, 3);
}

TEST(PackagedFiles, AreLookedUpInTheIndexOnAndroid) {
    // Set before Initialize, so that the set-up already runs as on Android.
    Engine::Application::platform = Engine::RuntimePlatform::Android;
    StreamingAssets::Initialize();
    // A backslash is accepted as the folder separator.
    EXPECT_TRUE(StreamingAssets::Exists("assetbundles\\BundleTable"));
    EXPECT_FALSE(StreamingAssets::Exists("AssetBundles/none"));
}

TEST(PackagedFiles, ByAddressAreNeverAnErrorPage) {
    const LoopbackServer server([](httplib::Server& http) {
        http.Get("/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            // The path names the status to answer with, and the body is the same for each. The 404
            // thus carries content too, and a null result shows that the status was looked at.
            response.status = std::stoi(request.matches[1]);
            response.set_content("body", "text/plain");
        });
    });
    EXPECT_EQ(StreamingAssets::LoadBytes(server.Url("/200")), Engine::ToBytes("body"));
    EXPECT_FALSE(StreamingAssets::LoadBytes(server.Url("/404")));
    // Here no server answers at all, and the result is null, as for an error status, rather than
    // an exception.
    EXPECT_FALSE(StreamingAssets::LoadBytes(DeadUrl()));
}
