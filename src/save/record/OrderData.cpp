/*
 * Moves payment orders between JSON and memory. Reading and writing share one table of member
 * names, so both directions agree on the keys. The JSON of the collection touches the list alone;
 * the map is a working copy, and changes made in it reach the JSON only if SaveallOrderIDList runs
 * before Write.
 */
#include "save/record/OrderData.h"

#include "engine/base/Json.h"

namespace {

// `auto&` lets the same body take a const order in Write and a mutable one in Read. The strings
// are the stored keys, so a renamed one no longer matches existing records.
void VisitMembers(auto& order, auto visit) {
    visit("id", order.id);
    visit("orderId", order.orderId);
    visit("status", order.status);
    visit("parameter", order.parameter);
    visit("uid", order.uid);
    visit("orderType", order.orderType);
    visit("channelId", order.channelId);
    visit("money", order.money);
    visit("createTime", order.createTime);
    visit("external_order_payload", order.external_order_payload);
    visit("fastOrderID_wait_Count", order.fastOrderID_wait_Count);
}

}  // namespace

OrderData::OrderData(std::string orderId, OrderStatusEnum status, int uid, EIDCSVPaytype orderType, int channelId,
                     double money, std::string parameter)
    : orderId(std::move(orderId)),
      status(status),
      parameter(std::move(parameter)),
      uid(uid),
      orderType(orderType),
      channelId(channelId),
      money(money) {}

void OrderData::Read(const Engine::Json& json) { VisitMembers(*this, Engine::ReadMembers{json}); }

Engine::Json OrderData::Write() const {
    Engine::Json json;
    VisitMembers(*this, Engine::WriteMembers{json});
    return json;
}

SDKPaySaveData::OrderMap& SDKPaySaveData::allOrderID() {
    if (!m_allOrderID) {
        // Filled in a local first: when a repeated number throws, m_allOrderID stays empty and the
        // next call starts again from the list.
        OrderMap orders;
        for (const OrderData& order : allOrderIDList) {
            if (!orders.emplace(order.orderId, order).second) {
                throw std::invalid_argument("the order " + order.orderId + " is stored twice");
            }
        }
        m_allOrderID = std::move(orders);
    }
    return *m_allOrderID;
}

void SDKPaySaveData::SaveallOrderIDList() {
    // Without a map the list is the only copy, and clearing it would lose the orders.
    if (!m_allOrderID) return;
    allOrderIDList.clear();
    // The map's key is not stored; the next build takes it from order.orderId, so an entry has to
    // be filed under its own number.
    for (const auto& [orderId, order] : *m_allOrderID) allOrderIDList.push_back(order);
}

void SDKPaySaveData::Read(const Engine::Json& json) { Engine::ReadMembers{json}("allOrderIDList", allOrderIDList); }

Engine::Json SDKPaySaveData::Write() const { return {{"allOrderIDList", Engine::ToJsonValue(allOrderIDList)}}; }
