/*
 * Pins down the text of a signed payment order: how AsciiJson escapes and orders it, which fields
 * PayOrderMgr signs, and how an order number is built. The order tests run in a started game,
 * where the fixture first sets a key and a validity time that the payload must then reflect. The
 * digest test checks MD5 against known values without a game, so a failure there points at the
 * hash and not at the field order.
 */
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "framework/crypto/MD5Tool.h"
#include "sdk/analytics/AsciiJson.h"
#include "sdk/pay/PayOrderMgr.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "support/Game.h"
#include "support/Harness.h"

namespace {

using Engine::Json;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

TEST(AsciiJson, EscapesEverythingButPrintableAsciiPerUtf16Unit) {
    // The four-byte case is U+1F33D: less 0x10000 it is 0xF33D, whose top ten bits give D83C and
    // whose low ten give DF3D. A byte that is not valid UTF-8 becomes U+FFFD instead of throwing.
    const std::pair<std::string, std::string> cases[] = {
        {"游戏中", R"("\u6E38\u620F\u4E2D")"},
        {"a\"b\\c/d ~", R"("a\"b\\c/d ~")"},
        {"\n\t\x7F\x01", R"("\u000A\u0009\u007F\u0001")"},
        {"\xF0\x9F\x8C\xBD", R"("\uD83C\uDF3D")"},  // A surrogate pair.
        {"\xFF", R"("\uFFFD")"},
        {"", R"("")"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(AsciiJson::Write(text), written) << written;
}

TEST(AsciiJson, KeepsTheOrderOfMembersAndWritesNumbersBare) {
    Json json = Json::object();
    json["z"] = 1;
    json["键"] = -2'000'000'000'000;
    json["a"] = Json::array({true, nullptr, 1.5, "x"});
    EXPECT_EQ(AsciiJson::Write(json), R"({"z":1,"\u952E":-2000000000000,"a":[true,null,1.5,"x"]})");
    EXPECT_THROW(AsciiJson::Write(Json(std::numeric_limits<double>::infinity())), Engine::FormatError);
}

class SignedOrder : public testing::Test {
protected:
    SignedOrder() {
        Testing::StartGame();
        VexaPimaruChina::Require().PAY_KEY = PayKey;
        VexaPimaruChina::Require().VALID_TIME = 900;
    }

    static constexpr char PayKey[] = "k3y-Of-The-Deployment";
};

TEST_F(SignedOrder, SignsTheSortedFieldsAndWritesThemWithTheSignatureLast) {
    PayOrderEntity entity("player-1", "丰收小礼包", 6, "shop_6box_6");
    entity.expandParam = "from-the-shop";
    const Json payload = Engine::ParseJson(PayOrderMgr::GetInstance().BuildSignAndPayload(entity));

    std::vector<std::string> keys;
    // Relies on Engine::Json keeping the order of the text. By name "sign" would come before
    // "sign_type"; it stands last because it is computed from the others.
    for (const auto& [key, value] : payload.items()) keys.push_back(key);
    EXPECT_THAT(keys,
                testing::ElementsAre("body", "custom_callback_info", "notify_url", "open_id", "order_no", "product_id",
                                     "sign_type", "subject", "total_amount", "trade_time", "valid_time", "sign"));
    EXPECT_EQ(payload["subject"], "丰收小礼包");
    EXPECT_EQ(payload["total_amount"], 6);
    EXPECT_EQ(payload["valid_time"], 900);
    EXPECT_EQ(payload["sign_type"], "MD5");

    // Empty fields are signed too, as "body=", and the subject goes in as plain UTF-8, although
    // the payload writes it escaped.
    const std::string signedText = "body=&custom_callback_info=&notify_url=" + entity.notifyUrl +
                                   "&open_id=player-1&order_no=" + entity.orderNo +
                                   "&product_id=shop_6box_6&sign_type=MD5&subject=丰收小礼包&total_amount=6"
                                   "&trade_time=" +
                                   std::to_string(entity.tradeTime) + "&valid_time=900";
    EXPECT_TRUE(Testing::Logged("BuildSign 排序后并且拼接后结果：" + signedText));
    EXPECT_EQ(payload["sign"], PayOrderMgr::GenerateMD5(PayKey + signedText + PayKey));

    const std::string written = PayOrderMgr::GetInstance().BuildSignAndPayload(entity);
    EXPECT_THAT(written, HasSubstr(R"("subject":"\u4E30\u6536\u5C0F\u793C\u5305")"));
    // expandParam stays on the client: it is neither signed nor sent.
    EXPECT_THAT(written, Not(HasSubstr("from-the-shop")));
    EXPECT_FALSE(Testing::Logged(PayKey));
}

TEST_F(SignedOrder, GivesEachOrderANumberOfItsOwn) {
    // With the clock held still both orders share the price and the time, so just the middle
    // digits can tell them apart.
    Testing::Clock().SetUtcNow(Engine::UtcTime(std::chrono::milliseconds(1'715'745'600'123)));
    const PayOrderEntity first("p", "s", 30, "id");
    const PayOrderEntity second("p", "s", 30, "id");
    EXPECT_THAT(first.orderNo, MatchesRegex("30_[0-9]+_1715745600123"));
    EXPECT_NE(first.orderNo, second.orderNo);
    EXPECT_EQ(first.tradeTime, 1'715'745'600'123);
    EXPECT_THAT(first.ToString(), Not(HasSubstr(PayKey)));
}

TEST(SignedOrderDigest, IsLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(PayOrderMgr::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(PayOrderMgr::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
