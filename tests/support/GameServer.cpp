/*
 * Plays the game server over HTTP, with its state in memory. Commands posted to /vexa.do go
 * through Serve, which records them and then either applies a fault set by the test or lets
 * Execute work on the records and orders. File, upload and resource list requests have handlers of
 * their own. Handlers run on the server's threads while the test calls the public methods, so one
 * mutex guards the shared state. It is not recursive: Execute and the order helpers below it run
 * with it held and must not call a public method that locks.
 */
#include "support/GameServer.h"

#include <thread>

#include "save/record/RecordDataTools.h"

using Engine::Json;

namespace Testing {
namespace {

Json Success(Json outVO = Json::object()) { return {{"code", 0}, {"outVO", std::move(outVO)}}; }

}  // namespace

// The handlers capture this. The server is declared as the last member, so the mutex and the state
// exist before it is built and are destroyed after it.
GameServer::GameServer(const std::function<void(httplib::Server&)>& addRoutes)
    : server([&](httplib::Server& http) {
          http.Post("/vexa.do",
                    [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
          http.Get("/cdn/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
              ServeFile(request, response);
          });
          http.Post("/upload", [this](const httplib::Request& request, httplib::Response& response) {
              TakeUpload(request, response);
          });
          http.Get("/resList.do", [this](const httplib::Request& request, httplib::Response& response) {
              ServeResList(request, response);
          });
          // Added last, so a route of the test's does not take a path away from the ones above.
          if (addRoutes) addRoutes(http);
      }) {}

void GameServer::PutRecord(const std::string& openId, const std::string& recordJson, std::int64_t updateTime) {
    const std::scoped_lock lock(mutex);
    // The data is compressed because RecordJson, like a reader of a real save, decompresses it.
    // The owner and time are JSON text inside a string, and the time is itself a string: 5 is
    // stored as "5".
    records[openId] = {RecordDataTools::CompressData(recordJson),
                       Json{{"openId", openId}, {"recordUpdateTime", std::to_string(updateTime)}}.dump()};
}

std::optional<GameServer::Record> GameServer::FindRecord(const std::string& openId) const {
    const std::scoped_lock lock(mutex);
    return records.contains(openId) ? std::optional(records.at(openId)) : std::nullopt;
}

Json GameServer::RecordJson(const std::string& openId) const {
    // Takes no lock of its own, since FindRecord locks and returns a copy. The second value()
    // throws when the stored text cannot be decompressed.
    return Engine::ParseJson(RecordDataTools::DecompressData(FindRecord(openId).value().data).value());
}

std::vector<Json> GameServer::Requests(eServerCmdId cmdId) const {
    const std::scoped_lock lock(mutex);
    return requests.contains(cmdId) ? requests.at(cmdId) : std::vector<Json>();
}

void GameServer::Answer(eServerCmdId cmdId, std::string reply) { SetFault(cmdId, {.reply = std::move(reply)}); }

void GameServer::Fail(eServerCmdId cmdId, int status) { SetFault(cmdId, {.status = status}); }

void GameServer::Stall(eServerCmdId cmdId) { SetFault(cmdId, {.status = 504, .stalls = true}); }

void GameServer::Answer(eServerCmdId cmdId, std::function<void(httplib::Response&)> write) {
    SetFault(cmdId, {.write = std::move(write)});
}

void GameServer::SetFault(eServerCmdId cmdId, Fault fault) {
    const std::scoped_lock lock(mutex);
    // Replaces an earlier fault for the command as a whole, so Fail after Stall no longer stalls.
    // The fault lasts until Heal, not for one request.
    faults[cmdId] = std::move(fault);
}

// Ends the faults and the file failures. Records, orders, remembered requests and the throttle
// stay as they are.
void GameServer::Heal() {
    const std::scoped_lock lock(mutex);
    faults.clear();
    failingFiles = rangesIgnored = 0;
    filesStall = false;
    // Lets go of the handlers waiting in Stall; it has nothing to do with the resource release.
    server.Release();
}

void GameServer::SetResourceAddresses(ResourceAddresses given) {
    const std::scoped_lock lock(mutex);
    addresses = std::move(given);
}

void GameServer::Release(ResourceRelease given) {
    const std::scoped_lock lock(mutex);
    release = std::move(given);
}

std::vector<std::string> GameServer::ResListQueries() const {
    const std::scoped_lock lock(mutex);
    return resListQueries;
}

void GameServer::ServeResList(const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(mutex);
    std::string query;
    // The parameters come from a map sorted by name, already decoded, so "b=2&a=1" is remembered
    // as "a=1&b=2". This happens before the 404 below, so refused queries are remembered too.
    for (const auto& [name, value] : request.params) query += (query.empty() ? "" : "&") + name + "=" + value;
    resListQueries.push_back(query);
    if (!release) {
        response.status = 404;
        return;
    }
    // Without a package address the key is still sent, with null as its value.
    const Json reply = {{"version", release->version},
                        {"relative_path", release->relativePath},
                        {"updateType", release->updateType},
                        {"forceUpdateResPackageUrl", release->packageUrl ? Json(*release->packageUrl) : Json()}};
    response.set_content(reply.dump(), "application/json");
}

void GameServer::ThrottleFiles(int bytesPerSecond) {
    const std::scoped_lock lock(mutex);
    throttle = bytesPerSecond;
}

void GameServer::ServeFiles(const Engine::Path& folder) {
    const std::scoped_lock lock(mutex);
    fileFolder = folder;
}

void GameServer::FailFiles(int count, int status) {
    const std::scoped_lock lock(mutex);
    failingFiles = count;
    failingStatus = status;
}

void GameServer::IgnoreRanges(int count) {
    const std::scoped_lock lock(mutex);
    rangesIgnored = count;
}

void GameServer::StallFiles(std::int64_t fromByte) {
    const std::scoped_lock lock(mutex);
    filesStall = true;
    stallFrom = fromByte;
}

std::vector<std::string> GameServer::FileRanges() const {
    const std::scoped_lock lock(mutex);
    return fileRanges;
}

std::set<int> GameServer::FileClientPorts() const {
    const std::scoped_lock lock(mutex);
    return fileClientPorts;
}

void GameServer::ServeFile(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    // Noted before any fault is applied, so failed and stalled requests count as well. A request
    // without a Range header adds an empty string.
    fileRanges.push_back(request.get_header_value("Range"));
    fileClientPorts.insert(request.remote_port);
    const auto file = Engine::JoinInside(fileFolder, request.matches[1].str());
    // After StallFiles(4096) a range from byte 0 is answered and one from byte 4096 waits. A
    // request without a range waits whatever the limit is. Stalling is checked first, so a waiting
    // request does not use up one of the failures counted below.
    if (filesStall && (request.ranges.empty() || request.ranges.front().first >= stallFrom)) {
        // Heal needs the mutex to end the stall; waiting with it held would block Heal and every
        // other request.
        lock.unlock();
        server.Stall();
        response.status = 504;
        return;
    }
    // Comes before the file is looked at, so a missing file also gets this status and uses up one
    // failure.
    if (failingFiles > 0) {
        --failingFiles;
        response.status = failingStatus;
        return;
    }
    const auto content = file ? Engine::ReadFile(*file) : std::nullopt;
    if (!content) {
        response.status = 404;
        return;
    }
    // Left unset, the status becomes 206 and the server cuts out the range. It would name a range that runs past the
    // end in its Content-Range as asked, not as sent, so the end is brought in first, as a web server does.
    for (auto& range : const_cast<httplib::Request&>(request).ranges) {
        if (range.second >= std::ssize(*content)) range.second = std::ssize(*content) - 1;
    }
    // A status set here keeps the server from cutting out the range, so the whole file goes out.
    // Missing files have already returned and do not use up the count.
    if (rangesIgnored > 0) {
        --rangesIgnored;
        response.status = 200;
    }
    if (throttle > 0 && request.ranges.size() == 1) {
        // Cut out here and sent in small pieces, so that a client sees partial blocks.
        const auto [first, last] = request.ranges.front();
        const std::int64_t from = first < 0 ? 0 : first;
        const std::int64_t to = last < 0 ? std::ssize(*content) - 1 : last;
        auto piece = std::make_shared<std::string>(Engine::AsText(*content).substr(from, to - from + 1));
        // The piece is already cut, so the range must go, or the server would apply it a second
        // time to the shorter text.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.status = 206;
        response.set_header("Content-Range", fmt::format("bytes {}-{}/{}", from, to, content->size()));
        // The provider runs after this handler has returned and dropped the lock, so it gets a
        // copy of the rate and shares ownership of the text.
        const int rate = throttle;
        response.set_content_provider(piece->size(), "application/octet-stream",
                                      [piece, rate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                          // At 8192 bytes a second, a full chunk of 4096 waits
                                          // 4096 * 1000000 / 8192 = 500000 microseconds, half a
                                          // second, before it is written.
                                          const std::size_t chunk = std::min<std::size_t>(length, 4'096);
                                          std::this_thread::sleep_for(std::chrono::microseconds(
                                              static_cast<std::int64_t>(chunk) * 1'000'000 / rate));
                                          return sink.write(piece->data() + offset, chunk);
                                      });
        return;
    }
    response.set_content(std::string(Engine::AsText(*content)), "application/octet-stream");
}

void GameServer::TakeUpload(const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(mutex);
    // A form without a file part is refused and leaves nothing in the uploads.
    if (request.files.empty()) {
        response.status = 400;
        return;
    }
    for (const auto& [field, file] : request.files) {
        uploads.push_back({field, file.filename, file.content_type, file.content});
    }
}

std::vector<GameServer::Upload> GameServer::Uploads() const {
    const std::scoped_lock lock(mutex);
    return uploads;
}

void GameServer::Serve(const httplib::Request& request, httplib::Response& response) {
    const Json envelope = Engine::ParseJson(request.body);
    const auto cmdId = envelope.at("cmdId").get<eServerCmdId>();

    std::unique_lock lock(mutex);
    // Remembered before the fault check, so a test can count the attempts that were made to fail.
    requests[cmdId].push_back(envelope.at("inVO"));
    // A command with a fault does not reach Execute: a failed save leaves the old record, and a
    // failed order is not created.
    if (!faults.contains(cmdId)) {
        response.set_content(Execute(cmdId, envelope.at("inVO")).dump(), "application/json");
        return;
    }
    // A copy, because Heal may clear the map while this request waits without the lock.
    const Fault fault = faults.at(cmdId);
    lock.unlock();
    if (fault.stalls) server.Stall();
    // Runs without the mutex, so the writer may call this object's public methods. It takes the
    // place of the status and the reply text.
    if (fault.write) return fault.write(response);
    response.status = fault.status;
    response.set_content(fault.reply, "application/json");
}

Json GameServer::Execute(eServerCmdId cmdId, const Json& inVO) {
    // The request spells it "openID" while the replies say "openId". A request without it is
    // treated as the account with the empty name.
    const std::string openId = inVO.value("openID", "");
    const bool hasRecord = records.contains(openId);
    const Json noRecord = {{"code", 56}};
    switch (cmdId) {
        using enum eServerCmdId;
        // Replaces the whole record, with no comparison of times, so the last upload wins.
        case saveGameRecord: records[openId] = {inVO.at("data"), inVO.at("gameBaseInfo")}; return Success();
        case getGameRecord: return hasRecord ? Success({{"openId", openId}, {"data", records[openId].data}}) : noRecord;
        case baseRecord: return hasRecord ? Success({{"gameBaseInfo", records[openId].gameBaseInfo}}) : noRecord;
        case modifyPlayerInfo: return Success({{"uid", Uid}, {"passCode", PassCode}});
        case newAddOrder: return AddOrder(inVO);
        case newmodifyOrder: return ModifyOrder(inVO);
        case newrequestOrderList: return ListOrders();
        case requestResServerInfo:
            if (!addresses) return Success();
            return Success({{"resourceClientGameAddress", addresses->resourceServers},
                            {"resourceCdnAddress", addresses->cdns},
                            {"reviewVersionsSwitch", addresses->reviewSwitch},
                            {"channelUpdateUrl", addresses->channelUpdateUrl},
                            {"forceUpdateVersions", addresses->forceUpdateVersions},
                            {"announceTexts", addresses->announce}});
        // Commands with no behaviour here still succeed, with an empty outVO.
        default: return Success();
    }
}

Json GameServer::AddOrder(const Json& inVO) {
    // Orders are not removed, so the size gives unused numbers: the first is id 1, "order-1", with
    // the payload "signed-order:order-1".
    const int row = static_cast<int>(orders.size()) + 1;
    const std::string orderId = "order-" + std::to_string(row);
    Json order = {{"id", row},
                  {"orderId", orderId},
                  {"status", 1},
                  {"parameter", inVO.at("parameter")},
                  {"uid", inVO.value("uid", 0)},
                  {"orderType", inVO.at("orderType")},
                  {"channelId", inVO.at("channelId")},
                  {"money", inVO.at("money")},
                  {"createTime", 1'715'745'600'000},
                  {"external_order_payload", PayloadPrefix + orderId},
                  {"fastOrderID_wait_Count", 0}};
    // Stores a copy first; the next line moves the order into the reply.
    orders.push_back({order});
    return Success(std::move(order));
}

Json GameServer::ModifyOrder(const Json& inVO) {
    for (StoredOrder& stored : orders) {
        if (stored.order["id"] == inVO.at("id")) {
            // Takes the status that the client sends. The report itself marks the delivery, so
            // ListOrders leaves the order out from then on.
            stored.order["status"] = inVO.at("status");
            stored.delivered = true;
            return Success(stored.order);
        }
    }
    return {{"code", 1}, {"errMsg", "没有这个订单"}};
}

Json GameServer::ListOrders() const {
    Json listed = Json::array();
    for (const StoredOrder& stored : orders) {
        // An order starts at status 1 and is not listed, MarkPaid makes it 2 and it is, and a
        // report through ModifyOrder takes it off again.
        if (stored.order["status"] == 2 && !stored.delivered) listed.push_back(stored.order);
    }
    return Success(std::move(listed));
}

void GameServer::MarkPaid(const std::string& orderId) {
    const std::scoped_lock lock(mutex);
    for (StoredOrder& stored : orders) {
        if (stored.order["orderId"] == orderId) {
            stored.order["status"] = 2;
            return;
        }
    }
    throw std::out_of_range("no order " + orderId);
}

Json GameServer::Order(const std::string& orderId) const {
    const std::scoped_lock lock(mutex);
    for (const StoredOrder& stored : orders) {
        if (stored.order["orderId"] == orderId) return stored.order;
    }
    throw std::out_of_range("no order " + orderId);
}

std::vector<Json> GameServer::Orders() const {
    const std::scoped_lock lock(mutex);
    std::vector<Json> all;
    for (const StoredOrder& stored : orders) all.push_back(stored.order);
    return all;
}

bool GameServer::IsDelivered(const std::string& orderId) const {
    const std::scoped_lock lock(mutex);
    // An unknown order gives false here, where Order throws.
    return std::ranges::any_of(
        orders, [&](const StoredOrder& stored) { return stored.order["orderId"] == orderId && stored.delivered; });
}

}  // namespace Testing
