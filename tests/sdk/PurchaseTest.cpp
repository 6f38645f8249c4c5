/*
 * Runs purchases from the shop's request to the delivered goods, against a test game server and a
 * scripted publisher. A payment checks that the publisher can take money, has the server create an
 * order and hands that order to the publisher. The publisher's answer ends the payment but
 * delivers nothing; polling the server's order list finds the paid order, raises OnChargeSuccess
 * and reports the delivery back. The tests watch this path through the server's requests, the
 * publisher's recorded calls and the saved order table. Server answers need real waiting, while
 * the pay gates and polling follow game time, so tests let frames run and then drain the requests.
 */
#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "app/AppManager.h"
#include "engine/Application.h"
#include "framework/events/EventManager.h"
#include "save/sync/Login.h"
#include "save/sync/ServerCtrl.h"
#include "sdk/SDKManager.h"
#include "sdk/channel/QuendNoneSDK.h"
#include "sdk/channel/QuendPimaruSDK.h"
#include "sdk/pay/SDKPay.h"
#include "sdk/pay/SDKPayCallBackAction.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "support/Game.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/UIManager.h"
#include "ui/messages/UINetworkWaiting.h"

namespace {

using Box = EIDCSVPaytype;
using Cmd = eServerCmdId;
using Engine::Json;
using Platform::PublisherBridge::CountCalls;
using Platform::PublisherBridge::Script;
using PayResult = QuendSDKBase::PayResult;
using Testing::Await;
using testing::ElementsAre;

class Purchase : public testing::Test {
protected:
    // The server is a member and thus exists before this body runs, so the game can start with its
    // address. Clearing the calls last makes the counts in the tests start from zero, without
    // those of the game's start.
    Purchase() {
        Testing::StartGame(server.Url());
        Corvane::EventManager::Instance().AddEventListener(
            EventDefine::OnChargeSuccess, [this](const Corvane::Args& args) { delivered.push_back(args.Get<Box>(0)); });
        Platform::PublisherBridge::ClearCalls();
    }

    // As a shop would: behind the waiting overlay.
    void Buy(Box box = Box::Shop_6box_6) {
        // Opened before the payment so that a test can tell whether the payment's end closes it.
        UIManager::Instance().OpenUI<UINetworkWaiting>();
        pay.Pay(box, [this](const std::string& orderId) { created.push_back(orderId); });
    }
    // Until the publisher has answered the payment.
    void AwaitPayResult() {
        // A failed assertion here leaves only this helper; the test itself goes on.
        ASSERT_TRUE(Await([&] { return !pay.isInPayment; }));
    }
    // Runs the status poller for that much game time, as the shop's frames would.
    void Poll(double seconds) {
        // Calls the poller once before each frame, so a query falls due to within one frame of its
        // time.
        for (double left = seconds; left > 0; left -= Testing::FrameSeconds) {
            pay.Update_QueryPayOrderStatus();
            Testing::RunFrames(1);
        }
    }
    // Requests are answered in order, so everything sent before has then been answered. The answers to order lists
    // send status updates, whose answers the second round waits for.
    void Drain() {
        // The rank list serves only as a marker, since its answer shows that the earlier requests
        // have been dealt with.
        for (int round = 0; round < 2; ++round) {
            bool done = false;
            ServerManager::Instance().RequestRankList(1, 0, 0, [&](bool, const std::string&) { done = true; });
            ASSERT_TRUE(Await([&] { return done; }));
        }
    }
    // Code 0 marks a successful answer, and the orders go under outVO as a list.
    std::string ListReply(std::vector<Json> orders) const {
        return Json{{"code", 0}, {"outVO", std::move(orders)}}.dump();
    }
    static bool IsWaiting() { return UIManager::Instance().IsHasUI(EUIType::NetworkWaiting); }

