/*
 * Starts farm-replay as a child process and prepares the scripts and package copies it works from.
 * Script and PackageFor write below the scratch folder under set names, and PackageFor edits its
 * copy in place, so the package that was built stays untouched. Replay does not join the two by
 * itself: a test that wants the game to read the copy has to name it among the options.
 */
#include "support/Replays.h"

#include <gmock/gmock.h>

#include <regex>

#include "engine/base/Json.h"
#include "framework/crypto/EncryptTool.h"
#include "support/Harness.h"
#include "support/Process.h"

using namespace Engine;

namespace Testing {

Path Script(std::string_view name, std::string_view text) {
    const Path file = ScratchDir() / (std::string(name) + ".replay");
    WriteFileAtomically(file, text);
    return file;
}

int Replay(const Path& dataDir, const Path& script, std::vector<std::string> options, std::string* log) {
    std::vector<std::string> words{Program("farm-replay"), "--data-dir", dataDir};
    // The script goes last, after the options.
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(script);
    Process replay(std::move(words));
    const int status = replay.Finish();
    if (status != 0) fmt::print("{}", replay.Output());
    if (log) *log += replay.Output();
    return status;
}

Path PackageFor(const std::string& serverUrl, bool hotUpdate, const Path& built) {
    const Path package = ScratchDir() / "package";
    // No overwriting is asked for, so a second copy on top of the first throws.
    std::filesystem::copy(built.empty() ? BuildDir() / "package" : built, package,
                          std::filesystem::copy_options::recursive);

    Json deployment = ParseJson(ReadTextFile(package / "deployment.json").value());
    EXPECT_EQ(deployment["loginAtStart"], false);
    deployment["loginAtStart"] = true;
    WriteFileAtomically(package / "deployment.json", deployment.dump(2));

    // Enciphered with the deployment's data key, whatever the "encry" switch says: that one is for the resources.
    const Bytes setup = Corvane::EncryptTool::Decrypt(ReadFile(package / "game_setup.xml").value());
    std::string xml = std::regex_replace(std::string(AsText(setup)), std::regex(R"(serverURL="[^"]*")"),
                                         fmt::format(R"(serverURL="{}")", serverUrl));
    // regex_replace gives back its input when nothing matches, so only this check tells that the
    // attribute was missing.
    EXPECT_THAT(xml, testing::HasSubstr(serverUrl));
    if (hotUpdate) {
        EXPECT_THAT(xml, testing::HasSubstr(R"(updateMode="false")"));
        xml = std::regex_replace(xml, std::regex(R"(updateMode="false")"), R"(updateMode="true")");
    }
    WriteFileAtomically(package / "game_setup.xml", Corvane::EncryptTool::Encrypt(ToBytes(xml)));
    return package;
}

}  // namespace Testing
