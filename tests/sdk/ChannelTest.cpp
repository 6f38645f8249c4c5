/*
 * Tests the two kinds of channel behind SDKManager, one with a scripted publisher and one without,
 * and the login, switch, bind and purchase calls that pass through them. Login hands a request to
 * the current channel, the answer comes on a later frame, and a Reply notes how often it was
 * called and with what. Success and failure differ in the shape of the extra arguments, which
 * callers rely on. The last tests run without the fixture and show what happens before a channel
 * exists.
 */
#include "app/AppManager.h"
#include "engine/base/Format.h"
#include "framework/native/EngineSDKBase.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "save/sync/Login.h"
#include "sdk/PublisherFixture.h"
#include "sdk/SDKManager.h"
#include "sdk/channel/QuendNoneSDK.h"
#include "sdk/channel/QuendPimaruSDK.h"

namespace {

using testing::ElementsAre;

// What a login-family call answered.
struct Reply {
    // Counts the answers, so a test can tell a missing or a doubled one from a right one; the
    // other members hold the latest answer.
    int count = 0;
    bool ok = false;
    std::optional<LoginData> data;
    Corvane::Args extra;

    Login::LoginCallback OnLogin() {
        // Keeps a pointer to this Reply, which therefore has to stay in place until its last
        // answer is in.
        return [this](bool answerOk, const std::optional<LoginData>& answer, const Corvane::Args& answerExtra) {
            ++count;
            ok = answerOk;
            data = answer;
            extra = answerExtra;
        };
    }
    Login::SwitchCallback Switch() {
        return [this](bool answerOk, const Corvane::Args& answerExtra) {
            ++count;
            ok = answerOk;
            extra = answerExtra;
            // A switch has no parameter for the account: on success it is the first extra
            // argument, on failure that place holds the error code. So data is emptied on failure.
            data = answerOk ? answerExtra.TryGet<LoginData>(0) : std::nullopt;
        };
    }
};

class Channel : public Testing::PublisherFixture {
protected:
    static SDKManager& Sdk() { return SDKManager::Instance(); }
    static void StartPublisher() {
        // This only asks the publisher to start; its answer needs the frames run next.
        Sdk().Init_Awake();
        Testing::RunFrames();
    }
};

TEST_F(Channel, CountsAsStartedOnlyOnceThePublisherHasAnswered) {
    EXPECT_FALSE(SDKManager::IsSDKInitSuccess());
    Sdk().Init_Awake();
    EXPECT_FALSE(SDKManager::IsSDKInitSuccess());
    Testing::RunFrames();
    EXPECT_TRUE(SDKManager::IsSDKInitSuccess());
    EXPECT_TRUE(Testing::Logged("Pimaru SDK初始化成功  deviceID:standin-device  installID:standin-install"));

    // A second start makes a fresh channel, which waits for an answer of its own.
    const auto first = Sdk().CurrentQuendSDK();
    Script().initSucceeds = false;
    Sdk().Init_Awake();
    EXPECT_NE(Sdk().CurrentQuendSDK(), first);
    // However long the publisher stays silent, the wait must not end in a success: here a minute
    // passes.
    Testing::RunFor(60);
    EXPECT_FALSE(SDKManager::IsSDKInitSuccess());
    EXPECT_EQ(Calls("Init"), 2);
}

TEST_F(Channel, TheABGroupPicksTheRewardedAdUnit) {
    // The value "1" means group B, also with spaces around it, and "0" the other group; each has
    // its own unit on ios and on android. With "2" or an empty value the unit set beforehand
    // stays.
    const struct {
        channelEnum channel;
        const char* value;
        const char* unit;
        bool groupB;
    } cases[] = {
        {channelEnum::ios, "1", "731504862", true},       {channelEnum::android, "1", "731508431", true},
        {channelEnum::ios, "0", "731504826", false},      {channelEnum::android, "0", "731508413", false},
        {channelEnum::android, " 1 ", "731508431", true}, {channelEnum::android, "2", "scene-unit", false},
        {channelEnum::huawei, "", "scene-unit", false},
    };
    for (const auto& [channel, value, unit, groupB] : cases) {
        AppManager::channelID = channel;
        // Set back in each round, because the start before it may have put a group's unit here.
        adapter->PIMARU_REWARDID = "scene-unit";
        // Has to be in place before the start, which is when the group is read.
        Script().abValues = {{"payversion", value}};
        StartPublisher();
        EXPECT_EQ(adapter->PIMARU_REWARDID, unit) << value;
        EXPECT_EQ(Sdk().Current().PIMARU_abConfig_Is_1, groupB) << value;
    }
}

TEST_F(Channel, APublisherLoginAnswersInTheShapesThatCallersRelyOn) {
    StartPublisher();
    Reply reply;
    Login::Instance().OnSlientLogin(reply.OnLogin());
    EXPECT_TRUE(Sdk().Current().StopLogin);
    Login::Instance().OnSlientLogin(reply.OnLogin());  // Refused while the first is under way.
    Testing::RunFrames();
    // One answer for two calls: the refused login is dropped without calling its receiver.
    ASSERT_EQ(reply.count, 1);
    EXPECT_TRUE(reply.ok);
    ASSERT_TRUE(reply.data);
    EXPECT_EQ(reply.data->token, "standin-token");
    EXPECT_EQ(reply.data->openID, "standin-visitor-0001");
    EXPECT_TRUE(reply.data->isRealName && reply.data->isAdult);
    // A publisher login that succeeds has no extra arguments; callers can tell it from a device
    // login, which carries -1.
    EXPECT_TRUE(reply.extra.IsNull());
    // Both marks must be down again, or the next login would be refused like the second one above.
    EXPECT_FALSE(Login::Instance().loginWaiting || Sdk().Current().StopLogin);
    EXPECT_TRUE(Testing::Logged("用户ID：standin-visitor-0001"));
    EXPECT_FALSE(Testing::Logged("standin-token"));

    Script().loginError = Platform::PublisherError{1003, "network"};
    Login::Instance().OnSlientLogin(reply.OnLogin());
    Testing::RunFrames();
    EXPECT_EQ(reply.count, 2);
    EXPECT_FALSE(reply.ok || reply.data);
    // A failure carries exactly one extra argument, the publisher's code.
    EXPECT_EQ(reply.extra.size(), 1u);
    EXPECT_EQ(reply.extra.TryGet<int>(0), 1003);
    EXPECT_FALSE(Login::Instance().loginWaiting);
}

TEST_F(Channel, EverySwitchAndBindIsAnsweredNotOnlyTheFirst) {
    Testing::ExpectErrors({"切换账号", "绑定账号"});
    StartPublisher();
    Reply switched, bound;
    Script().switchUser = Platform::PublisherUser{.token = "t2", .openId = "second"};
    // One at a time: the publisher's answers all go to the latest request.
    Login::Instance().OnSwitchAccount(switched.Switch());
    Testing::RunFrames();
    Login::Instance().OnBindVisitorAccount(bound.OnLogin());
    Testing::RunFrames();
    EXPECT_TRUE(switched.ok);
    EXPECT_EQ(switched.data->openID, "second");
    EXPECT_TRUE(bound.ok && bound.extra.IsNull());

    // The second round fails on purpose: it shows that a receiver is called again after an earlier
    // success, and that the data of that success does not linger.
    Script().loginError = Platform::PublisherError{7, "cancelled"};
    Script().bindError = Platform::PublisherError{8, "taken"};
    Login::Instance().OnSwitchAccount(switched.Switch());
    Testing::RunFrames();
    Login::Instance().OnBindVisitorAccount(bound.OnLogin());
    Testing::RunFrames();
    EXPECT_EQ(switched.count, 2);
    EXPECT_EQ(bound.count, 2);
    EXPECT_FALSE(switched.ok || bound.ok || bound.data);
    // Each code must reach the request it belongs to: 7 the switch, 8 the bind.
    EXPECT_EQ(switched.extra.TryGet<int>(0), 7);
    EXPECT_EQ(bound.extra.TryGet<int>(0), 8);
    EXPECT_FALSE(Login::Instance().isSwitchWaiting || Login::Instance().isBindWaiting);
}

TEST_F(Channel, WithoutAPublisherTheDeviceLogsInOnALaterFrame) {
    Testing::ExpectErrors({"切换账号", "绑定账号"});
    Sdk().CurrentQuendSDK(std::make_shared<QuendNoneSDK>());
    // There is no publisher to wait for, so this channel counts as started at once, with no frame
    // run.
    Sdk().Current().Init();
    EXPECT_TRUE(SDKManager::IsSDKInitSuccess());

    Reply reply;
    Login::Instance().OnSlientLogin(reply.OnLogin());
    // The answer must not come inside the call, so callers see the same order of events as with a
    // publisher.
    EXPECT_EQ(reply.count, 0);
    Testing::RunFrames();
    ASSERT_EQ(reply.count, 1);
    EXPECT_EQ(reply.data->openID, Platform::Device::UniqueId());
    // The login succeeded all the same: here -1 marks the device login and is no error.
    EXPECT_EQ(reply.extra.TryGet<int>(0), -1);
    EXPECT_FALSE(Login::Instance().loginWaiting);

    // After a switch stored another account, that one logs in.
    Platform::Preferences::SetString("switchOpenId", "bob");
    Login::Instance().OnSlientLogin(reply.OnLogin());
    Reply switched;
    // Login and switch are open at the same time here, and each gets its own answer.
    Login::Instance().OnSwitchAccount(switched.Switch());
    Testing::RunFrames();
    EXPECT_EQ(reply.data->openID, "bob");
    EXPECT_EQ(switched.data->openID, "bob");

    Reply bound;
    Login::Instance().OnBindVisitorAccount(bound.OnLogin());
    Testing::RunFrames();
    // There is nothing to bind to, so the call fails with -1, but it is answered and its waiting
    // mark is taken down.
    EXPECT_FALSE(bound.ok || bound.data);
    EXPECT_EQ(bound.extra.TryGet<int>(0), -1);
    EXPECT_FALSE(Login::Instance().isBindWaiting || Login::Instance().isSwitchWaiting);
    EXPECT_TRUE(Sdk().Current().IsVisitor() && Sdk().Current().IsRewardAdReady());
    EXPECT_FALSE(Sdk().Current().HaveRealName());
}

TEST_F(Channel, PurchasesAreReportedInTheChannelsForm) {
    StartPublisher();
    AppManager::channelID = channelEnum::ks;
    // Under ks the purchase goes out as a general event that keeps the amount and drops the names.
    Sdk().OnEventPurchase("box", "六元宝箱", "Shop_6box_6", 1, "pimaru", "CNY", false, 6);
    EXPECT_THAT(LastCall("OnEventV3"), ElementsAre("purchase", R"({"amount":6,"growth_deepevent":1})"));

    AppManager::channelID = channelEnum::huawei;
    // Under huawei the publisher's own purchase call is used, with all eight values in order. The
    // seventh goes in as false and is expected as True.
    Sdk().OnEventPurchase("box", "六元宝箱", "Shop_6box_6", 1, "pimaru", "CNY", false, 6);
    EXPECT_THAT(LastCall("OnEventPurchase"),
                ElementsAre("box", "六元宝箱", "Shop_6box_6", "1", "pimaru", "CNY", "True", "6"));
    // Still the one from ks: the second purchase must not be reported in both forms.
    EXPECT_EQ(Calls("OnEventV3"), 1);
}

TEST_F(Channel, TheFixedAnswersOfTheTwoChannels) {
    StartPublisher();
    QuendSDKBase& publisher = Sdk().Current();
    AppManager::channelID = channelEnum::android;
    EXPECT_EQ(publisher.currentSDK(), CurrentSDKEnum::PimaruSDK);
    EXPECT_EQ(publisher.pay_notifyUrlApi(), "空");
    EXPECT_FALSE(publisher.NeedShowATT() || publisher.IsATTEnabled() || publisher.GoToATTSetting());
    EXPECT_TRUE(publisher.HaveRealName() && publisher.HaveBind());

    QuendNoneSDK none;
    // Whether tracking consent has to be asked for is tested under ios here and under android
    // above.
    AppManager::channelID = channelEnum::ios;
    EXPECT_EQ(none.currentSDK(), CurrentSDKEnum::none);
    EXPECT_TRUE(none.NeedShowATT() && none.NeedShowATTBtn());
    EXPECT_FALSE(none.GoToATTSetting());
    EXPECT_TRUE(none.IsATTEnabled());
    none.ExitGame();
    EXPECT_TRUE(Testing::Logged("QuendSDKBase.ExitGame"));
}

TEST(Facade, TheNativeMessagesFindTheirReceiver) {
    for (const char* type : {"1000", "1009", "4242"})
        Corvane::EngineSDKBase::SendMsgToSDK(Engine::Format(R"({{"type":"{0}"}})", type));
    EXPECT_FALSE(Testing::Logged("SendMsgToSDK:"));
}

TEST(Facade, NeedsAChannelAndAnAdapter) {
    // No game is started in this test, so there is neither an adapter nor a channel.
    EXPECT_FALSE(VexaPimaruChina::GetInstance());
    EXPECT_FALSE(SDKManager::IsSDKInitSuccess());
    // Without a channel this is a std::logic_error, while a start without an adapter throws
    // std::runtime_error.
    EXPECT_THROW(SDKManager::Instance().PostInit("1.0.0"), std::logic_error);
    EXPECT_THROW(SDKManager::Instance().Init_Awake(), std::runtime_error);
    // A start that threw must not leave the SDK marked as started.
    EXPECT_FALSE(SDKManager::IsSDKInitSuccess());
}

}  // namespace
