/*
 * Builds bundles from a tiny content folder, deletes the loose resources and then loads through
 * the asset manager, so whatever still loads must have come out of a bundle. The rows of the table
 * stand for a template, a folder of pictures and a scene, and the template and the scene each
 * refer to a picture.
 */
#include "app/Components.h"
#include "assets/AssetManager.h"
#include "content/Steps.h"
#include "content/tables/TableCompiler.h"
#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

TEST(BundleBuild, PacksEachRowWithWhatItRefersToSoThatNoBuiltInResourceIsNeeded) {
    RegisterAllComponents();
    // Read first, because the build below points packageDir at the scratch package.
    const Bytes picture = ReadFile(Application::packageDir / "resources/Kit/Coin.png").value();
    const std::string rows = "id,dir,name,suffix\n1,UI,Shop,.template\n2,Art_Icons,,\n3,Scenes,Yard,.scene\n";
    WriteFileAtomically(ScratchDir() / "content/tables/assets.csv", rows);
    WriteFileAtomically(ScratchDir() / "content/settings/resident_assets.json", "[1]");

    Content::Build build(ScratchDir() / "content", Application::packageDir = ScratchDir() / "package");
    build.Write("resources/Data/Table/assets.bytes", Content::CompileTable("assets", rows));
    // Sign has no row of its own and is reached only through the Shop template, and nothing refers
    // to Unused. So shared_art must hold one sprite, while row 2 brings in both icons.
    for (const std::string name : {"Art/Sign", "Art/Unused", "Art/Icons/A", "Art/Icons/B"}) {
        build.Write("resources/" + name + ".png", picture);
    }
    build.Write("resources/UI/Shop.template", AsBytes(R"({"components": {"SpriteRenderer": {"sprite": "Art/Sign"}}})"));
    build.Write("scenes/Yard.scene",
                AsBytes(R"([{"name": "A", "components": {"SpriteRenderer": {"sprite": "Art/Icons/A"}}}])"));
    Content::BuildBundles(build);
    ASSERT_THAT(build.Mistakes(), ElementsAre());
    Resources::UnloadUnused();
    std::filesystem::remove_all(build.packageDir / "resources");

    auto& assets = Corvane::AssetManager::Instance();
    auto& bundles = assets.assetBundleManager;
    EXPECT_EQ(assets.LoadAssetAndInstantiate(1)->GetComponent<SpriteRenderer>()->sprite->name, "Sign");
    EXPECT_EQ(bundles.GetAssetBundleByBundleName("shared_art.abundle")->LoadAllAsset<Sprite>().size(), 1);
    EXPECT_EQ(assets.LoadAllSprite(2).size(), 2);
    EXPECT_THAT(bundles.DependenciesOf(bundles.GetAssetBundleInfo("Yard")->BundleName),
                ElementsAre("art_icons.abundle"));

    // Asset 1 is the resident one. Its bundle keeps shared_art open through the exit, while
    // art_icons, opened by the loads above, closes.
    bundles.PreLoadResidentBundle();
    assets.DoExitScene();
    EXPECT_THAT(bundles.GetAllAssetBundles(),
                ElementsAre(testing::Key("data_table.abundle"), testing::Key("shared_art.abundle"),
                            testing::Key("ui_shop.abundle")));
    EXPECT_THAT(Errors(), ElementsAre());
}
