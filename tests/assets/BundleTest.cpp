/*
 * Loads assets out of the bundles of SmallPackage, blocking and in the background, and checks
 * which bundles are open afterwards. The source of an asset shows in its text: "a" is from a
 * packaged bundle, "new b" from a downloaded one and "built-in a" from the fallback. Loads through
 * Assets() may fall back to built-in resources, while those through Bundles() give null instead.
 * Background loads move on only while frames run, so the number of frames between two calls
 * decides what a test sees.
 */
#include <sys/resource.h>

#include "SmallPackage.h"
#include "assets/bundles/VariantMapper.h"
#include "engine/scene/Scenes.h"

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using BundleLoads = SmallPackage;

// Collects the answers of background loads in the order in which they arrive, so a test can check
// order, source and staleness in one list.
struct AsyncLoads : SmallPackage {
    Corvane::ObjectCallback Note() {
        return [this](const Corvane::AssetPtr& asset, bool isOld) {
            answers.push_back(TextOf(asset) + (isOld ? " (old)" : ""));
        };
    }
    // Of the registry alone, without the fallback.
    void Ask(int id) { Bundles().LoadAssetAsync(id, Note(), {}); }

    std::vector<std::string> answers;
};

}  // namespace

TEST_F(BundleLoads, OpenEachBundleOnceAndFallBackToBuiltInResources) {
    ExpectErrors({"资源ID无效 _asset_id=0", "找不到资源ID = 77"});
    EXPECT_EQ(Load(1), "a");
    // Held to show that loading text c, which needs base as well, finds the open bundle and does
    // not replace it.
    const auto base = Bundles().GetAssetBundleByBundleName("base.abundle");
    EXPECT_EQ(Load(2) + Load(3) + Load(5), "bcbuilt-in e");
    // Text 5 is in no bundle, so loading it has opened nothing.
    EXPECT_EQ(Open(), "ab base c");
    EXPECT_EQ(Bundles().GetAssetBundleByBundleName("base.abundle"), base);
    EXPECT_EQ(Assets().LoadAllAsset<Engine::TextAsset>(1).size(), 2);
    // The engine refuses to open a file that is open already, so the manager has to share its open
    // bundles.
    EXPECT_FALSE(Engine::Bundle::Open(packaged / "ab.abundle"));
    EXPECT_THAT(Errors(), ElementsAre());

    EXPECT_EQ(Load(0), "null");
    EXPECT_EQ(Load(77), "null");
    EXPECT_TRUE(Logged("资源ID无效 _asset_id=0") && Logged("找不到资源ID = 77"));
}

TEST_F(BundleLoads, SceneExitClosesAllButResidentBundlesAndLeavesAssetsUsable) {
    const auto c = Assets().LoadAsset(3);
    const auto a = Assets().LoadAsset(1);
    // Marks ab alone. Its dependency base stays open with it, while c closes.
    Bundles().SetAssetBundleResident("Assets/Res/T/a.bytes");
    Assets().DoExitScene();
    EXPECT_EQ(Open(), "ab base");
    EXPECT_EQ(TextOf(c), "c");
    // The old text outlives its bundle, but the reopened bundle makes a new object, so the two
    // pointers differ.
    EXPECT_NE(Assets().LoadAsset(3), c);

    EXPECT_TRUE(Bundles().UnLoadAssetBundle("Assets/Res/T/a.bytes"));
    // The bundle is closed by now, so there is nothing left to unload. The load of text 3 above
    // reopened c, which still needs base, and that is why base stays.
    EXPECT_FALSE(Bundles().UnLoadAssetBundle("Assets/Res/T/a.bytes"));
    EXPECT_EQ(Open(), "base c");
}

TEST_F(BundleLoads, PreloadTheResidentList) {
    ExpectErrors({"bundleName = gone.abundle"});
    // The list starts with a UTF-8 byte order mark, which must not spoil the parsing, and names
    // its bundles without the extension. The unknown name is logged and does not keep c from being
    // resident.
    Engine::WriteFileAtomically(packaged / "ResidentBundles.json", "\xEF\xBB\xBF[\"c\", \"gone\"]");
    Bundles().PreLoadResidentBundle();
    Assets().DoExitScene();
    EXPECT_EQ(Open(), "base c");
    EXPECT_THAT(Errors(), ElementsAre("==bundle log:==AssetBundleInfo!!! bundleName = gone.abundle"));
}

