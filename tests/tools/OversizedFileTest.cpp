// The real game on data folders whose save, preferences or other files hold far more than their use: each such file
// takes the path of one that cannot be read (set aside, replaced or extracted again), the game starts in the memory
// that it usually takes, and the next start is clean.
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

TEST(OversizedFile, AFileBeyondItsUseTakesThePathOfADamagedOneAtTheUsualCost) {
    ExpectErrors({"存档无法读取，已改名为", "preferences.json cannot be read and was set aside",
                  "record.txt has 60000001 bytes", "the installed versions count as 0",
                  "subPackageRecord.txt has 60000001 bytes", "assets.bytes has 104857600 bytes"});
    const struct {
        const char* what;
        const char* file;
        std::function<std::string()> content;
        const char* aside;  // What the file is kept as, if it is kept; else it is replaced or removed.
    } cases[] = {
        {"a save holding 30 million zeros", SaveFile,
         [] { return RecordDataTools::CompressData(RecordWith(Zeros(30'000'000))); }, ".bad"},
        {"a save of 600 objects of 9,999 members", SaveFile,
         [] { return RecordDataTools::CompressData(RecordWith(ObjectsOfManyMembers(600, 9'999))); }, ".bad"},
        {"preferences holding 30 million zeros", "preferences.json",
         [] { return R"({"QualityLevel":3,"x":)" + Zeros(30'000'000) + "}"; }, ".damaged"},
        {"installed versions holding 30 million zeros", "record.txt", [] { return Zeros(30'000'000); }, nullptr},
        {"a sub-package record holding 30 million zeros", "subPackageRecord.txt", [] { return Zeros(30'000'000); },
         nullptr},
        {"an installed table of 100 MB", "http_res/data/Table/assets.bytes", [] { return std::string(100 << 20, 0); },
         nullptr},
    };
    const Path script = Script("hub", AtTheHub);

    // A started program counts the memory of this one as its own until it has begun, so no file is held meanwhile.
    Process usual({Program("farm-replay"), "--data-dir", ScratchDir() / "usual", script});
    ASSERT_EQ(usual.Finish(), 0) << usual.Output();
    for (const auto& [what, file, content, aside] : cases) {
        SCOPED_TRACE(what);
        // A folder that a start has filled, as a player's is.
        const Path data = ScratchDir() / what;
        std::filesystem::copy(ScratchDir() / "usual", data, std::filesystem::copy_options::recursive);
        const Path original = ScratchDir() / (std::string(what) + ".original");
        WriteFileAtomically(original, content());
        std::filesystem::create_directories((data / file).parent_path());
        std::filesystem::copy_file(original, data / file, std::filesystem::copy_options::overwrite_existing);
        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "the next start" : "the first start");
            Process game({Program("farm-replay"), "--data-dir", data, script});
            ASSERT_EQ(game.Finish(), 0) << game.Output();
            EXPECT_LT(game.PeakMegabytes(), usual.PeakMegabytes() + 40);
            // The first start says why it set the file aside.
            EXPECT_EQ(game.Output().find("[error]") != std::string::npos, !again) << game.Output();
        }
        // Nothing is lost: the file is kept as it was, or held nothing of ours.
        if (aside) {
            EXPECT_EQ(ReadFile(data / (std::string(file) + aside)), ReadFile(original));
        }
        std::error_code missing;
        const auto left = std::filesystem::file_size(data / file, missing);
        EXPECT_TRUE(missing || left < 10'000u) << left;
        std::filesystem::remove(original);
    }
}

}  // namespace
