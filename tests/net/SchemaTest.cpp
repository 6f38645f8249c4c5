// The schema as the servers speak it: every field under its number and wire type, written out by hand.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "net/Peers.h"
#include "net/message/NetMessage.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/LoginServerHttp.pb.h"

using Testing::Hex;

namespace {

// A message of that type, filled from protobuf's text form, which names the fields as the schema does.
std::unique_ptr<NetMessage> Filled(NetMessageType type, const std::string& fields) {
    // A field name or value that the schema does not know makes the parse fail. The throw then
    // ends the test with the type and the text, where an unfilled message would only give a
    // puzzling mismatch.
    auto message = NewMessage(type);
    if (!google::protobuf::TextFormat::ParseFromString(fields, message.get())) {
        throw std::invalid_argument("not fields of " + type->name() + ": " + fields);
    }
    return message;
}

}  // namespace

// Each row is checked both ways against bytes written by hand, since a round trip alone would also
// pass with two field numbers swapped. A key is the number times 8 plus the wire type: 32 01 61 is
// 50 = 6 * 8 + 2, so field 6 holds one byte, "a". From field 16 on the key takes two bytes: 82 01
// is 2 + 1 * 128 = 130 = 16 * 8 + 2. The packed list 2A 04 F503 D30F holds 501 = 117 + 3 * 128 and
// 2003 = 83 + 15 * 128.
TEST(Schema, EveryFieldTravelsUnderItsNumberAndType) {
    const struct {
        NetMessageType type;
        const char* fields;
        const char* encoded;
    } messages[] = {
        {PBNS::ClientInfo::descriptor(),
         R"(channel: 1 subchannel: 2 language: 3 edition: 4 terminalType: 5 terminalInfo: "a" deviceName: "b"
            deviceID: "c" gamecenterID: "d" gamecenterName: "e" udfa: "f" operatingSystem: "g"
            usedResourceVersion: 13 netOperator: 14 adChannel: 15 adSubChannel: "h" imei: "i" sdkGameId: 18
            sdkPlatfromId: 19)",
         "0801 1002 1803 2004 2805 320161 3A0162 420163 4A0164 520165 5A0166 620167 680D 700E 780F 82010168 8A010169 "
         "900112 980113"},
        {PBNS::S2CCommontMsg::descriptor(), R"(cmdCode: 1 result: 2 resultInfo: "a" type: 4)", "0801 1002 1A0161 2004"},
        {PBNS::C2SHeartBeatMeg::descriptor(), "testCode: 1", "0801"},
        {PBNS::S2CHeartBeatMeg::descriptor(), "testCode: 1", "0801"},
        {PBNS::C2SEmptyMessage::descriptor(), "", ""},
        {PBNS::S2CEmptyMessage::descriptor(), "cmdCode: 1", "0801"},
        {PBNS::NoticeInfo::descriptor(), R"(type: 1 subType: 2 title: "a" contentl: "b" scrollSubType: 5 isRead: true)",
         "0801 1002 1A0161 220162 2805 3001"},
        {PBNS::C2SNetCheck::descriptor(), R"(testInfo: "a")", "0A0161"},
        {PBNS::S2CNetCheck::descriptor(), R"(testInfo: "a")", "0A0161"},
        {PBNS::TCPDisconnect::descriptor(), "status: 10", "080A"},
        {PBNS::AreaInfo::descriptor(),
         R"(id: 1 name: "a" areaIp: "b" areaPort: 4 status: FREE extraInfo: "c" actors { id: 1 name: "d" }
            isRecommend: true isNew: true)",
         "0801 120161 1A0162 2004 2804 320163 3A050801120164 4001 4801"},
        {PBNS::C2SLoginServerCheck::descriptor(), "clientInfo {}", "0A00"},
        {PBNS::S2CLoginServerCheck::descriptor(),
         R"(jumpServerUrl: "a" resUrl: "b" resUrl: "c" cdnUrl: "d" notices { title: "e" })",
         "0A0161 120162 120163 1A0164 22031A0165"},
        {PBNS::C2SLoginSdk::descriptor(),
         R"(clientInfo { channel: 1 } loginType: 2 userName: "a" password: "b" sdkLoginKey: "c" platformUserId: "d"
            platformUserName: "e")",
         "0A020801 1002 1A0161 220162 2A0163 320164 3A0165"},
        {PBNS::S2CLoginSdk::descriptor(),
         R"(loginType: 1 userId: 2 sessionId: "a" resVersion: 4 encryptCmds: [501, 2003] encryptKey: "b"
            info { id: 3 })",
         "0801 1002 1A0161 2004 2A04F503D30F 320162 3A020803"},
        {PBNS::C2SAreaList::descriptor(),
         "clientInfo {} reqType: 2 startIndex: 3 endIndex: 4 isShowTestArea: true userId: 6",
         "0A00 1002 1803 2004 2801 3006"},
        {PBNS::S2CAreaList::descriptor(), "areas { id: 1 } reqType: 2", "0A020801 1002"},
    };
    for (const auto& [type, fields, encoded] : messages) {
        const auto message = Filled(type, fields);
        // A submessage that is set but empty still travels, as a key with length 0: "clientInfo
        // {}" becomes 0A00. The type's name tells which row failed, as the loop goes on after a
        // mismatch.
        EXPECT_EQ(EncodeMessage(*message), Hex(encoded)) << type->name();
        const auto decoded = NewMessage(type);
        // The handwritten bytes are decoded, not the ones just encoded, so a fault in the encoder
        // cannot hide one in the decoder.
        DecodeMessage(Hex(encoded), *decoded);
        // Protobuf messages have no equality operator, so their serialized forms stand in for
        // them.
        EXPECT_EQ(decoded->SerializeAsString(), message->SerializeAsString()) << type->name();
    }
}

// The lists must match as a whole, so a value that is added, removed, renamed or renumbered fails
// here.
TEST(Schema, CommandCodesAndServerStatesHaveTheirNumbers) {
    using Values = std::vector<std::pair<std::string, int>>;
    // Protobuf gives the values in the order in which the schema declares them, not by number,
    // which is why 40 comes after 2003 in the list below.
    const auto numbers = [](const google::protobuf::EnumDescriptor* type) {
        Values values;
        for (int i = 0; i < type->value_count(); ++i) {
            values.emplace_back(type->value(i)->name(), type->value(i)->number());
        }
        return values;
    };
    EXPECT_EQ(numbers(PBNS::CmdCode_descriptor()), (Values{{"UNKNOWN_CMD", 0},
                                                           {"COMMON_RESULT", 501},
                                                           {"COMMON_HEART_BEAT", 502},
                                                           {"COMMON_EMPTY_MESSAGE", 503},
                                                           {"USER_NET_CHECK", 2003},
                                                           {"CLIENT_TCP_DISCONNECT", 40}}));
    // FREE is the 4 that the AreaInfo row above expects as 2804.
    EXPECT_EQ(numbers(PBNS::ServerStatus_descriptor()),
              (Values{{"CLOSED", 0}, {"FULL", 1}, {"BUSY", 2}, {"IDLE", 3}, {"FREE", 4}}));
}
