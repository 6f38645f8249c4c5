// A payment order as the game server sends it and the save record stores it.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/base/Json.h"

#include "config/tables/EIDCSVPaytype.h"

enum class OrderStatusEnum { INIT, WAIT, PAID, CLOSED, SENT };

struct OrderData {
    OrderData() = default;
    OrderData(std::string orderId, OrderStatusEnum status, int uid, EIDCSVPaytype orderType, int channelId,
              double money, std::string parameter);

    int id = 0;           // The server's row.
    std::string orderId;  // The order number.
    OrderStatusEnum status = OrderStatusEnum::INIT;
    std::string parameter;  // JSON text; among its members is "reward".
    int uid = 0;
    EIDCSVPaytype orderType = EIDCSVPaytype::Test_Test_1;
    int channelId = 0;
    double money = 0;
    std::int64_t createTime = 0;
    std::string external_order_payload;  // Signed by the server, for the publisher's pay service.
    int fastOrderID_wait_Count = 0;

    void OrderDataInit() {}

    void Read(const Engine::Json& json);
    Engine::Json Write() const;
};

// The orders of the save record: stored as a list, and worked on as a map by order number.
class SDKPaySaveData {
public:
    using OrderMap = tsl::ordered_map<std::string, OrderData>;

    std::vector<OrderData> allOrderIDList;

    // Built from the list at the first use. Throws when the list repeats an order number.
    OrderMap& allOrderID();
    void SetAllOrderID(OrderMap orders) { m_allOrderID = std::move(orders); }
    // Brings the list up to date with the map.
    void SaveallOrderIDList();

    void Read(const Engine::Json& json);
    Engine::Json Write() const;

private:
    std::optional<OrderMap> m_allOrderID;
};