    Testing::GameServer server;
    SDKPay& pay = SDKPay::Instance();
    // One entry for each OnChargeSuccess event, so a double delivery shows as a second entry.
    std::vector<Box> delivered;
    // Order ids passed to the callback of Pay; it stays empty when no order could be made.
    std::vector<std::string> created;
};

TEST_F(Purchase, GoesFromTheOrderToOneDelivery) {
    Buy();
    AwaitPayResult();
    ASSERT_THAT(created, ElementsAre("order-1"));
    const Json order = server.Requests(Cmd::newAddOrder).at(0);
    // The order type is the number of the box. A listed order is turned back into its box by this
    // number.
    EXPECT_EQ(order["orderType"], 2);
    EXPECT_EQ(order["money"], 6.0);
    EXPECT_EQ(order["productId"], "shop_6box_6");
    EXPECT_EQ(order["subject"], "丰收小礼包");
    // The parameter field is JSON packed into a string, so it needs parsing a second time.
    EXPECT_EQ(Engine::ParseJson(order["parameter"].get<std::string>())["reward"], "60000_600");
    EXPECT_EQ(CountCalls("QueryPaySupport"), 1);
    EXPECT_EQ(CountCalls("Pay"), 1);
    EXPECT_TRUE(Testing::Logged("订单数据 ：signed-order:order-1"));
    EXPECT_EQ(Testing::SentEvent1("gt_join_system")["accessory_name"], "充值下单");

    // The pay result alone delivers nothing.
    Poll(2);
    EXPECT_TRUE(delivered.empty());
    server.MarkPaid("order-1");
    // This runs from second 2 to second 5 and so takes in the second query, due at second 4.
    Poll(3);
    Drain();
    EXPECT_THAT(delivered, ElementsAre(Box::Shop_6box_6));
    EXPECT_TRUE(server.IsDelivered("order-1"));
    // Comparing the whole text fixes the order of the keys as well as their values.
    EXPECT_EQ(server.Requests(Cmd::newmodifyOrder).at(0).dump(),
              R"({"status":2,"id":1,"clientVersion":100,"channelId":1})");
    EXPECT_TRUE(Testing::Logged("更新订单状态成功"));
    EXPECT_FALSE(IsWaiting());
    EXPECT_EQ(CountCalls("OnEventPurchase"), 1);
    const auto steps = Testing::SentEvents("gt_join_system");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].json["accessory_name"], "充值成功");
    EXPECT_EQ(steps[1].json["result_2"], "Shop_6box_6");

    // Polling has stopped, and a listing without the order changes nothing.
    Poll(40);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(Purchase, AnOrderListedTwiceIsDeliveredOnce) {
    Buy();
    AwaitPayResult();
    server.MarkPaid("order-1");
    const Json paid = server.Order("order-1");
    // Replaces the server's own listing with one that holds the same paid order twice.
    server.Answer(Cmd::newrequestOrderList, ListReply({paid, paid}));
    Poll(1.1);
    Drain();
    EXPECT_EQ(delivered.size(), 1u);
    // Both entries are reported to the server although only the first delivers, so the count of
    // updates follows the listings and not the deliveries.
    EXPECT_EQ(server.Requests(Cmd::newmodifyOrder).size(), 2u);

    // Listed again later: told to the server again, and still not delivered twice.
    Testing::RunFor(1.1);
    pay.New_QueryPayOrderStatus();
    Drain();
    EXPECT_EQ(delivered.size(), 1u);
    // Two entries in each of two listings make four updates.
    EXPECT_EQ(server.Requests(Cmd::newmodifyOrder).size(), 4u);
}

