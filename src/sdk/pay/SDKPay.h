// Buys a purchase box with real money. The publisher is asked whether paying is possible, the game server makes the
// order and signs it, the publisher's pay screen takes the payment, and then the game server is polled for orders that
// are paid and not yet delivered. Each such order is delivered once (event 888 with its pay type), reported, and marked
// on the server. Main thread only.
//
// The shop calls Pay. Whoever runs the shop calls the two pollers each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "config/tables/EIDCSVItem.h"
#include "config/tables/EIDCSVPaytype.h"
#include "engine/base/Json.h"
#include "framework/core/Singleton.h"
#include "save/record/ISaveDataSystem.h"
#include "save/record/OrderData.h"
#include "sdk/channel/QuendSDKBase.h"

class CSVPaytype;

// The store product of a purchase box, for this channel.
struct PayProduct {
    std::string price;
    std::string name;
    std::string productId;
    std::string explain;
    int money = 0;
};

// The reply to creating or updating an order, and to the list of orders to deliver.
struct RequestOrder {
    std::optional<OrderData> outVO;
    std::string errMsg;
    int code = -1;

    void Read(const Engine::Json& json);
};
struct RequestOrderList {
    std::vector<OrderData> outVO;
    std::string errMsg;
    int code = -1;

    void Read(const Engine::Json& json);
};

class SDKPay : public Corvane::Singleton<SDKPay>, public ISaveDataSystem {
public:
    using OrderCallback = std::function<void(const std::string& orderId)>;
    using Reward = std::map<EIDCSVItem, int>;

    bool isInPayment = false;  // From the start of a payment to its result. Uploads wait meanwhile.
    bool isRequestOrderList = false;
    std::int64_t lastPollingTime = 0;
    // Tick stamps of real time.
    std::int64_t new_lastPollingTime = 0;
    std::optional<std::int64_t> laskGetAllOrederID_WAIT;
    ::SDKPaySaveData SDKPaySaveData;
    int allOrderID_wait_Count = 0;
    std::string curOrderIDData;
    int new_pollingtimes = -1;  // Status queries since the last payment result; -1 while not polling.
    EIDCSVPaytype curEIDCSVPaytype = EIDCSVPaytype::Test_Test_1;
    OrderCallback orderResultCallback;
    Engine::Json orderParameter = Engine::Json::object();
    std::optional<std::int64_t> lastPayTime;

    // Seconds until the next status query.
    int new_pollingtimes_duration() const;
    int allOrderID_wait_Time() const;

    // The shop's entry. `json` holds extra order parameters. Repeats within 1 s are refused.
    void Pay(EIDCSVPaytype payType, OrderCallback resultCallback, std::optional<Engine::Json> json = std::nullopt);
    void QueryPaySupport();
    // Each frame.
    void Update_QueryPayOrderStatus();
    void Update_GetAllOrederID_WAIT();
    void New_QueryPayOrderStatus();
    void Start_New_pollingtimes();
    void Stop_New_pollingtimes() { new_pollingtimes = -1; }
    void SetInPayment(bool value) { isInPayment = value; }
    // Ends a payment that cannot go on, after its tip or log.
    void AbortPayment();
    // The analytics step of a payment that was cancelled, failed or not possible.
    static void SendPayClosed(std::string_view result_2, std::string_view result_3);

    // Delivers the order unless it was delivered before, and tells the server its status.
    void New_UpdateOrderStatuAndUpServer(OrderStatusEnum status, const std::string& order_no);
    void SaveOrderLocal(const std::string& orderID, OrderStatusEnum status, EIDCSVPaytype orderType,
                        const std::string& parameter);
    void PaySucces_CallBack(const OrderData& order);
    void PaySucces_CallBack_Editor(EIDCSVPaytype payType, const std::string& parameter);

    // Table lookups. A missing row is logged by the table and thrown here.
    static std::shared_ptr<const CSVPaytype> GetCsvPaytype(EIDCSVPaytype payType);
    static PayProduct GetProduct(EIDCSVPaytype payType);
    static int GetCurEIDCSVPaytypeMoney(EIDCSVPaytype payType) { return GetProduct(payType).money; }
    static std::string GetCurEIDCSVPaytypeMoney_str(EIDCSVPaytype payType);
    static std::string GetCurEIDCSVPaytype_name(EIDCSVPaytype payType) { return GetProduct(payType).name; }
    static std::string GetCurEIDCSVPaytype_explain(EIDCSVPaytype payType) { return GetProduct(payType).explain; }
    static std::string GetProductID(EIDCSVPaytype payType) { return GetProduct(payType).productId; }
    static Reward GetCSVPaytypeReward(EIDCSVPaytype payType);
    static Reward GetCSVPaytypeReward(const std::string& parameter);

    // A payload signed on the client; the server normally signs.
    std::string BuildSignAndPayload(const std::string& openId, const std::string& subject, int totalAmount,
                                    const std::string& productId, const std::string& expandParam);
    void QueryPayOrderStatus(const std::string& externalOrderNo);

    void InitData() override {}
    void SaveData(SaveDataGame& save) override;
    void LoadData(const SaveDataGame& save) override;
    void AfterLoad() override {}
    void ClearData() override;

private:
    void OnPayResult(QuendSDKBase::PayResult result, const std::string& errorCode, const std::string& errorMsg);
    void OnOrderList(bool success, const std::string& reply);
    std::string PayTypeNameOfOrder(const std::string& orderId);
};
