#include "save/http/HttpService.h"

#include "engine/Application.h"
#include "framework/events/EventManager.h"
#include "platform/Device.h"
#include "platform/web/WebRequest.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

class HttpServiceTest : public testing::Test {
protected:
    void Post(const std::string& url, std::string_view body = "body") {
        http.HttpPost(url, ByteArray(Engine::ToBytes(body)), [this](bool success, const std::string& reply) {
            results.push_back(success ? reply : "failed");
        });
    }

    bool AwaitResults(std::size_t count) {
        return Testing::Await([&] {
            http.Update();
            return results.size() >= count;
        });
    }

    HttpService& http = HttpService::Instance();
    std::vector<std::string> results;
    std::atomic<int> arrived = 0;
    Testing::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Post("/echo", [this](const httplib::Request& request, httplib::Response& reply) {
            ++arrived;
            reply.body = request.body;
        });
        routes.Post("/type",
                    [](const auto& request, auto& reply) { reply.body = request.get_header_value("Content-Type"); });
        routes.Post("/stall", [this](const httplib::Request&, httplib::Response&) {
            ++arrived;
            server.Stall();
        });
        routes.Post("/endless", [](const auto&, auto& reply) {
            Testing::StreamZeros(reply, 4 * Platform::MessageReplyBytes, false);
        });
        routes.Post("/drip", [](const auto&, auto& reply) { Testing::Drip(reply, 100, 100ms); });
        routes.Get("/endless", [](const auto&, auto& reply) {
            Testing::StreamZeros(reply, 4 * Platform::MessageReplyBytes, false);
        });
        routes.Get("/visit", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_header("Set-Cookie", "seen=yes");
            reply.body = request.get_param_value("who") + "|" + request.get_header_value("Cookie");
        });
    }};
};

TEST_F(HttpServiceTest, AnswersEachPostOnceAndInOrder) {
    Post(server.Url("/echo"), "queued before the start");
    http.Init();
    http.Init();
    Post("");
    Post(server.Url("/missing"));
    Post(Testing::DeadUrl());
    Post(server.Url("/type"));
    Post(server.Url("/echo"), "\xEF\xBB\xBFmarked");
    ASSERT_TRUE(AwaitResults(5));
    EXPECT_THAT(results, ElementsAre("queued before the start", "failed", "failed", "application/x-www-form-urlencoded",
                                     "marked"));
}

TEST_F(HttpServiceTest, PostsTheUnreadBytesAndHandsAByteReplyOverUntouched) {
    http.Init();
    ByteArray body;
    body.writeBytes(Engine::AsBytes("read\xEF\xBB\xBFunread"));
    body.ConsumeByte(4);
    http.HttpPost(server.Url("/echo"), body,
                  [&](bool, ByteArray& reply) { results.emplace_back(Engine::AsText(reply.Unread())); });
    ASSERT_TRUE(AwaitResults(1));
    EXPECT_THAT(results, ElementsAre("\xEF\xBB\xBFunread"));
}

TEST_F(HttpServiceTest, ASilentServerTimesOut) {
    http.Init();
    http.mTimeout = 50ms;
    Post(server.Url("/stall"));
    ASSERT_TRUE(AwaitResults(1));
    EXPECT_THAT(results, ElementsAre("failed"));
}

TEST_F(HttpServiceTest, AReplyLongerThanAnyMessageFailsAndThePostsBehindItGoOn) {
    http.Init();
    http.HttpPost(server.Url("/endless"), ByteArray(), [&](bool success, const std::string& reply) {
        results.push_back(fmt::format("{} with {} bytes", success, reply.size()));
    });
    http.HttpPost(server.Url("/endless"), ByteArray(), [&](bool success, ByteArray& reply) {
        results.push_back(fmt::format("{} with {} bytes", success, reply.Length()));
    });
    Post(server.Url("/echo"), "next");
    ASSERT_TRUE(AwaitResults(3));
    EXPECT_THAT(results, ElementsAre("false with 0 bytes", "false with 0 bytes", "next"));
    EXPECT_THROW(http.HttpGet(server.Url("/endless")), std::runtime_error);
}

TEST_F(HttpServiceTest, ADrippingReplyTimesOutAsAWholeAndThePostsBehindItGoOn) {
    http.Init();
    http.mTimeout = 1s;
    const auto start = std::chrono::steady_clock::now();
    Post(server.Url("/drip"));
    Post(server.Url("/echo"), "next");
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_THAT(results, ElementsAre("failed", "next"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
}

TEST_F(HttpServiceTest, ClosingAbortsThePostInFlightAndKeepsTheQueue) {
    http.Init();
    http.mTimeout = 1h;
    Post(server.Url("/stall"));
    Post(server.Url("/echo"), "later");
    ASSERT_TRUE(Testing::Await([&] { return arrived == 1; }));
    http.Close();
    http.Update();
    EXPECT_THAT(results, ElementsAre("failed"));

    http.Init();
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_EQ(results[1], "later");
}

TEST_F(HttpServiceTest, ACallbackMayCloseTheServiceOrThrowWithoutLosingLaterResults) {
    Testing::ExpectErrors({"broken callback"});
    http.Init();
    http.HttpPost(server.Url("/echo"), ByteArray(), [&](bool, const std::string&) {
        http.Close();
        throw std::runtime_error("broken callback");
    });
    Post(server.Url("/echo"), "second");
    Post(server.Url("/stall"));
    ASSERT_TRUE(Testing::Await([&] { return arrived == 3; }));
    http.Update();
    EXPECT_THAT(results, ElementsAre("second", "failed"));
    EXPECT_TRUE(Testing::Logged("broken callback"));
}

TEST_F(HttpServiceTest, PostsQueuedOnQuittingStillGoOut) {
    http.Init();
    Post(server.Url("/echo"));
    Post(server.Url("/echo"));
    Engine::Application::Shutdown();
    EXPECT_EQ(arrived, 2);
}

TEST_F(HttpServiceTest, GetKeepsCookiesAndThrowsOnFailure) {
    EXPECT_EQ(http.HttpGet(server.Url("/visit"), "who=me"), "me|");
    EXPECT_EQ(http.HttpGet(server.Url("/visit")), "|seen=yes");
    EXPECT_THROW(http.HttpGet(server.Url("/missing")), std::runtime_error);
}

TEST_F(HttpServiceTest, ReportsAChangeOfReachabilityOnceAtTheNextSample) {
    std::vector<bool> changes;
    Corvane::EventManager::Instance().AddEventListener(
        EventDefine::OnNetTypeChange, [&](const Corvane::Args& args) { changes.push_back(args.Get<bool>(0)); });
    const auto runFor = [&](int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Testing::RunFrames();
            http.Update();
            http.Update();
        }
    };

    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    runFor(9);
    EXPECT_THAT(changes, ElementsAre());
    runFor(12);
    EXPECT_THAT(changes, ElementsAre(false));
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    runFor(10);
    EXPECT_THAT(changes, ElementsAre(false, true));
}
