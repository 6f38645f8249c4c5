// Bytes from the game server's TCP connection: cut into frames as they arrive in pieces, deciphered, then each body
// decoded as the message bound to its command. The first byte sets the size of the pieces.
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cstdlib>

#include "Fuzz.h"
#include "engine/base/Parse.h"
#include "net/message/MessageBinder.h"
#include "net/transport/TcpService.h"
#include "platform/Deployment.h"

namespace {

// Decodes every message as its command's reply type.
class Decoder : public IMessageAgent {
public:
    void RegisterMessage(int, const NetMessageHandler&) override {}
    void UnRegisterMessage(int, const NetMessageHandler&) override {}
    NetMessageHandler MessageHandler() const override { return {}; }
    void SetMessageHandler(NetMessageHandler) override {}
    void HandleMessage(CNetRecvMsg& msg) override { (void)msg.DeSerializeProtocol(); }
};

}  // namespace

struct TcpFrameFuzz {
    static void Run(Engine::ByteView data) {
        static TcpService& service = []() -> TcpService& {
            // The package's deployment file is not at hand; any key deciphers.
            Platform::Deployment::SetText("streamDefaultKey", "fuzz");
            google::protobuf::SetLogHandler(nullptr);
            MessageBinder::BindMessages();
            const int enciphered[]{1, 2, 3, 1001, 1002};
            TcpService::Instance().SetEncryptCmds(enciphered);
            return TcpService::Instance();
        }();
        if (data.empty()) return;
        const std::size_t piece = data[0] + 1;
        data = data.subspan(1);

        // As the connection's receive buffer holds them: what a parse leaves waits for the next piece.
        Engine::Bytes received;
        try {
            while (!data.empty()) {
                const auto arrived = data.first(std::min(piece, data.size()));
                data = data.subspan(arrived.size());
                received.insert(received.end(), arrived.begin(), arrived.end());
                const std::size_t consumed = service.OnParse(received).bytes;
                if (consumed > received.size()) std::abort();
                received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(consumed));
            }
        } catch (const Engine::FormatError&) {
        }
        Decoder decoder;
        service.inbox.Deliver(&decoder);
    }
};

void Fuzz::Run(Engine::ByteView data) { TcpFrameFuzz::Run(data); }
