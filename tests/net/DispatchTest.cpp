#include "net/MessagingFixture.h"
#include "net/clients/ServerEventHandler.h"

using namespace Game::Network;

class DispatchTest : public MessagingFixture {
protected:
    void Dispatch(int cmd, std::string_view body = "") {
        BufferReader reader(cmd);
        reader.Load(Hex(body));
        CNetRecvMsg message{cmd, &reader};
        handlers.GetHandleMessageAgent().HandleMessage(message);
    }

    NetMessageHandler Note(std::string text) {
        return [this, text](CNetRecvMsg&) { texts.push_back(text); };
    }
};

TEST_F(DispatchTest, HandlersRunInOrderAndTheLastRegistrationGoesFirst) {
    Testing::ExpectErrors({"UnRegisterMessage Failed"});
    const auto a = Note("a"), b = Note("b");
    for (const auto& handler : {a, b, a}) handlers.RegisterMessage(9, handler);
    handlers.RegisterMessage(0, a);
    Dispatch(0);
    Dispatch(9);
    handlers.UnRegisterMessage(9, a);
    Dispatch(9);
    EXPECT_THAT(texts, ElementsAre("a", "b", "a", "a", "b"));

    for (const auto& handler : {a, b, b}) handlers.UnRegisterMessage(9, handler);
    EXPECT_THAT(Testing::Errors(), ElementsAre("UnRegisterMessage Failed！msgId=9"));
}

TEST_F(DispatchTest, EachProcessorGetsTheWholeMessageAndMayRemoveItself) {
    struct OneShot : INetMessageBase {
        std::vector<std::string> seen;

        std::vector<MessageHandlerItem> RegisterMessages() override {
            return {MessageHandlerItem::For<PBNS::S2CNetCheck>(9, {this, &OneShot::OnCheck})};
        }
        void OnCheck(const PBNS::S2CNetCheck& check) {
            NetworkEventHandler::Instance().RemoveProcessor(*this);
            seen.push_back(check.testinfo());
        }
    } first, second;
    ServerEventHandler::Instance().AddProcessor(first);
    ServerEventHandler::Instance().AddProcessor(second);
    Dispatch(9, "0A0161");
    Dispatch(9, "0A0162");
    EXPECT_THAT(first.seen, ElementsAre("a"));
    EXPECT_THAT(second.seen, ElementsAre("a"));
}

TEST_F(DispatchTest, ACommonResultIsLoggedAndLeftReadableWithoutItsUnknownFields) {
    Testing::ExpectErrors({"收到通用错误"});
    Engine::Bytes encoded;
    handlers.RegisterMessage(501,
                             [&](CNetRecvMsg& message) { encoded = EncodeMessage(*message.DeSerializeProtocol()); });
    Dispatch(501, "0809 7801 1002");
    EXPECT_THAT(Testing::Errors(), ElementsAre(R"(收到通用错误：{"cmdCode":9,"result":2})"));
    EXPECT_EQ(encoded, Hex("0809 1002"));
}

TEST_F(DispatchTest, AnUnboundTypeCannotBeSent) {
    EXPECT_THAT(
        [&] { network.SendTCPMessage(PBNS::NoticeInfo()); },
        testing::ThrowsMessage<std::logic_error>("GetMessageInfo Failed! type=NoticeInfo, Please Add Binding!"));
}
