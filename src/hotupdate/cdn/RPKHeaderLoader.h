// Fetches the header of a remote resource pack with one or two range requests and keeps it in a header file, which the
// next load reads instead. A failed attempt switches the CDN and tries again, four attempts in all. Made with
// std::make_shared, since a request in flight keeps its loader. Main thread only, or any one thread when synchronous.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"
#include "hotupdate/pack/RPKHeader.h"

namespace Platform {
struct WebResponse;
class WebOperation;
}  // namespace Platform

namespace Corvane::HotUpdate {

class CDNSwitcher;

class RPKHeaderLoader : public std::enable_shared_from_this<RPKHeaderLoader> {
public:
    // Gets the header, or null after the last attempt failed. Runs once for each load.
    using Action = std::function<void(std::shared_ptr<RPK::RPKHeader>)>;

    static constexpr int tryHeaderLength = 16'384;  // Enough for most headers in one request.
    int m_Timeout = 15;                             // Seconds for each request.
    int RetryCount = 3;

    // `switcher` is asked for the next CDN before each new attempt; its change notice should come back as SetUrl.
    RPKHeaderLoader(std::string url, Engine::Path headFilePath, Action action, bool synchronous,
                    std::weak_ptr<CDNSwitcher> switcher = {});

    // For the next attempt; a request in flight keeps its URL.
    void SetUrl(std::string url) { m_Url = std::move(url); }
    const std::string& Url() const { return m_Url; }
    // Synchronous, it has reported when this returns.
    std::shared_ptr<RPKHeaderLoader> StartLoad();

private:
    void Attempt();
    void Send(const std::string& url, std::int64_t first, std::int64_t last,
              std::function<void(const Platform::WebResponse&)> then);
    void OnFirstPart(const Platform::WebResponse& response);
    void OnSecondPart(const Platform::WebResponse& response);
    void Accept(Engine::ByteView headerBytes);
    void Fail(int status, const std::string& error);
    void Report(std::shared_ptr<RPK::RPKHeader> header, const std::string& error);

    std::string m_Url;
    std::string requestUrl;  // Of the attempt under way.
    Engine::Path m_HeadFilePath;
    Action m_Action;
    bool m_Synchronous;
    std::weak_ptr<CDNSwitcher> switcher;
    Engine::Bytes downloadedData;
    int headerLength = 0;
    std::shared_ptr<Platform::WebOperation> request;
    double startedAt = 0;  // Real time.
    int m_Retries = 0;
};

}  // namespace Corvane::HotUpdate
