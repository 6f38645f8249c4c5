/*
 * Each test points the package directory at a game_setup.xml, runs Init and reads the static
 * settings that it fills. Init expects the file enciphered, so Package encrypts the sample XML
 * before writing it. A missing file makes Init return false, whereas a damaged one makes it throw.
 */
#include "config/SettingManager.h"
#include "engine/Application.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "framework/crypto/EncryptTool.h"
#include "support/Harness.h"

using namespace Testing;
using Settings = SettingManager;

namespace {

// One network has no type and the other has type 1, so the network_type of Publish decides which
// server list is used.
const std::string Sample = R"(<Any>
    <Publish game_version="123" developMode="TRUE" updateMode="true" encry="false" network_type="1"/>
    <Network><Server name="zero" ip="10.0.0.1"/></Network>
    <Network type="1">
        <Server name="first" ip="10.0.0.2" port="80.5" serverURL="http://a" res_version="7" hot_update_config_id="9"/>
        <Server name="second" port=""/>
    </Network></Any>)";

// Redirects packageDir as well as writing the file, so the next Init reads this XML. Later calls
// in a test overwrite the earlier file.
void Package(const std::string& xml) {
    const auto enciphered = Corvane::EncryptTool::Encrypt(Engine::ToBytes(xml));
    Engine::Application::packageDir = ScratchDir();
    Engine::WriteFileAtomically(ScratchDir() / "game_setup.xml", enciphered);
}

}  // namespace

TEST(Settings, AreShippedEncipheredWithUpdatesOffAndALoopbackServer) {
    const auto shipped = Engine::ReadTextFile(Engine::Application::packageDir / "game_setup.xml").value();
    EXPECT_THAT(shipped, testing::Not(testing::HasSubstr("Publish")));
    ASSERT_TRUE(Settings::Init());
    EXPECT_FALSE(Settings::isHotUpdate || Settings::isEncrypt);
    EXPECT_THAT(Settings::ServerURL, testing::StartsWith("http://127.0.0.1:"));
}

TEST(Settings, TakeTheFirstServerOfTheChosenNetwork) {
    // The prefix is a UTF-8 byte order mark, which the parser has to accept.
    Package("\xEF\xBB\xBF" + Sample);
    ASSERT_TRUE(Settings::Init());
    EXPECT_EQ(Settings::game_version, 123);
    EXPECT_TRUE(Settings::isDevelop && Settings::isHotUpdate && !Settings::isEncrypt);
    EXPECT_EQ(Settings::ServerURL, "http://a");
    EXPECT_EQ(Settings::GameServerIp, "10.0.0.2");
    // The written port 80.5 comes out multiplied by a hundred, 80.5 * 100 = 8050. An empty port
    // counts as 0.
    EXPECT_EQ(Settings::GameServerPort(), 8050);
    EXPECT_EQ(Settings::res_version, 7);
    EXPECT_EQ(Settings::hot_update_config_id, 9);
    EXPECT_EQ(Settings::ServerList.at(1).port, 0);

    // Without network_type the untyped network is chosen. Its server stands at index 0, so a
    // second Init does not append to the old list.
    Package(Engine::ReplaceAll(Sample, "network_type=\"1\"", ""));
    ASSERT_TRUE(Settings::Init());
    EXPECT_EQ(Settings::ServerList.at(0).ToString(), "zero 10.0.0.1");
}

TEST(Settings, GoOnWithoutAFileButThrowForAMalformedOne) {
    ExpectErrors({"请检查setup.xml是否存在"});
    Engine::Application::packageDir = ScratchDir();
    EXPECT_FALSE(Settings::Init());
    EXPECT_THAT(Errors(), testing::ElementsAre("请检查setup.xml是否存在"));

    Engine::Application::packageDir = BuildDir() / "package";
    // In turn: an unclosed root, no Publish, no game_version, a flag that is not a word, no
    // network, no server, and a type that no network has. The "k_type" in the last pair confines
    // the change to Publish and leaves the network's own type at 1.
    const std::pair<const char*, const char*> damage[]{
        {"</Any>", ""},   {"Publish", "Other"}, {"game_version", "x"},       {"TRUE", "1"},
        {"Network", "N"}, {"<Server", "<S"},    {"k_type=\"1", "k_type=\"5"}};
    for (const auto& [from, to] : damage) {
        Package(Engine::ReplaceAll(Sample, from, to));
        EXPECT_THROW(Settings::Init(), Engine::FormatError) << from;
    }
}