// Neither order was made here, so the saved table does not know them at first. The one without a
// product row comes first in the list, which shows that it does not keep the next one from being
// delivered.
TEST_F(Purchase, DeliversAnUnknownPaidOrderAndSkipsOneWithoutAProduct) {
    Testing::ExpectErrors({"paytype 表 key 99", "no paytype row for 99"});
    Json unknown = {{"id", 40}, {"orderId", "elsewhere-1"}, {"status", 2}, {"orderType", 3}, {"money", 12}};
    Json broken = unknown;
    broken["id"] = 41;
    broken["orderId"] = "elsewhere-2";
    broken["orderType"] = 99;
    server.Answer(Cmd::newrequestOrderList, ListReply({broken, unknown}));
    for (int listing = 0; listing < 2; ++listing) {
        pay.New_QueryPayOrderStatus();
        Drain();
        Testing::RunFor(1.1);
    }
    EXPECT_THAT(delivered, ElementsAre(Box::Shop_12Box_12));
    // The order without a product is kept as SENT and is not reported as delivered.
    EXPECT_EQ(pay.SDKPaySaveData.allOrderID().at("elsewhere-2").status, OrderStatusEnum::SENT);
    // The deliverable order is reported once per listing, which makes two.
    EXPECT_EQ(server.Requests(Cmd::newmodifyOrder).size(), 2u);  // Only for the order that was delivered.
    EXPECT_TRUE(pay.isRequestOrderList);
}

// The listener adds 50 orders to the saved table while another order is being delivered. The
// delivery must not depend on references or positions in the table that such growth could make
// invalid.
TEST_F(Purchase, ADeliveryMayAddOrdersAndReportsAnAbsurdPriceInRange) {
    Testing::ExpectErrors({"is out of range"});
    Corvane::EventManager::Instance().AddEventListener(EventDefine::OnChargeSuccess, [this](const Corvane::Args&) {
        for (int i = 0; i < 50; ++i)
            pay.SaveOrderLocal("local-" + std::to_string(i), OrderStatusEnum::WAIT, Box::Shop_Week, "");
    });
    Json listed = {{"id", 40}, {"orderId", "elsewhere-1"}, {"status", 2}, {"orderType", 3}, {"money", 1e12}};
    server.Answer(Cmd::newrequestOrderList, ListReply({listed}));
    pay.New_QueryPayOrderStatus();
    Drain();
    EXPECT_EQ(delivered.size(), 1u);
    // The status of the delivered order still reaches its own entry, and the table holds 50 + 1
    // orders.
    EXPECT_EQ(pay.SDKPaySaveData.allOrderID().at("elsewhere-1").status, OrderStatusEnum::PAID);
    EXPECT_EQ(pay.SDKPaySaveData.allOrderID().size(), 51u);
    EXPECT_EQ(Platform::PublisherBridge::Calls().at(0).name, "OnEventPurchase");
    // A price of 1e12 does not fit an int, so the reported amount is held at the largest int.
    EXPECT_EQ(Platform::PublisherBridge::Calls().at(0).arguments.back(), std::to_string(INT_MAX));
}

TEST_F(Purchase, AnOrderRefusedForComingTooSoonEndsThePayment) {
    Buy();
    AwaitPayResult();
    // Puts the payment under way again with no time passed, so the direct call below comes too
    // soon after the first order. The refusal must clear the flag itself, as no answer will follow
    // to do it.
    pay.SetInPayment(true);
    std::dynamic_pointer_cast<QuendPimaruSDK>(SDKManager::Instance().CurrentQuendSDK())->UpOrdrToServer();
    EXPECT_FALSE(pay.isInPayment);
    EXPECT_EQ(server.Requests(Cmd::newAddOrder).size(), 1u);
}

// The queries fall 1, 4, 9, 19 and 29 seconds after the payment's answer, with gaps of 1, 3, 5, 10
// and 10 seconds. The times in the loop lie a tenth of a second on either side of each.
TEST_F(Purchase, PollsFiveTimesAfterAPaymentThenGivesUp) {
    Buy();
    AwaitPayResult();
    UIManager::Instance().OpenUI<UINetworkWaiting>();
    std::vector<std::size_t> queries;
    for (const double until : {0.9, 1.1, 3.9, 4.1, 8.9, 9.1, 18.9, 19.1, 28.9, 29.1}) {
        static double passed = 0;
        // Poll takes a duration, so the time already polled is subtracted: the step from 0.9 to
        // 1.1 polls for 0.2 seconds.
        Poll(until - passed);
        passed = until;
        Drain();
        queries.push_back(server.Requests(Cmd::newrequestOrderList).size());
    }
    EXPECT_THAT(queries, ElementsAre(0, 1, 1, 2, 2, 3, 3, 4, 4, 5));
    Poll(0.1);
    // -1 means that no polling is under way. A payment's answer sets the count to 0, which starts
    // the schedule.
    EXPECT_EQ(pay.new_pollingtimes, -1);
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("支付未知错误"); }, 1));
    EXPECT_FALSE(IsWaiting());
}

