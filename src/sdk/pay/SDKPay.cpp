/*
 * Carries a purchase from the request to the delivery. Pay hands it to the channel's publisher or,
 * without one, delivers it at once. A publisher's success does not deliver anything: polling asks
 * the server for the orders awaiting delivery, and each listed order not yet marked PAID is
 * delivered, marked and reported back. The orders in SDKPaySaveData are the shared state, and
 * their PAID mark prevents a second delivery. Both Update methods need regular calls, as they only
 * compare times and return.
 */
#include "sdk/pay/SDKPay.h"

#include <cmath>
#include <limits>

#include "app/AppManager.h"
#include "config/tables/Tables.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveDataGame.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerManager.h"
#include "sdk/SDKManager.h"
#include "sdk/analytics/SDKBuryingPoint.h"
#include "sdk/pay/SDKPayCallBackAction.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "ui/UIManager.h"
#include "ui/messages/MessageManager.h"

using Engine::Json;

namespace {

// One tick is 100 nanoseconds, so 1.5 seconds are 15,000,000 ticks.
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr int PaySystem = 110002;
constexpr auto PayScene = SDKBuryingPoint::Scene::Explore;

// Ticks of real time, which setting the wall clock does not move.
std::int64_t Now() {
    return std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(Engine::Clock::RealTime())).count();
}

void CloseWaiting() { UIManager::Instance().CloseUI(EUIType::NetworkWaiting); }

// The steps in use are 1 for placing the order, 2 for a delivery, and 3 for a payment that was
// cancelled or failed.
void SendPayStep(int step, std::string_view stepName, std::string_view stepText, std::string_view result_2,
                 std::string_view result_3 = "") {
    SDKBuryingPoint::Send_gt_join_system(PaySystem, "充值", step, stepName, stepText, result_2, result_3, PayScene);
}

// What the publisher's purchase report takes: the server's price in whole units.
int WholeAmount(double money) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Converting a double that does not fit into an int is undefined, so the range is checked
    // first. NaN needs its own test because every comparison with it is false. It becomes 0, other
    // values go to the nearest limit, and a normal 6.99 becomes 6.
    if (std::isnan(money) || money < lowest || money > highest) {
        Logger::LogErrorFormat("order money {0} is out of range", money);
        return std::isnan(money) ? 0 : static_cast<int>(std::clamp(money, lowest, highest));
    }
    return static_cast<int>(money);
}

}  // namespace

void RequestOrder::Read(const Json& json) {
    Engine::ReadMembers read{json};
    read("errMsg", errMsg);
    read("code", code);
    // A reply without an order leaves outVO as it was. Malformed content can throw, which the
    // caller catches.
    if (const Json* order = Engine::FindMember(json, "outVO")) outVO = Engine::JsonAs<OrderData>(*order);
}

void RequestOrderList::Read(const Json& json) {
    Engine::ReadMembers read{json};
    read("outVO", outVO);
    read("errMsg", errMsg);
    read("code", code);
}

// The wait before the next query, in seconds, by the number of queries already sent. Counted from
// the start of polling, the five queries come after 1, 4, 9, 19 and 29 seconds at the earliest.
int SDKPay::new_pollingtimes_duration() const {
    switch (new_pollingtimes) {
        case 1: return 3;
        case 2: return 5;
        case 3:
        case 4: return 10;
        default: return new_pollingtimes <= 0 ? 1 : 999'999'999;
    }
}

// Grows by ten seconds for every two counts after the first three: counts 0 to 2 give 10, 3 and 4
// give 20, and 11 or more give 60.
int SDKPay::allOrderID_wait_Time() const {
    for (const auto& [below, seconds] : {std::pair{3, 10}, {5, 20}, {7, 30}, {9, 40}, {11, 50}}) {
        if (allOrderID_wait_Count < below) return seconds;
    }
    return 60;
}

