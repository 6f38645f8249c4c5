// The pay half of the publisher channel: order creation on the game server and the publisher's pay answers.
#include <algorithm>
#include <array>

#include "app/AppManager.h"
#include "config/tables/Tables.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/server/ServerManager.h"
#include "save/sync/Login.h"
#include "save/sync/ServerCtrl.h"
#include "sdk/SDKManager.h"
#include "sdk/channel/QuendPimaruSDK.h"
#include "sdk/pay/SDKPay.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "ui/UIManager.h"
#include "ui/messages/MessageManager.h"

namespace {

using PayResult = QuendSDKBase::PayResult;

void CloseWaiting() { UIManager::Instance().CloseUI(EUIType::NetworkWaiting); }

// After a refusal while the channel's login had failed, the game logs in again.
void LogInAgainIfNeeded() {
    if (Login::Instance().loginSuccess) return;
    Logger::LogError("pimaru渠道重新登录");
    // Lowered before the new run starts, so that the run does not begin with the flag of the
    // earlier login still raised.
    Login::Instance().loginWaiting = false;
    ServerCtrl::Instance().RunLogin();
    UIManager::Instance().CloseAllUI(UIManager::UICloseType::Normal);
}

// Ends a payment that was refused before an order existed, without calling acResult. The report
// reads the current pay type first, and only then is isInPayment lowered.
void CannotPay(int errorCode, const std::string& errorMsg, bool logInAgain) {
    CloseWaiting();
    MessageManager::Instance().AddTips(errorMsg);
    if (logInAgain) LogInAgainIfNeeded();
    SDKPay& pay = SDKPay::Instance();
    SDKPay::SendPayClosed(Engine::EnumName(pay.curEIDCSVPaytype),
                          Engine::Format("[无法支付]错误代码：{0}  错误信息：{1}", errorCode, errorMsg));
    pay.isInPayment = false;
}

void AnswerPay(PayResult result, int errorCode, const std::string& errorMsg) {
    // The publisher's pay callbacks hold no channel, so the answer goes to the one that is current
    // now. Without a channel or a receiver the result is dropped.
    const auto& channel = SDKManager::Instance().CurrentQuendSDK();
    if (channel && channel->acResult) {
        const auto answer = channel->acResult;  // The answer may start another payment.
        answer(result, std::to_string(errorCode), errorMsg);
    }
}

// These codes count as the player's own cancel on iOS. Both ends of the range belong to it: 10005
// is a cancel, 10006 a failure.
bool IsIosCancel(int code) { return code == 2 || code == 704 || (code >= 10000 && code <= 10005); }

// On iOS a success code is not enough; the message must also contain "success" in any letter case.
// "Pay Success" passes, while an empty message turns the result into a failure.
PayResult IosSuccess(const std::string& errorMsg) {
    Logger::Log("成功");
    return Engine::ToLower(errorMsg).find("success") != std::string::npos ? PayResult::success : PayResult::fail;
}

// The publisher allows the payment: the order goes to the game server through the current channel.
void PlaceTheOrder() {
    // UpOrdrToServer belongs to QuendPimaruSDK, so the cast has to succeed first. A null channel
    // or one of another type gives a null pointer, and the payment is aborted instead of staying
    // open.
    if (const auto channel = std::dynamic_pointer_cast<QuendPimaruSDK>(SDKManager::Instance().CurrentQuendSDK())) {
        channel->UpOrdrToServer();
    } else {
        Logger::LogError("curPayment Error 转换失败");
        SDKPay::Instance().AbortPayment();
    }
}

}  // namespace

// A payment runs in stages. The receivers are stored, the publisher is asked whether this amount
// may be paid, and its consent leads through PlaceTheOrder to UpOrdrToServer. The server's reply
// then opens the publisher's payment, whose result reaches acResult through AnswerPay.
void QuendPimaruSDK::Pay(EIDCSVPaytype payType, PayCallback pay, PayResultCallback result) {
    acPay = std::move(pay);
    acResult = std::move(result);
    VexaPimaruChina::Require().QueryPaySupport(SDKPay::GetCurEIDCSVPaytypeMoney(payType),
                                               std::make_shared<VexaPaySupportCallback>());
}

void QuendPimaruSDK::SendSuccess(const std::string&) { Logger::Log("PimaruPayment SendSuccess "); }