TEST_F(BundleLoads, RefuseAResidentListOfManyMegabytesUnread) {
    // The list is valid JSON padded with 5 << 20 = 5,242,880 spaces, so its size is the only
    // reason to refuse it. The throw comes before any bundle is opened.
    Engine::WriteFileAtomically(downloaded / "ResidentBundles.json", "[\"c\"" + std::string(5 << 20, ' ') + "]");
    EXPECT_THROW(Bundles().PreLoadResidentBundle(), Engine::FileError);
    EXPECT_EQ(Open(), "");
}

// A template that a zip entry could hold, but of far more than any scene or template needs.
TEST_F(BundleLoads, RefuseATemplateOfManyMegabytesUnread) {
    ExpectErrors({"spark is damaged", "ob===null"});
    {
        std::string zeros = "[";
        // Makes about 60 MB of text that packs very small. The last comma gives way to the closing
        // bracket, so the JSON is well formed and only its size can be at fault.
        for (int i = 0; i < 30'000'000; ++i) zeros += "0,";
        zeros.back() = ']';
        WriteBundle(downloaded, "spark", {{"Fx/Spark.template", R"({"x":)" + zeros + "}"}});
    }
    // Of the whole process, which is the test's own.
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    // The peak never falls, so it already includes the making of the text above. What counts is
    // the growth beyond it, which must stay under 16 << 10 = 16,384 kilobytes, far less than the
    // unpacked template.
    const long before = peakKilobytes();
    EXPECT_FALSE(Bundles().LoadAsset(6));
    EXPECT_LT(peakKilobytes() - before, 16 << 10);
    EXPECT_THAT(Errors().at(0), HasSubstr("Fx/Spark.template is larger than the 1048576 bytes that it may have"));
}

TEST_F(BundleLoads, SeeAnUpdateAndItsRemovalAfterTheCleanUp) {
    const auto before = Assets().LoadAsset(1);
    // A downloaded bundle goes before the packaged one of the same name. Text 5, built in until
    // now, gets a bundle through the new table and manifest.
    WriteBundle(downloaded, "ab", {{"T/b.bytes", "new b"}});
    WriteBundle(downloaded, "e", {{"T/e.bytes", "new e"}});
    table.listBundleTable.push_back({"Assets/Res/T/e.bytes", "e.abundle", "T/e.bytes"});
    manifest.dependencies["e.abundle"] = {"c.abundle"};
    WriteCatalogue(downloaded);

    // The new catalogue counts from here on. Loading text 5 then opens e, its dependency c and in
    // turn base, so the four open bundles also show that dependencies are followed over more than
    // one step.
    Bundles().CleanupCache();
    EXPECT_EQ(Load(2) + ", " + Load(5), "new b, new e");
    EXPECT_EQ(Open(), "ab base c e");
    EXPECT_EQ(TextOf(before), "a");

    std::filesystem::remove_all(downloaded);
    Bundles().CleanupCache();
    // Asked of the registry, which has no fallback, so "b" can only be the packaged bundle's text.
    EXPECT_EQ(TextOf(Bundles().LoadAsset(2)), "b");
}

TEST_F(BundleLoads, LogDamageAndGiveNull) {
    ExpectErrors({"is damaged", "ob===null"});
    const Engine::Bytes whole = Engine::ReadFile(packaged / "ab.abundle").value();
    // Half a zip archive. The damaged download hides the whole packaged bundle of that name, so
    // asset 1 gives null and not "a".
    Engine::WriteFileAtomically(downloaded / "ab.abundle", Engine::ByteView(whole).first(whole.size() / 2));
    // This archive is whole and opens, but the template in it is not valid JSON. So the damage
    // shows only when the asset is read, and a second message names the asset.
    WriteBundle(downloaded, "spark", {{"Fx/Spark.template", "{"}});
    EXPECT_FALSE(Bundles().LoadAsset(1));
    EXPECT_FALSE(Bundles().LoadAsset(6));
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("ab.abundle is damaged"), HasSubstr("spark is damaged"),
                                      "=============ob===null  assetID=Assets/Res/Fx/Spark.template"));
    EXPECT_EQ(Load(1), "built-in a");
}

TEST_F(BundleLoads, WithoutACatalogueComeFromBuiltInResources) {
    ExpectErrors({"Load Scriptable Object failed", "mRootManifest == null"});
    std::filesystem::remove(packaged / "bundletable");
    // The manifest bundle exists but is empty, while the table's bundle is gone altogether. Each
    // of the two gets its own error, and neither stops the load from falling back.
    WriteBundle(packaged, "AssetBundles", {});
    EXPECT_EQ(Load(1), "built-in a");
    Bundles().PreLoadResidentBundle();
    EXPECT_THAT(Errors(), ElementsAre("Load Scriptable Object failed", "==bundle log:mRootManifest == null"));
}

