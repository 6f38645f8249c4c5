/*
 * Keeps a list of the resource files used so far, each with the stage in which it first appeared,
 * and writes or uploads it as JSON. AddAsset fills two containers together: the map finds
 * duplicates by type and name, the list keeps the order. GenerateJson reads only the list, and
 * both Save and SaveAndExport build on it.
 */
#include "hotupdate/subpackage/AssetCollector.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "framework/crypto/MD5Tool.h"
#include "framework/logging/Logger.h"
#include "framework/util/JsonUtil.h"
#include "hotupdate/update/CUTool.h"
#include "platform/web/WebRequest.h"

namespace Corvane::HotUpdate {
namespace {

constexpr auto UploadTimeout = std::chrono::seconds(10);

}  // namespace

void AssetCollector::AddAsset(FileType type, const std::string& fileName) {
    std::string name = Engine::Path(fileName).filename().string();
    // The extension is added before the duplicate check, so the banks "Audio/Init" and "Init.bnk"
    // end as one record, "Init.bnk". The same name under two types gives two records.
    if (type == FileType::bank && !Engine::Path(name).has_extension()) name += ".bnk";
    auto& named = m_AssetDict[type];
    if (named.contains(name)) return;
    SubPackageFileInfo info{.fileName = name, .stage = m_CurrentStage, .type = type};
    CUTool::Log("收集资源:{0}", Engine::EscapeControls(info.ToString()));
    // The map takes a copy first; only then may the list take the record by move.
    named.emplace(name, info);
    m_AssetList.push_back(std::move(info));
}

void AssetCollector::AddMap(int mapId) { AddAsset(FileType::map, Engine::Format("Map_{0}.lz4", mapId)); }

void AssetCollector::OnDestory() {
    // Both must go together: a name left in the map would keep AddAsset from listing that file
    // again.
    m_AssetList.clear();
    m_AssetDict.clear();
}

std::string AssetCollector::GenerateJson() const {
    Engine::Json list = Engine::Json::array();
    for (const auto& info : m_AssetList) list.push_back(info.Write());
    return JsonUtil::ToPrettyJson(list);
}

bool AssetCollector::Save(const Engine::Path& filePath) const {
    try {
        Engine::WriteFileAtomically(filePath, GenerateJson());
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return false;
    }
    Logger::LogWarningFormat("资源收集数据保存到：{0}", filePath.string());
    return true;
}

void AssetCollector::SaveAndExport(const Engine::Path& directory, const std::string& url,
                                   std::function<void(Platform::WebOperation&)> completed) {
    const std::string json = GenerateJson();
    const Engine::Bytes bytes = Engine::ToBytes(json);
    // The name follows from the content, so the same records give the same file name. A digest
    // starting "a1b2c3d4" gives "AssetCollect_a1b2c3.json"; without a digest the part after the
    // underscore is empty.
    const std::string name = Engine::Format("AssetCollect_{0}.json", MD5Tool::GetMD5(bytes).value_or("").substr(0, 6));
    const Engine::Path path = directory / name;
    try {
        Engine::WriteFileAtomically(path, bytes);
    } catch (const std::exception& e) {
        Logger::LogException(e);  // The upload goes on all the same.
    }
    Logger::LogWarningFormat("资源收集数据保存到：{0}", path.string());

    Platform::WebRequest upload{
        .url = url,
        .formFile = Platform::FormFile{.field = "file", .fileName = name, .contentType = "text/json", .content = bytes},
        .maxBodyBytes = Platform::MessageReplyBytes,
        .timeout = UploadTimeout};
    // The callback owns copies of the name and address, since it can run after this method has
    // returned.
    Platform::WebOperation::Send(std::move(upload), [name, url, completed = std::move(completed)](auto& done) {
        const Platform::WebResponse& response = done.Response();
        if (!response.Succeeded()) {
            Logger::LogErrorFormat("error={0}, url={1}, responseCode={2}", Engine::EscapeControls(response.error),
                                   Engine::EscapeControls(url), response.status);
        } else {
            Logger::LogWarning("Uploaded " + name + " files Successfully");
        }
        // Called after failures as well, so the receiver has to check the response itself.
        if (completed) completed(done);
    });
}

}  // namespace Corvane::HotUpdate