void SDKPay::Pay(EIDCSVPaytype payType, OrderCallback resultCallback, std::optional<Json> json) {
    // A second request within one second is dropped without calling its callback. Only accepted
    // requests move the time, so repeated taps do not extend the block.
    if (lastPayTime && Now() - *lastPayTime < TicksPerSecond) {
        Logger::Log("Pay 1秒内重复支付了");
        return;
    }
    lastPayTime = Now();
    curEIDCSVPaytype = payType;
    orderResultCallback = std::move(resultCallback);
    orderParameter = json ? std::move(*json) : Json::object();

    if (SDKManager::Instance().Current().currentSDK() != CurrentSDKEnum::none) {
        QueryPaySupport();
        return;
    }
    // Without a publisher the purchase is delivered at once.
    orderParameter["reward"] = GetCsvPaytype(payType)->reward;
    const std::string parameter = Engine::WriteJson(orderParameter);
    // The type's name serves as the order id, so another purchase of the same type replaces this
    // entry.
    SaveOrderLocal(Engine::EnumName(payType), OrderStatusEnum::WAIT, payType, parameter);
    PaySucces_CallBack_Editor(payType, parameter);
}

void SDKPay::QueryPaySupport() {
    SendPayStep(1, "充值下单", "记录充值下单操作", Engine::EnumName(curEIDCSVPaytype));
    // Set before the call, because the channel may answer from inside Pay; set afterwards, the
    // flag would stay up with nothing left to clear it.
    isInPayment = true;
    try {
        SDKManager::Instance().Current().Pay(
            curEIDCSVPaytype, nullptr,
            [this](QuendSDKBase::PayResult result, const std::string& errorCode, const std::string& errorMsg) {
                OnPayResult(result, errorCode, errorMsg);
            });
    } catch (const std::exception& error) {
        Logger::LogException(error);
        // No result will follow an exception, so the flag and the waiting screen have to be
        // released here.
        AbortPayment();
    }
}

void SDKPay::AbortPayment() {
    isInPayment = false;
    CloseWaiting();
}

void SDKPay::OnPayResult(QuendSDKBase::PayResult result, const std::string& errorCode, const std::string& errorMsg) {
    // Polling starts after a cancelled or failed payment too, so an order that the server lists
    // all the same is still delivered. After a failure the waiting screen stays until a delivery
    // or the end of polling closes it.
    Start_New_pollingtimes();
    isInPayment = false;
    if (result == QuendSDKBase::PayResult::success) return;  // Delivery waits for the server's list.
    SendPayClosed(PayTypeNameOfOrder(curOrderIDData), errorCode + errorMsg);
    if (result == QuendSDKBase::PayResult::cancel) {
        MessageManager::Instance().AddTips(errorCode + errorMsg);
        CloseWaiting();
    }
}

void SDKPay::SendPayClosed(std::string_view result_2, std::string_view result_3) {
    SendPayStep(3, "充值关闭", "记录充值关闭操作（包括取消和失败）", result_2, result_3);
}

std::string SDKPay::PayTypeNameOfOrder(const std::string& orderId) {
    const auto& orders = SDKPaySaveData.allOrderID();
    const auto order = orders.find(orderId);
    // An order that was never stored has no type of its own, so the type of the current payment
    // stands in.
    return Engine::EnumName(order != orders.end() ? order->second.orderType : curEIDCSVPaytype);
}

void SDKPay::Start_New_pollingtimes() {
    // Zero starts a new round, and the time set here makes even the first query wait one second.
    new_pollingtimes = 0;
    new_lastPollingTime = Now();
}

// The counter is negative while polling is idle and otherwise holds the number of queries sent.
// Nothing is asked during a payment, and the first call after the fifth query ends the round.
void SDKPay::Update_QueryPayOrderStatus() {
    if (isInPayment || new_pollingtimes < 0) return;
    if (new_pollingtimes >= 5) {
        new_pollingtimes = -1;
        // The message appears only if the player is still waiting; a cancelled payment has already
        // closed that screen.
        if (UIManager::Instance().IsHasUI(EUIType::NetworkWaiting)) MessageManager::Instance().AddTips("支付未知错误");
        CloseWaiting();
        return;
    }
    if (Now() - new_lastPollingTime < new_pollingtimes_duration() * TicksPerSecond) return;
    new_lastPollingTime = Now();
    ++new_pollingtimes;
    New_QueryPayOrderStatus();
}

// Asks for the list every ten seconds until one reply has been read, which finds orders left over
// from earlier payments. With no earlier request on record it asks at once.
void SDKPay::Update_GetAllOrederID_WAIT() {
    if (isRequestOrderList || (laskGetAllOrederID_WAIT && Now() - *laskGetAllOrederID_WAIT < 10 * TicksPerSecond)) {
        return;
    }
    laskGetAllOrederID_WAIT = Now();
    New_QueryPayOrderStatus();
}