TEST_F(BundleLoads, KeepTheFirstOfTwoEntriesAndStayInsideTheBundleFolders) {
    ExpectErrors({"has the same key"});
    // This bundle really lies one folder above the others and does hold T/e.bytes. The entry below
    // would therefore work if the path were followed, and "built-in e" proves that it is not.
    WriteBundle(package, "outside", {{"T/e.bytes", "outside"}});
    // The second entry for text a points at text c, so Load(1) would give "c" if the later entry
    // won.
    table.listBundleTable.push_back({"Assets/Res/T/a.bytes", "c.abundle", "T/c.bytes"});
    table.listBundleTable.push_back({"Assets/Res/T/e.bytes", "../outside.abundle", "T/e.bytes"});
    WriteCatalogue(packaged);
    EXPECT_EQ(Load(1) + ", " + Load(5), "a, built-in e");
    EXPECT_THAT(Errors(), ElementsAre("=====has the same key!!!==Assets/Res/T/a.bytes"));
}

TEST_F(BundleLoads, MakeASceneLoadableWhileItsBundleIsOpen) {
    ExpectErrors({"there is no scene Meadow"});
    Assets().LoadSceneBundle("Meadow");
    Engine::Scenes::Load("Meadow");
    // The exit closes the bundle before a frame has run, yet the scene that was asked for still
    // arrives. A request made after the exit is refused, because the name is no longer known.
    Assets().DoExitScene();
    RunFrames(2);
    EXPECT_TRUE(Engine::SceneObject::Find("Grass"));
    EXPECT_FALSE(Engine::Scenes::LoadAsync("Meadow"));

    int calls = 0;
    Assets().LoadSceneBundleAsync("Meadow", [&] { ++calls; });
    RunFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Engine::Scenes::LoadAsync("Meadow"));
}

TEST_F(AsyncLoads, ShareOneJobAndEachGetTheirOwnAsset) {
    ExpectErrors({"BundleTableInfo为空", "a careless requester"});
    // Asks again from within its own answer and then throws. The requests that share the job must
    // still be answered, and the new request is served last, as "a".
    Bundles().LoadAssetAsync(1, false, [this](const Corvane::AssetPtr&) {
        Ask(1);
        throw std::runtime_error("a careless requester");
    });
    Ask(2);
    Ask(4);  // Being opened as a dependency.
    // Text 5 has no entry in the table, so its null comes at once, before any frame has run.
    Ask(5);
    EXPECT_THAT(answers, ElementsAre("null"));
    RunFrames(10);
    EXPECT_THAT(answers, ElementsAre("null", "b", "base", "a"));
    EXPECT_FALSE(Bundles().IsInLoadingDic("ab.abundle") || Bundles().IsInLoadingDic("base.abundle"));
}

TEST_F(AsyncLoads, AreVoidedByASceneExitUnlessARequestJoinsAfterIt) {
    Assets().LoadSceneBundle("Meadow");
    Bundles().LoadAssetAsync(1, false, [this](const Corvane::AssetPtr& asset) {
        answers.push_back(TextOf(asset));
        // A blocking load from within the voided answer must be able to open the bundle anew, and
        // what it opens stays open afterwards.
        answers.push_back(Load(2));  // The voided job has closed the bundle again.
    });
    Assets().DoExitScene();
    RunFrames(10);
    EXPECT_THAT(answers, ElementsAre("null", "b"));
    EXPECT_EQ(Open(), "ab base");
    answers.clear();
    Assets().DoExitScene();

    Ask(1);
    Assets().DoExitScene();
    // Joins the job for ab that the exit has just voided. That revives the job for the earlier
    // request too, so both get their text and not null.
    Ask(2);
    RunFrames(10);
    EXPECT_THAT(answers, ElementsAre("a", "b"));
}

TEST_F(AsyncLoads, UseTheBundleThatABlockingLoadOpenedMeanwhile) {
    // While the job waits for the dependencies, and while it opens the bundle itself.
    for (int frames = 0; frames < 5; ++frames) {
        Assets().DoExitScene();
        answers.clear();
        Ask(1);
        RunFrames(frames);
        EXPECT_EQ(Load(2), "b");
        RunFrames(10);
        EXPECT_THAT(answers, ElementsAre("a")) << "after " << frames << " frames";
    }
    EXPECT_THAT(Errors(), ElementsAre());
}

