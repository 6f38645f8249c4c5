/*
 * Tests the way of content from its sources to the running engine: the build that remakes only
 * what changed, packaged pictures, synthesised sounds, and the commands that pack a folder. The
 * build tests write small sources into the scratch folder, run steps over them, two of them twice,
 * and check the mistakes and files that result. The tests of loading and sound work through
 * Resources and the Mixer, and have to run frames before a load is done or a voice moves on.
 */
#include "content/Commands.h"
#include "content/Steps.h"
#include "content/Synthesiser.h"
#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Json.h"
#include "engine/base/Zip.h"
#include "engine/render/Sprite.h"
#include "platform/SoundEngine.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct ContentBuild : testing::Test {
    void Put(const std::string& name, std::string_view text) const { WriteFileAtomically(sources / name, text); }

    // Each call makes a new Build over the same two folders, so a second call acts as a later run
    // on what the first left there. The mistakes are read after Finish, so that any it adds are
    // included.
    std::vector<std::string> Run(const std::function<void(Content::Build&)>& steps) const {
        Content::Build build(sources, package);
        steps(build);
        build.Finish();
        return build.Mistakes();
    }

    Path sources = ScratchDir() / "content";
    Path package = ScratchDir() / "package";
};

TEST_F(ContentBuild, RemakesWhatChangedAndRemovesLeftovers) {
    std::string made;
    const auto copy = [&](Content::Build& build) {
        for (const auto& source : build.Sources("texts")) {
            // The text is appended to `made` only when the build calls for the file, so `made`
            // records which sources were remade and in what order.
            build.Make(source.path, {source.file}, [&] { return ToBytes(made += source.Text()); });
        }
    };
    for (const char* name : {"a", "b", "c", "d"}) Put(std::string("texts/") + name, name);
    Run(copy);
    Put("texts/a", "A");
    std::filesystem::remove(sources / "texts/b");
    std::filesystem::remove(package / "c");
    Run(copy);
    // The first run makes all four, "abcd". In the second, a has a new text and gives "A", b has
    // no source any more, c is made again because its output is gone, and d is left alone.
    EXPECT_EQ(made, "abcdAc");
    EXPECT_THAT(ListFiles(package), ElementsAre("a", "c", "d"));
}

TEST_F(ContentBuild, ARemovedPictureFailsTheTemplateThatShowsIt) {
    const auto steps = [](Content::Build& build) {
        Content::BuildPictures(build);
        Content::BuildScenes(build);
    };
    Put("pictures/Dot.svg", R"(<svg width="4" height="4"><rect width="4" height="4"/></svg>)");
    Put("templates/Sign.json",
        R"({"children": [{"name": "Icon", "components": {"SpriteRenderer": {"sprite": "Dot"}}}]})");
    EXPECT_THAT(Run(steps), ElementsAre());
    // Sign.json itself stays the same between the runs, so its mistake shows that a template is
    // checked again when a picture it names goes away. The broken Cut.svg must not keep the later
    // step from reporting too.
    std::filesystem::remove(sources / "pictures/Dot.svg");
    Put("pictures/Cut.svg", R"(<svg width="4" height="4"><rect)");
    EXPECT_THAT(Run(steps),
                ElementsAre(HasSubstr("Cut.svg"), HasSubstr("Sign.json: Sign/Icon: SpriteRenderer: sprite")));
}

TEST_F(ContentBuild, ABankNamesThePackagedClipOfASoundNamedByPathAndTheSoundEnginePlaysThatOne) {
    const auto steps = [](Content::Build& build) {
        Content::BuildSounds(build);
        Content::BuildBanks(build);
    };
    // Theme names a packaged sound by its path, while Tick holds its notes inline. Only Tick has
    // to be stored in the bank as a WAV file.
    Put("banks/Tunes.json", R"({"events": {"Theme": {"sound": "Music/Theme", "loop": true}, "Tick": {"sound": {
                                 "voices": [{"notes": "C6:0.05"}]}}}})");
    Put("sounds/Music/Theme.json", R"({"voices": [{"notes": "A4:0.05"}]})");
    ASSERT_THAT(Run(steps), ElementsAre());
    {
        ZipReader bank(package / "SoundBanks/Android/Tunes.bnk");
        EXPECT_FALSE(bank.Find("Theme.wav"));
        EXPECT_TRUE(bank.Find("Tick.wav"));
        const Json index = ParseJson(AsText(bank.Read(*bank.Find("bank.json"))));
        EXPECT_EQ(index["events"]["Theme"]["clip"], "Music/Theme");
        EXPECT_FALSE(index["events"]["Theme"].contains("sound"));
    }

    Application::packageDir = package;
    Mixer::StaySilent();
    Platform::SoundEngine::Initialize("Android");
    Platform::SoundEngine::RegisterObject(1, "Hen");
    ASSERT_EQ(Platform::SoundEngine::LoadBank("Tunes"), Platform::SoundEngine::Result::Success);
    // Had the bank decoded a clip of its own, the count below would be 1.
    const auto clip = Resources::Load<AudioClip>("Music/Theme");
    Resources::UnloadUnused();
    // Held by the bank and here, and by nobody else.
    EXPECT_EQ(clip.use_count(), 2);
    EXPECT_NE(Platform::SoundEngine::PostEvent("Theme", 1), 0u);
}

