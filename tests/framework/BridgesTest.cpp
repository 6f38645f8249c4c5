#include <gmock/gmock.h>

#include "engine/Application.h"
#include "framework/native/AndroidInterface.h"
#include "framework/native/EngineSDKBase.h"
#include "platform/Device.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;

namespace {

TEST(AndroidInterface, ReachesTheToolClassOnlyOnAndroid) {
    using namespace AndroidInterface;
    Engine::Application::packageDir = Testing::ScratchDir() / "package";
    Engine::WriteFileAtomically(Engine::Application::packageDir / "seeds/corn", "x");
    Platform::Device::SetFreeBytes(77);
    const auto copy = Testing::ScratchDir() / "card/corn";

    EXPECT_EQ(GetFreeStorage(), INT64_MAX);
    EXPECT_FALSE(FileExist("seeds", "corn") || LoadFileFromStreamAssets("seeds/corn") || GetFileList("seeds"));
    CopyAssetFilesToSDCard(copy, "seeds/corn");
    // is_empty throws for a path that does not exist, so the copy made off Android must leave the
    // target's folder in place but put no file in it.
    EXPECT_TRUE(std::filesystem::is_empty(copy.parent_path()));

    Engine::Application::platform = Engine::RuntimePlatform::Android;
    EXPECT_EQ(GetFreeStorage(), 77);
    EXPECT_TRUE(FileExist("seeds", "corn"));
    EXPECT_THAT(GetFileList("seeds"), Optional(ElementsAre("corn")));
    CopyAssetFilesToSDCard(copy, "seeds/corn");
    EXPECT_EQ(Engine::ReadFile(copy), LoadFileFromStreamAssets("seeds/corn").value());
}

TEST(EngineSDKBase, CallsListenersByNamePastOnesThatFail) {
    Testing::ExpectErrors({"no code module is named Elsewhere"});
    using namespace EngineSDKBase;
    std::string heard;
    DefineMethod("Game", "A.B.Run", [&](const Corvane::Args& args) { return heard += args.Get<std::string>(0); });
    AddListener("Elsewhere", "A.B.Run");
    // A.B.Run is registered twice on purpose: a duplicate is kept and called twice, so "x" is
    // heard as "xx". The missing method between the two must not stop the second call.
    for (const char* method : {"A.B.Run", "A.B.Missing", "A.B.Run"}) AddListener("Game", method);
    CallListeners("x");
    EXPECT_THAT(Testing::Errors(), ElementsAre(StartsWith("CallListeners:")));

    RemoveListener("Game", "A.B.Run");
    CallListeners("y");
    // The result shows that no "y" was heard: one RemoveListener call dropped both registrations.
    // ProcessMethod still reaches the method, because removing a listener does not undefine it.
    EXPECT_EQ(ProcessMethod("Game", "A.B.Run", {"z"}).As<std::string>(), "xxz");
}

// Appends a word for each call it gets, so that one string shows both the routing and its order.
// The string is borrowed and must outlive the receiver.
struct TracingReceiver : IBaseComponentAchieve {
    explicit TracingReceiver(std::string& trace) : trace(trace) { trace += "made"; }

    void InitSDKServer(const std::string&) override { trace += " init"; }
    void BeginThirdLogin(const std::string&) override { trace += " login"; }
    void DoBasePay(const std::string&) override { trace += " pay"; }
    void Exit(const std::string&) override { trace += " exit"; }
    void GameLogout(const std::string&) override { trace += " logout"; }
    void GetGameInfo(const std::string&) override { trace += " info"; }
    void IsShowFloatWindow(const std::string&) override { trace += " window"; }
    void OpenUserCenter(const std::string&) override { trace += " centre"; }
    void SubmitPlayer(const std::string&) override { trace += " player"; }
    void DoSpecialMsg(const std::string& json) override { trace += " " + json; }

    std::string& trace;
};

TEST(EngineSDKBase, RoutesMessagesByTypeAndDropsMalformedOnes) {
    std::string trace;
    EngineSDKBase::DefineReceiver([&] { return std::make_unique<TracingReceiver>(trace); });
    for (int type = 1000; type < 1010; ++type) EngineSDKBase::SendMsgToSDK("{\"type\":" + std::to_string(type) + "}");
    // A type given as the text "1003" still counts as a number and adds the last " exit". The
    // other three are dropped and logged, but not as errors.
    for (const char* text : {R"({"type":"1003"})", "{", "[1000]", "{}"}) EngineSDKBase::SendMsgToSDK(text);
    // "made" appears once, so the factory ran once for the whole run of messages. Type 1005 shows
    // up as raw JSON because DoSpecialMsg gets the message text itself.
    EXPECT_EQ(trace, R"(made init login logout exit centre {"type":1005} window info player pay exit)");
    EXPECT_EQ(Testing::CountLogged("SendMsgToSDK:"), 3);
    EXPECT_THAT(Testing::Errors(), IsEmpty());
}

}  // namespace