// Queries go out at seconds 0, 10 and 20. The first two fail, the server is healed at second 12,
// and the third brings the list, after which the asking stops.
TEST_F(Purchase, AsksForTheListEveryTenSecondsUntilItHasOne) {
    server.Fail(Cmd::newrequestOrderList);
    std::vector<std::size_t> queries;
    for (int second = 0; second < 25; ++second) {
        pay.Update_GetAllOrederID_WAIT();
        Testing::RunFor(1);
        if (second == 12) server.Heal();
        Drain();
        queries.push_back(server.Requests(Cmd::newrequestOrderList).size());
    }
    EXPECT_EQ(queries.front(), 1u);  // Its stamp starts at 0.
    EXPECT_EQ(queries.at(9), 1u);
    EXPECT_EQ(queries.at(10), 2u);
    EXPECT_EQ(queries.back(), 3u);
    EXPECT_TRUE(pay.isRequestOrderList);
    // Longer than the ten-second gap, so another query would go out here if the list were still
    // wanted.
    Testing::RunFor(11);
    pay.Update_GetAllOrederID_WAIT();
    Drain();
    EXPECT_EQ(server.Requests(Cmd::newrequestOrderList).size(), 3u);
}

TEST_F(Purchase, ASecondRequestWithinASecondIsOnlyLogged) {
    Buy();
    Testing::RunFor(0.5);
    Buy(Box::Shop_Week);
    EXPECT_TRUE(Testing::Logged("Pay 1秒内重复支付了"));
    // The refused request must not replace the box of the payment that is under way.
    EXPECT_EQ(pay.curEIDCSVPaytype, Box::Shop_6box_6);
    AwaitPayResult();
    EXPECT_EQ(CountCalls("QueryPaySupport"), 1);
}

// A gate that measured by the wall clock would see a negative time since the first payment and
// refuse new ones for about a day.
TEST_F(Purchase, AWallClockSetBackDoesNotHoldTheNextPayment) {
    Buy();
    AwaitPayResult();
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::days(1));
    Testing::RunFor(1);
    Buy(Box::Shop_Week);
    EXPECT_FALSE(Testing::Logged("Pay 1秒内重复支付了"));
    EXPECT_EQ(pay.curEIDCSVPaytype, Box::Shop_Week);
    AwaitPayResult();
    EXPECT_EQ(CountCalls("QueryPaySupport"), 2);
}

// Without a publisher the delivery happens inside the call to Pay, so no waiting is needed. No
// server order exists to give an id, and the saved order goes under the name of the box.
TEST_F(Purchase, WithoutAPublisherIsDeliveredAtOnce) {
    SDKManager::Instance().CurrentQuendSDK(std::make_shared<QuendNoneSDK>());
    Buy(Box::Shop_Week);
    EXPECT_THAT(delivered, ElementsAre(Box::Shop_Week));
    const OrderData& order = pay.SDKPaySaveData.allOrderID().at("Shop_Week");
    EXPECT_EQ(order.status, OrderStatusEnum::WAIT);
    EXPECT_EQ(order.money, 12);
    EXPECT_TRUE(server.Requests(Cmd::newAddOrder).empty());
}

