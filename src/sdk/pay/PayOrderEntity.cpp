/*
 * Fills an order from the caller's four values, the deployment's notify address, and the validity
 * time and key of the publisher adapter. The order number joins the amount, a random part and the
 * time, so that two orders for the same product differ.
 */
#include "sdk/pay/PayOrderEntity.h"

#include <array>
#include <limits>
#include <random>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "platform/Deployment.h"
#include "sdk/publisher/VexaPimaruChina.h"

namespace {

std::int64_t UtcMilliseconds() {
    return std::chrono::floor<std::chrono::milliseconds>(Engine::Clock::UtcNow()).time_since_epoch().count();
}

}  // namespace

PayOrderEntity::PayOrderEntity(std::string openId, std::string subject, std::int64_t totalAmount, std::string productId)
    : openId(std::move(openId)),
      subject(std::move(subject)),
      totalAmount(totalAmount),
      notifyUrl(Platform::Deployment::Text("payNotifyUrl")),
      productId(std::move(productId)) {
    // An amount of 600 gives a number of the form 600_18273645_1700000000000. The random part
    // separates orders made within the same millisecond.
    orderNo = Engine::Format("{0}_{1}_{2}", this->totalAmount, GuidIntStr(), UtcMilliseconds());
    tradeTime = UtcMilliseconds();
    const VexaPimaruChina& adapter = VexaPimaruChina::Require();
    validTime = adapter.VALID_TIME;
    secretKey = adapter.PAY_KEY;
}

int PayOrderEntity::GuidInt() {
    // A version 4 GUID: 122 random bits. Its hash folds the four 32-bit words into one.
    static std::random_device source;
    std::array<std::uint32_t, 4> words{source(), source(), source(), source()};
    // Sets the version digit to 4; the next line sets the two variant bits. These six fixed bits
    // leave 122 random ones.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;
    return static_cast<int>(words[0] ^ words[1] ^ words[2] ^ words[3]);
}

std::string PayOrderEntity::GuidIntStr() {
    const int hash = GuidInt();
    // std::abs of the lowest int overflows, which is undefined, so that value is written as it is:
    // -2147483648.
    return std::to_string(hash == std::numeric_limits<int>::min() ? hash : std::abs(hash));
}

std::string PayOrderEntity::ToString() const {
    return Engine::Format(
        "openId={0},orderNo={1},subject={2},totalAmount={3},notifyUrl={4},productId={5},body={6},tradeTime={7},"
        "validTime={8},customCallbackInfo={9},expandParam = {10}",
        openId, orderNo, subject, totalAmount, notifyUrl, productId, body, tradeTime, validTime, customCallbackInfo,
        expandParam);
}