TEST_F(AsyncLoads, AnswerEveryoneWhenBundlesAreDamaged) {
    ExpectErrors({"is damaged: not a zip archive", "load depend ab error"});
    // Both ab and its dependency base are junk. A broken dependency is only logged, so text c
    // still arrives from its own whole bundle, while both requests to ab get null.
    Engine::WriteFileAtomically(downloaded / "base.abundle", "junk");
    Engine::WriteFileAtomically(downloaded / "ab.abundle", "junk");
    for (const int id : {3, 1, 2}) Ask(id);
    Assets().LoadAssetAsync(1, Note());
    RunFrames(10);
    EXPECT_THAT(answers, testing::UnorderedElementsAre("c", "null", "null", "built-in a"));
    EXPECT_TRUE(Logged("====bundle log:load depend ab error path=" + (downloaded / "base.abundle").string() + ","));
}

TEST_F(AsyncLoads, AskTheStaleTestAtDeliveryButNotForACachedAsset) {
    bool stale = false;
    Assets().LoadAssetAsync(1, Note(), [&] { return stale; });
    // The requester goes stale after asking but before the answer. The second request finds the
    // asset loaded and is answered within the call, unmarked although the test would now say
    // stale.
    stale = true;
    RunFrames(10);
    Assets().LoadAssetAsync(1, Note(), [&] { return stale; });
    EXPECT_THAT(answers, ElementsAre("a (old)", "a"));
}

TEST_F(AsyncLoads, OfBuiltInResourcesRunTwoAtATimeAndASceneExitDropsTheRest) {
    Assets().EnableAssetBundle = false;
    for (const int id : {1, 2, 3, 5}) Assets().LoadAssetAsync(id, Note());
    // Stops at the first answer. Two have arrived by then and not four, which shows how many loads
    // run side by side.
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.size(), 2);
    RunFrames(10);
    EXPECT_THAT(answers, ElementsAre("built-in a", "built-in b", "built-in c", "built-in e"));

    answers.clear();
    Assets().DoExitScene();
    for (const int id : {1, 2, 3}) Assets().LoadAssetAsync(id, Note());
    // Loads 1 and 2 have started and still answer. Load 3 was waiting its turn, and its callback
    // is not called at all, not even with null.
    Assets().DoExitScene();
    RunFrames(10);
    EXPECT_THAT(answers, ElementsAre("built-in a", "built-in b"));
}

TEST_F(AsyncLoads, InstantiateUnlessTheRequesterIsStale) {
    std::vector<Engine::Ref<Engine::SceneObject>> got;
    const auto keep = [&](Engine::Ref<Engine::SceneObject> object, bool) { got.push_back(object); };
    // A stale requester gets the template's own root object and no copy, so it must not treat what
    // it receives as an instance of its own.
    Assets().LoadAssetAsyncAndInstantiate(6, keep, [] { return true; });
    Assets().LoadAssetAsyncAndInstantiate(6, {1, 2, 3}, Engine::NoRotation, keep);
    RunFrames(10);
    EXPECT_EQ(got.at(0).Get(), &Assets().LoadAsset<Engine::Template>(6)->Root());
    EXPECT_EQ(got.at(1)->Node().Position(), Engine::Vec3(1, 2, 3));
    EXPECT_TRUE(got.at(1)->IsActiveInScene());
}

TEST(BundleVariants, PreferTheActiveOnesInOrderAndWarnOtherwise) {
    Corvane::VariantMapper mapper({.variants = {"x.abundle.sd", "x.abundle.hd", "y.abundle.sd", "z.abundle.ld"}});
    mapper.ActivateVariants(std::vector<std::string>{"hd", "sd"});
    // An empty name is skipped and does not clear the list, so hd and then sd stay active.
    mapper.ActivateVariants(std::vector<std::string>{""});
    // The order of activation decides, not the variant asked for: sd is active as well, but hd
    // comes first. A bundle without variants loses its suffix, as w shows.
    EXPECT_EQ(mapper.RemapVariantName("x.abundle.sd"), "x.abundle.hd");
    EXPECT_EQ(mapper.RemapVariantName("y.abundle"), "y.abundle.sd");
    EXPECT_EQ(mapper.RemapVariantName("w.abundle.hd"), "w.abundle");
    EXPECT_THAT(LogLines(), ElementsAre());
    // Only an inactive variant exists here, so it is used all the same, with a warning.
    EXPECT_EQ(mapper.RemapVariantName("z.abundle"), "z.abundle.ld");
    EXPECT_TRUE(Logged("remapVariantName=z.abundle.ld, activedVariant=[.hd,.sd]"));
    EXPECT_THAT(mapper.GetAllPackedAssetBundleNamesWithVariant("x.abundle"),
                ElementsAre("x.abundle.sd", "x.abundle.hd"));
}
