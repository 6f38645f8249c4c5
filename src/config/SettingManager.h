// The start-up settings: versions, run modes and servers, from the enciphered game_setup.xml of the package.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "framework/core/Singleton.h"

namespace pugi {
class xml_node;
}

struct ServerInfo {
    std::string serverURL;
    std::string ip;
    int port = 0;
    std::string name;
    int res_version = 0;
    int hot_update_config_id = 0;

    std::string ToString() const { return name + " " + ip; }
};

class SettingManager : public Corvane::Singleton<SettingManager> {
public:
    static inline int game_version = 0;
    static inline bool isDevelop = false;
    static inline bool isHotUpdate = false;
    static inline bool isEncrypt = false;
    static inline int network_type = 0;
    static inline std::vector<ServerInfo> ServerList;

    // Of the first server.
    static inline std::string ServerURL;
    static inline std::string LoginServerIp;
    static inline int LoginServerPort = 0;
    static inline std::string GameServerIp;
    static int GameServerPort() { return LoginServerPort; }
    static inline int res_version = 0;
    static inline int hot_update_config_id = 0;

    // Reads the file and keeps the screen from sleeping. False, after an error line, when the file cannot be read. A
    // malformed one throws, and what was read up to there stays.
    static bool Init();

    static bool LoadSetup();
    static std::optional<Engine::Bytes> GetSetupBytes();
    // An empty node when there is no Network element of that type.
    static pugi::xml_node GetNetworkNode(pugi::xml_node root, int networkType);
    static void LoadServerInfoList(pugi::xml_node network);
};