void SDKPay::New_QueryPayOrderStatus() {
    Logger::Log("New_QueryPayOrderStatus 查询代发货订单列表");
    ServerManager::Instance().NewrequestOrderList(
        [this](bool success, const std::string& reply) { OnOrderList(success, reply); });
}

void SDKPay::OnOrderList(bool success, const std::string& reply) {
    if (!success) return;
    RequestOrderList list;
    try {
        list = Engine::JsonAs<RequestOrderList>(Engine::ParseJson(reply));
    } catch (const std::exception& error) {
        Logger::LogError(Engine::EscapeControls(error.what()));
        return;
    }
    if (list.code != 0) {
        MessageManager::Instance().AddTips(list.errMsg);
    } else {
        for (OrderData& listed : list.outVO) {
            try {
                auto& orders = SDKPaySaveData.allOrderID();
                if (!orders.contains(listed.orderId)) {
                    // Stored as SENT whatever status the server gave, so that the call below
                    // delivers it. An order already stored keeps its local status, and a PAID one
                    // is not delivered again.
                    listed.status = OrderStatusEnum::SENT;
                    orders.emplace(listed.orderId, listed);
                }
                New_UpdateOrderStatuAndUpServer(OrderStatusEnum::PAID, listed.orderId);
            } catch (const std::exception& error) {
                Logger::LogError(Engine::EscapeControls(error.what()));
            }
        }
    }
    // Ends the ten-second requests until ClearData. A failed or unreadable reply returns earlier
    // and leaves them running.
    isRequestOrderList = true;
}

void SDKPay::New_UpdateOrderStatuAndUpServer(OrderStatusEnum status, const std::string& order_no) {
    auto& orders = SDKPaySaveData.allOrderID();
    const auto found = orders.find(order_no);
    if (found == orders.end()) return;
    // The awaited order has arrived, so the polling round ends.
    new_pollingtimes = -1;

    // A copy, because the listeners of the delivery may change the stored orders while it is still
    // in use.
    const OrderData order = found->second;
    if (order.status != OrderStatusEnum::PAID) {
        // Everything that can fail comes first, so that an order is either delivered and marked, or neither.
        const PayProduct product = GetProduct(order.orderType);
        const int amount = WholeAmount(order.money);
        // Marked before the delivery, so a nested call for the same order finds it PAID and does
        // not deliver it twice.
        orders.at(order_no).status = OrderStatusEnum::PAID;
        PaySucces_CallBack(order);
        // A report that fails must not keep the server from hearing of the delivery.
        try {
            SDKManager::Instance().OnEventPurchase(Engine::EnumName(order.orderType), product.name, product.productId,
                                                   1, "支付渠道", "CN", false, amount);
            SendPayStep(2, "充值成功", "记录充值成功操作", Engine::EnumName(order.orderType));
            SDKManager::Instance().Current().SendSuccess(order_no);
        } catch (const std::exception& error) {
            Logger::LogException(error);
        }
    }
    // The listeners of the delivery may have added orders, so the order is looked up again.
    SDKPaySaveData.allOrderID().at(order_no).status = status;
    CloseWaiting();

    // Also sent for an order that was delivered before: if the server still lists it, the earlier
    // report may not have arrived.
    ServerManager::Instance().NewmodifyOrder(
        static_cast<int>(status), order.id, [](bool success, const std::string& reply) {
            if (!success) return;
            try {
                const auto answer = Engine::JsonAs<RequestOrder>(Engine::ParseJson(reply));
                if (answer.code != 0) {
                    Logger::LogWarning("更新订单状态失败");
                    MessageManager::Instance().AddTips(answer.errMsg);
                    return;
                }
                Logger::LogWarning("更新订单状态成功");
                // Reached only when the server has accepted the status with code 0; the save is
                // then written and the record uploaded.
                SaveGameController::Instance().SaveGame(true);
                if (AppManager::Instance) AppManager::Instance->UploadRecord(true);
            } catch (const std::exception& error) {
                Logger::LogWarning("更新订单状态" + Engine::EscapeControls(error.what()));
            }
        });
}

void SDKPay::SaveOrderLocal(const std::string& orderID, OrderStatusEnum status, EIDCSVPaytype orderType,
                            const std::string& parameter) {
    // The price is taken from the tables at this moment, so a missing row throws before anything
    // is stored.
    OrderData order(orderID, status, PlayeData::Instance().Uid, orderType, static_cast<int>(AppManager::channelID),
                    GetCurEIDCSVPaytypeMoney(orderType), parameter);
    SDKPaySaveData.allOrderID().insert_or_assign(orderID, std::move(order));
}

