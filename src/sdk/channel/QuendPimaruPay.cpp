// The publisher channel's pay members. The order flow that settles a payment with the game server builds on them.
#include "framework/logging/Logger.h"
#include "sdk/channel/QuendPimaruSDK.h"

void QuendPimaruSDK::Pay(EIDCSVPaytype, PayCallback pay, PayResultCallback result) {
    acPay = std::move(pay);
    acResult = std::move(result);
}

void QuendPimaruSDK::SendSuccess(const std::string&) { Logger::Log("PimaruPayment SendSuccess "); }

void QuendPimaruSDK::UpOrdrToServer() {}

void QuendPimaruSDK::VexaPaySupportCallback::OnResponse(bool, int, const std::string&) {}

void QuendPimaruSDK::VexaPayCallback::OnPayResult(const std::string&, int, const std::string&) {}
