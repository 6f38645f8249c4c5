// The real game on data folders whose save or preferences hold far more than their use: each such file is set aside
// as one that cannot be read, the game starts in the memory that it usually takes, and the next start is clean.
#include <gmock/gmock.h>

#include <functional>

#include "engine/base/Files.h"
#include "save/record/RecordDataTools.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;

namespace {

constexpr char SaveFile[] = "File/Qhf0e3O10m2Gvw26.json";
constexpr char AtTheHub[] = R"(wait-for SearchBtn
wait-gone UI_StartLoading
wait 1
expect-text PowerText 体力:30/30
)";

// A record that the game wrote, with one member more.
std::string RecordWith(std::string_view member) {
    return fmt::format(R"({{"prefsIntDataKey":[],"prefsIntDataValue":[],"prefsFloatDataKey":[],)"
                       R"("prefsFloatDataValue":[],"prefsStringDataKey":[],"prefsStringDataValue":[],)"
                       R"("SDKPaySaveData":{{"allOrderIDList":[]}},"visitorCanPlayNextTime":0.0,"playerLv":1,)"
                       R"("playerExp":0,"pureIron":0,"power":30,"maxPower":30,"Version":4000,"x":{}}})",
                       member);
}

std::string Zeros(int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) text += "0,";
    text.back() = ']';
    return text;
}

std::string ObjectsOfManyMembers(int objects, int members) {
    std::string object = "{";
    for (int i = 0; i < members; ++i) object += fmt::format("\"{}\":0,", i);
    object.back() = '}';
    std::string text = "[";
    for (int i = 0; i < objects; ++i) (text += object) += ',';
    text.back() = ']';
    return text;
}

TEST(OversizedFile, ASaveOrPreferencesBeyondTheirUseAreSetAsideAtTheUsualCost) {
    ExpectErrors({"存档无法读取，已改名为", "preferences.json cannot be read and was set aside"});
    const struct {
        const char* what;
        const char* file;
        std::function<std::string()> content;
        const char* aside;
    } cases[] = {
        {"a save holding 30 million zeros", SaveFile,
         [] { return RecordDataTools::CompressData(RecordWith(Zeros(30'000'000))); }, ".bad"},
        {"a save of 600 objects of 9,999 members", SaveFile,
         [] { return RecordDataTools::CompressData(RecordWith(ObjectsOfManyMembers(600, 9'999))); }, ".bad"},
        {"preferences holding 30 million zeros", "preferences.json",
         [] { return R"({"QualityLevel":3,"x":)" + Zeros(30'000'000) + "}"; }, ".damaged"},
    };
    const Path script = Script("hub", AtTheHub);

    // A started program counts the memory of this one as its own until it has begun, so no file is held meanwhile.
    Process usual({Program("farm-replay"), "--data-dir", ScratchDir() / "usual", script});
    ASSERT_EQ(usual.Finish(), 0) << usual.Output();
    for (const auto& [what, file, content, aside] : cases) {
        SCOPED_TRACE(what);
        const Path data = ScratchDir() / what;
        const Path original = ScratchDir() / (std::string(what) + ".original");
        WriteFileAtomically(original, content());
        std::filesystem::create_directories((data / file).parent_path());
        std::filesystem::copy_file(original, data / file);
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "the next start" : "the first start");
            Process game({Program("farm-replay"), "--data-dir", data, script});
            ASSERT_EQ(game.Finish(), 0) << game.Output();
            EXPECT_LT(game.PeakMegabytes(), usual.PeakMegabytes() + 40);
            // The first start says why it set the file aside.
            EXPECT_EQ(game.Output().find("[error]") != std::string::npos, !again) << game.Output();
        }
        // Nothing is lost: the file is kept as it was.
        EXPECT_EQ(ReadFile(data / (std::string(file) + aside)), ReadFile(original));
        EXPECT_LT(std::filesystem::file_size(data / file), 1000u);
    }
}

}  // namespace
