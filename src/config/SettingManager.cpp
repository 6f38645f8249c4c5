/*
 * Reads the package's setup file into static settings. The bytes are fetched, decrypted and
 * parsed; the Publish element then gives the run modes and a network type, which selects the
 * Network whose servers fill ServerList. The first of those servers supplies the current addresses
 * and versions.
 */
#include "config/SettingManager.h"

#include "assets/StreamingAssets.h"
#include "engine/Application.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/logging/Logger.h"
#include "framework/xml/XMLTool.h"
#include "platform/Device.h"
#include "platform/web/WebRequest.h"

namespace {

template <class T>
T Required(XMLElement element, const char* name) {
    // The empty default lets one parse test cover a missing attribute as well as malformed text.
    if (const auto value = Engine::TryParse<T>(XMLTool::Attribute(element, name, ""))) return *value;
    throw Engine::FormatError(Engine::Format("game_setup.xml: {0} is missing or malformed", name));
}

// A failed or timed-out request gives nullopt, so the caller need not know which way the path was
// read.
std::optional<Engine::Bytes> ReadPackaged(const std::string& path) {
    if (!Corvane::StreamingAssets::ShouldPathUseWebRequest(path)) return Engine::ReadFile(path);
    const auto response = Platform::Fetch({.url = path, .timeout = std::chrono::seconds(5)});
    if (!response.Succeeded()) return std::nullopt;
    return response.body;
}

}  // namespace

bool SettingManager::Init() {
    if (!LoadSetup()) return false;
    Platform::Device::KeepScreenOn();
    return true;
}

bool SettingManager::LoadSetup() {
    const auto bytes = GetSetupBytes();
    if (!bytes) {
        Logger::LogError("请检查setup.xml是否存在");
        return false;
    }
    // The elements below are handles into the parser's document, so it must outlive the last
    // attribute read.
    XMLParser parser;
    parser.Parse(XMLTool::ToString(*bytes));

    const XMLElement publish = XMLTool::SelectSingleNode(parser.Root(), "Publish");
    if (!publish) throw Engine::FormatError("game_setup.xml has no Publish");
    game_version = Required<int>(publish, "game_version");
    isDevelop = Required<bool>(publish, "developMode");
    isHotUpdate = Required<bool>(publish, "updateMode");
    isEncrypt = Required<bool>(publish, "encry");
    network_type = XMLTool::GetIntAttribute(publish, "network_type");

    // Needs network_type from Publish. A type with no Network gives an empty node, which leaves
    // the list empty, so it ends in the same exception as a Network without servers.
    LoadServerInfoList(GetNetworkNode(parser.Root(), network_type));
    if (ServerList.empty()) {
        throw Engine::FormatError(
            Engine::Format("game_setup.xml has no Server in a Network of type {0}", network_type));
    }
    const ServerInfo& server = ServerList.front();
    GameServerIp = LoginServerIp = server.ip;
    LoginServerPort = server.port;
    ServerURL = server.serverURL;
    res_version = server.res_version;
    hot_update_config_id = server.hot_update_config_id;
    return true;
}

std::optional<Engine::Bytes> SettingManager::GetSetupBytes() {
    const auto bytes = ReadPackaged(Engine::Application::packageDir / "game_setup.xml");
    return bytes ? std::optional(Corvane::EncryptTool::Decrypt(*bytes)) : std::nullopt;
}

XMLElement SettingManager::GetNetworkNode(XMLElement root, int networkType) {
    // value_or returns the list by value, and the loop keeps that alive; a reference into the
    // temporary optional would dangle. With duplicate types the first match wins.
    for (const XMLElement network : XMLTool::GetNodeList(root, "Network").value_or(XMLNodeList())) {
        if (XMLTool::GetIntAttribute(network, "type") == networkType) return network;
    }
    return {};
}

void SettingManager::LoadServerInfoList(XMLElement network) {
    // Cleared before the check, so that a repeated load does not keep the servers of an earlier
    // network.
    ServerList.clear();
    if (!network) return;
    for (const XMLElement server : XMLTool::GetNodeList(network, "Server").value_or(XMLNodeList())) {
        ServerList.push_back({.serverURL = XMLTool::GetStringAttribute(server, "serverURL"),
                              .ip = XMLTool::GetStringAttribute(server, "ip"),
                              .port = XMLTool::GetIntAttribute(server, "port"),
                              .name = XMLTool::GetStringAttribute(server, "name"),
                              .res_version = XMLTool::GetIntAttribute(server, "res_version"),
                              .hot_update_config_id = XMLTool::GetIntAttribute(server, "hot_update_config_id")});
    }
}
