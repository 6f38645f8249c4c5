// Signs an order for the publisher's pay service. The server normally does this and sends the payload with the order;
// this is the client's own way to the same text.
#pragma once

#include <string>

#include "sdk/pay/PayOrderEntity.h"

class PayOrderMgr {
public:
    static constexpr char QUERY_PAY_ORDER_PATH[] = "/game_sdk/light_game/trade/partner/order_status";

    static PayOrderMgr& GetInstance();

    // The order status query of the publisher's web API.
    static std::string QUERY_PAY_ORDER_URL();

    // The entity's fields sorted by key and joined as "key=value&...", signed as MD5(key + text + key), and written as
    // one JSON object with the signature last.
    std::string BuildSignAndPayload(const PayOrderEntity& entity) const;
    // 32 lower-case hexadecimal digits.
    static std::string GenerateMD5(const std::string& txt);
};
