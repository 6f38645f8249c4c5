// A stand-in for the game server on a loopback port. It keeps one cloud record for each account and the payment
// orders, remembers every request, and can be told to answer a command in some other way. It also serves files, with
// ranges, as the static web server of a CDN does. Safe on any thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "save/server/eServerCmdId.h"
#include "support/LoopbackServer.h"

namespace Testing {

class GameServer {
public:
    static constexpr int Uid = 12;
    static constexpr char PassCode[] = "pass-7f3a";

    struct Record {
        std::string data;          // The save file's text.
        std::string gameBaseInfo;  // JSON with the owner and the time.
    };

    // `addRoutes` may add paths beside the API's.
    explicit GameServer(const std::function<void(httplib::Server&)>& addRoutes = nullptr);

    std::string Url(std::string_view path = "") const { return server.Url(path); }

    // Stores a record as another device would have uploaded it.
    void PutRecord(const std::string& openId, const std::string& recordJson, std::int64_t updateTime);
    std::optional<Record> FindRecord(const std::string& openId) const;
    // The stored record, decoded. Throws when there is none.
    Engine::Json RecordJson(const std::string& openId) const;

    // Orders, as the server sends them. A new order waits for payment; once paid, it is listed for delivery until the
    // client reports it delivered.
    static constexpr char PayloadPrefix[] = "signed-order:";
    // Marks the order paid, as the publisher's notice would. Throws for an unknown order.
    void MarkPaid(const std::string& orderId);
    Engine::Json Order(const std::string& orderId) const;
    std::vector<Engine::Json> Orders() const;
    bool IsDelivered(const std::string& orderId) const;

    // The "inVO" of each request with that command, oldest first.
    std::vector<Engine::Json> Requests(eServerCmdId cmdId) const;

    // From now on the command gets this reply text, this HTTP status, or no answer until Heal.
    void Answer(eServerCmdId cmdId, std::string reply);
    void Fail(eServerCmdId cmdId, int status = 500);
    void Stall(eServerCmdId cmdId);
    // Or a reply that `write` makes, on the server's thread, such as Testing::StreamZeros.
    void Answer(eServerCmdId cmdId, std::function<void(httplib::Response&)> write);
    void Heal();

    // What command 21 answers: where the resource servers and CDNs are. Without it, the reply has no addresses.
    struct ResourceAddresses {
        std::string resourceServers;  // ";" between base URLs, each ending in "/".
        std::string cdns;             // ";" between base URLs.
        std::string reviewSwitch;     // "<client version>_<true or false>".
        std::string channelUpdateUrl;
        int forceUpdateVersions = 0;
        std::string announce;
    };
    void SetResourceAddresses(ResourceAddresses addresses);
    // What resList.do answers, at ResourceServerUrl(): the latest resource version and the pack's path below a CDN.
    // Without a release it answers 404.
    struct ResourceRelease {
        std::int64_t version = 0;
        std::string relativePath;
        int updateType = 0;  // 1 a new package is required, 2 it is offered.
        std::optional<std::string> packageUrl;
    };
    void Release(ResourceRelease release);
    std::string ResourceServerUrl() const { return Url("/"); }
    std::string CdnUrl() const { return Url("/cdn"); }
    // The query of each resList.do request, oldest first.
    std::vector<std::string> ResListQueries() const;

    // The files below `folder`, at FileUrl(their path below it).
    void ServeFiles(const Engine::Path& folder);
    std::string FileUrl(std::string_view path) const { return Url("/cdn/" + std::string(path)); }
    // The next `count` file requests get this status; or the whole file, with status 200, whatever range they ask
    // for; and from now on no file request gets an answer until Heal.
    void FailFiles(int count, int status = 500);
    void IgnoreRanges(int count);
    // Requests for ranges that start before `fromByte` are still answered.
    void StallFiles(std::int64_t fromByte = 0);
    // From now on file replies trickle, at about this many bytes a second; 0 ends that.
    void ThrottleFiles(int bytesPerSecond);
    // The Range header of each file request, oldest first, and the client ports that they came from.
    std::vector<std::string> FileRanges() const;
    std::set<int> FileClientPorts() const;

    // A file posted as a multipart form to UploadUrl(), as a collection service takes it.
    struct Upload {
        std::string field;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    std::string UploadUrl() const { return Url("/upload"); }
    std::vector<Upload> Uploads() const;

private:
    struct Fault {
        int status = 200;
        std::string reply;
        bool stalls = false;
        std::function<void(httplib::Response&)> write;
    };

    void SetFault(eServerCmdId cmdId, Fault fault);
    void Serve(const httplib::Request& request, httplib::Response& response);
    Engine::Json Execute(eServerCmdId cmdId, const Engine::Json& inVO);
    Engine::Json AddOrder(const Engine::Json& inVO);
    Engine::Json ModifyOrder(const Engine::Json& inVO);
    Engine::Json ListOrders() const;

    struct StoredOrder {
        Engine::Json order;
        bool delivered = false;
    };

    void ServeFile(const httplib::Request& request, httplib::Response& response);
    void TakeUpload(const httplib::Request& request, httplib::Response& response);
    void ServeResList(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex;
    Engine::Path fileFolder;
    int failingFiles = 0;
    int failingStatus = 500;
    int rangesIgnored = 0;
    bool filesStall = false;
    std::int64_t stallFrom = 0;
    int throttle = 0;
    std::optional<ResourceAddresses> addresses;
    std::optional<ResourceRelease> release;
    std::vector<std::string> resListQueries;
    std::vector<std::string> fileRanges;
    std::set<int> fileClientPorts;
    std::vector<Upload> uploads;
    std::map<std::string, Record> records;
    std::map<eServerCmdId, std::vector<Engine::Json>> requests;
    std::map<eServerCmdId, Fault> faults;
    std::vector<StoredOrder> orders;
    LoopbackServer server;
};

}  // namespace Testing
