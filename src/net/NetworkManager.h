// The facade of the messaging stack, which starts when this is first used: it binds the messages, hooks the frame and
// the quit, and sends over TCP, UDP and HTTP. Sending a message whose type is not bound throws std::logic_error. Main
// thread only, and so are all callbacks.
#pragma once

#include <functional>
#include <string>

#include "framework/core/Singleton.h"
#include "net/message/NetMessage.h"

class NetworkManager : public Corvane::Singleton<NetworkManager> {
public:
    using HttpResponse = std::function<void(const NetMessage&)>;

    // Where the clients trace their messages. Call RefreshLog after setting it.
    std::function<void(const std::string&)> OnLog = [](const std::string&) {};

    NetworkManager();

    void RefreshLog();
    void Trace(const std::string& line) const {
        if (OnLog) OnLog(line);
    }

    void DoUpdate();
    void DoDestroy();

    void ConnectTCP(const std::string& ip, int port, std::function<void(bool success)> callback);
    bool SendTCPMessage(const NetMessage& message);
    void DisConnectTCP();

    bool ConnectUDP(const std::string& ip, int port, int sessionId);
    bool SendUDPMessage(const NetMessage& message);
    void DisConnectUDP();

    // The response gets the reply as the type that is bound to its command. A failed post or an unusable reply is
    // logged as an error instead.
    void HttpPost(const std::string& url, const NetMessage& message, HttpResponse response) {
        Post(url, message, nullptr, std::move(response));
    }
    // The response gets only a T. A common result and a reply of any other type are logged as errors too.
    template <class T>
    void HttpPost(const std::string& url, const NetMessage& message, std::function<void(const T&)> response) {
        Post(url, message, T::descriptor(), [response = std::move(response)](const NetMessage& reply) {
            if (response) response(static_cast<const T&>(reply));
        });
    }

    // The reply's content stays out of the log, since it may hold a session or a key.
    static void LogUnexpectedReply(int cmd);

private:
    // A null `expected` accepts every bound type.
    void Post(const std::string& url, const NetMessage& message, NetMessageType expected, HttpResponse response);
};