TEST(Resources, APackagedPictureIsATextureAndASpriteWithItsBorder) {
    const auto request = Resources::LoadAsync<Sprite>("Kit/Panel");
    EXPECT_FALSE(request->IsDone());
    RunFrames();
    ASSERT_TRUE(request->IsDone());
    const auto sprite = AssetAs<Sprite>(request->Result());
    EXPECT_EQ(sprite->name, "Panel");
    EXPECT_EQ(sprite->border, Vec4(60, 64, 60, 60));
    // The sprite shares the texture that a plain load gives, and asking for the same path as a
    // type it does not have gives null.
    EXPECT_EQ(sprite->texture, Resources::Load<Texture>("Kit/Panel"));
    EXPECT_FALSE(Resources::Load<AudioClip>("Kit/Panel"));
}

TEST(Synthesiser, PlaysThePitchForTheTime) {
    const Bytes wav = Content::Synthesise(R"({"tempo": 120, "loop": true, "voices": [{"notes": "A4:2 | -:2"}]})");
    // At 120 beats a minute a beat lasts half a second, so two beats of A4 and two of rest make 2
    // s.
    EXPECT_FLOAT_EQ(AudioClip(wav).Length(), 2);
    int rises = 0;
    // The samples are 16 bits, little-endian, after a 44-byte header, so byte 45 is the high byte
    // of the first and 47 that of the second. A high byte from 0x80 up means a negative sample,
    // and each step from negative to positive is one period. The loop covers about the first
    // second, in which A4 has 440.
    for (std::size_t high = 47; high < 2 * 44100; high += 2) rises += wav[high - 2] >= 0x80 && wav[high] < 0x80;
    EXPECT_NEAR(rises, 440, 2);
    EXPECT_THROW(Content::Synthesise(R"({"voices": [{"notes": "H4"}]})"), ContentError);
}

// With the dummy device and without any.
struct Sound : testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Drivers, Sound, testing::Values("dummy", "missing"));

TEST_P(Sound, KeepsTimeByTheClock) {
    // SDL reads this variable when its audio starts, so it is set before anything plays.
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    const auto clip =
        std::make_shared<AudioClip>(Content::Synthesise(R"({"loop": true, "voices": [{"notes": "C4"}]})"));
    const Voice once = Mixer::Play(clip);
    const Voice looped = Mixer::Play(clip, 0.5f, true);
    const auto source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(clip);
    RunFor(0.5);
    EXPECT_TRUE(source->IsPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());

    // Half a second has been played. The two seconds of pause must not count, so the position is
    // still 0.5 afterwards.
    once.SetPaused(true);
    RunFor(2);
    once.SetPaused(false);
    EXPECT_NEAR(once.Position(), 0.5f, 1e-3);
    // The voice takes a second to stop: it still plays after 0.6 s and is gone after 1.1 s. By
    // then the voice that does not loop has reached its end.
    looped.Stop(1);
    RunFor(0.6);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    RunFor(0.5);
    EXPECT_FALSE(looped.IsPlaying());
    // A missing audio device is not reported as an error either.
    EXPECT_THAT(Errors(), ElementsAre());
}

}  // namespace

namespace {

void RunCommand(const std::string& name, const Content::Operands& values) {
    for (const auto& command : Content::Commands()) {
        if (command.name == name) return command.run(values);
    }
    // FAIL returns from this function only, so the calling test goes on after an unknown name.
    FAIL() << name;
}

TEST(PackCommands, PackListAndUnpackAFolder) {
    const Path source = ScratchDir() / "res";
    WriteFileAtomically(source / "ui" / "main.abundle", "bundle");
    WriteFileAtomically(source / "main.abundle.meta", "left out");
    const Path pack = ScratchDir() / "out" / "res.rpk";
    RunCommand("pack", {source, pack});

    testing::internal::CaptureStdout();
    RunCommand("list", {pack});
    // The pattern must match the whole output, so a second line for the .meta file would fail it.
    // The line break inside the literal stands for the one that ends the entry.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex(R"(\[[0-9a-f]{32}\]\[0:[0-9]+\]ui/main\.abundle
)"));
    RunCommand("unpack", {pack, ScratchDir() / "back"});
    EXPECT_EQ(ReadTextFile(ScratchDir() / "back" / "ui" / "main.abundle"), "bundle");
    EXPECT_THROW(RunCommand("unpack", {ScratchDir() / "none.rpk", ScratchDir() / "back"}), FileError);

    // A file that the game would not install, however often it fetched the pack, is refused by its name.
    const auto before = ReadFile(pack);
    for (const char* path : {"localHeadFile.dat", "Android/ExtractRecord.dat", "downloadcache/Range0-9"}) {
        WriteFileAtomically(source / path, "");
        try {
            RunCommand("pack", {source, pack});
            // Unlike FAIL, this lets the remaining paths be tried.
            ADD_FAILURE() << path;
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()),
                      fmt::format("cannot pack {}: the update keeps a file of that name", path));
        }
        // Taken away again, so that the next refusal can only be about the next path.
        std::filesystem::remove(source / path);
    }
    // The refused attempts named the same output file, and the pack made at the start must have
    // survived them.
    EXPECT_EQ(ReadFile(pack), before);
}

}  // namespace
