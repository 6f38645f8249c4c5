/*
 * Turns an order into the signed JSON text for the publisher. One loop over the sorted fields
 * builds both the text to sign and the payload, so the two cannot differ in a field or a value.
 */
#include "sdk/pay/PayOrderMgr.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "framework/crypto/MD5Tool.h"
#include "platform/Deployment.h"
#include "sdk/analytics/AsciiJson.h"
#include "sdk/publisher/VexaPimaruChina.h"

PayOrderMgr& PayOrderMgr::GetInstance() { return Engine::Forever<PayOrderMgr>(); }

std::string PayOrderMgr::QUERY_PAY_ORDER_URL() {
    return Platform::Deployment::Text("publisherWebApiOrigin") + QUERY_PAY_ORDER_PATH;
}

std::string PayOrderMgr::BuildSignAndPayload(const PayOrderEntity& entity) const {
    using Value = std::variant<std::string, std::int64_t>;
    // A field added here is both signed and sent. Empty values stay in, as in
    // "body=&custom_callback_info=&...".
    std::vector<std::pair<std::string, Value>> fields = {
        {"body", entity.body},
        {"custom_callback_info", entity.customCallbackInfo},
        {"notify_url", entity.notifyUrl},
        {"open_id", entity.openId},
        {"order_no", entity.orderNo},
        {"product_id", entity.productId},
        {"sign_type", entity.SignType()},
        {"subject", entity.subject},
        {"total_amount", entity.totalAmount},
        {"trade_time", entity.tradeTime},
        {"valid_time", std::int64_t{entity.validTime}},
    };
    // The signature depends on the order of the fields, so sorting makes it independent of the
    // order in which they are listed above.
    std::ranges::stable_sort(fields, {}, &std::pair<std::string, Value>::first);

    std::string joined;
    Engine::Json payload = Engine::Json::object();
    for (const auto& [key, value] : fields) {
        // After the first field the text holds at least "key=", so even an empty first value is
        // followed by a separator.
        if (!joined.empty()) joined += '&';
        joined += key + '=';
        std::visit(
            [&](const auto& item) {
                if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::string>) {
                    joined += item;
                } else {
                    joined += std::to_string(item);
                }
                // The payload keeps the value's type: a number is a JSON number here, and bare
                // digits in the signed text.
                payload[key] = item;
            },
            value);
    }
    VexaPimaruChina::ShowLog("BuildSign 排序后并且拼接后结果：" + joined);

    // The key goes on both sides of the text, and only after the text was logged. The signature is
    // added after the loop, so it does not sign itself.
    payload["sign"] = GenerateMD5(entity.SecretKey() + joined + entity.SecretKey());
    return AsciiJson::Write(payload);
}

std::string PayOrderMgr::GenerateMD5(const std::string& txt) {
    return MD5Tool::BytesToHexString(MD5Tool::GetMD5Bytes(Engine::AsBytes(txt)));
}