TEST_F(Purchase, ACancelledPaymentTipsAndStillPolls) {
    Testing::ExpectErrors({"pimaru渠道重新登录"});
    Script().payResult = {60001, "用户取消"};
    Buy();
    AwaitPayResult();
    EXPECT_FALSE(IsWaiting());
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("60001用户取消"); }, 1));
    EXPECT_EQ(Testing::SentEvents("gt_join_system").at(1).json["result_3"], "60001用户取消");
    // The polling is set to start although the answer was a cancel, so an order that the server
    // lists as paid would still be found.
    EXPECT_EQ(pay.new_pollingtimes, 0);
}

// On Android the code alone decides: 0 is a success, 60001 and -204 are cancels, and 5 is a
// failure. On iOS code 0 needs a message that reports success as well, so "done" fails, and the
// cancel code is 704.
TEST_F(Purchase, ThePublishersAnswerDecidesTheResult) {
    struct Case {
        channelEnum channel;
        int code;
        std::string message;
        PayResult result;
    };
    const Case cases[] = {
        {channelEnum::android, 0, "whatever", PayResult::success},
        {channelEnum::android, 60001, "", PayResult::cancel},
        {channelEnum::android, -204, "", PayResult::cancel},
        {channelEnum::android, 5, "", PayResult::fail},
        {channelEnum::ios, 0, "Pay SUCCESS", PayResult::success},
        {channelEnum::ios, 0, "done", PayResult::fail},
        {channelEnum::ios, 704, "", PayResult::cancel},
        {channelEnum::ios, 10006, "", PayResult::fail},
    };
    Login::Instance().loginSuccess = true;
    QuendSDKBase& channel = SDKManager::Instance().Current();
    for (const Case& row : cases) {
        AppManager::channelID = row.channel;
        // Starts empty for each row, so a callback that gives no answer fails the comparison
        // instead of matching the row before.
        std::optional<PayResult> result;
        channel.acResult = [&](PayResult answer, const std::string& code, const std::string&) {
            result = answer;
            EXPECT_EQ(code, std::to_string(row.code));
        };
        QuendPimaruSDK::VexaPayCallback().OnPayResult("", row.code, row.message);
        EXPECT_EQ(result, row.result) << row.code << " " << row.message;
    }
}

TEST_F(Purchase, AnOrderThatCannotBeMadeEndsThePayment) {
    Testing::ExpectErrors({"malformed JSON", "the new order is missing"});
    // Each fault goes with the tip that the player should see. An empty text means that no tip is
    // checked. The last two answers each lack one half of an order, the payload or the id, and
    // either half alone is refused.
    const std::pair<std::function<void()>, std::string> faults[] = {
        {[&] { server.Fail(Cmd::newAddOrder); }, "网络连接失败,请稍后再试!"},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":7,"errMsg":"订单太多"})"); }, "订单太多"},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":0,"outVO":)"); }, ""},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":0})"); }, ""},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":0,"outVO":{}})"); }, "下单失败"},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":0,"outVO":{"orderId":"order-9"}})"); }, "下单失败"},
        {[&] { server.Answer(Cmd::newAddOrder, R"({"code":0,"outVO":{"external_order_payload":"signed-order:9"}})"); },
         "下单失败"},
    };
    for (const auto& [fault, tip] : faults) {
        fault();
        // Goes past the one-second gate, which would otherwise only log the next request and leave
        // the fault untried.
        Testing::RunFor(5);
        Buy();
        AwaitPayResult();
        Drain();
        EXPECT_FALSE(IsWaiting()) << tip;
        // The publisher must not be asked for money when there is no complete order, and nothing
        // may be saved for it.
        EXPECT_EQ(CountCalls("Pay"), 0);
        EXPECT_TRUE(created.empty()) << tip;
        EXPECT_TRUE(pay.SDKPaySaveData.allOrderID().empty()) << tip;
        if (!tip.empty()) {
            EXPECT_TRUE(Testing::RunUntil([&] { return Testing::ShowsText(tip); }, 5)) << tip;
        }
    }
}

