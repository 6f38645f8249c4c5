// What a CDN hands the game may be broken or made to harm it: bundles, sound banks and the code patch arrive with a
// resource update, and farm-replay starts with them installed. Each run must end in an error line and a game that
// plays on, with memory and time that do not grow with what the files announce.
#include <gmock/gmock.h>

#include <zlib.h>

#include <csignal>

#include "content/Commands.h"
#include "engine/assets/PictureFile.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/base/Zip.h"
#include "framework/crypto/Ed25519.h"
#include "save/record/RecordDataTools.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Patches.h"
#include "support/Process.h"
#include "support/Releases.h"
#include "support/Replays.h"
#include "support/SoundBank.h"

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char AtTheMenu[] = "wait-for UI_Menu\nwait-gone UI_StartLoading\nwait 1.2\nquit\n";

// Draws the loading screen, which is all that makes the game wait for its background to be decoded.
std::string DrawingTheLoadingScreen() {
    return "wait-for UI_StartLoading/LoadingImg\nscreenshot " + (ScratchDir() / "loading.png").string() + "\n" +
           AtTheMenu;
}

// A PNG file of one transparent column of ten rows whose header announces this size.
Bytes PngAnnouncing(std::uint32_t width, std::uint32_t height) {
    Bytes png = PictureFile::Encode(Bitmap(1, 10));
    constexpr std::size_t Header = 12, HeaderEnd = 29;  // The header chunk's type and data.
    for (int i = 0; i < 4; ++i) {
        png[Header + 4 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[Header + 8 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    const auto crc = crc32_z(0, png.data() + Header, HeaderEnd - Header);
    for (int i = 0; i < 4; ++i) png[HeaderEnd + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return png;
}

// A picture of another format, one red pixel, which the image library reads as well as a PNG.
Bytes Bmp() {
    const std::uint8_t header[] = {'B', 'M', 58,   0,    0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,    0, 1,    0,
                                   0,   0,   1,    0,    0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,    0, 0x13, 0x0B,
                                   0,   0,   0x13, 0x0B, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 0xFF, 0};
    return Bytes(std::begin(header), std::end(header));
}

// A transparent PNG file of that size, or a black one without alpha for three channels, written a row at a time: a
// large one is a few hundred kilobytes.
Bytes BlankPng(std::uint32_t width, std::uint32_t height, int channels = 4) {
    std::string png = "\x89PNG\r\n\x1A\n";
    const auto number = [&](std::string& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
    };
    const auto chunk = [&](std::string typeAndData) {
        number(png, static_cast<std::uint32_t>(typeAndData.size() - 4));
        png += typeAndData;
        number(png, crc32_z(0, AsBytes(typeAndData).data(), typeAndData.size()));
    };
    std::string header = "IHDR";
    number(header, width);
    number(header, height);
    chunk(header + std::string(channels == 4 ? "\x08\x06\0\0\0" : "\x08\x02\0\0\0", 5));

    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    Bytes row(1 + channels * std::size_t(width)), packed(64 << 10);
    std::string data = "IDAT";
    for (std::uint32_t y = 0; y <= height; ++y) {
        stream.next_in = row.data();
        stream.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
        do {
            stream.next_out = packed.data();
            stream.avail_out = static_cast<uInt>(packed.size());
            deflate(&stream, y < height ? Z_NO_FLUSH : Z_FINISH);
            data.append(AsText(ByteView(packed).first(packed.size() - stream.avail_out)));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk(std::move(data));
    chunk("IEND");
    return ToBytes(png);
}

// The file with these members replaced, the rest as they were.
void Rewrite(const Path& zip, const std::map<std::string, std::function<Bytes(Bytes)>>& changes) {
    ZipReader reader(zip);
    ZipWriter writer;
    for (const ZipEntry& entry : reader.Entries()) {
        const auto change = changes.find(entry.name);
        const Bytes bytes = reader.Read(entry);
        writer.Add(entry.name, change == changes.end() ? bytes : change->second(bytes));
    }
    WriteFileAtomically(zip, writer.Finish());
}

std::function<Bytes(Bytes)> Becomes(Bytes replacement) {
    return [replacement](const Bytes&) { return replacement; };
}

// The bytes with that many spaces after them, which a JSON reader skips.
std::function<Bytes(Bytes)> PaddedBy(std::size_t spaces) {
    return [spaces](Bytes bytes) {
        bytes.resize(bytes.size() + spaces, ' ');
        return bytes;
    };
}

class DownloadedContent : public testing::Test {
protected:
    DownloadedContent() {
        server.ServeFiles(cdn);
        server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl()});
        const Path built = BuildDir() / "package";
        std::filesystem::create_directories(release);
        std::filesystem::copy(built / "resources/Data", release / "data", std::filesystem::copy_options::recursive);
        std::filesystem::copy(built / "AssetBundles", release / "AssetBundles",
                              std::filesystem::copy_options::recursive);
    }

    // Publishes the release, lets the game update to it, and starts the game again on what it installed. Each run
    // must play the script, which reaches the menu and quits, within its time; the output of both is the result.
    std::string UpdateAndStartAgain(const std::string& script = AtTheMenu) {
        Publish(server, release, cdn, 2);
        std::string log;
        peakMegabytes = 0;
        for (const char* run : {"update", "again"}) {
            Process replay({Program("farm-replay"), "--data-dir", data.string(), "--package-dir", package.string(),
                            "--real-time", Script(run, script).string()});
            const bool ended = Eventually([&] { return !replay.Running(); });
            const int status = replay.Finish(ended ? 0 : SIGKILL);
            log += replay.Output();
            peakMegabytes = std::max(peakMegabytes, replay.PeakMegabytes());
            EXPECT_TRUE(ended) << run << " did not end:\n" << replay.Output();
            EXPECT_EQ(status, 0) << run << ":\n" << replay.Output();
        }
        return log;
    }

    // The most that the game as it was built holds on its way to the menu, which a hostile release is measured against.
    static std::int64_t UsualMegabytes() {
        Process usual({Program("farm-replay"), "--data-dir", (ScratchDir() / "usual").string(), "--package-dir",
                       (BuildDir() / "package").string(), Script("usual", AtTheMenu).string()});
        EXPECT_EQ(usual.Finish(), 0) << usual.Output();
        return usual.PeakMegabytes();
    }

    // Signs the patch with a key of the test's own, which the package's deployment trusts, and adds it to the
    // release.
    void AddPatch(const std::string& lua) {
        const std::string key = MakePatchKey();
        Json deployment = ParseJson(ReadTextFile(package / "deployment.json").value());
        deployment["patchPublicKey"] = RecordDataTools::ToBase64(Corvane::Ed25519::PublicKeyOf(key));
        WriteFileAtomically(package / "deployment.json", deployment.dump(2));
        const Path file = InstallPatch(lua, key);
        std::filesystem::create_directories(release / "patch");
        std::filesystem::copy_file(file, release / "patch" / file.filename());
        std::filesystem::remove(file);
    }

    static std::vector<std::string> ErrorLines(const std::string& log) {
        std::vector<std::string> errors;
        for (const std::string& line : Split(log, '\n')) {
            if (line.find("[error]") != std::string::npos) errors.push_back(line);
        }
        return errors;
    }

    GameServer server;
    Path cdn = ScratchDir() / "cdn";
    Path release = ScratchDir() / "release";
    Path data = ScratchDir() / "data";
    Path package = PackageFor(server.Url(), true);
    std::int64_t peakMegabytes = 0;  // Of the last UpdateAndStartAgain, the larger of its two runs.
};

TEST_F(DownloadedContent, PicturesThatAreNoPngWithinTheLongestSideAreRefusedBeforeDecoding) {
    ExpectErrors({"The bundle shared_kit.abundle is damaged"});
    Rewrite(release / "AssetBundles/shared_kit.abundle",
            {{"Kit/LoadingBackground.png", Becomes(PngAnnouncing(30000, 30000))},
             {"Kit/SplashLogo.png", Becomes(Bmp())},
             {"Kit/Coin.png", Becomes(PngAnnouncing(8193, 1))}});
    const auto errors = ErrorLines(UpdateAndStartAgain());
    for (const char* refusal : {"LoadingBackground.png: 30000 x 30000 pixels, where a side may have 1 to 8192",
                                "SplashLogo.png: not a PNG file", "Coin.png: 8193 x 1 pixels"}) {
        EXPECT_THAT(errors, testing::Contains(HasSubstr(refusal)));
    }
    EXPECT_THAT(errors, testing::Each(HasSubstr("The bundle shared_kit.abundle is damaged")));
}

TEST_F(DownloadedContent, PicturesAreHeldOnceAndAllTogetherWithinTheirBudget) {
    ExpectErrors({"pixels would take the pictures in memory past 256 MiB"});
    const std::int64_t usual = UsualMegabytes();
    // The loading screen's background takes half the budget, and any other picture of the kit would take it past.
    const Path kit = release / "AssetBundles/shared_kit.abundle";
    std::map<std::string, std::function<Bytes(Bytes)>> changes;
    const ZipReader pictures(kit);
    const auto tooLarge = Becomes(BlankPng(8192, 8192));
    for (const ZipEntry& entry : pictures.Entries()) {
        if (entry.name.ends_with(".png")) changes[entry.name] = tooLarge;
    }
    changes["Kit/LoadingBackground.png"] = Becomes(BlankPng(8192, 4096));
    Rewrite(kit, changes);
    const auto errors = ErrorLines(UpdateAndStartAgain());
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Coin.png: 8192 x 8192 pixels would take the pictures in memory "
                                                    "past 256 MiB")));
    EXPECT_THAT(errors, testing::Each(HasSubstr("The bundle shared_kit.abundle is damaged")));
    EXPECT_THAT(errors, testing::Each(Not(HasSubstr("LoadingBackground"))));
    // The background's 128 MiB once, and little besides.
    EXPECT_LT(peakMegabytes, usual + 128 + 48);
}

TEST_F(DownloadedContent, APictureWithinTheBudgetIsHeldAsItsPixelsWhateverItsFormat) {
    // 214.6 MiB of pixels once decoded, from four or three bytes a pixel in the file. Drawing either takes the same
    // besides, and the one with alpha is held as it is decoded.
    std::map<int, std::int64_t> peaks;
    for (const int channels : {4, 3}) {
        SCOPED_TRACE(channels);
        Rewrite(release / "AssetBundles/shared_kit.abundle",
                {{"Kit/LoadingBackground.png", Becomes(BlankPng(7500, 7500, channels))}});
        EXPECT_THAT(ErrorLines(UpdateAndStartAgain(DrawingTheLoadingScreen())), testing::IsEmpty());
        peaks[channels] = peakMegabytes;
        std::filesystem::remove_all(data);
    }
    EXPECT_LT(peaks[3], peaks[4] + 24);
}

TEST_F(DownloadedContent, APictureCutShortIsDamagedAndTheGamePlaysOn) {
    ExpectErrors({"The picture LoadingBackground is damaged"});
    // The header chunk is whole; the text chunk after it ends after its type.
    const std::uint8_t cut[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                0x44, 0x52, 0x00, 0x00, 0x00, 0x82, 0x00, 0x00, 0x00, 0xaa, 0x08, 0x06, 0x00, 0x00,
                                0x00, 0x61, 0xfc, 0x97, 0xa6, 0x00, 0x00, 0x00, 0x18, 0x74, 0x45, 0x58, 0x74};
    Rewrite(release / "AssetBundles/shared_kit.abundle",
            {{"Kit/LoadingBackground.png", Becomes(Bytes(std::begin(cut), std::end(cut)))}});
    const std::string log = UpdateAndStartAgain(DrawingTheLoadingScreen());
    // Drawn in the run after the update, which starts on it.
    EXPECT_THAT(ErrorLines(log), testing::ElementsAre(HasSubstr("The picture LoadingBackground is damaged: the file "
                                                                "ends within a chunk")));
    EXPECT_THAT(log, Not(HasSubstr("libpng")));
}

TEST_F(DownloadedContent, MembersLargerThanTheirUseAllowsAreRefusedUnread) {
    // Besides the refusals, marking the damaged bundle resident finds no bundle to mark.
    ExpectErrors({"index.json is larger than the 4194304 bytes", "Menu/Basket.png is larger than the 67108864 bytes",
                  "bank.json is larger than the 4194304 bytes", "AssetBundleInfo!!! path = shared_kit.abundle"});
    const std::int64_t usual = UsualMegabytes();
    // Each would unpack to 128 MiB, so that reading any of them whole would show in the memory.
    constexpr std::size_t Padding = 128 << 20;
    Rewrite(release / "AssetBundles/shared_kit.abundle", {{"index.json", PaddedBy(Padding)}});
    Rewrite(release / "AssetBundles/shared_menu.abundle", {{"Menu/Basket.png", PaddedBy(Padding)}});
    const Path bank = release / "SoundBanks/Quend_Sound.bnk";
    std::filesystem::create_directories(bank.parent_path());
    std::filesystem::copy_file(BuildDir() / "package/SoundBanks/Android/Quend_Sound.bnk", bank);
    Rewrite(bank, {{"bank.json", PaddedBy(Padding)}});
    const auto errors = ErrorLines(UpdateAndStartAgain());
    for (const char* refusal :
         {"index.json is larger than the 4194304 bytes", "Menu/Basket.png is larger than the 67108864 bytes",
          "bank.json is larger than the 4194304 bytes"}) {
        EXPECT_THAT(errors, testing::Contains(HasSubstr(refusal)));
    }
    // Half of what reading one of them whole would hold.
    EXPECT_LT(peakMegabytes, usual + 64);
}

TEST_F(DownloadedContent, ATemplateWhoseRepeatsMultiplyPastTheirBoundIsRefusedBeforeItsCopiesAreMade) {
    // The screen that could not be made is missing, as when its bundle is missing.
    ExpectErrors({"The bundle ui_ui_main.abundle is damaged", "ob===null  assetID=Assets/Res/UI/UI_Main.template"});
    const std::int64_t usual = UsualMegabytes();
    // A few bytes more that would make a million objects.
    Rewrite(release / "AssetBundles/ui_ui_main.abundle",
            {{"UI/UI_Main.template", [](const Bytes& bytes) {
                  Json main = ParseWrittenJson(AsText(bytes));
                  main["children"].push_back(ParseJson(
                      R"({"name": "Row{0}", "repeat": 1000, "children": [{"name": "Cell{0}", "repeat": 1000}]})"));
                  return ToBytes(WriteJson(main));
              }}});
    const auto errors = ErrorLines(UpdateAndStartAgain());
    EXPECT_THAT(errors, testing::Contains(HasSubstr("repeats and includes make more than 50000 objects")));
    EXPECT_THAT(errors, testing::Each(testing::AnyOf(HasSubstr("The bundle ui_ui_main.abundle is damaged"),
                                                     HasSubstr("assetID=Assets/Res/UI/UI_Main.template"))));
    EXPECT_LT(peakMegabytes, usual + 40);
}

TEST_F(DownloadedContent, ABankDecodesEachSoundOnceAndAllOfThemWithinTheirBudget) {
    ExpectErrors({"its sounds would take those of the loaded banks past 32 MiB"});
    const std::int64_t usual = UsualMegabytes();
    const struct {
        const char* what;
        int events, sounds;  // The events name the sounds in turn, each a megabyte of silence.
        bool refused;
    } cases[] = {
        {"fifteen hundred events of one sound", 1500, 1, false},
        {"two hundred sounds", 200, 200, true},
    };
    const Bytes silence = Silence(1 << 20);
    for (const auto& [what, events, sounds, refused] : cases) {
        SCOPED_TRACE(what);
        ZipWriter bank;
        for (int i = 0; i < sounds; ++i) bank.Add(fmt::format("Sound{}.wav", i), silence);
        Json index{{"buses", {{"Effects", "Device_SFX"}}}, {"events", Json::object()}};
        for (int i = 0; i < events; ++i) {
            index["events"][fmt::format("Event{}", i)] = {{"bus", "Effects"},
                                                          {"sound", fmt::format("Sound{}.wav", i % sounds)}};
        }
        bank.Add("bank.json", AsBytes(WriteJson(index)));
        std::filesystem::create_directories(release / "SoundBanks");
        WriteFileAtomically(release / "SoundBanks/Quend_Sound.bnk", bank.Finish());

        const auto errors = ErrorLines(UpdateAndStartAgain());
        if (refused) {
            EXPECT_THAT(errors, testing::Contains(HasSubstr("its sounds would take those of the loaded banks past "
                                                            "32 MiB")));
            EXPECT_THAT(errors, testing::Each(HasSubstr("damaged sound bank")));
        } else {
            EXPECT_THAT(errors, testing::IsEmpty());
        }
        // Half of what the two hundred sounds would hold, and a fifteenth of what decoding each event would.
        EXPECT_LT(peakMegabytes, usual + 100);
        std::filesystem::remove_all(data);
    }
}

TEST_F(DownloadedContent, APatchWhoseLibraryCallsRunAwayIsRefusedAndTheGameStartsUnpatched) {
    ExpectErrors({"the patch ran too long"});
    for (const char* runaway : {R"(string.rep("", math.maxinteger))", "table.move({}, 1, math.maxinteger - 1, 2)"}) {
        SCOPED_TRACE(runaway);
        AddPatch(fmt::format(R"({} return {{ ["Const.PriceOf"] = function() return 50 end }})", runaway));
        // Loaded after the update and again at the next start, and refused both times.
        const auto errors = ErrorLines(UpdateAndStartAgain());
        EXPECT_THAT(errors,
                    testing::ElementsAre(HasSubstr("the patch ran too long"), HasSubstr("the patch ran too long")));
        std::filesystem::remove_all(release / "patch");
        std::filesystem::remove_all(data);
    }
}

}  // namespace
