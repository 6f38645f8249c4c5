#include "hotupdate/cdn/RPKHeaderLoader.h"

#include "engine/base/Clock.h"
#include "engine/base/Stream.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "hotupdate/cdn/CDNSwitcher.h"
#include "hotupdate/update/CUTool.h"
#include "platform/web/WebRequest.h"

namespace Corvane::HotUpdate {

RPKHeaderLoader::RPKHeaderLoader(std::string url, Engine::Path headFilePath, Action action, bool synchronous,
                                 std::weak_ptr<CDNSwitcher> cdnSwitcher)
    : m_Url(std::move(url)),
      m_HeadFilePath(std::move(headFilePath)),
      m_Action(std::move(action)),
      m_Synchronous(synchronous),
      switcher(std::move(cdnSwitcher)) {}

std::shared_ptr<RPKHeaderLoader> RPKHeaderLoader::StartLoad() {
    Attempt();
    return shared_from_this();
}

void RPKHeaderLoader::Attempt() {
    CUTool::Log("开始下载文件头，url={0}", Engine::EscapeControls(m_Url));
    startedAt = Engine::Clock::RealTime();
    if (std::filesystem::exists(m_HeadFilePath)) {
        try {
            Engine::FileStream file(m_HeadFilePath, Engine::FileStream::Mode::Read);
            auto header = std::make_shared<RPK::RPKHeader>();
            header->Read(file);
            return Report(std::move(header), "");
        } catch (const std::exception& e) {
            // Only parsed headers are written, so this one was damaged later: fetch it again.
            Logger::LogErrorFormat("文件头缓存损坏，重新下载：{0} {1}", Engine::EscapeControls(m_HeadFilePath.string()),
                                   Engine::EscapeControls(e.what()));
            std::error_code ignored;
            std::filesystem::remove(m_HeadFilePath, ignored);
        }
    }
    requestUrl = m_Url;
    Send(requestUrl, 0, tryHeaderLength - 1, [this](const Platform::WebResponse& response) { OnFirstPart(response); });
}

void RPKHeaderLoader::Send(const std::string& url, std::int64_t first, std::int64_t last,
                           std::function<void(const Platform::WebResponse&)> then) {
    Platform::WebRequest get{
        .url = url, .range = Platform::ByteRange{first, last}, .timeout = std::chrono::seconds(m_Timeout)};
    if (m_Synchronous) return then(Platform::Fetch(std::move(get)));
    request = Platform::WebOperation::Send(
        std::move(get), [self = shared_from_this(), then](Platform::WebOperation& done) { then(done.Response()); });
}

void RPKHeaderLoader::OnFirstPart(const Platform::WebResponse& response) {
    if (!response.Succeeded()) return Fail(response.status, response.error);
    downloadedData = response.body;
    try {
        Engine::MemoryStream start{Engine::ByteView(downloadedData)};
        headerLength = RPK::RPKHeader::ReadHeaderLength(start);
    } catch (const std::exception& e) {
        return Fail(response.status, e.what());
    }
    CUTool::Log("headLength={0},dataLength={1}", headerLength, downloadedData.size());
    if (std::ssize(downloadedData) >= headerLength) return Accept(Engine::ByteView(downloadedData).first(headerLength));
    // The rest comes from where the start came from, even when the CDN has changed meanwhile.
    Send(requestUrl, std::ssize(downloadedData), headerLength - 1,
         [this](const Platform::WebResponse& rest) { OnSecondPart(rest); });
}

void RPKHeaderLoader::OnSecondPart(const Platform::WebResponse& response) {
    if (!response.Succeeded()) return Fail(response.status, response.error);
    downloadedData.insert(downloadedData.end(), response.body.begin(), response.body.end());
    if (std::ssize(downloadedData) != headerLength) {
        return Fail(response.status,
                    Engine::Format("the pack ends inside its header, after {0} bytes", downloadedData.size()));
    }
    Accept(downloadedData);
}

void RPKHeaderLoader::Accept(Engine::ByteView headerBytes) {
    auto header = std::make_shared<RPK::RPKHeader>();
    try {
        Engine::MemoryStream bytes(headerBytes);
        header->Read(bytes);
    } catch (const std::exception& e) {
        return Fail(200, e.what());
    }
    try {
        Engine::WriteFileAtomically(m_HeadFilePath, headerBytes, Engine::Durability::Cached);
    } catch (const std::exception& e) {
        // The header is good all the same; the next load fetches it again.
        Logger::LogException(e);
    }
    Report(std::move(header), "");
}

void RPKHeaderLoader::Fail(int status, const std::string& error) {
    Logger::LogErrorFormat("Request failed! url={0}, responseCode={1}, error={2}", Engine::EscapeControls(requestUrl),
                           status, Engine::EscapeControls(error));
    if (++m_Retries > RetryCount) {
        m_Retries = 0;
        return Report(nullptr, error);
    }
    Logger::LogErrorFormat("文件头下载失败, url={0}, 重试中({1}/{2})", Engine::EscapeControls(m_Url), m_Retries,
                           RetryCount);
    if (const auto cdn = switcher.lock()) cdn->ForceSwitch();
    request.reset();
    Attempt();
}

void RPKHeaderLoader::Report(std::shared_ptr<RPK::RPKHeader> header, const std::string& error) {
    if (header) {
        const auto elapsed = static_cast<std::int64_t>((Engine::Clock::RealTime() - startedAt) * 1000);
        Logger::LogWarningFormat("头部下载完成:大小={0}, 文件数={1}, 耗时={2}", header->headerLength, header->fileCount,
                                 elapsed);
    } else {
        Logger::LogErrorFormat("下载头文件失败: result {0} url {1}", Engine::EscapeControls(error),
                               Engine::EscapeControls(m_Url));
    }
    request.reset();
    downloadedData.clear();
    if (m_Action) m_Action(std::move(header));
}

}  // namespace Corvane::HotUpdate