void SDKPay::PaySucces_CallBack(const OrderData& order) {
    Logger::LogWarning("PaySucces_CallBack  +" + Engine::WriteJson(order.Write()));
    SDKPayCallBackAction::Instance().PaySucces_CallBack(order.orderType, order.parameter);
}

void SDKPay::PaySucces_CallBack_Editor(EIDCSVPaytype payType, const std::string& parameter) {
    Logger::Log("PaySucces_CallBack  +" + Engine::EnumName(payType));
    SDKPayCallBackAction::Instance().PaySucces_CallBack(payType, parameter);
}

// Throws instead of returning null, so callers can use the row unchecked.
std::shared_ptr<const CSVPaytype> SDKPay::GetCsvPaytype(EIDCSVPaytype payType) {
    auto row = CSVPaytype::GetPaytype(payType);
    if (!row) throw std::runtime_error("no paytype row for " + Engine::EnumName(payType));
    return row;
}

// Takes two lookups: the purchase box names a row in the iOS or the Android table, and that row
// holds price, name and product id. Either one missing throws, which the delivery relies on to
// stop before it marks the order.
PayProduct SDKPay::GetProduct(EIDCSVPaytype payType) {
    const auto box = GetCsvPaytype(payType);
    const auto product = [](const auto& row) {
        if (!row) throw std::runtime_error("no product row for a purchase box");
        return PayProduct{row->price, row->name, row->productId, row->explain, row->money};
    };
    return AppManager::channelID == channelEnum::ios ? product(CSVIosPayType::GetIosPayType(box->iosType))
                                                     : product(CSVAndroidPayType::GetAndroidPayType(box->androidType));
}

std::string SDKPay::GetCurEIDCSVPaytypeMoney_str(EIDCSVPaytype payType) {
    return std::to_string(GetCurEIDCSVPaytypeMoney(payType));
}

SDKPay::Reward SDKPay::GetCSVPaytypeReward(EIDCSVPaytype payType) {
    GetCsvPaytype(payType);
    return {};
}

SDKPay::Reward SDKPay::GetCSVPaytypeReward(const std::string& parameter) {
    Logger::LogWarning("GetCSVPaytypeReward  转换奖品" + Engine::EscapeControls(parameter));
    const Json json = Engine::ParseJson(parameter);
    Logger::LogWarning("  转换奖品成功");
    const Json* reward = Engine::FindMember(json, "reward");
    Logger::LogWarning("  rewardStr " + Engine::EscapeControls(reward ? Engine::JsonText(*reward) : std::string()));
    return {};
}

std::string SDKPay::BuildSignAndPayload(const std::string& openId, const std::string& subject, int totalAmount,
                                        const std::string& productId, const std::string& expandParam) {
    return VexaPimaruChina::Require().BuildSignAndPayload(openId, subject, totalAmount, productId, expandParam);
}

void SDKPay::QueryPayOrderStatus(const std::string& externalOrderNo) {
    VexaPimaruChina::Require().QueryPayOrderStatus(
        PlayeData::Instance().OpenId(), externalOrderNo, externalOrderNo,
        [](bool, const std::string&, const std::string&) { Logger::LogError("QueryPayOrderStatusAction  废弃"); });
}

void SDKPay::SaveData(SaveDataGame& save) {
    // Runs before the copy, so that whatever it changes in the data also reaches the save.
    SDKPaySaveData.SaveallOrderIDList();
    save.SDKPaySaveData = SDKPaySaveData;
}

// Replaces all stored orders, and with them the PAID marks that decide whether a listed order is
// delivered.
void SDKPay::LoadData(const SaveDataGame& save) { SDKPaySaveData = save.SDKPaySaveData; }

// Returns polling to idle and allows the list requests again, the first of them ten seconds from
// now because the last request is set to the present. The one-second block in Pay is not reset.
void SDKPay::ClearData() {
    lastPollingTime = 0;
    new_pollingtimes = -1;
    allOrderID_wait_Count = 0;
    isInPayment = false;
    isRequestOrderList = false;
    laskGetAllOrederID_WAIT = Now();
    curOrderIDData.clear();
    curEIDCSVPaytype = EIDCSVPaytype::Test_Test_1;
    orderResultCallback = nullptr;
    SDKPaySaveData = {};
}
