#include "save/server/ServerData.h"

#include <gtest/gtest.h>

#include "save/record/RecordDataTools.h"
#include "support/Harness.h"

namespace {

using namespace Server;

std::string Reply(Engine::Json outVO) { return Engine::Json{{"code", 0}, {"outVO", std::move(outVO)}}.dump(); }

TEST(ServerData, RubbishIsALocalFailureForEveryReader) {
    for (const char* text : {"", "<html>502</html>", "[0]", R"({"outVO":{}})", R"({"code":"ok","outVO":{}})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SaveRecordData(text).code, -1);
        EXPECT_EQ(ModifyPlayerData(text).code, -1);
        EXPECT_EQ(ChannelInfoData(text).code, -1);
        EXPECT_FALSE(RecordBaseData(text).isConclusive);
        EXPECT_FALSE(RecordData(text).isConclusive);
    }
}

TEST(ServerData, AnUploadReplyKeepsItsCodeWithoutAResult) {
    const SaveRecordData tooOld(R"({"code":55,"errMsg":"123"})");
    EXPECT_EQ(tooOld.code, 55);
    EXPECT_EQ(tooOld.GetNewestVersion(), "1.2.3");
    EXPECT_EQ(SaveRecordData(R"({"code":29,"errMsg":"empty"})").GetErrMsg(), "empty");
    EXPECT_EQ(ServerData(R"({"code":29})").code, -1);
}

TEST(ServerData, OnlyAClearAnswerMeansThatThereIsNoRecord) {
    Testing::ExpectErrors({"erm none"});
    const struct {
        std::string text;
        bool isConclusive;
        bool haveData;
    } cases[] = {
        {Reply({{"gameBaseInfo", R"({"openId":"a","recordUpdateTime":17})"}}), true, true},
        {Reply({{"gameBaseInfo", R"({"openId":"-1"})"}}), true, false},
        {Reply({{"gameBaseInfo", ""}}), true, false},
        {Reply(Engine::Json::object()), true, false},
        {R"({"code":56,"errMsg":"none"})", true, false},
        {R"({"code":1,"outVO":{}})", false, false},
        {R"({"code":0})", false, false},
        {Reply("maintenance"), false, false},
        {Reply({{"gameBaseInfo", R"({"openId":"a","recordUp)"}}), false, false},
        {Reply({{"gameBaseInfo", R"({"openId":"a","recordUpdateTime":"soon"})"}}), false, false},
    };
    for (const auto& [text, isConclusive, haveData] : cases) {
        const RecordBaseData base(text);
        EXPECT_EQ(base.isConclusive, isConclusive) << text;
        EXPECT_EQ(base.HaveData(), haveData) << text;
    }
    EXPECT_EQ(RecordBaseData(cases[0].text).GetUpdateTime(), 17);
}

TEST(ServerData, ARecordIsBrokenWhenItDoesNotLoadAsAPlayerRecord) {
    Testing::ExpectErrors({"存档从base64转string错误", "服务器存档解析出错"});
    for (const std::string& data :
         {std::string("?"), std::string("AAAA"), RecordDataTools::CompressData("{"),
          RecordDataTools::CompressData("[1]"), RecordDataTools::CompressData(R"({"playerLv":"x"})"),
          RecordDataTools::CompressData(R"({"SDKPaySaveData":{"allOrderIDList":7}})")}) {
        const RecordData record(Reply({{"data", data}}));
        EXPECT_TRUE(record.isConclusive) << data;
        EXPECT_FALSE(record.HaveData()) << data;
    }
}

TEST(ServerData, ARecordThatUnpacksBeyondWhatASaveHoldsIsBroken) {
    Testing::ExpectErrors({"服务器存档解析出错"});
    std::string zeros = "[";
    for (int i = 0; i < 30'000'000; ++i) zeros += "0,";
    zeros.back() = ']';
    const std::string reply = Reply({{"data", RecordDataTools::CompressData(R"({"power":30,"x":)" + zeros + "}")}});
    ASSERT_LT(reply.size(), 100'000u);
    const RecordData record(reply);
    EXPECT_TRUE(record.isConclusive);
    EXPECT_FALSE(record.HaveData());
    EXPECT_TRUE(Testing::Logged("more data than allowed"));
}

TEST(ServerData, ReadsTheMembersOfOlderRecords) {
    const RecordData record(Reply({{"data", RecordDataTools::CompressData(R"({
        "uid":12, "ItemTypeIDList":[5,6,7], "ItemTypeValueList":[50,60], "gearDatas":[{},{}],
        "shipData":[{"Unlocked":true},{"Unlocked":false},3], "weekPrivilegeData":{"endTime":"99.5"}})")}}));
    EXPECT_EQ(record.GetUid(), 12);
    EXPECT_EQ(record.GetMoney(6), 60);
    EXPECT_EQ(record.GetMoney(7), 0);
    EXPECT_EQ(record.GetGearCount(), 2);
    EXPECT_EQ(record.GetShipCount(), 1);
    EXPECT_EQ(record.GetMiniShipCount(), 0);
    EXPECT_EQ(record.GetWeekCardTime(), 99.5);
    EXPECT_EQ(record.GetMonthCardTime(), 0);
}

}  // namespace
