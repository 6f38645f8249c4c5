// Which message types travel under which command code. Codes are plain integers, since the schema names only some of
// them. Main thread only.
#pragma once

#include <functional>
#include <map>

#include "net/message/NetMessage.h"

// The codes agreed with the login server; the schema has none for it.
namespace LoginCmd {

inline constexpr int ServerCheck = 1001;
inline constexpr int AccountLogin = 1002;
inline constexpr int AreaList = 1003;

}  // namespace LoginCmd

class MessageBinder {
public:
    struct BindMessageType {
        NetMessageType c2s = nullptr;
        NetMessageType s2c = nullptr;
    };
    struct MessageInfo {
        int cmdCode = 0;
        std::function<std::unique_ptr<NetMessage>()> func;  // Makes an empty message.
    };

    // The one place where the game's bindings are made.
    static void BindMessages();

    // A later binding of a type or a code replaces the earlier one.
    template <class C2S, class S2C>
    static void Bind(int cmd) {
        BindC2S<C2S>(cmd);
        BindS2C<S2C>(cmd);
    }
    template <class T>
    static void BindC2S(int cmd) {
        Add(cmd, T::descriptor()).c2s = T::descriptor();
    }
    template <class T>
    static void BindS2C(int cmd) {
        Add(cmd, T::descriptor()).s2c = T::descriptor();
    }

    // These throw std::logic_error when the binding is missing.
    static const BindMessageType& GetBindType(int cmd);
    static NetMessageType GetReplyType(int cmd);
    static const MessageInfo& GetMessageInfo(NetMessageType type);
    static int GetCmdCode(const NetMessage& message);

    template <class T>
    static T Get() {
        return T();
    }

private:
    static BindMessageType& Add(int cmd, NetMessageType type);

    static std::map<int, BindMessageType> s_BindTypes;
    static std::map<NetMessageType, MessageInfo> s_BindMessageInfos;
};