// Creates the order on the game server and, after a good reply, opens the publisher's payment with
// the payload from that reply. A failure at any stage ends in AbortPayment, so that the payment
// does not stay open.
void QuendPimaruSDK::UpOrdrToServer() {
    SDKPay& pay = SDKPay::Instance();
    // This try guards building and sending the order. The reply may be handled after the method
    // has returned, where this catch no longer applies, so the lambda has a try of its own.
    try {
        const EIDCSVPaytype payType = pay.curEIDCSVPaytype;
        pay.orderParameter["reward"] = SDKPay::GetCsvPaytype(payType)->reward;
        const PayProduct product = SDKPay::GetProduct(payType);
        ServerManager::Instance().NewAddOrder(
            static_cast<int>(payType), static_cast<float>(product.money), "", product.productId, product.name,
            Engine::WriteJson(pay.orderParameter), [](bool success, const std::string& reply) {
                // The lambda captures nothing and fetches the singleton again, so the reply does
                // not depend on this channel still existing.
                SDKPay& pay = SDKPay::Instance();
                if (!success) {
                    MessageManager::Instance().AddTips("网络连接失败,请稍后再试!");
                    pay.AbortPayment();
                    return;
                }
                try {
                    const auto answer = Engine::JsonAs<RequestOrder>(Engine::ParseJson(reply));
                    // Only code 0 goes on. With any other code the server's own message is shown
                    // to the player.
                    if (answer.code != 0) {
                        MessageManager::Instance().AddTips(answer.errMsg);
                        pay.AbortPayment();
                        return;
                    }
                    // Thrown for the catch below, so that a reply with code 0 but no order aborts
                    // in the same way as unreadable JSON.
                    if (!answer.outVO) throw Engine::FormatError("the new order is missing");
                    const OrderData& order = *answer.outVO;
                    // An order without its id or its payload could be neither paid nor delivered.
                    if (order.orderId.empty() || order.external_order_payload.empty()) {
                        MessageManager::Instance().AddTips("下单失败");
                        pay.AbortPayment();
                        return;
                    }
                    // The caller learns the id before the order is recorded and before the
                    // publisher's payment opens. The callback is copied because it may replace the
                    // field while it runs.
                    if (pay.orderResultCallback) {
                        const auto callback = pay.orderResultCallback;
                        callback(order.orderId);
                    }
                    auto& orders = pay.SDKPaySaveData.allOrderID();
                    // emplace never overwrites. For an id that is already present, second is
                    // false, the recorded order stays as it was, and the throw aborts before the
                    // publisher is asked to charge.
                    if (!orders.emplace(order.orderId, order).second) {
                        throw std::invalid_argument("the order " + order.orderId + " exists already");
                    }
                    // Set before the publisher's payment opens, so that an answer arriving during
                    // that call already finds the current order.
                    pay.curOrderIDData = order.orderId;
                    Logger::Log("订单数据 ：" + Engine::EscapeControls(order.external_order_payload));
                    VexaPimaruChina::Require().Pay(order.external_order_payload, std::make_shared<VexaPayCallback>());
                } catch (const std::exception& error) {
                    Logger::LogError(Engine::EscapeControls(error.what()));
                    pay.AbortPayment();
                }
            });
    } catch (const std::exception& error) {
        Logger::LogError(Engine::EscapeControls(error.what()));
        pay.AbortPayment();
    }
}

void QuendPimaruSDK::VexaPaySupportCallback::OnResponse(bool isCanPay, int errorCode, const std::string& errorMsg) {
    Logger::LogWarningFormat(" 错误代码：{0}  错误信息：{1} isCanPay：{2}", errorCode, Engine::EscapeControls(errorMsg),
                             isCanPay);
    if (!isCanPay) {
        // This answer also repeats a login that had not succeeded; the iOS answer below passes
        // false and leaves the login alone.
        CannotPay(errorCode, errorMsg, true);
        return;
    }
    PlaceTheOrder();
}

void QuendPimaruSDK::VexaPaySupportCallback::iOSIsCanPayResult(bool isCanPay, int errorCode,
                                                               const std::string& errorMessage) {
    Logger::LogWarningFormat("是否可以支付 ：{0}   错误代码：{1}  错误信息：{2}", isCanPay, errorCode,
                             Engine::EscapeControls(errorMessage));
    if (!isCanPay) {
        CannotPay(errorCode, errorMessage, false);
        return;
    }
    PlaceTheOrder();
}