// The product is looked up before the order is sent, so the server hears nothing of this box.
TEST_F(Purchase, ABoxWithoutAProductEndsThePayment) {
    Testing::ExpectErrors({"paytype 表 key 99", "no paytype row for 99"});
    Buy(static_cast<Box>(99));
    AwaitPayResult();
    EXPECT_FALSE(IsWaiting());
    EXPECT_TRUE(server.Requests(Cmd::newAddOrder).empty());
}

TEST_F(Purchase, WhenPayingIsImpossibleTheGameLogsInAgain) {
    Testing::ExpectErrors({"pimaru渠道重新登录"});
    Script().canPay = false;
    Login::Instance().loginSuccess = false;
    Buy();
    AwaitPayResult();
    EXPECT_FALSE(IsWaiting());
    EXPECT_TRUE(Testing::Logged("pimaru渠道重新登录"));
    // The first event belongs to the start of the payment, and the second carries the reason why
    // it ended.
    EXPECT_EQ(Testing::SentEvents("gt_join_system").at(1).json["result_3"],
              "[无法支付]错误代码：-1  错误信息：pay not supported");
    EXPECT_TRUE(server.Requests(Cmd::newAddOrder).empty());
}

TEST_F(Purchase, NoUploadWhileAPaymentIsUnderWay) {
    ServerCtrl::Instance().AddServerState(ServerCtrl::ServerState::LoginSuccess, {LoginData("ann")});
    ASSERT_TRUE(Await([] { return Testing::Logged("baseRecord "); }));
    Testing::RunFrames(2);
    // Draining first makes sure that an upload already sent has arrived before it is counted.
    const auto uploads = [&] {
        Drain();
        return server.Requests(Cmd::saveGameRecord).size();
    };
    pay.SetInPayment(true);
    AppManager::Instance->UploadRecord(true);
    EXPECT_EQ(uploads(), 0u);
    // The same call now uploads, which shows that the payment alone held it back before.
    pay.SetInPayment(false);
    AppManager::Instance->UploadRecord(true);
    EXPECT_EQ(uploads(), 1u);
}

TEST_F(Purchase, NoLogLineHoldsThePayKeyOrTheToken) {
    VexaPimaruChina::Require().PAY_KEY = "pay-key-9f2c";
    bool loggedIn = false;
    // Logs in first so that the user's token has passed through the game before the log is
    // searched.
    Login::Instance().OnSlientLogin(
        [&](bool ok, const std::optional<LoginData>&, const Corvane::Args&) { loggedIn = ok; });
    ASSERT_TRUE(Await([&] { return loggedIn; }));
    Buy();
    AwaitPayResult();
    server.MarkPaid("order-1");
    Poll(2);
    Drain();
    // Called directly so that the signing code has run with the key set above.
    pay.BuildSignAndPayload("ann", "丰收小礼包", 6, "shop_6box_6", "");
    // Without a complete purchase, a log free of both texts would prove nothing.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_FALSE(Testing::Logged("pay-key-9f2c"));
    EXPECT_FALSE(Testing::Logged(Script().user.token));
}

// The box costs 6, and the tickets are 6 divided by the worth, rounded up: 6 / 300 gives 1, 6 / 6
// gives 1, 6 / 3 gives 2 and 6 / 5.99 gives 2. They are added to the one ticket already in the
// reward.
TEST(NoAdsTicket, IsWorthThePriceRoundedUp) {
    Testing::StartGame();
    SDKPayCallBackAction& action = SDKPayCallBackAction::Instance();
    for (const auto& [worth, tickets] : {std::pair{300.0f, 1}, {6.0f, 1}, {3.0f, 2}, {5.99f, 2}}) {
        action.ConversionValue = worth;
        SDKPayCallBackAction::Reward reward{{EIDCSVItem::NoAdsTicket, 1}};
        action.AddNoAdsTicket(Box::Shop_6box_6, reward);
        EXPECT_EQ(reward.at(EIDCSVItem::NoAdsTicket), 1 + tickets) << worth;
    }
}

}  // namespace