void QuendPimaruSDK::VexaPayCallback::OnPayResult(const std::string&, int errorCode, const std::string& errorMsg) {
    Logger::LogWarningFormat("OnPayResult 错误代码：{0}  错误信息：{1}", errorCode, Engine::EscapeControls(errorMsg));
    const bool isIos = AppManager::channelID == channelEnum::ios;
    // Code 0 settles the matter except on iOS, where the message is checked as well. For other
    // codes each platform has its own set of cancels, and whatever is not in it counts as a
    // failure.
    if (errorCode == 0) {
        AnswerPay(isIos ? IosSuccess(errorMsg) : PayResult::success, errorCode, errorMsg);
        return;
    }
    PayResult result = PayResult::fail;
    if (isIos) {
        Logger::Log("支付失败  开启轮询");
        if (IsIosCancel(errorCode)) result = PayResult::cancel;
    } else if (errorCodeClose_Android.contains(errorCode)) {
        result = PayResult::cancel;
    }
    AnswerPay(result, errorCode, errorMsg);
    // Runs after the receiver has its result, because a new login also closes the open windows.
    LogInAgainIfNeeded();
}

void QuendPimaruSDK::VexaPayCallback::iOSPayResult(const std::string& jsonStr, const std::string& externalOrderPayload,
                                                   int errorCode, const std::string& errorMsg) {
    Logger::LogWarningFormat("[zhifu] iOSPayResult errorCode:{0}  errorMsg:{1}", errorCode,
                             Engine::EscapeControls(errorMsg));
    Logger::LogWarning("[zhifu] jsonStr:" + Engine::EscapeControls(jsonStr));
    Logger::LogWarning("[zhifu] externalOrderPayload:" + Engine::EscapeControls(externalOrderPayload));
    // The outcome is taken from the ResultType member of the JSON; errorCode is only logged and
    // passed on. If the JSON cannot be parsed or lacks the member, the text stays empty and cannot
    // count as success.
    std::string resultType;
    if (const auto json = Engine::TryParseJson(jsonStr)) {
        if (const Engine::Json* member = Engine::FindMember(*json, "ResultType"))
            resultType = Engine::JsonText(*member);
    }
    Logger::LogWarning("[zhifu] ResultType" + Engine::EscapeControls(resultType));
    if (resultType == "0") {
        AnswerPay(IosSuccess(errorMsg), errorCode, errorMsg);
        return;
    }
    Logger::Log("支付失败  开启轮询");
    // A text that is not a number yields no code and is a failure. "704" gives a cancel, "3" a
    // failure.
    const auto code = Engine::TryParse<int>(resultType);
    AnswerPay(code && IsIosCancel(*code) ? PayResult::cancel : PayResult::fail, errorCode, errorMsg);
}

// The payment stopped before it opened, so the waiting window and isInPayment are cleared here
// directly and AnswerPay is not used.
void QuendPimaruSDK::VexaPayCallback::iOSBeforePayFail(int errorCode, const std::string& errorMsg) {
    CloseWaiting();
    SDKPay::Instance().isInPayment = false;
    Logger::Log("支付过程结束   开启轮询");
    const std::string warning = Engine::Format("iOSBeforePayFail 错误代码：{0}  错误信息：{1}", errorCode, errorMsg);
    Logger::LogWarning(Engine::EscapeControls(warning));
    SDKPay::SendPayClosed(warning, "");
    MessageManager::Instance().AddTips(std::to_string(errorCode) + errorMsg);
}

// False means that the message contains one of the ErrorMsgs entries, at any position but in the
// same letter case. An empty message passes without a search.
bool QuendPimaruSDK::VexaPayCallback::CheckErrorMsg(const std::string& errorMsg) const {
    if (errorMsg.empty()) return true;
    for (const std::string& entry : ErrorMsgs) {
        if (errorMsg.find(entry) != std::string::npos) {
            Logger::LogFormat("[CheckErrorMsg] errorMsg {0} 包含错误字符串{1}", Engine::EscapeControls(errorMsg),
                              entry);
            return false;
        }
    }
    return true;
}
